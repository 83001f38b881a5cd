#include "installer.h"

#include "app/checkedwrite.h"
#include "app/datafolder.h"
#include "app/systemerrortext.h"

#include <QCoreApplication>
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

const Result installed{Result::Installed, QString(), QString(), 0, QString()};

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
                  const QString& shownFolder, const QString& shownPrefix)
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
        const Result copied = entry.isDir() ? copyFolder(folders, entry.filePath(), toDir + QLatin1Char('/') + entry.fileName(),
                                                         shown, shown + QLatin1Char('/'))
                                            : copyFile(entry.filePath(), *target, entry.fileName(), shown);
        if (copied.outcome == Result::Failed)
            return copied;
    }
    return installed;
}

// Whether the open file `file` holds just what the resource file `source` holds, as a copy of the
// installation's does: it takes its name only when whole.
bool holdsCopyOf(int file, const QString& source)
{
    QFile resource(source);
    QFile copy;
    QByteArray expected;
    QByteArray held;
    return resource.open(QIODevice::ReadOnly) && copy.open(file, QIODevice::ReadOnly, QFileDevice::DontCloseHandle)
           && copy.size() == resource.size() && CheckedWrite::readWhole(resource, &expected)
           && CheckedWrite::readWhole(copy, &held) && held == expected;
}

// What a copy of a resource folder put into its unfinished copy: the files of its names that hold
// what the resource's do, the folders they are in, and the temporaries of ended writes.
class CopiedFiles : public CheckedWrite::RemovalRule
{
public:
    explicit CopiedFiles(const QString& resourceDir)
        : m_resourceDir(resourceDir)
    {
    }

    // What the copy's own name held, as the walk found it.
    enum class Found { NothingAsked, Folder, NoFolder };
    Found found() const { return m_found; }

    Answer byName(const QString& relative, bool folder) override
    {
        if (relative.isEmpty()) {
            m_found = folder ? Found::Folder : Found::NoFolder;
            return folder ? Answer::Take : Answer::Keep;
        }
        const QString name = relative.section(QLatin1Char('/'), -1);
        if (CheckedWrite::isTemporariesFolder(relative.section(QLatin1Char('/'), -2, -2)))
            return !folder && CheckedWrite::isLeftByEndedWrite(name) ? Answer::Take : Answer::Keep;
        if (folder && CheckedWrite::isTemporariesFolder(name))
            return Answer::Take;
        const QFileInfo source(m_resourceDir + QLatin1Char('/') + relative);
        if (folder)
            return source.isDir() ? Answer::Take : Answer::Keep;
        return source.isFile() ? Answer::TakeIfItHolds : Answer::Keep;
    }

    bool holds(const QString& relative, int file) override
    {
        return holdsCopyOf(file, m_resourceDir + QLatin1Char('/') + relative);
    }

private:
    const QString m_resourceDir;
    Found m_found = Found::NothingAsked;
};

// Removes what a copy of resourceDir, an earlier start's or one that failed, left at `name` in
// `parent`: what the copy put there (see CopiedFiles), then the folder once it is empty; a link in
// its place goes as a link. Empty where nothing is left, else a sentence for the user that names
// what stays and why.
QString removeCopy(const CheckedFolder& parent, const QString& name, const QString& resourceDir)
{
    const QString path = QDir::toNativeSeparators(parent.path() + QLatin1Char('/') + name);
    CopiedFiles copied(resourceDir);
    QString reason;
    switch (CheckedWrite::remove(parent, name, copied, &reason)) {
    case CheckedWrite::RuleRemoval::Removed:
        return QString();
    case CheckedWrite::RuleRemoval::Failed:
        return QCoreApplication::translate("Installer", "The folder %1 was not removed: %2").arg(path, reason);
    case CheckedWrite::RuleRemoval::Kept:
        break;
    }
    switch (copied.found()) {
    case CopiedFiles::Found::NothingAsked:
        // The walk enters no folder of another user's.
        return QCoreApplication::translate("Installer", "The folder %1 was not removed: it belongs to another user.")
            .arg(path);
    case CopiedFiles::Found::NoFolder:
        return QCoreApplication::translate("Installer", "%1 was not removed: the installation did not put it there.")
            .arg(path);
    case CopiedFiles::Found::Folder:
        break;
    }
    return QCoreApplication::translate("Installer",
                                       "The folder %1 was not removed: it holds files that the installation did not "
                                       "put there. Please move them to where they belong, then remove the folder.")
        .arg(path);
}

} // namespace

namespace Installer {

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
    // What an interrupted earlier start left there is incomplete by definition. Another user may
    // have renamed a folder of this user's there, in a data folder open to all: what the copy did
    // not put there stays, and the installation with it.
    const QString left = removeCopy(parent, stagingName, resourceDir);
    if (!left.isEmpty()) {
        qDebug() << failureLine << left;
        Result result = failed(left);
        result.entry = QDir::toNativeSeparators(staging);
        return result;
    }
    // The files are named as they will be in the installed folder, the folder itself by its path.
    Result result;
    {
        // Each folder's temporaries go before the finished folder takes its name.
        CheckedWrite::RunFolders folders;
        result = copyFolder(folders, resourceDir, staging, shownTarget, QString());
    }
    QString reason;
    if (result.outcome != Result::Failed
        && !CheckedWrite::giveNewName(parent.handle(), stagingName, parent, target.fileName(), &reason))
        result = failedAt(shownTarget, reason);
    const bool copied = result.outcome != Result::Failed;
    qDebug() << (copied ? successLine : failureLine);
    if (!copied) {
        // Frees the room the partial copy took; the target was never made.
        result.left = removeCopy(parent, stagingName, resourceDir);
        if (!result.left.isEmpty())
            qWarning() << "The partial copy could not be removed:" << result.left;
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
