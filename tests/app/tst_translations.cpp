#include "testenvironment.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QTranslator>
#include <QXmlStreamReader>

#include <cctype>

namespace {

// Texts that stay English in the German interface (names of themes and the like):
// they may lack a message or carry an empty translation.
const char* const keptInEnglish[] = {
    "Retro Grunge Blue",
    "In / Out",
    "KElV light",
    "KElV dark",
};

bool isKeptInEnglish(const QString& text)
{
    for (const char* kept : keptInEnglish) {
        if (text == QLatin1String(kept))
            return true;
    }
    return false;
}

const QString sourceRoot = QStringLiteral(KELV_SOURCE_DIR "/src");
const QString catalogueDir = QStringLiteral(KELV_SOURCE_DIR "/src/resources/translations");

struct Message {
    QString context;
    QString source;
    QString comment;
    QString type;
    QStringList translations;
    bool numerus = false;
    qint64 line = 0;
};

// Reads the messages of one .ts file. A numerus message has one translation per form.
QVector<Message> readCatalogue(const QString& path, QString* error)
{
    QVector<Message> messages;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = file.errorString();
        return messages;
    }
    QXmlStreamReader xml(&file);
    QString context;
    Message current;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        const QStringRef name = xml.name();
        if (name == QLatin1String("name")) {
            context = xml.readElementText();
        } else if (name == QLatin1String("message")) {
            current = Message();
            current.context = context;
            current.numerus = xml.attributes().value(QLatin1String("numerus")) == QLatin1String("yes");
            current.line = xml.lineNumber();
        } else if (name == QLatin1String("source")) {
            current.source = xml.readElementText();
        } else if (name == QLatin1String("comment")) {
            current.comment = xml.readElementText();
        } else if (name == QLatin1String("translation")) {
            current.type = xml.attributes().value(QLatin1String("type")).toString();
            QString text;
            while (!(xml.readNext() == QXmlStreamReader::EndElement && xml.name() == QLatin1String("translation"))
                   && !xml.atEnd()) {
                if (xml.isCharacters())
                    text += xml.text();
                else if (xml.isStartElement() && xml.name() == QLatin1String("numerusform"))
                    current.translations.append(xml.readElementText());
            }
            if (!current.numerus)
                current.translations = QStringList{text};
            messages.append(current);
        }
    }
    if (xml.hasError())
        *error = QStringLiteral("line %1: %2").arg(xml.lineNumber()).arg(xml.errorString());
    return messages;
}

QStringList catalogueFiles()
{
    QStringList files;
    const QStringList names = QDir(catalogueDir).entryList({QStringLiteral("*.ts")}, QDir::Files, QDir::Name);
    for (const QString& name : names)
        files.append(catalogueDir + QLatin1Char('/') + name);
    return files;
}

// Replaces comments by blanks (keeping line breaks), so that commented-out calls are
// not read as texts; string and character literals are copied untouched.
QString withoutComments(const QString& code)
{
    QString out;
    out.reserve(code.size());
    const int n = code.size();
    int i = 0;
    auto copyUntil = [&](int end) {
        out += code.midRef(i, end - i);
        i = end;
    };
    while (i < n) {
        const QChar c = code.at(i);
        const QChar next = i + 1 < n ? code.at(i + 1) : QChar();
        if (c == QLatin1Char('/') && next == QLatin1Char('/')) {
            const int end = code.indexOf(QLatin1Char('\n'), i);
            i = end < 0 ? n : end;
        } else if (c == QLatin1Char('/') && next == QLatin1Char('*')) {
            const int close = code.indexOf(QLatin1String("*/"), i + 2);
            const int end = close < 0 ? n : close + 2;
            for (; i < end; ++i)
                out += code.at(i) == QLatin1Char('\n') ? QLatin1Char('\n') : QLatin1Char(' ');
        } else if (c == QLatin1Char('R') && next == QLatin1Char('"')
                   && (i == 0 || !(code.at(i - 1).isLetterOrNumber() || code.at(i - 1) == QLatin1Char('_')))) {
            const int open = code.indexOf(QLatin1Char('('), i);
            const QString closing = QLatin1Char(')') + code.mid(i + 2, open - i - 2) + QLatin1Char('"');
            const int close = open < 0 ? -1 : code.indexOf(closing, open);
            copyUntil(close < 0 ? n : close + closing.size());
        } else if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            int j = i + 1;
            while (j < n && code.at(j) != c && code.at(j) != QLatin1Char('\n'))
                j += code.at(j) == QLatin1Char('\\') ? 2 : 1;
            copyUntil(qMin(j + 1, n));
        } else {
            out += c;
            ++i;
        }
    }
    return out;
}

