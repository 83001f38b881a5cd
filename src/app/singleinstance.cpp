#include "singleinstance.h"

#include "app/datafolder.h"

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

bool acquire(QLockFile& lock)
{
    QDir().mkpath(DataFolder::path());
    if (lock.tryLock(100))
        return true;
    qint64 pid = 0;
    QString host;
    QString application;
    const bool heldByAnother = lock.error() == QLockFile::LockFailedError && lock.getLockInfo(&pid, &host, &application);
    if (!heldByAnother) {
        // No instance wrote this file (unreadable content, a folder in its place, no
        // access): clear it if that can be done, else start without the guard.
        if (lock.error() == QLockFile::LockFailedError && lock.removeStaleLockFile() && lock.tryLock(100))
            return true;
        qWarning() << "Lock file unusable, starting without the single-instance check:" << lock.error()
                   << lockFilePath();
        return true;
    }
    return false;
}

QString refusalText()
{
    return QStringLiteral("The application is already running.\n"
                          "Allowed to run only one instance of the application.");
}

} // namespace SingleInstance
