#include "readonlypaths.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>

namespace KelvTest {

ReadOnlyPaths::ReadOnlyPaths(const QStringList& paths)
    : m_paths(paths)
{
    for (const QString& path : m_paths) {
        QFile::setPermissions(path, QFileInfo(path).isDir() ? QFileDevice::ReadOwner | QFileDevice::ExeOwner
                                                            : QFileDevice::ReadOwner);
        QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("+i"), path});
    }
}

ReadOnlyPaths::~ReadOnlyPaths()
{
    for (const QString& path : m_paths) {
        QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("-i"), path});
        QFile::setPermissions(path, QFileInfo(path).isDir()
                                        ? QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner
                                        : QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }
}

} // namespace KelvTest
