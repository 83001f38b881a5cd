/*
 * Reads and writes the JSON analysis files of repeat runs and turns them into a table of
 * intensities per result and run, plus the choice of rows and pie labels the charts use. An
 * analysis is an object whose top-level keys are runs, each holding a "datum" and a "destination"
 * object of rows. runTable takes the result names from the first run and reads every run's
 * intensities by the position of its row keys. QJsonObject keeps its keys sorted, so "first" and
 * row order mean alphabetical key order throughout. The pie helpers assume slices that start at
 * twelve o'clock and run clockwise.
 */
#include "followuptests.h"

#include "app/checkedwrite.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonParseError>
#include <QJsonValue>

#include <QtMath>

#include <algorithm>
#include <numeric>

namespace {

QJsonObject destinationOf(const QJsonObject& analysis, const QString& key)
{
    return analysis.value(key).toObject().value(QStringLiteral("destination")).toObject();
}

} // namespace

namespace FollowUpTests {

QStringList analysisFiles(const QString& testsFolder)
{
    // Sorted by name ignoring case; only plain files are listed.
    return QDir(testsFolder).entryList({QStringLiteral("*.json")}, QDir::Files, QDir::Name | QDir::IgnoreCase);
}

bool read(const QString& path, QJsonObject* analysis, QString* error)
{
    QFile file(path);
    // `error` is written on each failure path, so it must point to a string.
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        *error = file.errorString();
        return false;
    }
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &parseError);
    if (parseError.error != QJsonParseError::NoError) {
        *error = parseError.errorString();
        return false;
    }
    const QJsonObject object = document.object();
    // begin() is the alphabetically first key; only that entry is checked for being an object.
    if (object.isEmpty() || !object.begin().value().isObject()) {
        *error = QCoreApplication::translate("FollowUpTests", "the file holds no analysis");
        return false;
    }
    *analysis = object;
    return true;
}

bool write(const QString& path, const QJsonObject& analysis, QString* error)
{
    return CheckedWrite::saveFile(path, QJsonDocument(analysis).toJson(QJsonDocument::Indented), error);
}

QString followUpKey(int number)
{
    // Zero-padded to five digits, so 7 gives followTest_00007 and keys sort in number order up to
    // 99999.
    return QStringLiteral("followTest_%1").arg(number, 5, 10, QLatin1Char('0'));
}

QJsonObject followUpRun(const QList<int>& numbers, const QDateTime& datum)
{
    QJsonObject destination;
    // Rows are named zeile00000, zeile00001 and so on, so their sorted order equals the order of
    // `numbers`.
    for (int i = 0; i < numbers.size(); ++i)
        destination.insert(QStringLiteral("zeile%1").arg(i, 5, 10, QLatin1Char('0')),
                           QJsonObject{{QStringLiteral("intensity"), numbers.at(i)}});
    return QJsonObject{{QStringLiteral("datum"), QJsonValue::fromVariant(datum)},
                       {QStringLiteral("destination"), destination}};
}

QString appendFollowUp(QJsonObject& analysis, const QList<int>& numbers, const QDateTime& datum)
{
    // With three top-level keys the first try is followTest_00003; if an edited file already has
    // it, 00004 is tried, and so on.
    int number = analysis.size();
    while (analysis.contains(followUpKey(number)))
        ++number;
    const QString key = followUpKey(number);
    analysis.insert(key, followUpRun(numbers, datum));
    return key;
}

RunTable runTable(const QJsonObject& analysis)
{
    RunTable table;
    if (analysis.isEmpty())
        return table;

    const QStringList runs = analysis.keys();
    // The first run in key order defines the rows; later runs with more rows have their extra rows
    // dropped.
    const QJsonObject results = destinationOf(analysis, runs.first());
    for (const QString& rowKey : results.keys())
        table.names << results.value(rowKey).toObject().value(QStringLiteral("text")).toString();

    // Every cell starts at 0, which stays for any run with fewer rows than the first.
    table.intensities.fill(QVector<int>(runs.size(), 0), table.names.size());
    for (int t = 0; t < runs.size(); ++t) {
        const QJsonObject run = analysis.value(runs.at(t)).toObject();
        // A missing or unparsable "datum" gives an invalid QDateTime.
        table.dates << QDateTime::fromString(run.value(QStringLiteral("datum")).toString(), Qt::ISODateWithMs);
        const QJsonObject destination = run.value(QStringLiteral("destination")).toObject();
        const QStringList rowKeys = destination.keys();
        // Rows are matched by position in each run's sorted key order, not by key name.
        for (int r = 0; r < table.names.size() && r < rowKeys.size(); ++r)
            table.intensities[r][t] =
                destination.value(rowKeys.at(r)).toObject().value(QStringLiteral("intensity")).toInt();
    }
    return table;
}

