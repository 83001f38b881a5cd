#pragma once

#include <QList>
#include <QMetaType>
#include <QString>

// One level of a level system.
struct EbeneStruct
{
    QString nameEbene;
    QString colorEbene; // "#" and six hexadecimal digits, or the colour button's caption when none was chosen
};

// One level system: its name, its description and its levels in order.
struct SingleEbeneStruct
{
    QString name;
    QString beschreibung;
    QList<EbeneStruct> ebenen;
};

// Carried in dynamic properties and signal arguments.
Q_DECLARE_METATYPE(SingleEbeneStruct)
