#include "clientfolder.h"

#include "app/datafolder.h"

#include <QFile>
#include <QFileInfo>

#include <limits>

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

} // namespace ClientFolder
