#include "followuptests.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonParseError>
#include <QJsonValue>
#include <QSaveFile>

namespace {

QJsonObject destinationOf(const QJsonObject& analysis, const QString& key)
{
    return analysis.value(key).toObject().value(QStringLiteral("destination")).toObject();
}

} // namespace

namespace FollowUpTests {

QStringList analysisFiles(const QString& testsFolder)
{
    return QDir(testsFolder).entryList({QStringLiteral("*.json")}, QDir::Files, QDir::Name | QDir::IgnoreCase);
}

bool read(const QString& path, QJsonObject* analysis, QString* error)
{
    QFile file(path);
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
    if (object.isEmpty() || !object.begin().value().isObject()) {
        *error = QStringLiteral("no analysis in the file");
        return false;
    }
    *analysis = object;
    return true;
}

bool write(const QString& path, const QJsonObject& analysis, QString* error)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text)) {
        *error = file.errorString();
        return false;
    }
    file.write(QJsonDocument(analysis).toJson(QJsonDocument::Indented));
    if (!file.commit()) {
        *error = file.errorString();
        return false;
    }
    return true;
}

QString followUpKey(int number)
{
    return QStringLiteral("followTest_%1").arg(number, 5, 10, QLatin1Char('0'));
}

QJsonObject followUpRun(const QList<int>& numbers, const QDateTime& datum)
{
    QJsonObject destination;
    for (int i = 0; i < numbers.size(); ++i)
        destination.insert(QStringLiteral("zeile%1").arg(i, 5, 10, QLatin1Char('0')),
                           QJsonObject{{QStringLiteral("intensity"), numbers.at(i)}});
    return QJsonObject{{QStringLiteral("datum"), QJsonValue::fromVariant(datum)},
                       {QStringLiteral("destination"), destination}};
}

QString appendFollowUp(QJsonObject& analysis, const QList<int>& numbers, const QDateTime& datum)
{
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
    const QJsonObject results = destinationOf(analysis, runs.first());
    for (const QString& rowKey : results.keys())
        table.names << results.value(rowKey).toObject().value(QStringLiteral("text")).toString();

    table.intensities.fill(QVector<int>(runs.size(), 0), table.names.size());
    for (int t = 0; t < runs.size(); ++t) {
        const QJsonObject run = analysis.value(runs.at(t)).toObject();
        table.dates << QDateTime::fromString(run.value(QStringLiteral("datum")).toString(), Qt::ISODateWithMs);
        const QJsonObject destination = run.value(QStringLiteral("destination")).toObject();
        const QStringList rowKeys = destination.keys();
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
        if (checkedNames.isEmpty() || checkedNames.contains(table.names.at(r)))
            rows << r;
    }
    return rows;
}

} // namespace FollowUpTests
