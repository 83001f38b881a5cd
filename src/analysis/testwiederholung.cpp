#include "testwiederholung.h"
#include "ui_testwiederholung.h"

#include "analysis/followuptablemodel.h"
#include "analysis/followuptests.h"
#include "app/clock.h"
#include "app/datafolder.h"
#include "app/messagebox.h"
#include "app/systemerrortext.h"

#include <QChart>
#include <QChartView>
#include <QCloseEvent>
#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLineSeries>
#include <QListWidget>
#include <QPieSeries>
#include <QScreen>
#include <QStyle>
#include <QValueAxis>

using namespace QtCharts;

namespace {

const QColor chartBackground(244, 242, 236);

// The colour of the index-th result in the charts: hues a golden angle apart, so that neighbours
// differ and up to the most results the charts draw no two look alike, and alternately lighter
// and darker, all dark enough for the light ground.
QColor seriesColour(int index)
{
    return QColor::fromHsv(qRound(index * 137.508) % 360, index % 2 ? 230 : 190, index % 2 ? 150 : 205);
}

QIcon colourSwatch(const QColor& colour)
{
    QPixmap swatch(12, 12);
    swatch.fill(colour);
    return QIcon(swatch);
}

QString testsFolder()
{
    return DataFolder::subFolder(QStringLiteral("Tests"));
}

} // namespace

TestWiederholung::TestWiederholung(QWidget* parent) : QWidget(parent), ui(new Ui::TestWiederholung)
{
    ui->setupUi(this);
    connect(ui->pushButton_neuerTest, &QPushButton::clicked, this, &TestWiederholung::on_pushButton_neuerTest_clicked);
    lineChart = new QChart;
    pieChart = new QChart;
    chartLegend = new QListWidget(this);
    chartLegend->setObjectName(QStringLiteral("chartLegend"));
    chartLegend->setFrameShape(QFrame::NoFrame);
    chartLegend->setSelectionMode(QAbstractItemView::NoSelection);
    chartLegend->setFocusPolicy(Qt::NoFocus);
    chartLegend->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    chartLegend->setTextElideMode(Qt::ElideRight);
    chartLegend->setIconSize(QSize(12, 12));
    chartLegend->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    // Until there is a result to name.
    chartLegend->hide();

    tableModel = new FollowUpTableModel(this);
    tableModel->setHeaders({tr("Choose"), tr("Result"), tr("Sum")},
                           {tr("Choose multiple results."), tr("Result"), tr("Sum")}, tr("Result"));
    ui->tableWidget->setModel(tableModel);
    ui->tableWidget->setItemDelegateForColumn(FollowUpTableModel::SpalteAuswahl,
                                              new CentredCheckDelegate(ui->tableWidget));
    ui->tableWidget->verticalHeader()->hide();
    connect(tableModel, &FollowUpTableModel::checkStateChanged, this, &TestWiederholung::stateChangedCheckBoxTable);
    // The names are long and alike but for their time stamp and client: they wrap within the
    // panel instead of running out of it, and the tool tip shows them whole.
    ui->listWidget->setWordWrap(true);
    ui->listWidget->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

    fillAnalysisList();

    connect(ui->listWidget, &QListWidget::itemClicked, this, &TestWiederholung::itemClicked);
    connect(ui->listWidget, &QListWidget::itemSelectionChanged, this, &TestWiederholung::itemSelectionChanged);

    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    resize(qRound(screen.width() * 0.8), qRound(screen.height() * 0.8));
    move(screen.center() - rect().center());
    ui->widget_bedienElemente->setFixedWidth(width() / 4);

    // A chart squeezed below this height by the table above it shows nothing that can be read.
    const int chartHeight = 200;
    auto* lineView = new QChartView(lineChart);
    lineView->setRenderHint(QPainter::Antialiasing);
    lineView->setMinimumHeight(chartHeight);
    ui->horizontalLayout_charts->addWidget(lineView);
    ui->horizontalLayout_charts->addWidget(chartLegend);
    auto* pieView = new QChartView(pieChart);
    pieView->setRenderHint(QPainter::Antialiasing);
    pieView->setMaximumWidth(400);
    pieView->setMinimumHeight(chartHeight);
    connect(pieChart, &QChart::plotAreaChanged, this, &TestWiederholung::placePieLabels);
    ui->horizontalLayout_charts->addWidget(pieView);
    lineChart->setBackgroundBrush(chartBackground);
    pieChart->setBackgroundBrush(chartBackground);
    ui->horizontalSpacer_chartsLinks->changeSize(1, 1);
    ui->horizontalSpacer_chartsRechts->changeSize(1, 1);
}

