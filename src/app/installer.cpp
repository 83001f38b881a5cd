#include "installer.h"

#include "app/checkedfolder.h"
#include "app/datafolder.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

Installer::Result failed(const QString& errorText)
{
    return {Installer::Result::Failed, errorText};
}

// What a file copied into `folder` is given: its owner's alone in the data folder.
QFileDevice::Permissions newFileAccess(const QString& folder)
{
    return CheckedFolder::open(folder, CheckedFolder::Make::No).newFilePermissions();
}

} // namespace

namespace Installer {

bool copyDirectoryFiles(const QString& fromDir, const QString& toDir, bool coverFileIfExist, QString* errorText)
{
    const QDir sourceDir(fromDir);
    const QDir targetDir(toDir);
    // Only the folder itself is made, as the one level a copy goes down at a time.
    if (!targetDir.exists()
        && (!QFileInfo(QFileInfo(toDir).absolutePath()).isDir() || !DataFolder::makeFolder(targetDir.absolutePath()))) {
        if (errorText)
            *errorText = QStringLiteral("%1: the folder could not be made").arg(QDir::toNativeSeparators(toDir));
        return false;
    }

    const QFileInfoList entries = sourceDir.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden,
                                                          QDir::Unsorted);
    const QFileDevice::Permissions access = newFileAccess(toDir);
    for (const QFileInfo& entry : entries) {
        if (entry.isDir()) {
            if (!copyDirectoryFiles(entry.filePath(), targetDir.filePath(entry.fileName()), coverFileIfExist,
                                    errorText))
                return false;
            continue;
        }
        const QString target = targetDir.filePath(entry.fileName());
        if (coverFileIfExist && QFileInfo::exists(target))
            QFile::remove(target);
        QFile source(entry.filePath());
        if (!source.copy(target)) {
            qDebug() << "Copy failed:" << entry.fileName();
            if (errorText)
                *errorText = QStringLiteral("%1: %2").arg(entry.fileName(), source.errorString());
            return false;
        }
        const bool permissionsSet = QFile::setPermissions(target, access);
        qDebug() << "Copy success:" << entry.fileName() << (permissionsSet ? "true" : "false");
    }
    return true;
}

Result installFolder(const QString& resourceDir, const QString& targetDir, const char* successLine,
                     const char* failureLine)
{
    if (QFileInfo::exists(targetDir))
        return {};
    // Without the resource the folder stays absent, so that a later start can still fill it.
    if (!QFileInfo(resourceDir).isDir()) {
        qDebug() << failureLine << "- no resource folder" << resourceDir;
        return failed(QStringLiteral("the program holds no %1").arg(resourceDir));
    }

    const QFileInfo target(targetDir);
    const QString staging = target.absolutePath() + QStringLiteral("/.") + target.fileName()
                            + QStringLiteral(".installing");
    // What an interrupted earlier start left there is incomplete by definition.
    QDir(staging).removeRecursively();
    if (!DataFolder::makeFolder(staging)) {
        qDebug() << failureLine;
        return failed(QStringLiteral("%1: the folder could not be made").arg(QDir::toNativeSeparators(staging)));
    }
    QString errorText;
    bool copied = copyDirectoryFiles(resourceDir, staging, true, &errorText);
    if (copied && !QDir().rename(staging, targetDir)) {
        copied = false;
        errorText = QStringLiteral("%1 could not be moved to %2")
                        .arg(QDir::toNativeSeparators(staging), QDir::toNativeSeparators(targetDir));
    }
    qDebug() << (copied ? successLine : failureLine);
    if (!copied) {
        // Frees the room the partial copy took; the target was never made.
        QDir(staging).removeRecursively();
        return failed(errorText);
    }
    return {Result::Installed, QString()};
}

Result installTemplateFile(const QString& resourceFile, const QString& targetFile)
{
    if (!QFileInfo::exists(QFileInfo(targetFile).path()) || QFileInfo::exists(targetFile))
        return {};
    // The composer rewrites this file later, so the copy must be writable. QFile::copy
    // writes a temporary file and renames it, so a failed copy leaves no partial file.
    QFile source(resourceFile);
    if (!source.copy(targetFile))
        return failed(QStringLiteral("%1: %2").arg(QFileInfo(targetFile).fileName(), source.errorString()));
    QFile::setPermissions(targetFile, newFileAccess(QFileInfo(targetFile).absolutePath()));
    return {Result::Installed, QString()};
}

} // namespace Installer
