/*
 * Builds a client's address block as lines of text, or nothing for the client whose surname is
 * exactly "Anonym".
 */
#include "composer/clientrows.h"

namespace ClientRows {

QString text(const KlientStruct& klient)
{
    if (klient.nachname == QLatin1String("Anonym"))
        return QString();
    return klient.anrede + QLatin1Char('\n') + klient.vorname + QLatin1Char(' ') + klient.nachname +
        QLatin1Char('\n') + klient.strasse + QStringLiteral("\n\n") + klient.postleitzahl + QLatin1Char(' ') +
        klient.wohnort;
}

} // namespace ClientRows
