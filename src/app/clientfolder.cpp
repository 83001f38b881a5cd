/*
 * Derives each client's folder name and path under the data folder's Clients folder, and turns
 * failures to make such names into sentences for the user. folderName and path build the name.
 * clientsDrive finds the nearest existing folder at or above Clients; maximumNameLength asks that
 * folder's file system for its name limit, and nameTheDriveRefuses probes there whether a suspect
 * character can be stored. reasonForClientName rewrites EINVAL or EILSEQ reasons into advice to
 * rename the client, naming the character most likely refused.
 */
#include "clientfolder.h"

#include "app/checkedfolder.h"
#include "app/datafolder.h"
#include "app/systemerrortext.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <limits>

#include <fcntl.h>
#include <unistd.h>

namespace ClientFolder {

QString folderName(const KlientStruct& klient)
{
    // Clients without a name would all share the folder "_"; their number tells them apart.
    if (klient.nachname.trimmed().isEmpty() && klient.vorname.trimmed().isEmpty())
        return QLatin1Char('_') + QString::number(klient.nummer);
    // Nachname "Mü/ller" and Vorname "Anna" give "Mü/ller_Anna", then "Mü_ller_Anna"; a tab or any
    // other character below 0x20 also becomes "_". A client with only one name part still gets a
    // name such as "Meier_".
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

namespace {

// The Clients folder, or where it is not there yet the nearest folder above it, which decides
// on which drive it will be made.
QString clientsDrive()
{
    QString folder = DataFolder::subFolder(QStringLiteral("Clients"));
    // Climbs by absolutePath until an existing folder or the root is reached, so the loop ends
    // even when no part of the path exists yet.
    while (!QFileInfo(folder).isDir() && !QFileInfo(folder).isRoot())
        folder = QFileInfo(folder).absolutePath();
    return folder;
}

} // namespace

int maximumNameLength()
{
    // pathconf gives -1 on failure or when there is no limit, and 255 is used then; a limit above
    // the int range is clipped to INT_MAX.
    const long length = ::pathconf(QFile::encodeName(clientsDrive()).constData(), _PC_NAME_MAX);
    return length > 0 ? int(qMin<long>(length, std::numeric_limits<int>::max())) : 255;
}

QString nameTheDriveRefuses(const QString& name)
{
    // Only a name holding a character that Windows drives refuse needs a probe; any other name
    // returns empty at once.
    const QChar refused = SystemErrorText::refusedOnWindowsDrives(name);
    if (refused.isNull())
        return QString();
    // Tried with a folder of the program's own name that holds the same character, made and
    // removed at once.
    const CheckedFolder folder = CheckedFolder::open(clientsDrive(), CheckedFolder::Make::No);
    // The process id keeps probes of two running copies apart, and the name ends in the suspect
    // character itself.
    const QByteArray probe = QFile::encodeName(QStringLiteral(".kelv-name-probe.%1").arg(::getpid()) + refused);
    // Success means the drive stores the character, so the probe folder is removed at once and no
    // refusal is reported.
    if (::mkdirat(folder.handle(), probe.constData(), S_IRWXU) == 0) {
        ::unlinkat(folder.handle(), probe.constData(), AT_REMOVEDIR);
        return QString();
    }
    const QString reason = nameRefusal(folder.handle(), name, errno);
    // Only an EINVAL refusal is passed on; any other failure of the probe, such as no write
    // access, gives an empty string, since it says nothing about the name.
    return SystemErrorText::codeOf(reason) == EINVAL ? reason : QString();
}

QString reasonForClientName(const QString& reason, const KlientStruct& klient)
{
    const int code = SystemErrorText::codeOf(reason);
    // Reasons other than a refused name pass through unchanged.
    if (code != EINVAL && code != EILSEQ)
        return reason;
    const QString name = folderName(klient);
    const QString shown = (klient.vorname + QLatin1Char(' ') + klient.nachname).trimmed();
    QChar refused = SystemErrorText::refusedOnWindowsDrives(name);
    // A dot or blank is described by its place at the end, because quoting it alone would not show
    // it.
    if (refused == QLatin1Char('.') || refused == QLatin1Char(' '))
        return QCoreApplication::translate("ClientFolder", "the drive cannot store the client's name \"%1\", which "
                                                           "ends in a dot or a blank; renaming the client helps")
            .arg(shown);
    // Without a Windows-refused character, the first character above 0x7f is taken as the likely
    // culprit; the loop stops as soon as refused is no longer null.
    for (int i = 0; refused.isNull() && i < name.size(); ++i)
        refused = name.at(i).unicode() > 0x7f ? name.at(i) : QChar();
    // A plain ASCII name with nothing refused gets the general sentence.
    if (refused.isNull())
        return QCoreApplication::translate("ClientFolder",
                                           "the drive cannot store the client's name \"%1\"; renaming the client helps")
            .arg(shown);
    return QCoreApplication::translate("ClientFolder", "the drive cannot store the character \"%1\" of the client's "
                                                       "name \"%2\"; renaming the client without it helps")
        .arg(refused, shown);
}

} // namespace ClientFolder
