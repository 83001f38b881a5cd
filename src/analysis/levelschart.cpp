/*
 * Loads level systems from JSON files in a folder and turns them into legend labels and bar or pie
 * pictures coloured per level. ladeSystem refuses names that would leave the folder, reads levels
 * under the keys "0", "1" and so on, and stops with an error past
 * EbenenSystemFile::hoechstensEbenen levels. Both chart functions pair percentages with levels by
 * index, draw only as many as both lists have, and render off screen through a QChartView that
 * takes the chart with it when done. The label helpers give each level its colour as background
 * with a text colour from Themes.
 */
#include "levelschart.h"

#include "analysis/ebenensystemfile.h"
#include "app/themes.h"

#include <QChart>
#include <QChartView>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QGraphicsLayout>
#include <QLayout>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>
#include <QHorizontalPercentBarSeries>
#include <QBarSet>
#include <QPieSeries>
#include <QPieSlice>

QT_CHARTS_USE_NAMESPACE

namespace LevelsChart {

namespace {

bool bleibtImOrdner(const QString& dateiName)
{
    // Rejects empty names, any path separator, and the "." and ".." entries.
    return !dateiName.isEmpty() && !dateiName.contains(QLatin1Char('/')) && !dateiName.contains(QLatin1Char('\\'))
           && dateiName != QLatin1String(".") && dateiName != QLatin1String("..");
}

QPixmap render(QChart* chart)
{
    // The view owns the chart; a view never shown keeps its initial size.
    QChartView view(chart);
    // render() returns a pixmap at the unshown view's default size; the chart is destroyed with
    // the view on return.
    view.setRenderHint(QPainter::Antialiasing);
    view.setStyleSheet(QStringLiteral("background: transparent;"));
    // A view that is never shown does not lay out its chart by itself.
    chart->resize(view.size());
    view.setSceneRect(chart->rect());
    QPixmap bild(view.size());
    bild.fill(Qt::transparent);
    QPainter painter(&bild);
    // The chart is scaled into the pixmap keeping its aspect ratio, so any unused area stays
    // transparent.
    view.render(&painter, QRectF(bild.rect()), view.rect(), Qt::KeepAspectRatio);
    return bild;
}

// A legend label that draws its text on one line, elided to the width it was given.
class LegendenLabel : public QLabel
{
public:
    using QLabel::QLabel;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        QStyleOption option;
        option.initFrom(this);
        // The style sheet's background.
        style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
        // Two pixels of padding each side; the text is cut with an ellipsis when it does not fit,
        // never wrapped.
        const QRect flaeche = contentsRect().adjusted(2, 0, -2, 0);
        painter.setPen(palette().color(foregroundRole()));
        painter.drawText(flaeche, int(alignment()), fontMetrics().elidedText(text(), Qt::ElideRight, flaeche.width()));
    }
};

} // namespace

Laden ladeSystem(const QString& ordner, const QString& dateiName, SingleEbeneStruct* system)
{
    *system = SingleEbeneStruct();
    // Set before any check, so on a failed load the caller still has the file name in an otherwise
    // empty system.
    system->name = dateiName;
    if (!bleibtImOrdner(dateiName)) {
        qWarning() << "Level system name refused, it would leave the level folder:" << dateiName;
        return Laden::NichtLesbar;
    }
    QFile datei(ordner + QLatin1Char('/') + dateiName);
    if (!datei.open(QIODevice::ReadOnly | QIODevice::Text)) {
        qWarning() << "Level system file could not be opened:" << datei.fileName() << datei.errorString();
        return Laden::NichtLesbar;
    }
    // A file that is not valid JSON yields an empty object and so loads as a system with no
    // levels.
    const QJsonObject objekt = QJsonDocument::fromJson(datei.readAll()).object();
    SingleEbeneStruct gelesen;
    gelesen.name = objekt.value(QStringLiteral("name")).toString();
    gelesen.beschreibung = objekt.value(QStringLiteral("beschreibung")).toString();
    // The keys include "name" and "beschreibung", so the walk may run past the last level.
    for (int i = 0; i < objekt.count(); ++i) {
        // Keys missing from the file or without a "nameEbene" are skipped, so gaps in the
        // numbering are allowed.
        const QJsonObject ebene = objekt.value(QString::number(i)).toObject();
        const QString name = ebene.value(QStringLiteral("nameEbene")).toString();
        if (name.isEmpty())
            continue;
        // The check runs before appending, so exactly hoechstensEbenen levels load; one more named
        // level refuses the file and leaves `system` reset.
        if (gelesen.ebenen.size() == EbenenSystemFile::hoechstensEbenen) {
            qWarning() << "Level system refused, more than" << EbenenSystemFile::hoechstensEbenen
                       << "levels:" << datei.fileName();
            return Laden::ZuVieleEbenen;
        }
        gelesen.ebenen.append({name, ebene.value(QStringLiteral("colorEbene")).toString()});
    }
    *system = gelesen;
    return Laden::Geladen;
}

