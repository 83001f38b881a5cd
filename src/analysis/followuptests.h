#pragma once

#include <QDateTime>
#include <QJsonObject>
#include <QList>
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

} // namespace FollowUpTests
