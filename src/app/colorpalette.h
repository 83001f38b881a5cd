#pragma once

#include <QColor>
#include <QList>
#include <QString>
#include <QStringList>

// One colour palette of the results: a name and its colours in order.
struct ColorPalette
{
    QString name;
    QList<QColor> colors;
};

// The six palettes the main window offers, in menu order.
QList<ColorPalette> builtInColorPalettes();

// The 41 potencies offered by the potency determination, in order.
QStringList builtInPotenzen();
