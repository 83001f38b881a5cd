#include "numberdatabase.h"

#include "app/checkedwrite.h"
#include "databases/editornames.h"
#include "databases/ratedatabase.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

namespace {

const QString tableName = QStringLiteral("main");

// Only column1 is given; the other columns of an entry stay NULL.
bool insertEntries(int count, const std::function<QString(int)>& entryAt, const ProgressCallback& progress,
                   bool* aborted, QString* error)
{
    QSqlDatabase db = QSqlDatabase::database();
    if (!db.transaction()) {
        qWarning() << "Number database: no transaction:" << db.lastError().text();
        *error = RateDatabase::writeFailureReason(db, db.lastError());
        return false;
    }
    QSqlQuery query(db);
    bool ok = query.prepare(QStringLiteral("INSERT INTO %1 (column1) VALUES (:column1)")
                                .arg(RateDatabase::quotedIdentifier(tableName)));
    for (int i = 0; ok && i < count; ++i) {
        // Reported in steps: a report lets the window take its events, which costs more than a row.
        if (progress && i % NumberDatabase::progressStep == 0 && !progress(i, count)) {
            *aborted = true;
            break;
        }
        query.bindValue(QStringLiteral(":column1"), entryAt(i));
        ok = query.exec();
    }
    if (!ok) {
        qWarning() << "Number database: insert failed:" << query.lastError().text();
        *error = RateDatabase::writeFailureReason(db, query.lastError());
    }
    if (progress && ok && !*aborted)
        progress(count, count);
    if (ok && !*aborted) {
        if (db.commit())
            return true;
        qWarning() << "Number database: commit failed:" << db.lastError().text();
        *error = RateDatabase::writeFailureReason(db, db.lastError());
    }
    db.rollback();
    return false;
}

// A full disk can leave a file that SQLite accepted but that is not whole; the
// built file must pass the check and hold every row before it replaces anything.
bool readsBackWhole(const QString& path, int expectedRows, QString* error)
{
    const char* fault = nullptr;
    if (!RateDatabase::open(path, RateDatabase::Access::ReadOnly)) {
        fault = "the written file cannot be opened";
    } else {
        QSqlQuery query(QSqlDatabase::database());
        if (!query.exec(QStringLiteral("PRAGMA quick_check")) || !query.next()
            || query.value(0).toString() != QLatin1String("ok"))
            fault = "the written file is damaged";
        else if (!query.exec(QStringLiteral("SELECT COUNT(*) FROM %1").arg(RateDatabase::quotedIdentifier(tableName)))
                 || !query.next() || query.value(0).toInt() != expectedRows)
            fault = "the written file does not hold every row";
        query.finish();
        RateDatabase::close();
    }
    if (!fault)
        return true;
    qWarning() << "Number database:" << fault << path;
    *error = NumberDatabase::tr("the database did not read back whole after it was written; the disk may be full");
    return false;
}

} // namespace

QString NumberDatabase::entryText(const QString& textPre, int number, const QString& textPost)
{
    return textPre + QLatin1Char(' ') + QString::number(number) + QLatin1Char(' ') + textPost;
}

bool NumberDatabase::isRangeValid(int begin, int end)
{
    // Outside the offered range a count could overflow or exhaust the memory.
    return begin >= minimumNumber && end <= maximumNumber && qint64(end) - qint64(begin) >= 1;
}

QStringList NumberDatabase::entryTexts(int begin, int end, const QString& textPre, const QString& textPost)
{
    QStringList entries;
    if (!isRangeValid(begin, end))
        return entries;
    entries.reserve(end - begin + 1);
    for (int i = begin; i <= end; ++i)
        entries.append(entryText(textPre, i, textPost));
    return entries;
}

QString NumberDatabase::filePath(const QString& databasesFolder, const QString& name)
{
    return EditorNames::databasePath(databasesFolder, name);
}

QString NumberRange::text(int index) const
{
    return NumberDatabase::entryText(textPre, begin + index, textPost);
}

NumberDatabase::WriteResult NumberDatabase::write(const QString& databasesFolder, const QString& name,
                                                  const QStringList& entries, const ProgressCallback& progress,
                                                  QString* error)
{
    return write(databasesFolder, name, entries.size(), [&entries](int i) { return entries.at(i); }, progress,
                 error);
}

NumberDatabase::WriteResult NumberDatabase::write(const QString& databasesFolder, const QString& name,
                                                  const NumberRange& range, const ProgressCallback& progress,
                                                  QString* error)
{
    return write(databasesFolder, name, range.count(), [&range](int i) { return range.text(i); }, progress, error);
}

NumberDatabase::WriteResult NumberDatabase::write(const QString& databasesFolder, const QString& name, int count,
                                                  const std::function<QString(int)>& entryAt,
                                                  const ProgressCallback& progress, QString* error)
{
    QString reason;
    auto fail = [&](WriteResult result, const QString& why) {
        if (error)
            *error = why;
        return result;
    };

    const QString given = filePath(databasesFolder, name);
    if (given.isEmpty())
        return fail(WriteResult::InvalidName, QStringLiteral("the name leaves the databases folder"));
    // A link stays a link; the database it leads to is the one replaced.
    CheckedWrite::Place place;
    if (!CheckedWrite::placeOf(given, &place, &reason))
        return fail(WriteResult::CannotOpen, reason);
    const QString path = place.path;
    // A database its owner made read-only is refused before any work, by root too.
    if (!CheckedWrite::mayReplace(place.folder, place.name, &reason))
        return fail(WriteResult::NotReplaced, reason);

    // A file of this run's own among the program's temporaries beside the database: no list
    // shows it while it is being built, and whatever it leaves goes with it.
    CheckedWrite::TemporariesFolder temporaries(place.folder);
    CheckedWrite::ProcessTemporary reserved(temporaries, QStringLiteral("generating"));
    const QString building = reserved.fileName();
    if (building.isEmpty())
        return fail(WriteResult::CannotOpen, reserved.errorString());
    reserved.finish(place.folder.newFilePermissions());
    if (!RateDatabase::fill(building, tableName, RateRow::adminPlaceholders(), {}, &reason))
        return fail(WriteResult::CannotOpen, reason);

    bool aborted = false;
    bool ok = RateDatabase::open(building);
    if (!ok)
        reason = RateDatabase::openFailureReason(building);
    ok = ok && insertEntries(count, entryAt, progress, &aborted, &reason);
    RateDatabase::close();
    ok = ok && readsBackWhole(building, count + 1, &reason);
    if (aborted)
        return fail(WriteResult::Aborted, QStringLiteral("aborted"));
    if (!ok)
        return fail(WriteResult::Failed, reason);
    // A database its owner made read-only meanwhile stays; the checked writes' refusal names it,
    // the system's reason gets its name.
    if (!CheckedWrite::mayReplace(place.folder, place.name, &reason))
        return fail(WriteResult::NotReplaced, reason);
    if (!reserved.moveInto(place.folder, place.name, true, &reason))
        return fail(WriteResult::NotReplaced, QDir::toNativeSeparators(path) + QStringLiteral(": ") + reason);
    return WriteResult::Written;
}