TestWiederholung::~TestWiederholung()
{
    delete ui;
}

void TestWiederholung::fillAnalysisList()
{
    ui->listWidget->clear();
    for (const QString& name : FollowUpTests::analysisFiles(testsFolder())) {
        auto* item = new QListWidgetItem(name, ui->listWidget);
        item->setToolTip(name);
    }
    QListWidgetItem* last = ui->listWidget->item(ui->listWidget->count() - 1);
    ui->listWidget->setCurrentItem(last);
    itemClicked(last);
}

void TestWiederholung::itemClicked(QListWidgetItem* item)
{
    if (!item) {
        qDebug() << "no Item";
        return;
    }
    showAnalysis(item->text());
}

void TestWiederholung::itemSelectionChanged()
{
    qDebug() << "itemSelectionChanged";
    const QList<QListWidgetItem*> selected = ui->listWidget->selectedItems();
    if (!selected.isEmpty())
        showAnalysis(selected.first()->text());
}

void TestWiederholung::showAnalysis(const QString& fileName)
{
    const QString path = testsFolder() + QLatin1Char('/') + fileName;
    QString error;
    // A damaged file is neither shown nor later written back, so its content survives.
    if (!FollowUpTests::read(path, &analysis, &error)) {
        qWarning() << "Couldn't open save file." << path << error;
        if (reportedUnreadable != path) {
            reportedUnreadable = path;
            MessageBox::warning(this, tr("repeat analyses"),
                                tr("The analysis file \"%1\" could not be read. It is left unchanged.").arg(fileName));
        }
        return;
    }
    reportedUnreadable.clear();
    analysisPath = path;
    showHeader();
    fillTable();
    drawCharts();
}

void TestWiederholung::showHeader()
{
    const QJsonObject first = analysis.begin().value().toObject();
    const QJsonValue target = first.value(QStringLiteral("target"));
    if (!target.isObject())
        return;

    const QJsonObject targetRow = target.toObject().begin().value().toObject();
    const QJsonObject focus = first.value(QStringLiteral("focus")).toObject();
    const QJsonObject focusRow = focus.isEmpty() ? QJsonObject() : focus.begin().value().toObject();

    QPixmap picture;
    picture.loadFromData(QByteArray::fromBase64(targetRow.value(QStringLiteral("picture")).toString().toLatin1()),
                         "PNG");
    if (picture.isNull())
        ui->label_clientPicture->clear();
    else
        ui->label_clientPicture->setPixmap(
            picture.scaled(ui->label_clientPicture->size(), Qt::KeepAspectRatio, Qt::FastTransformation));

    ui->label_nameClient->setText(targetRow.value(QStringLiteral("text")).toString() + QStringLiteral("\n\n")
                                  + focusRow.value(QStringLiteral("text")).toString());
    ui->label_nameClient->setAlignment(Qt::AlignCenter);
    ui->label_nameClient->setWordWrap(true);
}

