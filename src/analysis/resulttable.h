#pragma once

#include "databases/datenbankform.h"

#include <QColor>
#include <QList>
#include <QString>
#include <QUrl>

class QCheckBox;
class QListWidget;
class QWidget;

// The parts of the result table that do not depend on the main window.
namespace ResultTable {

enum Spalte {
    SpalteHaken = 0,
    SpalteBild = 4,
    SpalteName = 5,
    SpalteBalken = 6,
    SpalteIntensitaet = 7,
    SpalteEbenen = 8,
    SpalteZeile = 9,
    AnzahlSpalten = 11
};

// Each analysis ends its results with an entry whose text is one blank.
bool istTrenner(const DatenbankForm& eintrag);

// The colour of a database within the selection; the palette must not be empty.
QColor datenbankFarbe(const QList<QColor>& palette, int datenbankIndex);

// The chunk style of a row's intensity bars.
QString chunkStyle(const QList<QColor>& palette, int datenbankIndex);

// Gives every entry of the database list named `datenbankName` the solid background.
void faerbeDatenbank(QListWidget* liste, const QString& datenbankName, const QColor& farbe);

// Tool tip of the name cell.
QString namensToolTip(const DatenbankForm& eintrag);

// Plain text of the description view; fields holding "NULL" are left out.
QString beschreibung(const DatenbankForm& eintrag);

// Content of the link view: one anchor, or empty when the link field is "NULL".
QString linkHtml(const DatenbankForm& eintrag);

// The pair of intensity bars of one row (minus bar only when negative values are allowed),
// in a parentless container. Values beyond the range fill the bar; the text shows the true value.
// Below half the range the number stands beside the fill, in the table's text colour.
QWidget* intensitaetsBalken(int intensity, int range, bool plusMinus, const QString& chunkStyle,
                            const QColor& tableText = QColor());

// The check box of a check cell, or null when the cell holds none.
QCheckBox* hakenIn(QWidget* zelle);

// The search page of the engine at `engineAddress` for `name`; invalid when the address is
// not an http(s) address with a host.
QUrl suchAdresse(const QString& engineAddress, const QString& name);

// The row that separates one run's results from the next: a single blank as its text.
DatenbankForm spacerEntry();

} // namespace ResultTable