// The value of the body of one C++ string literal (without its quotes), read as UTF-8.
QString decodeLiteral(const QString& body)
{
    const QByteArray raw = body.toUtf8();
    QByteArray bytes;
    for (int i = 0; i < raw.size(); ++i) {
        if (raw.at(i) != '\\' || i + 1 == raw.size()) {
            bytes += raw.at(i);
            continue;
        }
        const char e = raw.at(++i);
        switch (e) {
        case 'n': bytes += '\n'; break;
        case 't': bytes += '\t'; break;
        case 'r': bytes += '\r'; break;
        case 'a': bytes += '\a'; break;
        case 'b': bytes += '\b'; break;
        case 'f': bytes += '\f'; break;
        case 'v': bytes += '\v'; break;
        case 'x': {
            int j = i + 1;
            while (j < raw.size() && isxdigit(static_cast<unsigned char>(raw.at(j))))
                ++j;
            bytes += static_cast<char>(raw.mid(i + 1, j - i - 1).toInt(nullptr, 16));
            i = j - 1;
            break;
        }
        default:
            if (e >= '0' && e <= '7') {
                int j = i;
                while (j < raw.size() && j < i + 3 && raw.at(j) >= '0' && raw.at(j) <= '7')
                    ++j;
                bytes += static_cast<char>(raw.mid(i, j - i).toInt(nullptr, 8));
                i = j - 1;
            } else {
                bytes += e; // \" \' \\ \?
            }
        }
    }
    return QString::fromUtf8(bytes);
}

struct FoundText {
    QString text;
    int line;
};

// Texts given as literals to tr(), translate() and their no-op markers. Adjacent
// literals are joined; a call whose text is built at run time is left out.
QVector<FoundText> textsInCode(const QString& code)
{
    static const QString literals = QStringLiteral("((?:\"(?:[^\"\\\\\\n]|\\\\.)*\"\\s*)+)");
    static const QRegularExpression call(
        QStringLiteral("\\b(?:(?:tr|QT_TR_NOOP)\\(|(?:translate|QT_TRANSLATE_NOOP)\\(\\s*\"(?:[^\"\\\\\\n]|\\\\.)*\"\\s*,)\\s*")
        + literals + QStringLiteral("[,)]"));
    static const QRegularExpression literal(QStringLiteral("\"((?:[^\"\\\\\\n]|\\\\.)*)\""));

    const QString stripped = withoutComments(code);
    QVector<FoundText> found;
    auto it = call.globalMatch(stripped);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        QString text;
        auto parts = literal.globalMatch(m.captured(1));
        while (parts.hasNext())
            text += decodeLiteral(parts.next().captured(1));
        found.append({text, stripped.leftRef(m.capturedStart()).count(QLatin1Char('\n')) + 1});
    }
    return found;
}

// The translatable texts of a form: every non-empty <string> not marked notr="true".
QVector<FoundText> textsInForm(const QByteArray& form, QString* error)
{
    QVector<FoundText> found;
    QXmlStreamReader xml(form);
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement || xml.name() != QLatin1String("string"))
            continue;
        const bool notr = xml.attributes().value(QLatin1String("notr")) == QLatin1String("true");
        const int line = static_cast<int>(xml.lineNumber());
        const QString text = xml.readElementText();
        if (!notr && !text.isEmpty())
            found.append({text, line});
    }
    if (xml.hasError())
        *error = QStringLiteral("line %1: %2").arg(xml.lineNumber()).arg(xml.errorString());
    return found;
}

QString shown(QString text)
{
    return QLatin1Char('"') + text.replace(QLatin1Char('\n'), QLatin1String("\\n")) + QLatin1Char('"');
}

} // namespace

class TestTranslations : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void catalogueComplete_data();
    void catalogueComplete();
    void compiledCatalogueMatches_data();
    void compiledCatalogueMatches();
    void compiledCatalogueLoads();
    void codeScanner_data();
    void codeScanner();
    void textsHaveMessages_data();
    void textsHaveMessages();

private:
    QSet<QString> m_sources;
};

void TestTranslations::initTestCase()
{
    const QStringList files = catalogueFiles();
    QVERIFY2(!files.isEmpty(), qPrintable("no catalogue in " + catalogueDir));
    for (const QString& path : files) {
        QString error;
        for (const Message& message : readCatalogue(path, &error))
            m_sources.insert(message.source);
        QVERIFY2(error.isEmpty(), qPrintable(path + ": " + error));
    }
}

void TestTranslations::catalogueComplete_data()
{
    QTest::addColumn<QString>("path");
    for (const QString& path : catalogueFiles())
        QTest::newRow(qPrintable(QFileInfo(path).fileName())) << path;
}

// Every message has its German text; nothing left unfinished, vanished or obsolete.
void TestTranslations::catalogueComplete()
{
    QFETCH(QString, path);

    QString error;
    const QVector<Message> messages = readCatalogue(path, &error);
    QVERIFY2(error.isEmpty(), qPrintable(error));

    QStringList problems;
    for (const Message& m : messages) {
        const QString where = QStringLiteral("line %1 [%2] %3").arg(m.line).arg(m.context, shown(m.source));
        if (m.type == QLatin1String("vanished") || m.type == QLatin1String("obsolete")) {
            problems << where + QStringLiteral(": ") + m.type;
            continue;
        }
        if (isKeptInEnglish(m.source))
            continue;
        if (m.type == QLatin1String("unfinished"))
            problems << where + QStringLiteral(": unfinished");
        else if (m.translations.isEmpty() || m.translations.contains(QString()))
            problems << where + QStringLiteral(": empty translation");
    }
    QVERIFY2(problems.isEmpty(), qPrintable(QStringLiteral("\n") + problems.join(QLatin1Char('\n'))));
}

