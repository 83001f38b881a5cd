#include "resulttable.h"

#include "app/themes.h"
#include "databases/databaselist.h"

#include <QBrush>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QListWidget>
#include <QProgressBar>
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

QString chunkStyle(const QList<QColor>& palette, int datenbankIndex)
{
    if (palette.isEmpty())
        return QStringLiteral("QProgressBar::chunk {background-color: lightgray;}");
    const QColor fill = datenbankFarbe(palette, datenbankIndex);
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
    const QString link = eintrag.column5.toHtmlEscaped();
    return QStringLiteral("<a href=\"%1\" style=\"color: tomato;\">%1</a>").arg(link);
}

QWidget* intensitaetsBalken(int intensity, int range, bool plusMinus, const QString& chunkStyle,
                            const QColor& tableText)
{
    auto* container = new QWidget;
    container->setStyleSheet(QStringLiteral("background-color: rgba(244, 242, 236, 0); border: none;"));
    auto* layout = new QHBoxLayout(container);
    layout->setAlignment(Qt::AlignCenter);
    layout->setContentsMargins(3, 3, 3, 3);
    layout->setSpacing(0);

    QString barStyle = QStringLiteral("QProgressBar {background-color: transparent; border: none; margin: 0px; "
                                      "padding: 0px; text-align: center; font: 11pt 'Roboto'; }")
                       + chunkStyle;
    // The number is centred: below half the range it stands on the table, not on the fill,
    // and takes the table's text colour.
    if (qAbs(intensity) * 2 < range && tableText.isValid())
        barStyle += QStringLiteral(" QProgressBar {color: %1;}").arg(tableText.name());
    auto* minus = new QProgressBar(container);
    auto* plus = new QProgressBar(container);
    minus->setObjectName(QStringLiteral("minusBar"));
    plus->setObjectName(QStringLiteral("plusBar"));
    minus->setInvertedAppearance(true);
    for (QProgressBar* bar : {minus, plus}) {
        bar->setRange(0, range);
        bar->setStyleSheet(barStyle);
    }

    QProgressBar* filled = intensity < 0 ? minus : plus;
    QProgressBar* empty = intensity < 0 ? plus : minus;
    // A bar ignores values beyond its range, which would leave it blank.
    filled->setValue(qBound(0, qAbs(intensity), range));
    filled->setFormat(QString::number(intensity));
    empty->setValue(0);
    empty->setTextVisible(false);

    if (plusMinus)
        layout->addWidget(minus);
    else
        minus->hide();
    layout->addWidget(plus);
    return container;
}

QCheckBox* hakenIn(QWidget* zelle)
{
    return zelle ? zelle->findChild<QCheckBox*>() : nullptr;
}

QUrl suchAdresse(const QString& engineAddress, const QString& name)
{
    QUrl url(engineAddress.trimmed(), QUrl::StrictMode);
    const QString scheme = url.scheme();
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
    spacer.text = QStringLiteral(" ");
    return spacer;
}

} // namespace ResultTable
