#include "singleinstance.h"

#include "app/checkedfolder.h"
#include "app/checkedwrite.h"
#include "app/datafolder.h"
#include "app/failurereason.h"
#include "app/messagebox.h"
#include "app/systemerrortext.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QLockFile>

#include <cerrno>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace SingleInstance {

namespace {

// Whether a running process holds the lock on the file at path: the lock file class locks the
// file it writes as soon as it has made it.
bool isHeld(const QString& path)
{
    const int descriptor = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (descriptor < 0)
        return false;
    int result;
    do {
        result = ::flock(descriptor, LOCK_SH | LOCK_NB);
    } while (result != 0 && errno == EINTR);
    const bool held = result != 0 && errno == EWOULDBLOCK;
    ::close(descriptor);
    return held;
}

// The lock file class makes its file as the creation mask allows; it names this instance's
// process and host, which are nobody else's business.
Outcome locked()
{
    DataFolder::makePrivate(lockFilePath());
    return Outcome::Locked;
}

} // namespace

QString lockFilePath()
{
    // The data folder is what two instances must not share; the temporary folder
    // differs between sessions and users that open the same data folder.
    return DataFolder::path() + QStringLiteral("/brimoss.kelv.lock");
}

Outcome acquire(QLockFile& lock)
{
    DataFolder::makeFolder(DataFolder::path());
    if (lock.tryLock(100))
        return locked();
    qint64 pid = 0;
    QString host;
    QString application;
    const bool heldByAnother = lock.error() == QLockFile::LockFailedError && lock.getLockInfo(&pid, &host, &application);
    if (heldByAnother)
        return Outcome::HeldByAnother;
    // No instance wrote this file (unreadable content): it is cleared and taken.
    if (lock.error() == QLockFile::LockFailedError && lock.removeStaleLockFile() && lock.tryLock(100))
        return locked();
    // An instance that has just made the file holds it before it has written a word into it.
    if (lock.error() == QLockFile::LockFailedError && isHeld(lockFilePath()))
        return Outcome::HeldByAnother;
    qWarning() << "Lock file unusable, another instance cannot be detected:" << lock.error() << lockFilePath();
    return Outcome::Unchecked;
}

void tell(Outcome outcome, QWidget* parent)
{
    if (outcome == Outcome::HeldByAnother)
        MessageBox::show(parent, QMessageBox::Warning, QString(), refusalText());
    else if (outcome == Outcome::Unchecked)
        MessageBox::show(parent, QMessageBox::Warning, QString(), uncheckedText());
}

QString refusalText()
{
    return QStringLiteral("The application is already running.\n"
                          "Allowed to run only one instance of the application.");
}

QString uncheckedText()
{
    const QString lockFile = QDir::toNativeSeparators(lockFilePath());
    // The lock file class keeps the system's reason to itself: the data folder is asked whether it
    // takes a file, and a file of the program's own written there as the lock file is meets a
    // full disk again.
    const CheckedFolder dataFolder = CheckedFolder::open(DataFolder::path(), CheckedFolder::Make::No);
    QString reason = dataFolder.error();
    if (dataFolder.isOpen() && ::faccessat(dataFolder.handle(), ".", W_OK, 0) != 0) {
        reason = SystemErrorText::forCode(errno);
    } else if (dataFolder.isOpen()) {
        CheckedWrite::TemporariesFolder temporaries(dataFolder);
        CheckedWrite::ProcessTemporary probe(temporaries, QStringLiteral("lock"));
        reason = probe.errorString();
        if (probe.isValid())
            probe.write(QByteArray(64, ' '), true, &reason);
    }
    if (reason.isEmpty())
        return QCoreApplication::translate("SingleInstance",
                                           "Whether the application is already running could not be checked: the "
                                           "lock file\n%1\ncannot be used.\n\nIf it runs twice, each instance may "
                                           "overwrite what the other saved. Remove whatever is in the lock file's "
                                           "place, and start the application again.")
            .arg(lockFile);
    const QString told = FailureReason::addedTo(
        QCoreApplication::translate("SingleInstance",
                                    "Whether the application is already running could not be checked: the lock "
                                    "file\n%1\ncould not be made.\n\nIf it runs twice, each instance may overwrite "
                                    "what the other saved.")
            .arg(lockFile),
        reason);
    const int code = SystemErrorText::codeOf(reason);
    if (code != EACCES && code != EPERM)
        return told;
    return told + QStringLiteral("\n\n")
         + QCoreApplication::translate("SingleInstance",
                                       "Make the data folder writable (in its properties in the file manager), and "
                                       "start the application again.");
}

} // namespace SingleInstance
