#include "clientfolder.h"

#include "app/datafolder.h"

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

} // namespace ClientFolder
