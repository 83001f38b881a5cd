#pragma once

#include <QList>
#include <QString>

// One level of a level system.
struct EbeneStruct
{
    QString nameEbene;
    QString colorEbene; // "#" and six hexadecimal digits
};

// One level system: its name, its description and its levels in order.
struct SingleEbeneStruct
{
    QString name;
    QString beschreibung;
    QList<EbeneStruct> ebenen;
};
