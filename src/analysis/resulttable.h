#pragma once

#include "app/datenbankform.h"

#include <QColor>
#include <QFont>
#include <QList>
#include <QMetaType>
#include <QPixmap>
#include <QString>
#include <QUrl>

class QListWidget;
class QPainter;
class QRect;
class QTableWidget;
class QTableWidgetItem;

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

// What the cells of the bar and levels columns carry for their painting.
enum Rolle {
    BalkenRolle = Qt::UserRole + 1, // Balken, column 6
    EbenenProzenteRolle,            // the entry's level percentages, column 8
    EbenenSystemRolle,              // the level system in use when the row was built, column 8
    ResultListIndexRolle            // the row's entry in the result list, column 8
};

// The intensity bar pair of a row as it was when the row was built.
struct Balken
{
    int intensity = 0;
    int range = 10;
    bool plusMinus = false;
    QColor fill;
};

// Each analysis ends its results with an entry whose text is one blank.
bool istTrenner(const DatenbankForm& eintrag);

// The colour of a database within the selection; the palette must not be empty.
QColor datenbankFarbe(const QList<QColor>& palette, int datenbankIndex);

// The fill of a row's intensity bars: the database colour, light grey without a palette.
QColor chunkFarbe(const QList<QColor>& palette, int datenbankIndex);

// The chunk style of a row's intensity bars, as a style sheet.
QString chunkStyle(const QList<QColor>& palette, int datenbankIndex);

// Gives every entry of the database list named `datenbankName` the solid background.
void faerbeDatenbank(QListWidget* liste, const QString& datenbankName, const QColor& farbe);

// Tool tip of the name cell.
QString namensToolTip(const DatenbankForm& eintrag);

// Plain text of the description view; fields holding "NULL" are left out.
QString beschreibung(const DatenbankForm& eintrag);

// Content of the link view: one anchor, or empty when the link field is "NULL".
QString linkHtml(const DatenbankForm& eintrag);

// The font of the bars' numbers and the height of a bar, which fits it.
QFont balkenSchrift();
int balkenHoehe();

// The two bars within a cell: the minus bar left of the plus bar when negative values are
// allowed, else the plus bar alone.
QRect minusBalkenRect(const QRect& zelle, const Balken& balken);
QRect plusBalkenRect(const QRect& zelle, const Balken& balken);

// Paints the bar pair into a cell. Values beyond the range fill the bar; the number shows
// the true value, in the table's text colour beside the fill and in black or white on it.
// The empty bar shows no number.
void zeichneBalken(QPainter* painter, const QRect& zelle, const Balken& balken, const QColor& tabellenText);

// The check cell of a result row, unchecked.
QTableWidgetItem* hakenItem(const QString& toolTip);

// Whether a row's check box is checked: the one place where the checked rows are read.
bool istAngehakt(const QTableWidget* tabelle, int zeile);
void setzeHaken(QTableWidget* tabelle, int zeile, bool angehakt);
// The checked rows in row order.
QList<int> angehakteZeilen(const QTableWidget* tabelle);

// The picture of a result as its row shows it: fitted into 40 × 40.
QPixmap zeilenBild(const QPixmap& bild);

// The search page of the engine at `engineAddress` for `name`; invalid when the address is
// not an http(s) address with a host.
QUrl suchAdresse(const QString& engineAddress, const QString& name);

// The row that separates one run's results from the next: a single blank as its text.
DatenbankForm spacerEntry();

} // namespace ResultTable

Q_DECLARE_METATYPE(ResultTable::Balken)
