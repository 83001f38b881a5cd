#include "installer.h"

#include "app/checkedwrite.h"
#include "app/datafolder.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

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

// A failure at `entry` for the system's reason `code`. The steps below keep the error number
// itself: the cause decides what the user is told to do.
Result failedAt(const QString& entry, int code)
{
    Result result = failed(QStringLiteral("%1: %2").arg(entry, QString::fromLocal8Bit(std::strerror(code))));
    result.entry = entry;
    result.systemError = code;
    return result;
}

const Result installed{Result::Installed, QString(), QString(), 0};

QByteArray encoded(const QString& path)
{
    return QFile::encodeName(path);
}

// Makes the folder `path` in its existing parent; in the data folder it is its owner's alone, as
// every folder the program makes there, whatever the creation mask. The system's error number
// when it cannot be made, else 0.
int makeFolder(const QString& path)
{
    const QByteArray name = encoded(path);
    const bool inside = DataFolder::isInside(path);
    if (::mkdir(name.constData(), inside ? S_IRWXU : S_IRWXU | S_IRWXG | S_IRWXO) != 0)
        return errno;
    // A drive without Unix modes refuses this, and takes the folder all the same.
    if (inside)
        ::chmod(name.constData(), S_IRWXU);
    return 0;
}

// Writes data as the new file `path`, readable by its owner only until its copier gives it its
// access. The system's error number when it cannot be made or written whole, else 0; nothing
// of it is left then.
int writeNewFile(const QString& path, const QByteArray& data)
{
    const QByteArray name = encoded(path);
    const int descriptor = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, S_IRUSR | S_IWUSR);
    if (descriptor < 0)
        return errno;
    int code = 0;
    const char* rest = data.constData();
    qint64 left = data.size();
    while (left > 0 && code == 0) {
        const ssize_t written = ::write(descriptor, rest, size_t(left));
        if (written > 0) {
            rest += written;
            left -= written;
        } else if (written == 0) {
            code = ENOSPC;
        } else if (errno != EINTR) {
            code = errno;
        }
    }
    // Some file systems tell of a full disk only when the file is closed.
    if (::close(descriptor) != 0 && code == 0)
        code = errno;
    if (code != 0)
        ::unlink(name.constData());
    return code;
}

// Copies the file `source` to the new file `target`, shown to the user as `entry`.
Result copyFile(const QString& source, const QString& target, const QString& entry)
{
    QFile file(source);
    QByteArray data;
    QString reason;
    if (!file.open(QIODevice::ReadOnly) || !CheckedWrite::readWhole(file, &data, &reason)) {
        qDebug() << "Copy failed:" << entry;
        return failed(QStringLiteral("%1: %2").arg(entry, reason.isEmpty() ? file.errorString() : reason));
    }
    if (const int code = writeNewFile(target, data)) {
        qDebug() << "Copy failed:" << entry;
        return failedAt(entry, code);
    }
    const bool permissionsSet = QFile::setPermissions(target, CheckedWrite::newFilePermissions(target));
    qDebug() << "Copy success:" << entry << (permissionsSet ? "true" : "false");
    return installed;
}

// Copies the folder fromDir with its sub-folders into toDir, which is made when missing (only
// toDir itself: the one level a copy goes down at a time). A failure names toDir as `shownFolder`
// and what lies in it as `shownPrefix` followed by its path below toDir.
Result copyFolder(const QString& fromDir, const QString& toDir, bool coverFileIfExist, const QString& shownFolder,
                  const QString& shownPrefix)
{
    if (!QFileInfo(toDir).isDir()) {
        if (const int code = makeFolder(toDir))
            return failedAt(shownFolder, code);
    }
    const QDir sourceDir(fromDir);
    const QDir targetDir(toDir);
    const QFileInfoList entries = sourceDir.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden,
                                                          QDir::Unsorted);
    for (const QFileInfo& entry : entries) {
        const QString shown = shownPrefix + entry.fileName();
        const QString target = targetDir.filePath(entry.fileName());
        if (!entry.isDir() && coverFileIfExist && QFileInfo::exists(target))
            QFile::remove(target);
        const Result copied =
            entry.isDir() ? copyFolder(entry.filePath(), target, coverFileIfExist, shown, shown + QLatin1Char('/'))
                          : copyFile(entry.filePath(), target, shown);
        if (copied.outcome == Result::Failed)
            return copied;
    }
    return installed;
}

// Gives the finished folder `from` the name `to`, which nothing may hold; the system's error
// number when it cannot, else 0.
int moveIntoPlace(const QString& from, const QString& to)
{
    const QByteArray source = encoded(from);
    const QByteArray target = encoded(to);
    if (::renameat2(AT_FDCWD, source.constData(), AT_FDCWD, target.constData(), RENAME_NOREPLACE) == 0)
        return 0;
    const int code = errno;
    // A file system without that rename: the name is looked at first.
    if ((code != EINVAL && code != ENOSYS) || QFileInfo::exists(to))
        return code == EINVAL || code == ENOSYS ? EEXIST : code;
    return ::rename(source.constData(), target.constData()) == 0 ? 0 : errno;
}

} // namespace

namespace Installer {

bool copyDirectoryFiles(const QString& fromDir, const QString& toDir, bool coverFileIfExist, QString* errorText)
{
    const QString shown = QDir::toNativeSeparators(toDir);
    const Result result = copyFolder(fromDir, toDir, coverFileIfExist, shown, shown + QDir::separator());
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
    QString reason;
    if (!DataFolder::makeFolder(target.absolutePath(), &reason)) {
        qDebug() << failureLine;
        return failed(QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(target.absolutePath()), reason));
    }
    const QString staging = target.absolutePath() + QStringLiteral("/.") + target.fileName()
                            + QStringLiteral(".installing");
    // What an interrupted earlier start left there is incomplete by definition.
    QDir(staging).removeRecursively();
    // The files are named as they will be in the installed folder, the folder itself by its path.
    Result result = copyFolder(resourceDir, staging, true, shownTarget, QString());
    if (result.outcome != Result::Failed) {
        if (const int code = moveIntoPlace(staging, targetDir))
            result = failedAt(shownTarget, code);
    }
    const bool copied = result.outcome != Result::Failed;
    qDebug() << (copied ? successLine : failureLine);
    if (!copied) {
        // Frees the room the partial copy took; the target was never made.
        QDir(staging).removeRecursively();
        return result;
    }
    return installed;
}

Result installTemplateFile(const QString& resourceFile, const QString& targetFile)
{
    const QFileInfo target(targetFile);
    if (!QFileInfo::exists(target.path()) || target.exists())
        return {};
    // The composer rewrites this file later, so the copy must be writable. It is written under a
    // name of its own first and takes the file's name only when whole, so a copy cut short (a full
    // disk, the program ended) never stands as the template; what such a copy left is replaced.
    const QString partial = target.path() + QStringLiteral("/.") + target.fileName() + QStringLiteral(".installing");
    QFile::remove(partial);
    const Result copied = copyFile(resourceFile, partial, target.fileName());
    if (copied.outcome == Result::Failed)
        return copied;
    if (const int code = moveIntoPlace(partial, targetFile)) {
        QFile::remove(partial);
        return failedAt(target.fileName(), code);
    }
    return installed;
}

} // namespace Installer
