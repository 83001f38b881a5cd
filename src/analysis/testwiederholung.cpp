#include "testwiederholung.h"
#include "ui_testwiederholung.h"

#include "analysis/followuptests.h"
#include "app/clock.h"
#include "app/datafolder.h"
#include "app/messagebox.h"

#include <QChart>
#include <QChartView>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDebug>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineSeries>
#include <QListWidget>
#include <QPieSeries>
#include <QScreen>

using namespace QtCharts;

namespace {

const QColor chartBackground(244, 242, 236);

QString testsFolder()
{
    return DataFolder::subFolder(QStringLiteral("Tests"));
}

QTableWidgetItem* centredItem(int value)
{
    auto* item = new QTableWidgetItem(QString::number(value));
    item->setTextAlignment(Qt::AlignCenter);
    return item;
}

} // namespace

TestWiederholung::TestWiederholung(QWidget* parent) : QWidget(parent), ui(new Ui::TestWiederholung)
{
    ui->setupUi(this);
    connect(ui->pushButton_neuerTest, &QPushButton::clicked, this, &TestWiederholung::on_pushButton_neuerTest_clicked);
    lineChart = new QChart;
    pieChart = new QChart;

    fillAnalysisList();

    connect(ui->listWidget, &QListWidget::itemClicked, this, &TestWiederholung::itemClicked);
    connect(ui->listWidget, &QListWidget::itemSelectionChanged, this, &TestWiederholung::itemSelectionChanged);

    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    resize(qRound(screen.width() * 0.8), qRound(screen.height() * 0.8));
    move(screen.center() - rect().center());
    ui->widget_bedienElemente->setFixedWidth(width() / 4);

    auto* lineView = new QChartView(lineChart);
    lineView->setRenderHint(QPainter::Antialiasing);
    ui->horizontalLayout_charts->addWidget(lineView);
    auto* pieView = new QChartView(pieChart);
    pieView->setRenderHint(QPainter::Antialiasing);
    pieView->setMaximumWidth(400);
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
    ui->listWidget->addItems(FollowUpTests::analysisFiles(testsFolder()));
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
    const FollowUpTests::RunTable table = FollowUpTests::runTable(analysis);
    const int runs = table.dates.size();
    const int rows = table.names.size();
    QTableWidget* widget = ui->tableWidget;

    widget->setRowCount(0);
    widget->setColumnCount(3);
    auto* choose = new QTableWidgetItem(tr("Choose"));
    choose->setToolTip(tr("Choose multiple results."));
    widget->setHorizontalHeaderItem(0, choose);
    auto* result = new QTableWidgetItem(tr("Result"));
    result->setToolTip(tr("Result"));
    widget->setHorizontalHeaderItem(1, result);
    auto* sum = new QTableWidgetItem(tr("Sum"));
    sum->setToolTip(tr("Sum"));
    widget->setHorizontalHeaderItem(2, sum);
    widget->setColumnWidth(0, 50);
    widget->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    widget->verticalHeader()->hide();

    widget->setRowCount(rows);
    widget->setColumnCount(runs + 3);
    qDebug() << "anzahl Tests" << runs;
    for (int t = 0; t < runs; ++t) {
        qDebug() << "datumstring" << "dateTime" << table.dates.at(t);
        auto* header = new QTableWidgetItem(table.dates.at(t).toString(QStringLiteral("dd.MM.yyyy")));
        header->setToolTip(tr("Result"));
        widget->setHorizontalHeaderItem(3 + t, header);
    }

    for (int r = 0; r < rows; ++r) {
        auto* container = new QWidget;
        auto* layout = new QHBoxLayout(container);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setAlignment(Qt::AlignCenter);
        auto* box = new QCheckBox;
        box->setToolTip(tr("Choose multiple results."));
        layout->addWidget(box);
        connect(box, &QCheckBox::stateChanged, this, &TestWiederholung::stateChangedCheckBoxTable);
        widget->setCellWidget(r, 0, container);

        auto* name = new QTableWidgetItem(table.names.at(r));
        name->setToolTip(table.names.at(r));
        widget->setItem(r, 1, name);

        for (int t = 0; t < runs; ++t)
            widget->setItem(r, 3 + t, centredItem(table.intensities.at(r).at(t)));
        QTableWidgetItem* total = centredItem(FollowUpTests::rowSum(table, r));
        total->setBackground(QColor(QStringLiteral("#f0f0f0")));
        widget->setItem(r, 2, total);
    }
    widget->hideColumn(2);

    widget->scrollToBottom();
    widget->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    widget->verticalHeader()->setDefaultSectionSize(24);
}

QStringList TestWiederholung::checkedNames() const
{
    QStringList names;
    for (int r = 0; r < ui->tableWidget->rowCount(); ++r) {
        QWidget* cell = ui->tableWidget->cellWidget(r, 0);
        const QCheckBox* box = cell ? cell->findChild<QCheckBox*>() : nullptr;
        if (box && box->isChecked() && ui->tableWidget->item(r, 1))
            names << ui->tableWidget->item(r, 1)->text();
    }
    return names;
}

void TestWiederholung::drawCharts()
{
    lineChart->removeAllSeries();
    pieChart->removeAllSeries();
    auto* pie = new QPieSeries;

    const FollowUpTests::RunTable table = FollowUpTests::runTable(analysis);
    const QList<int> shown = FollowUpTests::shownRows(table, checkedNames());
    for (int r : shown) {
        auto* line = new QLineSeries;
        line->setName(table.names.at(r));
        for (int t = 0; t < table.dates.size(); ++t)
            line->append(t, table.intensities.at(r).at(t));
        lineChart->addSeries(line);
        // Negative intensities of the plus-minus scale would turn a slice inside out.
        QPieSlice* slice = pie->append(table.names.at(r), qMax(0, FollowUpTests::rowSum(table, r)));
        slice->setLabelVisible(true);
    }
    lineChart->legend()->setAlignment(Qt::AlignRight);
    lineChart->createDefaultAxes();
    for (QAbstractAxis* axis : lineChart->axes(Qt::Horizontal))
        axis->hide();
    for (QAbstractAxis* axis : lineChart->axes(Qt::Vertical))
        axis->setRange(0, 100);
    lineChart->setTitle(QStringLiteral("Chart"));

    pieChart->addSeries(pie);
    pieChart->legend()->setAlignment(Qt::AlignRight);
    pieChart->legend()->hide();
    pieChart->setTitle(tr("Cumulated intensities"));
    QFont legendFont = pieChart->legend()->font();
    legendFont.setPixelSize(15);
    pieChart->legend()->setFont(legendFont);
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
        MessageBox::warning(this, tr("repeat analyses"),
                            tr("The follow-up analysis could not be saved to \"%1\".").arg(target));
        return;
    }
    FollowUpTests::appendFollowUp(runs, list, Clock::currentDateTime());

    if (!FollowUpTests::write(target, runs, &error)) {
        qWarning() << "Couldn't open save file." << target << error;
        // Kept in memory, so the next successful save of this analysis includes the run.
        if (shown)
            analysis = runs;
        MessageBox::warning(this, tr("repeat analyses"),
                            tr("The follow-up analysis could not be saved to \"%1\".").arg(target));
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
