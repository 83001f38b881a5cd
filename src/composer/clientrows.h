#pragma once

#include "app/klientstruct.h"

#include <QList>
#include <QString>

// Clients as composer rows.
namespace ClientRows {

// Anrede, "\n", Vorname, " ", Nachname, "\n", Strasse, "\n\n", Postleitzahl, " ", Wohnort;
// empty for the anonymous client ("Anonym").
QString text(const KlientStruct& klient);
// Every client of the client database Settings/Clients_Database.db in stored order, read
// without changing the file; `found` is false when there is no database or no table in it.
QList<KlientStruct> readClientDatabase(bool* found);

} // namespace ClientRows
