#include "numberdatabase.h"

#include "app/messagebox.h"
#include "databases/editornames.h"
#include "databases/ratedatabase.h"

#include <QDebug>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

namespace {

const QString tableName = QStringLiteral("main");

void inform(const QString& text)
{
    MessageBox::show(nullptr, QMessageBox::NoIcon, QString(), text);
}

// Only column1 is given; the other columns of an entry stay NULL.
bool insertEntries(const QStringList& entries, const ProgressCallback& progress, bool* aborted)
{
    QSqlDatabase db = QSqlDatabase::database();
    if (!db.transaction()) {
        qWarning() << "Number database: no transaction:" << db.lastError().text();
        return false;
    }
    QSqlQuery query(db);
    bool ok = query.prepare(QStringLiteral("INSERT INTO %1 (column1) VALUES (:column1)")
                                .arg(RateDatabase::quotedIdentifier(tableName)));
    for (int i = 0; ok && i < entries.size(); ++i) {
        if (progress && !progress(i, entries.size())) {
            *aborted = true;
            break;
        }
        query.bindValue(QStringLiteral(":column1"), entries.at(i));
        ok = query.exec();
    }
    if (!ok)
        qWarning() << "Number database: insert failed:" << query.lastError().text();
    if (progress && ok && !*aborted)
        progress(entries.size(), entries.size());
    if (ok && !*aborted && db.commit())
        return true;
    db.rollback();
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

NumberDatabase::WriteResult NumberDatabase::write(const QString& databasesFolder, const QString& name,
                                                  const QStringList& entries, const ProgressCallback& progress)
{
    const QString path = filePath(databasesFolder, name);
    if (path.isEmpty()) {
        inform(EditorNames::refusalText());
        return WriteResult::InvalidName;
    }
    if (QFileInfo::exists(path)) {
        QMessageBox question(QMessageBox::NoIcon, QString(),
                             tr("The database you want to create with this import already exists."),
                             QMessageBox::Yes | QMessageBox::No);
        question.setInformativeText(tr("Do you want to overwrite?"));
        question.setDefaultButton(QMessageBox::No);
        if (MessageBox::exec(question) != QMessageBox::Yes)
            return WriteResult::Kept;
        // Writing into a file that could not be removed would leave its old
        // entries table first, so readers would never see the numbers.
        if (!QFile::remove(path)) {
            inform(tr("Error while removing old Database.\n\nPlease try removing with your operating system\n or "
                      "choose an other unused name for the database file.\n"));
            return WriteResult::NotRemoved;
        }
    }
    if (!RateDatabase::create(path, tableName)) {
        MessageBox::critical(nullptr, tr("Cannot open database"),
                             tr("Unable to establish the database connection.\nClick Cancel to exit."),
                             QMessageBox::Cancel);
        return WriteResult::CannotOpen;
    }
    bool aborted = false;
    bool ok = RateDatabase::open(path) && insertEntries(entries, progress, &aborted);
    RateDatabase::close();
    if (aborted) {
        QFile::remove(path);
        inform(tr("Generation aborted."));
        return WriteResult::Aborted;
    }
    if (!ok) {
        // A database without all its numbers would give wrong analyses.
        QFile::remove(path);
        inform(tr("Generation failed."));
        return WriteResult::Failed;
    }
    inform(tr("Generation successful."));
    return WriteResult::Written;
}
