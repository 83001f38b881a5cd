#pragma once

#include <QJsonObject>
#include <QList>
#include <QString>
#include <QWidget>

namespace Ui {
class TestWiederholung;
}

namespace QtCharts {
class QChart;
}

class FollowUpTableModel;
class QCloseEvent;
class QListWidget;
class QListWidgetItem;

// Repeats a saved analysis: lists the analyses in the Tests folder, asks the main window
// for one number per result, stores the answer as a follow-up run in the analysis file and
// compares the runs in a table, a line chart and a pie chart of the cumulated intensities.
class TestWiederholung : public QWidget
{
    Q_OBJECT

public:
    explicit TestWiederholung(QWidget* parent = nullptr);
    ~TestWiederholung() override;

    Ui::TestWiederholung* ui = nullptr;
    // Owned by their chart views.
    QtCharts::QChart* lineChart = nullptr;
    QtCharts::QChart* pieChart = nullptr;
    // The legend of both charts, between them: each shown result in the colour of its line and
    // its slice. A list, unlike a chart's own legend, names every result however many there
    // are and however little room the window gives.
    QListWidget* chartLegend = nullptr;
    // The whole analysis file last read and its path in the Tests folder.
    QJsonObject analysis;
    QString analysisPath;
    // The run table's content; its view is ui->tableWidget.
    FollowUpTableModel* tableModel = nullptr;

signals:
    void signalToIndicateThatTestwiederholungIsClosing();
    void signalTestWiederholungAnCamera(int anzahl);

public slots:
    void itemClicked(QListWidgetItem* item);
    void itemSelectionChanged();
    void closeEvent(QCloseEvent* event) override;
    void on_pushButton_neuerTest_clicked();
    void slotWhenProcessWiederholungInCameraFinished(QList<int> list);
    void stateChangedCheckBoxTable(int state);

private:
    void fillAnalysisList();
    void showAnalysis(const QString& fileName);
    void reportNotSaved(const QString& target, const QString& reason);
    void showHeader();
    void fillTable();
    void drawCharts();
    // Shows only the pie labels that have room, for the pie's current size.
    void placePieLabels();
    QStringList checkedNames() const;

    // A broken file is reported once, not again for the click that follows its selection.
    QString reportedUnreadable;
    // The analysis whose repetition was asked for; the answer is stored there.
    QString requestedPath;
};
