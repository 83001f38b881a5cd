#include "singleinstance.h"

#include "app/messagebox.h"

#include <QDir>
#include <QLockFile>

namespace SingleInstance {

QString lockFilePath()
{
    return QDir::temp().absoluteFilePath(QStringLiteral("brimoss.kelv.lock"));
}

bool acquire(QLockFile& lock)
{
    if (lock.tryLock(100))
        return true;
    MessageBox::show(nullptr, QMessageBox::Warning, QString(),
                     QStringLiteral("The application is already running.\n"
                                    "Allowed to run only one instance of the application."));
    return false;
}

} // namespace SingleInstance
