#pragma once

#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <QVector>

// Follow-up runs of a saved analysis: reading and writing the analysis file in the Tests
// folder, appending a run, and the table of intensities per result and run.
namespace FollowUpTests {

// The analysis files of the folder, oldest first (their names begin with the time stamp).
QStringList analysisFiles(const QString& testsFolder);

// Reads an analysis file. False, with a reason in `error`, when the file cannot be read, is
// not JSON, or holds no analysis object under its first key; `analysis` is then unchanged.
bool read(const QString& path, QJsonObject* analysis, QString* error);

// Writes the analysis indented. The old content stays intact until the new one is complete.
bool write(const QString& path, const QJsonObject& analysis, QString* error);

// "followTest_" and five digits.
QString followUpKey(int number);

// One run: "datum" and one "zeile" row per number holding only its "intensity".
QJsonObject followUpRun(const QList<int>& numbers, const QDateTime& datum);

// Inserts the run under "followTest_" + the number of top-level keys; a key that an edited
// file already uses is skipped, so no earlier run is replaced. Returns the key used.
QString appendFollowUp(QJsonObject& analysis, const QList<int>& numbers, const QDateTime& datum);

// The intensities of all runs, rows in the order of the analysis's results.
struct RunTable
{
    QStringList names;                   // "text" of each result
    QList<QDateTime> dates;              // "datum" of each run, in time order
    QVector<QVector<int>> intensities;   // [row][run]; 0 where a run lacks the row
};

RunTable runTable(const QJsonObject& analysis);

// The sum of one result over all runs.
int rowSum(const RunTable& table, int row);

// The rows whose result name is among `checkedNames`; every row when none is checked.
QList<int> shownRows(const RunTable& table, const QStringList& checkedNames);

// The most results the charts draw: every line is a series and a legend entry, and tens of
// thousands of them take minutes and gigabytes to lay out.
constexpr int maxChartRows = 20;

// `rows` reduced to the `maxChartRows` with the highest sums, in their table order.
QList<int> strongestRows(const RunTable& table, const QList<int>& rows);

// Where the outside labels of a pie's slices go: the slices start at twelve o'clock and run
// clockwise, the pie takes `pieSize` of the smaller side of `plotArea`, and each label sits at
// the end of an arm from the middle of its slice's edge, to the right of it on the right half
// and to the left on the left half. `sizes` are the labels' text sizes.
QVector<QRectF> pieLabelRects(const QVector<qreal>& values, const QVector<QSizeF>& sizes, const QRectF& plotArea,
                              qreal pieSize = 0.7);

// Which labels to show so that none overlaps another and each lies whole within the plot area:
// larger slices first, a label that would touch one already placed or reach out of the plot
// area is left out, and so is that of an empty slice (a result whose sum is zero or negative
// has no place on the pie, and all such labels would pile up in one spot).
QVector<bool> pieLabelsWithoutOverlap(const QVector<qreal>& values, const QVector<QSizeF>& sizes,
                                      const QRectF& plotArea, qreal pieSize = 0.7);

} // namespace FollowUpTests