QStringList systemDateien(const QString& ordner)
{
    return QDir(ordner).entryList({QStringLiteral("*.json")}, QDir::Files, QDir::Name | QDir::IgnoreCase);
}

QColor ebenenFarbe(const EbeneStruct& ebene)
{
    const QColor farbe(ebene.colorEbene);
    // An empty or unparsable colour string gives black.
    return farbe.isValid() ? farbe : QColor(Qt::black);
}

QString legendenStyle(const QColor& farbe)
{
    const QColor schrift = Themes::textColourOn(farbe);
    return QStringLiteral("QLabel { background-color : %1; color : %2; }").arg(farbe.name(), schrift.name());
}

QLabel* legendenLabel(const EbeneStruct& ebene)
{
    // The label has no parent; the caller must put it in a layout or delete it.
    auto* label = new LegendenLabel(ebene.nameEbene);
    label->setToolTip(ebene.nameEbene);
    label->setAlignment(Qt::AlignCenter);
    label->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    // The layout may give it less than its text needs; it never asks the window for more.
    label->setMinimumSize(1, 1);
    label->setFont(QFont(QStringLiteral("Roboto"), 10));
    label->setStyleSheet(legendenStyle(ebenenFarbe(ebene)));
    return label;
}

void clearLayout(QLayout* layout)
{
    // Always takes the first item until the layout is empty.
    while (QLayoutItem* item = layout->takeAt(0)) {
        // A nested layout is its own item.
        if (QLayout* inner = item->layout()) {
            // For a nested layout the item is the layout itself, so deleting it also removes the
            // item.
            clearLayout(inner);
            delete inner;
            continue;
        }
        // Widgets are deleted along with their items.
        delete item->widget();
        delete item;
    }
}

QPixmap ebenenBalken(const QList<int>& prozente, const SingleEbeneStruct& system)
{
    auto* series = new QHorizontalPercentBarSeries;
    const int anzahl = qMin(prozente.size(), system.ebenen.size());
    for (int i = 0; i < anzahl; ++i) {
        // Each level is its own bar set with one value, so the percent series stacks them into one
        // bar filling 100 percent.
        auto* set = new QBarSet(system.ebenen.at(i).nameEbene);
        set->setBrush(QBrush(ebenenFarbe(system.ebenen.at(i))));
        set->append(prozente.at(i));
        series->append(set);
    }
    auto* chart = new QChart;
    chart->addSeries(series);
    chart->legend()->setAlignment(Qt::AlignBottom);
    chart->legend()->hide();
    chart->setBackgroundBrush(QBrush(Qt::transparent));
    return render(chart);
}

QPixmap ebenenTorte(const QList<int>& prozente, const SingleEbeneStruct& system)
{
    auto* series = new QPieSeries;
    const int anzahl = qMin(prozente.size(), system.ebenen.size());
    for (int i = 0; i < anzahl; ++i) {
        QPieSlice* slice = series->append(system.ebenen.at(i).nameEbene, prozente.at(i));
        slice->setLabelVisible(true);
        slice->setLabelPosition(QPieSlice::LabelInsideNormal);
        const QColor farbe = ebenenFarbe(system.ebenen.at(i));
        slice->setBrush(QBrush(farbe));
        slice->setLabelColor(Themes::textColourOn(farbe));
        // The picture is shown scaled down to the picture box; the labels must stay legible there.
        QFont font(QStringLiteral("Roboto"));
        font.setPointSize(18);
        font.setBold(true);
        slice->setLabelFont(font);
    }
    auto* chart = new QChart;
    chart->addSeries(series);
    chart->legend()->setAlignment(Qt::AlignBottom);
    chart->legend()->hide();
    // Negative margins let the pie grow past the chart's usual borders, using more of the picture.
    chart->setContentsMargins(-50, -50, -50, -50);
    chart->layout()->setContentsMargins(0, 0, 0, 0);
    chart->setMargins(QMargins(0, 0, 0, 0));
    chart->setBackgroundRoundness(0);
    chart->setBackgroundBrush(QBrush(QColor(244, 242, 236)));
    return render(chart);
}

} // namespace LevelsChart
