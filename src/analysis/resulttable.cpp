/*
 * Helpers for the result table that work without the main window: recognising separator rows,
 * database colours and bar styles, the text of the tool tip, description and link views, geometry
 * and painting of a row's intensity bar pair, reading and setting check cells, row pictures and
 * search addresses. The bar functions build on one another. balkenFlaeche centres a bar strip in
 * the cell, minusBalkenRect and plusBalkenRect split it, and zeichneBalken fills the chosen part
 * and draws the number over it.
 */
#include "resulttable.h"

#include "app/themes.h"
#include "databases/databaselist.h"

#include "widgets/checkpicturedelegate.h"

#include <QBrush>
#include <QFontMetrics>
#include <QListWidget>
#include <QPainter>
#include <QRegion>
#include <QTableWidget>
#include <QUrlQuery>

namespace ResultTable {

bool istTrenner(const DatenbankForm& eintrag)
{
    return eintrag.text == QLatin1String(" ");
}

QColor datenbankFarbe(const QList<QColor>& palette, int datenbankIndex)
{
    const int n = palette.size();
    // A negative index must not pick from outside the palette.
    return palette.at(((datenbankIndex % n) + n) % n);
}

QColor chunkFarbe(const QList<QColor>& palette, int datenbankIndex)
{
    return palette.isEmpty() ? QColor(QStringLiteral("lightgray")) : datenbankFarbe(palette, datenbankIndex);
}

QString chunkStyle(const QList<QColor>& palette, int datenbankIndex)
{
    if (palette.isEmpty())
        return QStringLiteral("QProgressBar::chunk {background-color: lightgray;}");
    const QColor fill = chunkFarbe(palette, datenbankIndex);
    // The number sits on the filled part of the bar.
    return QStringLiteral("QProgressBar {color: %1;} QProgressBar::chunk {background-color: %2;}")
        .arg(Themes::textColourOn(fill).name(), fill.name(QColor::HexArgb));
}

void faerbeDatenbank(QListWidget* liste, const QString& datenbankName, const QColor& farbe)
{
    for (int row = 0; row < liste->count(); ++row) {
        QListWidgetItem* item = liste->item(row);
        if (item->text() != datenbankName)
            continue;
        // The item's foreground is saved only the first time, so repeated colouring keeps the
        // colour it had before any database colour.
        if (!item->data(DatabaseList::ThemeForegroundRole).isValid())
            item->setData(DatabaseList::ThemeForegroundRole, item->foreground());
        item->setBackground(QBrush(farbe));
        item->setForeground(Themes::textColourOn(farbe));
    }
}

QString namensToolTip(const DatenbankForm& eintrag)
{
    return eintrag.text + QLatin1Char('\n') + eintrag.datenbankName + QLatin1Char('\n') + eintrag.beschreibung
           + QLatin1Char('\n') + eintrag.sendeText;
}

QString beschreibung(const DatenbankForm& eintrag)
{
    const QString null = QStringLiteral("NULL");
    QString text = QStringLiteral("[ ") + eintrag.datenbankName + QStringLiteral(" ] ") + QStringLiteral(" >>> ")
                   + eintrag.text + QStringLiteral("\n\n");
    // Only a field exactly equal to "NULL" is left out; an empty field is still appended.
    if (eintrag.beschreibung != null)
        text += eintrag.beschreibung + QStringLiteral(" \n\n");
    if (eintrag.column4 != null)
        text += eintrag.column4;
    return text;
}

QString linkHtml(const DatenbankForm& eintrag)
{
    if (eintrag.column5 == QLatin1String("NULL"))
        return QString();
    // The address is escaped once and used both as the href and as the visible text.
    const QString link = eintrag.column5.toHtmlEscaped();
    return QStringLiteral("<a href=\"%1\" style=\"color: tomato;\">%1</a>").arg(link);
}

QFont balkenSchrift()
{
    return QFont(QStringLiteral("Roboto"), 11);
}

int balkenHoehe()
{
    return QFontMetrics(balkenSchrift()).height() + 8;
}

namespace {

// The pair sits in the cell with a margin of 3, each bar as high as its number needs.
QRect balkenFlaeche(const QRect& zelle)
{
    const QRect innen = zelle.adjusted(3, 3, -3, -3);
    // The strip is as high as a bar but never taller than the inner cell, and is centred
    // vertically. An inner height of 34 with a bar of 25 places it 4 pixels below the inner top.
    QRect flaeche(innen.left(), 0, innen.width(), qMin(balkenHoehe(), innen.height()));
    flaeche.moveTop(innen.top() + (innen.height() - flaeche.height()) / 2);
    return flaeche;
}

} // namespace

QRect minusBalkenRect(const QRect& zelle, const Balken& balken)
{
    if (!balken.plusMinus)
        return QRect();
    const QRect flaeche = balkenFlaeche(zelle);
    // The minus half takes the floor of half the width, so an odd width gives the extra pixel to
    // the plus bar: 101 splits into 50 and 51.
    return QRect(flaeche.left(), flaeche.top(), flaeche.width() / 2, flaeche.height());
}

QRect plusBalkenRect(const QRect& zelle, const Balken& balken)
{
    const QRect flaeche = balkenFlaeche(zelle);
    if (!balken.plusMinus)
        return flaeche;
    const int links = flaeche.width() / 2;
    return QRect(flaeche.left() + links, flaeche.top(), flaeche.width() - links, flaeche.height());
}

void zeichneBalken(QPainter* painter, const QRect& zelle, const Balken& balken, const QColor& tabellenText)
{
    const bool minus = balken.intensity < 0;
    const QRect gefuellt = minus ? minusBalkenRect(zelle, balken) : plusBalkenRect(zelle, balken);
    // The rect is empty for a negative value when negatives are not allowed, or when the cell
    // leaves no room.
    if (gefuellt.isEmpty())
        return;
    // A range of at least 1 keeps the division below from failing.
    const int range = qMax(1, balken.range);
    // Values beyond the range fill the bar.
    const qint64 wert = qBound<qint64>(0, qAbs(qint64(balken.intensity)), range);
    // Example: a bar 100 wide, range 10 and value 7 gives a fill 70 wide. The product is computed
    // in 64 bits.
    const int breite = int(gefuellt.width() * wert / range);
    // The minus bar fills from its right end.
    const QRect fuellung = minus ? QRect(gefuellt.right() - breite + 1, gefuellt.top(), breite, gefuellt.height())
                                 : QRect(gefuellt.left(), gefuellt.top(), breite, gefuellt.height());
    painter->save();
    painter->fillRect(fuellung, balken.fill);
    painter->setFont(balkenSchrift());
    // The number is centred on the bar and may cross the end of the fill: each part of it
    // takes the colour that reads on what lies beneath it.
    const QString zahl = QString::number(balken.intensity);
    painter->save();
    // The first pass draws the number only outside the fill. The inner save/restore removes that
    // clip again, because the second clip must not intersect with it.
    painter->setClipRegion(QRegion(gefuellt).subtracted(QRegion(fuellung)), Qt::IntersectClip);
    painter->setPen(tabellenText.isValid() ? tabellenText : Themes::textColourOn(balken.fill));
    painter->drawText(gefuellt, Qt::AlignCenter, zahl);
    painter->restore();
    // A zero-width fill has no part of the number to recolour.
    if (!fuellung.isEmpty()) {
        painter->setClipRect(fuellung, Qt::IntersectClip);
        painter->setPen(Themes::textColourOn(balken.fill));
        painter->drawText(gefuellt, Qt::AlignCenter, zahl);
    }
    painter->restore();
}

QTableWidgetItem* hakenItem(const QString& toolTip)
{
    auto* item = new QTableWidgetItem;
    // The cell is checkable and selectable but not editable.
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
    item->setCheckState(Qt::Unchecked);
    item->setToolTip(toolTip);
    return item;
}

bool istAngehakt(const QTableWidget* tabelle, int zeile)
{
    const QTableWidgetItem* item = tabelle->item(zeile, SpalteHaken);
    // A row without a check item, or with one that is not checkable, counts as unchecked, and
    // setzeHaken leaves it alone.
    return item && (item->flags() & Qt::ItemIsUserCheckable) && item->checkState() == Qt::Checked;
}

void setzeHaken(QTableWidget* tabelle, int zeile, bool angehakt)
{
    QTableWidgetItem* item = tabelle->item(zeile, SpalteHaken);
    if (item && (item->flags() & Qt::ItemIsUserCheckable))
        item->setCheckState(angehakt ? Qt::Checked : Qt::Unchecked);
}

QList<int> angehakteZeilen(const QTableWidget* tabelle)
{
    QList<int> zeilen;
    for (int zeile = 0; zeile < tabelle->rowCount(); ++zeile) {
        if (istAngehakt(tabelle, zeile))
            zeilen.append(zeile);
    }
    return zeilen;
}

QPixmap zeilenBild(const QPixmap& bild)
{
    return CheckPictureDelegate::scaledPicture(bild, QSize(40, 40));
}

QUrl suchAdresse(const QString& engineAddress, const QString& name)
{
    QUrl url(engineAddress.trimmed(), QUrl::StrictMode);
    const QString scheme = url.scheme();
    // Parsing is strict, and anything that is not an http or https address with a host yields an
    // empty QUrl.
    if (!url.isValid() || url.host().isEmpty() || (scheme != QLatin1String("http") && scheme != QLatin1String("https")))
        return QUrl();
    QString path = url.path();
    while (path.endsWith(QLatin1Char('/')))
        path.chop(1);
    url.setPath(path + QStringLiteral("/search"));
    QUrlQuery query;
    // A literal "+" would reach the engine as a blank; "&", "=" and "#" are delimiters.
    query.addQueryItem(QStringLiteral("as_q"), QString::fromUtf8(QUrl::toPercentEncoding(name)));
    query.addQueryItem(QStringLiteral("hl"), QStringLiteral("de"));
    url.setQuery(query);
    return url;
}

DatenbankForm spacerEntry()
{
    DatenbankForm spacer;
    // This single blank is exactly what istTrenner tests for.
    spacer.text = QStringLiteral(" ");
    return spacer;
}

} // namespace ResultTable
