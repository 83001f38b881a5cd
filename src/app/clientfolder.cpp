#include "clientfolder.h"

#include "app/datafolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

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

bool makeFolder(const QString& folder)
{
    if (QFileInfo(folder).isDir())
        return true;
    const QString parent = QFileInfo(folder).absolutePath();
    const bool parentMissing = !QFileInfo(parent).isDir();
    if (!QDir().mkpath(folder))
        return false;
    const QFile::Permissions ownerOnly = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadUser
                                         | QFile::WriteUser | QFile::ExeUser;
    QFile::setPermissions(folder, ownerOnly);
    if (parentMissing)
        QFile::setPermissions(parent, ownerOnly);
    return true;
}

void makePrivate(const QString& file)
{
    QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser);
}

} // namespace ClientFolder
