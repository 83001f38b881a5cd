#pragma once

#include <QString>

// One client, in the column order of the client table.
struct KlientStruct
{
    int nummer = 0;
    QString anrede;
    QString vorname;
    QString nachname;
    QString geburtsdatum;
    QString strasse;
    QString postleitzahl;
    QString wohnort;
    QString bemerkung_1;
    QString bemerkung_2;
};
