#include "clientfolder.h"

#include "app/checkedwrite.h"
#include "app/datafolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <cerrno>
#include <cstring>
#include <limits>

#include <sys/stat.h>
#include <unistd.h>

namespace ClientFolder {

QString folderName(const KlientStruct& klient)
{
    // Clients without a name would all share the folder "_"; their number tells them apart.
    if (klient.nachname.trimmed().isEmpty() && klient.vorname.trimmed().isEmpty())
        return QLatin1Char('_') + QString::number(klient.nummer);
    QString name = klient.nachname + QLatin1Char('_') + klient.vorname;
    for (QChar& c : name) {
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c.unicode() < 0x20)
            c = QLatin1Char('_');
    }
    return name;
}

QString path(const KlientStruct& klient)
{
    return DataFolder::subFolder(QStringLiteral("Clients")) + QLatin1Char('/') + folderName(klient);
}

int maximumNameLength()
{
    // The Clients folder may not be there yet; the nearest folder above it that is
    // decides where it will be made.
    QString folder = DataFolder::subFolder(QStringLiteral("Clients"));
    while (!QFileInfo(folder).isDir() && !QFileInfo(folder).isRoot())
        folder = QFileInfo(folder).absolutePath();
    const long length = ::pathconf(QFile::encodeName(folder).constData(), _PC_NAME_MAX);
    return length > 0 ? int(qMin<long>(length, std::numeric_limits<int>::max())) : 255;
}

bool makeFolder(const QString& folder, QString* error)
{
    const QString wanted = QDir::cleanPath(QFileInfo(folder).absoluteFilePath());
    if (QFileInfo(wanted).isDir())
        return true;
    // The folders that are missing, from the top down; a name a link holds is taken.
    QStringList missing;
    for (QString path = wanted; !QFileInfo(path).exists() && !QFileInfo(path).isSymLink();
         path = QFileInfo(path).absolutePath())
        missing.prepend(path);
    const QString dataFolder = QDir::cleanPath(DataFolder::path()) + QLatin1Char('/');
    for (const QString& path : qAsConst(missing)) {
        // Made closed to others from the start: under an open creation mask another user could
        // otherwise list it or plant a file before its access is set.
        const bool holdsClientData = path.startsWith(dataFolder);
        if (::mkdir(QFile::encodeName(path).constData(), holdsClientData ? S_IRWXU : S_IRWXU | S_IRWXG | S_IRWXO)
            != 0) {
            // Made meanwhile by someone else: it is theirs, and keeps its access.
            if (errno == EEXIST && QFileInfo(path).isDir())
                continue;
            if (error)
                *error = QString::fromLocal8Bit(std::strerror(errno));
            return false;
        }
        // A creation mask may have taken away more than others' access.
        if (holdsClientData)
            QFile::setPermissions(path, CheckedWrite::privatePermissions | QFileDevice::ExeOwner);
    }
    return true;
}

bool makePrivate(const QString& file)
{
    return QFile::setPermissions(file, CheckedWrite::privatePermissions);
}

} // namespace ClientFolder