void TestWiederholung::fillTable()
{
    QTableView* view = ui->tableWidget;
    tableModel->setTable(FollowUpTests::runTable(analysis));
    const int runs = tableModel->table().dates.size();
    qDebug() << "anzahl Tests" << runs;
    for (int t = 0; t < runs; ++t)
        qDebug() << "datumstring" << "dateTime" << tableModel->table().dates.at(t);

    // Wide enough for its header in either language, and never narrower than the box needs.
    const QFontMetrics header(view->horizontalHeader()->font());
    const int chooseWidth = qMax(50, header.horizontalAdvance(tr("Choose")) + 24);
    view->setColumnWidth(FollowUpTableModel::SpalteAuswahl, chooseWidth);
    view->horizontalHeader()->setSectionResizeMode(FollowUpTableModel::SpalteResultat, QHeaderView::Stretch);
    view->hideColumn(FollowUpTableModel::SpalteSumme);

    view->scrollToBottom();
    view->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    view->verticalHeader()->setDefaultSectionSize(24);
}

QStringList TestWiederholung::checkedNames() const
{
    QStringList names;
    for (int r : tableModel->checkedRows())
        names << tableModel->table().names.at(r);
    return names;
}

void TestWiederholung::drawCharts()
{
    lineChart->removeAllSeries();
    pieChart->removeAllSeries();
    chartLegend->clear();
    auto* pie = new QPieSeries;

    const FollowUpTests::RunTable& table = tableModel->table();
    const QList<int> candidates = FollowUpTests::shownRows(table, checkedNames());
    const QList<int> shown = FollowUpTests::strongestRows(table, candidates);
    int lowest = 0;
    int highest = 100;
    int widestName = 0;
    for (int r : shown) {
        const QString& name = table.names.at(r);
        const QColor colour = seriesColour(chartLegend->count());
        auto* line = new QLineSeries;
        line->setName(name);
        // Each run is a point: a single run is a line of one point, which no line draws.
        line->setPointsVisible(true);
        for (int t = 0; t < table.dates.size(); ++t) {
            const int value = table.intensities.at(r).at(t);
            line->append(t, value);
            lowest = qMin(lowest, value);
            highest = qMax(highest, value);
        }
        lineChart->addSeries(line);
        // After it is added: the chart gives each series it takes a colour of its theme.
        line->setColor(colour);
        // Negative intensities of the plus-minus scale would turn a slice inside out.
        QPieSlice* slice = pie->append(name, qMax(0, FollowUpTests::rowSum(table, r)));
        slice->setColor(colour);
        slice->setLabelVisible(true);
        auto* entry = new QListWidgetItem(colourSwatch(colour), name, chartLegend);
        entry->setToolTip(name);
        widestName = qMax(widestName, chartLegend->fontMetrics().horizontalAdvance(name));
    }
    // The lines' names are in the legend beside the chart.
    lineChart->legend()->hide();
    // As wide as the longest name, within a limit; a longer one is elided and whole in its tip.
    // Beside the name: the swatch, the item's margins and a scroll bar should the list need one.
    const int besideName =
        chartLegend->iconSize().width() + chartLegend->style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 24;
    chartLegend->setFixedWidth(qMin(besideName + widestName, 220));
    chartLegend->setVisible(!shown.isEmpty());
    lineChart->createDefaultAxes();
    // Half a run's room before the first and after the last, so that a point at either end,
    // and the only one of a single run, shows whole.
    for (QAbstractAxis* axis : lineChart->axes(Qt::Horizontal)) {
        axis->setRange(-0.5, table.dates.size() - 0.5);
        axis->hide();
    }
    // Down to the lowest value, so the negative results of the plus-minus scale stay in sight.
    for (QAbstractAxis* axis : lineChart->axes(Qt::Vertical)) {
        axis->setRange(lowest < 0 ? -10 * ((-lowest + 9) / 10) : 0, 10 * ((highest + 9) / 10));
        if (auto* values = qobject_cast<QValueAxis*>(axis))
            values->setLabelFormat(QStringLiteral("%d"));
    }
    lineChart->setTitle(shown.size() < candidates.size()
                            ? QStringLiteral("Chart: ")
                                  + tr("The %1 strongest of %2 results; check results to choose others.")
                                        .arg(shown.size())
                                        .arg(candidates.size())
                            : QStringLiteral("Chart"));

    pieChart->addSeries(pie);
    pieChart->legend()->setAlignment(Qt::AlignRight);
    pieChart->legend()->hide();
    pieChart->setTitle(tr("Cumulated intensities"));
    QFont legendFont = pieChart->legend()->font();
    legendFont.setPixelSize(15);
    pieChart->legend()->setFont(legendFont);
    placePieLabels();
}

