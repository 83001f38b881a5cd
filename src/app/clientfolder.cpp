#include "clientfolder.h"

#include "app/checkedwrite.h"
#include "app/datafolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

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
    if (QFileInfo(folder).isDir())
        return true;
    const QString parent = QFileInfo(folder).absolutePath();
    const bool parentMissing = !QFileInfo(parent).isDir();
    // mkpath gives no reason; the folder itself, tried once more, gives the system's.
    if (!QDir().mkpath(folder) && ::mkdir(QFile::encodeName(folder).constData(), S_IRWXU) != 0) {
        if (error)
            *error = QString::fromLocal8Bit(std::strerror(errno));
        return false;
    }
    const QFile::Permissions ownerOnly = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadUser
                                         | QFile::WriteUser | QFile::ExeUser;
    QFile::setPermissions(folder, ownerOnly);
    if (parentMissing)
        QFile::setPermissions(parent, ownerOnly);
    return true;
}

bool makePrivate(const QString& file)
{
    return QFile::setPermissions(file, CheckedWrite::privatePermissions);
}

} // namespace ClientFolder