int rowSum(const RunTable& table, int row)
{
    int sum = 0;
    for (int value : table.intensities.at(row))
        sum += value;
    return sum;
}

QList<int> shownRows(const RunTable& table, const QStringList& checkedNames)
{
    QList<int> rows;
    for (int r = 0; r < table.names.size(); ++r) {
        // An empty filter shows all rows.
        if (checkedNames.isEmpty() || checkedNames.contains(table.names.at(r)))
            rows << r;
    }
    return rows;
}

QList<int> strongestRows(const RunTable& table, const QList<int>& rows)
{
    if (rows.size() <= maxChartRows)
        return rows;
    QList<int> sorted = rows;
    // Stable sort on descending sum keeps equal sums in table order, so ties are cut
    // deterministically; rowSum is recomputed on each comparison.
    std::stable_sort(sorted.begin(), sorted.end(), [&](int a, int b) { return rowSum(table, a) > rowSum(table, b); });
    sorted.erase(sorted.begin() + maxChartRows, sorted.end());
    // Sorting the surviving indices restores table order for the charts.
    std::sort(sorted.begin(), sorted.end());
    return sorted;
}

QVector<QRectF> pieLabelRects(const QVector<qreal>& values, const QVector<QSizeF>& sizes, const QRectF& plotArea,
                              qreal pieSize)
{
    const qreal total = std::accumulate(values.cbegin(), values.cend(), 0.0,
                                        [](qreal sum, qreal v) { return sum + qMax<qreal>(0, v); });
    const QPointF centre = plotArea.center();
    const qreal radius = qMin(plotArea.width(), plotArea.height()) / 2 * pieSize;
    // The arm is 15 % of the radius, as the chart draws it.
    const qreal arm = radius * 0.15;
    auto offset = [](qreal degrees, qreal length) {
        const qreal rad = qDegreesToRadians(degrees);
        // Sine for x and negative cosine for y measure angles clockwise from twelve o'clock with y
        // pointing down: 90 degrees gives (length, 0), straight right.
        return QPointF(length * qSin(rad), -length * qCos(rad));
    };

    QVector<QRectF> rects;
    qreal start = 0;
    for (int i = 0; i < values.size(); ++i) {
        // With values {1, 1} each span is 180, giving middle angles 90 and 270; a total of zero
        // puts every label at angle 0.
        const qreal span = total > 0 ? qMax<qreal>(0, values.at(i)) / total * 360 : 0;
        qreal angle = start + span / 2;
        start += span;
        // The arm starts a few pixels off the pie's edge.
        const QPointF edge = centre + offset(angle, radius + 5);
        // An arm pointing straight down is turned a little, as the chart does.
        if (angle > 170 && angle < 180)
            angle = 170;
        if (angle > 180 && angle < 190)
            angle = 190;
        const QPointF end = edge + offset(angle, arm);
        const QSizeF size = sizes.value(i);
        // On the right half the label starts at the arm's end; on the left half it ends there, so
        // it extends away from the pie.
        const QPointF bottomLeft = angle < 180 ? end : end - QPointF(size.width(), 0);
        rects << QRectF(QPointF(bottomLeft.x(), bottomLeft.y() - size.height()), size);
    }
    return rects;
}

QVector<bool> pieLabelsWithoutOverlap(const QVector<qreal>& values, const QVector<QSizeF>& sizes,
                                      const QRectF& plotArea, qreal pieSize)
{
    const QVector<QRectF> rects = pieLabelRects(values, sizes, plotArea, pieSize);
    QVector<int> order(values.size());
    std::iota(order.begin(), order.end(), 0);
    // Stable sort on descending value: larger slices claim space first, and equal values keep
    // their input order.
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return values.at(a) > values.at(b); });

    QVector<bool> shown(values.size(), false);
    QVector<QRectF> placed;
    for (int i : order) {
        // Non-positive values have zero span and are never shown.
        if (values.at(i) <= 0)
            continue;
        // A little room around each label, as the drawn text and arm need more than the bare text.
        const QRectF rect = rects.at(i).adjusted(-3, -3, 3, 3);
        // The chart draws no label that reaches out of its plot area, only the arm to it.
        if (!plotArea.contains(rect)
            || std::any_of(placed.cbegin(), placed.cend(), [&](const QRectF& p) { return p.intersects(rect); }))
            continue;
        placed << rect;
        shown[i] = true;
    }
    return shown;
}

} // namespace FollowUpTests
