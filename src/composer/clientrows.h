#pragma once

#include "app/klientstruct.h"

#include <QString>

// Clients as composer rows.
namespace ClientRows {

// Anrede, "\n", Vorname, " ", Nachname, "\n", Strasse, "\n\n", Postleitzahl, " ", Wohnort;
// empty for the anonymous client ("Anonym").
QString text(const KlientStruct& klient);

} // namespace ClientRows
