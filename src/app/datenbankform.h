#pragma once

#include "app/entrypicture.h"
#include "app/klientstruct.h"
#include "app/singleebenestruct.h"

#include <QList>
#include <QMetaType>
#include <QPixmap>
#include <QString>

// One entry of a rate database and, after an analysis, one result.
struct DatenbankForm
{
    int datenbankIndex = 0;
    QString datenbankName;
    QString text;
    QString beschreibung;
    QString sendeText;
    QString column4;
    QString column5;
    QString filename;
    EntryPicture picture; // the bytes as read; decoded when shown
    QPixmap picture2;
    int trefferAnzahl = 0;
    int intensity = 0;
    QString potenz;
    QList<int> ebenenProzente;
    SingleEbeneStruct ebenenSystem;
    QString rate;
    QString fokusText;
    // The client a result was analysed for; empty for an entry that is no result.
    KlientStruct klient;
};

Q_DECLARE_METATYPE(DatenbankForm)