void TestWiederholung::placePieLabels()
{
    if (pieChart->series().isEmpty())
        return;
    auto* pie = qobject_cast<QPieSeries*>(pieChart->series().first());
    if (!pie)
        return;
    const QList<QPieSlice*> slices = pie->slices();
    QVector<qreal> values;
    QVector<QSizeF> sizes;
    for (const QPieSlice* slice : slices) {
        values << slice->value();
        sizes << QFontMetricsF(slice->labelFont()).boundingRect(slice->label()).size();
    }
    const QVector<bool> visible =
        FollowUpTests::pieLabelsWithoutOverlap(values, sizes, pieChart->plotArea(), pie->pieSize());
    for (int i = 0; i < slices.size(); ++i)
        slices.at(i)->setLabelVisible(visible.at(i));
}

void TestWiederholung::closeEvent(QCloseEvent* event)
{
    emit signalToIndicateThatTestwiederholungIsClosing();
    event->accept();
}

void TestWiederholung::on_pushButton_neuerTest_clicked()
{
    if (MessageBox::show(nullptr, QMessageBox::NoIcon, QString(), tr("Repeat this analysis?"),
                         QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Ok)
        != QMessageBox::Ok)
        return;

    const int anzahl = analysis.isEmpty()
                           ? 0
                           : analysis.begin().value().toObject().value(QStringLiteral("destination")).toObject().size();
    if (anzahl == 0) {
        MessageBox::show(nullptr, QMessageBox::NoIcon, QString(), tr("File not valid."));
        return;
    }
    requestedPath = analysisPath;
    emit signalTestWiederholungAnCamera(anzahl);
}

// Why, as the first analysis tells it: a folder of another user's is named with what to do, a
// system's reason is given in the user's language.
void TestWiederholung::reportNotSaved(const QString& target, const QString& reason)
{
    MessageBox::warning(this, tr("repeat analyses"),
                        tr("The follow-up analysis could not be saved to \"%1\":\n%2")
                            .arg(QDir::toNativeSeparators(target), SystemErrorText::translated(reason)));
}

void TestWiederholung::slotWhenProcessWiederholungInCameraFinished(QList<int> list)
{
    // The numbers belong to the analysis they were asked for, even when another one is shown now.
    const QString target = requestedPath.isEmpty() ? analysisPath : requestedPath;
    requestedPath.clear();
    if (target.isEmpty()) {
        qWarning() << "Follow-up analysis without a shown analysis; not saved.";
        return;
    }

    const bool shown = target == analysisPath;
    QJsonObject runs = analysis;
    QString error;
    if (!shown && !FollowUpTests::read(target, &runs, &error)) {
        qWarning() << "Couldn't open save file." << target << error;
        reportNotSaved(target, error);
        return;
    }
    FollowUpTests::appendFollowUp(runs, list, Clock::currentDateTime());

    if (!FollowUpTests::write(target, runs, &error)) {
        qWarning() << "Couldn't open save file." << target << error;
        // Kept in memory, so the next successful save of this analysis includes the run.
        if (shown)
            analysis = runs;
        reportNotSaved(target, error);
        return;
    }

    if (shown) {
        analysis = runs;
        showHeader();
        fillTable();
        drawCharts();
    } else {
        const QList<QListWidgetItem*> items =
            ui->listWidget->findItems(QFileInfo(target).fileName(), Qt::MatchExactly);
        if (!items.isEmpty())
            ui->listWidget->setCurrentItem(items.first());
    }
    setWindowState(windowState() & ~Qt::WindowMinimized);
    activateWindow();
    raise();
}

void TestWiederholung::stateChangedCheckBoxTable(int state)
{
    qDebug() << "stateChanged" << state;
    drawCharts();
}
