/*
 * Parses a rate database's readable text source into a DatabaseSource. The bytes are decoded as
 * UTF-8 and then read line by line. Key lines fill the header row (admin) until the first "==
 * name" line starts an entry, and later keys fill that entry. Each value is unescaped and stored
 * in a RateRow column chosen by its key, with extra checks on the table name and picture name. The
 * first failure stops parsing and reports the 1-based line number and the reason.
 */
#include "databasesource.h"

#include <QRegularExpression>
#include <QStringList>
#include <QTextCodec>

namespace {

bool unescape(const QString& raw, QString* value, QString* reason)
{
    value->clear();
    for (int i = 0; i < raw.size(); ++i) {
        if (raw.at(i) != QLatin1Char('\\')) {
            value->append(raw.at(i));
            continue;
        }
        const QChar next = i + 1 < raw.size() ? raw.at(i + 1) : QChar();
        if (next == QLatin1Char('n'))
            value->append(QLatin1Char('\n'));
        else if (next == QLatin1Char('\\'))
            value->append(QLatin1Char('\\'));
        else {
            *reason = QStringLiteral("unknown escape \"\\%1\" (use \\n or \\\\)").arg(next);
            return false;
        }
        // Skips the escape's second character so it is not copied as well.
        ++i;
    }
    return true;
}

// Accepts only a bare file name ending in .svg in any case, so names like "../x.svg", "sub/x.svg"
// or ".x.svg" are refused.
bool validPictureName(const QString& name)
{
    return name.endsWith(QLatin1String(".svg"), Qt::CaseInsensitive) && !name.contains(QLatin1Char('/'))
           && !name.contains(QLatin1Char('\\')) && !name.startsWith(QLatin1Char('.'));
}

} // namespace

bool DatabaseSource::parse(const QByteArray& data, DatabaseSource* source, QString* error)
{
    QTextCodec::ConverterState state;
    // The converter state counts malformed sequences, so bad UTF-8 is rejected rather than
    // silently replaced.
    QString text = QTextCodec::codecForName("UTF-8")->toUnicode(data.constData(), data.size(), &state);
    if (state.invalidChars > 0) {
        *error = QStringLiteral("1: the file is not valid UTF-8");
        return false;
    }
    // Drops a leading byte order mark so it does not become part of the first key.
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);

    *source = DatabaseSource();
    // A key is lowercase letters directly followed by a colon, and everything after the colon is
    // the raw value.
    static const QRegularExpression keyLine(QStringLiteral("^([a-z]+):(.*)$"));
    const QStringList headerKeys = {QStringLiteral("table"),    QStringLiteral("name"),
                                    QStringLiteral("description"), QStringLiteral("sendtext"),
                                    QStringLiteral("source"),   QStringLiteral("link"),
                                    QStringLiteral("picture")};
    // Entries accept every header key except "table" and "name", because an entry's name comes
    // from its "==" line.
    const QStringList entryKeys = headerKeys.mid(2);

    // row points at admin until the first "==" line, and the header test further down compares
    // against this pointer.
    Row* row = &source->admin;
    QStringList seenKeys;
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (int index = 0; index < lines.size(); ++index) {
        QString line = lines.at(index);
        // Splitting on '\n' leaves the '\r' of CRLF files, which is removed here.
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        const int lineNumber = index + 1;
        auto fail = [&](const QString& reason) {
            *error = QStringLiteral("%1: %2").arg(lineNumber).arg(reason);
            return false;
        };
        // A '#' only starts a comment in the first column; an indented '#' fails the key match
        // instead.
        if (line.trimmed().isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;

        if (line.startsWith(QLatin1String("=="))) {
            const QString name = line.mid(2).trimmed();
            if (name.isEmpty())
                return fail(QStringLiteral("entry without a name"));
            source->entries.append(Row());
            // Appending may move the list's elements, so row is taken again from last() after each
            // append.
            row = &source->entries.last();
            row->values.column1 = name;
            // Each row may set each key once, so the record of seen keys restarts for every entry.
            seenKeys.clear();
            continue;
        }

        const QRegularExpressionMatch match = keyLine.match(line);
        if (!match.hasMatch())
            return fail(QStringLiteral("expected \"key: value\", \"== entry name\", a comment or a blank line"));
        const QString key = match.captured(1);
        const bool inHeader = row == &source->admin;
        if (!(inHeader ? headerKeys : entryKeys).contains(key))
            return fail(QStringLiteral("unknown key \"%1\" %2").arg(key, inHeader ? QStringLiteral("in the header")
                                                                                  : QStringLiteral("in an entry")));
        if (seenKeys.contains(key))
            return fail(QStringLiteral("key \"%1\" given twice").arg(key));
        seenKeys << key;

        QString raw = match.captured(2);
        // Only one space after the colon is dropped, so "name:  x" keeps one leading space.
        if (raw.startsWith(QLatin1Char(' ')))
            raw.remove(0, 1);
        QString value;
        QString reason;
        if (!unescape(raw, &value, &reason))
            return fail(reason);

        if (key == QLatin1String("table")) {
            // Names starting with "sqlite_" in any case are refused because SQLite reserves that
            // prefix for its own tables.
            if (value.isEmpty() || value.startsWith(QLatin1String("sqlite_"), Qt::CaseInsensitive))
                return fail(QStringLiteral("invalid table name \"%1\"").arg(value));
            source->table = value;
        } else if (key == QLatin1String("name")) {
            row->values.column1 = value;
        } else if (key == QLatin1String("description")) {
            row->values.column2 = value;
        } else if (key == QLatin1String("sendtext")) {
            row->values.column3 = value;
        } else if (key == QLatin1String("source")) {
            row->values.column4 = value;
        } else if (key == QLatin1String("link")) {
            row->values.column5 = value;
        } else if (key == QLatin1String("picture")) {
            // An empty picture value is allowed and means no picture.
            if (!value.isEmpty() && !validPictureName(value))
                return fail(QStringLiteral("picture \"%1\" must be the name of an .svg file in pictures/").arg(value));
            row->picture = value;
            // Remembered so a later rendering failure can point back to this line.
            row->pictureLine = lineNumber;
        }
    }
    return true;
}