void TestTranslations::compiledCatalogueMatches_data()
{
    catalogueComplete_data();
}

// The compiled catalogue gives each finished message the translation of its .ts file;
// a message defined twice with different texts shows up here.
void TestTranslations::compiledCatalogueMatches()
{
    QFETCH(QString, path);

    QTranslator german;
    QVERIFY(german.load(QStringLiteral(":/kelv_en.qm")));
    QString error;
    QStringList problems;
    for (const Message& m : readCatalogue(path, &error)) {
        if (m.numerus || !m.type.isEmpty() || m.translations.value(0).isEmpty())
            continue;
        const QString compiled = german.translate(qPrintable(m.context), m.source.toUtf8().constData(),
                                                  m.comment.isEmpty() ? nullptr : m.comment.toUtf8().constData());
        if (compiled != m.translations.value(0))
            problems << QStringLiteral("line %1 [%2] %3 gives %4").arg(m.line).arg(m.context, shown(m.source), shown(compiled));
    }
    QVERIFY2(error.isEmpty(), qPrintable(error));
    QVERIFY2(problems.isEmpty(), qPrintable(QStringLiteral("\n") + problems.join(QLatin1Char('\n'))));
}

void TestTranslations::compiledCatalogueLoads()
{
    QTranslator german;
    QVERIFY(german.load(QStringLiteral(":/kelv_en.qm")));
    QCOMPARE(german.translate("Camera", "Analyze"), QStringLiteral("Analyse"));
}

void TestTranslations::codeScanner_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QStringList>("texts");

    QTest::newRow("plain") << QStringLiteral("x = tr(\"Save\");") << QStringList{"Save"};
    QTest::newRow("qualified") << QStringLiteral("QObject::tr(\"A\") + obj->tr(\"B\", \"note\")")
                               << QStringList{"A", "B"};
    QTest::newRow("escapes") << QStringLiteral("tr(\"Say \\\"hi\\\"\\n\\tok\\\\\")") << QStringList{"Say \"hi\"\n\tok\\"};
    QTest::newRow("utf-8") << QStringLiteral("tr(\"Gr\\303\\266\\xc3\\x9f\\x65 \u00e4\")") << QStringList{"Größe ä"};
    QTest::newRow("joined over lines") << QStringLiteral("tr(\n    \"one \"\n    \"two\")") << QStringList{"one two"};
    QTest::newRow("translate") << QStringLiteral("QCoreApplication::translate(\"Ctx\", \"Dialog\")")
                               << QStringList{"Dialog"};
    QTest::newRow("no-op markers") << QStringLiteral("QT_TR_NOOP(\"a\"), QT_TRANSLATE_NOOP(\"C\", \"b\")")
                                   << QStringList{"a", "b"};
    QTest::newRow("comments") << QStringLiteral("// tr(\"x\")\n/* tr(\"y\") */ tr(\"z\") // end")
                              << QStringList{"z"};
    QTest::newRow("literals hide comment marks")
        << QStringLiteral("s = \"http://a\"; c = '\"'; r = R\"(/* \" )\"; tr(\"w\");") << QStringList{"w"};
    QTest::newRow("built at run time") << QStringLiteral("tr(name); tr(\"a\" + b); str(\"c\"); qstr(\"d\")")
                                       << QStringList();
}

void TestTranslations::codeScanner()
{
    QFETCH(QString, code);
    QFETCH(QStringList, texts);

    QStringList found;
    for (const FoundText& f : textsInCode(code))
        found << f.text;
    QCOMPARE(found, texts);
}

void TestTranslations::textsHaveMessages_data()
{
    QTest::addColumn<QString>("path");

    QStringList files;
    QDirIterator it(sourceRoot, {QStringLiteral("*.cpp"), QStringLiteral("*.h"), QStringLiteral("*.ui")},
                    QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        files << it.next();
    files.sort();
    for (const QString& path : files)
        QTest::newRow(qPrintable(QDir(sourceRoot).relativeFilePath(path))) << path;
}

// Every literal text handed to the translation in code or forms has a message.
void TestTranslations::textsHaveMessages()
{
    QFETCH(QString, path);

    QFile file(path);
    QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(file.errorString()));
    const QByteArray content = file.readAll();
    QString error;
    const QVector<FoundText> texts = path.endsWith(QLatin1String(".ui"))
        ? textsInForm(content, &error)
        : textsInCode(QString::fromUtf8(content));
    QVERIFY2(error.isEmpty(), qPrintable(error));

    QStringList missing;
    for (const FoundText& t : texts) {
        if (!m_sources.contains(t.text) && !isKeptInEnglish(t.text))
            missing << QStringLiteral("line %1: %2").arg(t.line).arg(shown(t.text));
    }
    QVERIFY2(missing.isEmpty(),
             qPrintable(QStringLiteral("no German message for\n") + missing.join(QLatin1Char('\n'))));
}

KELV_TEST_MAIN(TestTranslations)
#include "tst_translations.moc"
