#pragma once

#include "app/singleebenestruct.h"

#include <QColor>
#include <QList>
#include <QPixmap>
#include <QString>
#include <QStringList>

class QLabel;
class QLayout;
class QPainter;
class QRect;

// Level systems as the main window shows them: loading, legend, levels bar and pie chart.
namespace LevelsChart {

enum class Laden { Geladen, NichtLesbar, ZuVieleEbenen };

// Reads the level-system file `dateiName` (with ".json") of `ordner`. Levels keep the order
// of their keys "0", "1", … and those with an empty name are left out; a file that is not
// JSON gives an empty system. A name that would leave the folder, a file that cannot be
// opened and a system of more than EbenenSystemFile::hoechstensEbenen levels are refused,
// leaving an empty system named `dateiName`.
Laden ladeSystem(const QString& ordner, const QString& dateiName, SingleEbeneStruct* system);

// The level-system files of `ordner`, by name without regard to case.
QStringList systemDateien(const QString& ordner);

// A level's colour; a text that is no colour name paints black.
QColor ebenenFarbe(const EbeneStruct& ebene);

// Style sheet of a legend label: the level colour with light text on dark levels and dark
// text on light ones.
QString legendenStyle(const QColor& farbe);

// One legend label, without parent. It takes the width its layout gives it and elides its
// name there (the whole name is its tool tip), so no level system widens the window.
QLabel* legendenLabel(const EbeneStruct& ebene);

// Empties a layout, deleting the widgets and nested layouts it holds.
void clearLayout(QLayout* layout);

// Paints the horizontal percent bar of a result's level percentages into `flaeche`: one bar
// split into segments in level order, each as long as its share. Only percentages that have a
// level in `system` are drawn, so a bar of a changed or empty system stays within its levels.
void zeichneEbenenBalken(QPainter* painter, const QRect& flaeche, const QList<int>& prozente,
                         const SingleEbeneStruct& system);

// The same bar as a picture of 640 × 480 on a transparent ground.
QPixmap ebenenBalken(const QList<int>& prozente, const SingleEbeneStruct& system);

// The pie chart of a result's level percentages, with the same limit as the bar.
QPixmap ebenenTorte(const QList<int>& prozente, const SingleEbeneStruct& system);

} // namespace LevelsChart
