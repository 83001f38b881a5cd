#include "installer.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

// Owner read and write; nobody else may change the user's data.
const QFileDevice::Permissions copyPermissions = QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                                  | QFileDevice::ReadUser | QFileDevice::WriteUser
                                                  | QFileDevice::ReadGroup | QFileDevice::ReadOther;

} // namespace

namespace Installer {

bool copyDirectoryFiles(const QString& fromDir, const QString& toDir, bool coverFileIfExist)
{
    const QDir sourceDir(fromDir);
    const QDir targetDir(toDir);
    if (!targetDir.exists() && !targetDir.mkdir(targetDir.absolutePath()))
        return false;

    const QFileInfoList entries = sourceDir.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden,
                                                          QDir::Unsorted);
    for (const QFileInfo& entry : entries) {
        if (entry.isDir()) {
            if (!copyDirectoryFiles(entry.filePath(), targetDir.filePath(entry.fileName()), coverFileIfExist))
                return false;
            continue;
        }
        const QString target = targetDir.filePath(entry.fileName());
        if (coverFileIfExist && QFileInfo::exists(target))
            QFile::remove(target);
        if (!QFile::copy(entry.filePath(), target)) {
            qDebug() << "Copy failed:" << entry.fileName();
            return false;
        }
        const bool permissionsSet = QFile::setPermissions(target, copyPermissions);
        qDebug() << "Copy success:" << entry.fileName() << (permissionsSet ? "true" : "false");
    }
    return true;
}

bool installFolder(const QString& resourceDir, const QString& targetDir, const char* successLine,
                   const char* failureLine)
{
    if (QFileInfo::exists(targetDir))
        return false;
    // Without the resource the folder stays absent, so that a later start can still fill it.
    if (!QFileInfo(resourceDir).isDir()) {
        qDebug() << failureLine << "- no resource folder" << resourceDir;
        return false;
    }
    if (!QDir().mkpath(targetDir)) {
        qDebug() << failureLine;
        return false;
    }
    const bool copied = copyDirectoryFiles(resourceDir, targetDir, true);
    qDebug() << (copied ? successLine : failureLine);
    return copied;
}

void installTemplateFile(const QString& resourceFile, const QString& targetFile)
{
    const QString folder = QFileInfo(targetFile).path();
    if (!QFileInfo::exists(folder)) {
        if (!QDir().mkpath(folder)) {
            qDebug() << "Fehler beim Templates-Ordner erstellen";
            return;
        }
        qDebug() << "Templates-Folder erstellt";
    }
    if (QFileInfo::exists(targetFile))
        return;
    // The composer rewrites this file later, so the copy must be writable.
    if (QFile::copy(resourceFile, targetFile))
        QFile::setPermissions(targetFile, copyPermissions);
}

} // namespace Installer
