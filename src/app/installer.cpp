#include "installer.h"

#include "app/checkedwrite.h"
#include "app/datafolder.h"
#include "app/systemerrortext.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>

namespace Installer {

bool Result::noRoom() const
{
    return systemError == ENOSPC || systemError == EDQUOT;
}

bool Result::nameNotStored() const
{
    // A drive that cannot store a character answers EILSEQ, or EINVAL where it takes the whole
    // name for invalid (a character or an ending its file system forbids).
    return systemError == ENAMETOOLONG || systemError == EILSEQ || systemError == EINVAL;
}

} // namespace Installer

namespace {

using Installer::Result;

Result failed(const QString& errorText)
{
    Result result;
    result.outcome = Result::Failed;
    result.errorText = errorText;
    return result;
}

// A failure at `entry` for the reason the checked writes gave. The cause is kept as its error
// number: it decides what the user is told to do.
Result failedAt(const QString& entry, const QString& reason)
{
    Result result = failed(QStringLiteral("%1: %2").arg(entry, reason));
    result.entry = entry;
    result.systemError = SystemErrorText::codeOf(reason);
    return result;
}

const Result installed{Result::Installed, QString(), QString(), 0};

// Copies the file `source` to the new file `name` in `folder`, shown to the user as `entry`. The
// copy takes its name only when whole.
Result copyFile(const QString& source, CheckedWrite::RunFolders::Folder& folder, const QString& name,
                const QString& entry)
{
    QFile file(source);
    QByteArray data;
    QString reason;
    if (!file.open(QIODevice::ReadOnly) || !CheckedWrite::readWhole(file, &data, &reason)) {
        qDebug() << "Copy failed:" << entry;
        return failed(QStringLiteral("%1: %2").arg(entry, reason.isEmpty() ? file.errorString() : reason));
    }
    if (!CheckedWrite::saveNewFile(folder.temporaries, name, data, &reason)) {
        qDebug() << "Copy failed:" << entry;
        return failedAt(entry, reason);
    }
    qDebug() << "Copy success:" << entry;
    return installed;
}

// Copies the folder fromDir with its sub-folders into toDir, which is made when missing. A failure
// names toDir as `shownFolder` and what lies in it as `shownPrefix` followed by its path below toDir.
Result copyFolder(CheckedWrite::RunFolders& folders, const QString& fromDir, const QString& toDir,
                  bool coverFileIfExist, const QString& shownFolder, const QString& shownPrefix)
{
    // Only the folder itself is made, as the one level a copy goes down at a time.
    QString reason;
    CheckedWrite::RunFolders::Folder* target =
        QFileInfo(QFileInfo(toDir).absolutePath()).isDir()
            ? folders.open(toDir, CheckedFolder::Make::IfMissing, &reason)
            : nullptr;
    if (!target)
        return failedAt(shownFolder, reason.isEmpty() ? SystemErrorText::forCode(ENOENT) : reason);
    const QFileInfoList entries = QDir(fromDir).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden,
                                                              QDir::Unsorted);
    for (const QFileInfo& entry : entries) {
        const QString shown = shownPrefix + entry.fileName();
        if (!entry.isDir() && coverFileIfExist && !CheckedWrite::remove(target->folder, entry.fileName(), &reason))
            return failedAt(shown, reason);
        const Result copied = entry.isDir() ? copyFolder(folders, entry.filePath(), toDir + QLatin1Char('/') + entry.fileName(),
                                                         coverFileIfExist, shown, shown + QLatin1Char('/'))
                                            : copyFile(entry.filePath(), *target, entry.fileName(), shown);
        if (copied.outcome == Result::Failed)
            return copied;
    }
    return installed;
}

} // namespace

namespace Installer {

bool copyDirectoryFiles(const QString& fromDir, const QString& toDir, bool coverFileIfExist, QString* errorText)
{
    const QString shown = QDir::toNativeSeparators(toDir);
    CheckedWrite::RunFolders folders;
    const Result result = copyFolder(folders, fromDir, toDir, coverFileIfExist, shown, shown + QDir::separator());
    if (result.outcome != Result::Failed)
        return true;
    if (errorText)
        *errorText = result.errorText;
    return false;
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
    const QString shownTarget = QDir::toNativeSeparators(target.absoluteFilePath());
    // The data folder itself is made as every writer makes it, with the folders on the way to it.
    const CheckedFolder parent = CheckedFolder::open(target.absolutePath());
    if (!parent.isOpen()) {
        qDebug() << failureLine;
        return failed(QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(target.absolutePath()), parent.error()));
    }
    const QString stagingName = QStringLiteral(".") + target.fileName() + QStringLiteral(".installing");
    const QString staging = target.absolutePath() + QLatin1Char('/') + stagingName;
    // What an interrupted earlier start left there is incomplete by definition. It is removed
    // through the data folder's handle: a link in its place goes as a link.
    QString reason;
    if (!CheckedWrite::remove(parent, stagingName, &reason, CheckedWrite::Removal::WithAllItHolds)) {
        qDebug() << failureLine;
        return failedAt(shownTarget, reason);
    }
    // The files are named as they will be in the installed folder, the folder itself by its path.
    Result result;
    {
        // Each folder's temporaries go before the finished folder takes its name.
        CheckedWrite::RunFolders folders;
        result = copyFolder(folders, resourceDir, staging, true, shownTarget, QString());
    }
    if (result.outcome != Result::Failed
        && !CheckedWrite::giveNewName(parent.handle(), stagingName, parent, target.fileName(), &reason))
        result = failedAt(shownTarget, reason);
    const bool copied = result.outcome != Result::Failed;
    qDebug() << (copied ? successLine : failureLine);
    if (!copied) {
        // Frees the room the partial copy took; the target was never made.
        if (!CheckedWrite::remove(parent, stagingName, &reason, CheckedWrite::Removal::WithAllItHolds))
            qWarning() << "The partial copy could not be removed:" << staging << reason;
        return result;
    }
    return installed;
}

Result installTemplateFile(const QString& resourceFile, const QString& targetFile)
{
    const QFileInfo target(targetFile);
    if (!QFileInfo::exists(target.path()) || target.exists())
        return {};
    // The composer rewrites this file later, so the copy must be writable. It takes the file's
    // name only when whole, so a copy cut short (a full disk, the program ended) never stands as
    // the template.
    CheckedWrite::RunFolders folders;
    QString reason;
    CheckedWrite::RunFolders::Folder* folder = folders.open(target.path(), CheckedFolder::Make::No, &reason);
    if (!folder)
        return failedAt(target.fileName(), reason);
    return copyFile(resourceFile, *folder, target.fileName(), target.fileName());
}

} // namespace Installer
