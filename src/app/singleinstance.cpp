#include "singleinstance.h"

#include "app/datafolder.h"
#include "app/messagebox.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QLockFile>

namespace SingleInstance {

QString lockFilePath()
{
    // The data folder is what two instances must not share; the temporary folder
    // differs between sessions and users that open the same data folder.
    return DataFolder::path() + QStringLiteral("/brimoss.kelv.lock");
}

Outcome acquire(QLockFile& lock)
{
    QDir().mkpath(DataFolder::path());
    if (lock.tryLock(100))
        return Outcome::Locked;
    qint64 pid = 0;
    QString host;
    QString application;
    const bool heldByAnother = lock.error() == QLockFile::LockFailedError && lock.getLockInfo(&pid, &host, &application);
    if (heldByAnother)
        return Outcome::HeldByAnother;
    // No instance wrote this file (unreadable content): it is cleared and taken.
    if (lock.error() == QLockFile::LockFailedError && lock.removeStaleLockFile() && lock.tryLock(100))
        return Outcome::Locked;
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
    return QCoreApplication::translate("SingleInstance",
                                       "Whether the application is already running could not be checked: the lock "
                                       "file\n%1\ncannot be used.\n\nIf it runs twice, each instance may overwrite "
                                       "what the other saved. Remove whatever is in the lock file's place, or make "
                                       "the data folder writable, and start the application again.")
        .arg(QDir::toNativeSeparators(lockFilePath()));
}

} // namespace SingleInstance
