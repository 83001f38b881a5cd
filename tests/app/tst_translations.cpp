/*
 * Checks the German catalogue and the English plural catalogue in three ways. Against the sources,
 * it runs lupdate on a copy and looks for messages that come back unfinished or empty. Against
 * their compiled .qm forms, it asks a QTranslator or the installed application translator for each
 * message. Against wording rules, it matches plural and folder texts with regular expressions.
 * readCatalogue parses a .ts file into Message records and reports failures through its error
 * string, which every test that reads one checks before judging the messages. The checks gather
 * all offending messages into one list and fail once with the whole list, so a single run shows
 * every fault.
 */
#include "testenvironment.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QProcess>
#include <QTemporaryDir>
#include <QTranslator>
#include <QXmlStreamReader>

namespace {

// Both .ts files are read from the source tree, while the compiled forms are loaded from resource
// paths, so the tests compare what is edited with what is built.
const QString catalogue = QStringLiteral(KELV_SOURCE_DIR "/src/resources/translations/kelv_de.ts");
const QString englishPlurals = QStringLiteral(KELV_SOURCE_DIR "/src/resources/translations/kelv_plurals_en.ts");

// One message as readCatalogue fills it: context comes from the enclosing name element, type is
// the translation's type attribute (empty when absent), and line is where the message element
// starts.
struct Message {
    QString context;
    QString source;
    QString comment;
    QString type;
    QString translation;
    bool numerus = false;
    QStringList forms;
    qint64 line = 0;
};

// The messages of one .ts file. A numerus message keeps its first form as its translation and
// all of them in `forms`.
QVector<Message> readCatalogue(const QString& path, QString* error)
{
    QVector<Message> messages;
    QFile file(path);
    // On an open failure the empty list goes back with the reason in error; error is left
    // untouched on success, so callers pass an empty string and test it afterwards.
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
            // Reset for each message so a source or comment of the previous message cannot carry
            // over.
            current = Message();
            current.context = context;
            // Only the exact value yes marks a plural message; any other value or a missing
            // attribute counts as singular.
            current.numerus = xml.attributes().value(QLatin1String("numerus")) == QLatin1String("yes");
            current.line = xml.lineNumber();
        } else if (name == QLatin1String("source")) {
            current.source = xml.readElementText();
        } else if (name == QLatin1String("comment")) {
            current.comment = xml.readElementText();
        } else if (name == QLatin1String("translation")) {
            current.type = xml.attributes().value(QLatin1String("type")).toString();
            if (current.numerus) {
                // readNextStartElement walks the numerusform children and returns false at the
                // translation's end tag; value(0) yields an empty string when there are no forms.
                while (xml.readNextStartElement())
                    current.forms << xml.readElementText();
                current.translation = current.forms.value(0);
            } else {
                current.translation = xml.readElementText();
            }
            // The message is recorded when its translation is read, so source and comment must
            // come before it; a message without a translation element is never added.
            messages.append(current);
        }
    }
    // A parse error ends the loop; the messages read so far are still returned, so callers must
    // check error before trusting the list.
    if (xml.hasError())
        *error = QStringLiteral("line %1: %2").arg(xml.lineNumber()).arg(xml.errorString());
    return messages;
}

QString shown(const Message& m)
{
    QString text = m.source;
    return QStringLiteral("line %1 [%2] \"%3\"").arg(m.line).arg(m.context, text.replace(QLatin1Char('\n'), QLatin1String("\\n")));
}

} // namespace

class TestTranslations : public QObject
{
    Q_OBJECT

private slots:
    void everyTextHasItsGerman_data();
    void everyTextHasItsGerman();
    void compiledCatalogueMatches();
    void compiledCatalogueLoads();
    void countsTakeTheirPluralForm_data();
    void countsTakeTheirPluralForm();
    void oneNameForTheClientsFolder();
};

void TestTranslations::everyTextHasItsGerman_data()
{
    QTest::addColumn<QString>("kept");
    QTest::addColumn<QStringList>("options");
    QTest::newRow("German") << catalogue << QStringList();
    // The English row passes -pluralonly with English as source and target language, so lupdate
    // keeps only plural messages in that catalogue.
    QTest::newRow("English plural forms")
        << englishPlurals
        << QStringList{QStringLiteral("-pluralonly"), QStringLiteral("-source-language"), QStringLiteral("en"),
                       QStringLiteral("-target-language"), QStringLiteral("en")};
}

// lupdate, run over the sources as scripts/update-translations does, finds no text
// without a finished translation and nothing the catalogue should drop.
void TestTranslations::everyTextHasItsGerman()
{
    QFETCH(QString, kept);
    QFETCH(QStringList, options);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // lupdate rewrites a copy in a temporary folder, so the checked-in catalogue stays as it is.
    const QString updated = dir.filePath(QFileInfo(kept).fileName());
    QVERIFY(QFile::copy(kept, updated));

    QProcess lupdate;
    lupdate.setWorkingDirectory(QStringLiteral(KELV_SOURCE_DIR));
    // -no-obsolete drops messages no longer found in the sources, so stale entries show up as a
    // smaller count in the copy.
    lupdate.start(QStringLiteral(KELV_LUPDATE),
                  QStringList{QStringLiteral("-silent"), QStringLiteral("-no-obsolete"), QStringLiteral("-locations"),
                              QStringLiteral("none")}
                      + options
                      + QStringList{QStringLiteral("-extensions"), QStringLiteral("cpp,h,ui"), QStringLiteral("src"),
                                    QStringLiteral("-ts"), updated});
    QVERIFY2(KelvTest::waitForFinished(lupdate), qPrintable(lupdate.errorString()));
    QCOMPARE(lupdate.exitStatus(), QProcess::NormalExit);
    QVERIFY2(lupdate.exitCode() == 0, lupdate.readAllStandardError().constData());

    QString error;
    const QVector<Message> before = readCatalogue(kept, &error);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    const QVector<Message> found = readCatalogue(updated, &error);
    QVERIFY2(error.isEmpty(), qPrintable(error));

    QStringList problems;
    for (const Message& m : found) {
        // lupdate marks new source texts unfinished; a finished entry with an empty text, or a
        // plural with any empty form, is reported separately.
        if (m.type == QLatin1String("unfinished"))
            problems << shown(m) + QStringLiteral(": no translation");
        else if (m.translation.isEmpty() || m.forms.contains(QString()))
            problems << shown(m) + QStringLiteral(": empty translation");
    }
    // An added text raises the count and a removed one lowers it; for example, 120 kept against
    // 121 found means one source text has no entry yet.
    if (before.size() != found.size())
        problems << QStringLiteral("the catalogue holds %1 messages, the sources %2").arg(before.size()).arg(found.size());
    QVERIFY2(problems.isEmpty(), qPrintable(QStringLiteral("\nRun scripts/update-translations and translate:\n")
                                            + problems.join(QLatin1Char('\n'))));
}

// The compiled catalogue gives each message the translation of the .ts file; a
// message defined twice with different texts shows up here.
void TestTranslations::compiledCatalogueMatches()
{
    QTranslator german;
    QVERIFY(german.load(QStringLiteral(":/kelv_en.qm")));
    QString error;
    QStringList problems;
    for (const Message& m : readCatalogue(catalogue, &error)) {
        // Plural messages, any entry with a type attribute and empty translations are skipped, so
        // only finished singular texts with one expected string are compared.
        if (m.numerus || !m.type.isEmpty() || m.translation.isEmpty())
            continue;
        // The comment goes in as the disambiguation, so equal sources with different comments are
        // looked up apart; an empty comment becomes nullptr. The UTF-8 temporaries live until the
        // call returns.
        const QString compiled = german.translate(qPrintable(m.context), m.source.toUtf8().constData(),
                                                  m.comment.isEmpty() ? nullptr : m.comment.toUtf8().constData());
        if (compiled != m.translation)
            problems << shown(m) + QStringLiteral(" gives \"%1\"").arg(compiled);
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

void TestTranslations::countsTakeTheirPluralForm_data()
{
    QTest::addColumn<QString>("compiled");
    QTest::addColumn<QString>("source");
    // German "1 Zeichen", "40 Zeichen" may read alike; English "1 character", "40 characters" not.
    QTest::addColumn<bool>("oneDiffersFromMany");
    // Each row pairs a compiled catalogue with the .ts file whose plural messages are looked up in
    // it.
    QTest::newRow("German") << QStringLiteral(":/kelv_en.qm") << catalogue << false;
    QTest::newRow("English") << QStringLiteral(":/kelv_plurals_en.qm") << englishPlurals << true;
}

// A text that counts reads as a sentence for one and for many, with the count in it and no
// "(s)" left for the reader to sort out; in English one and many read differently.
void TestTranslations::countsTakeTheirPluralForm()
{
    QFETCH(QString, compiled);
    QFETCH(QString, source);
    QFETCH(bool, oneDiffersFromMany);
    // Asked through the application, as the program asks, which puts the count in.
    QTranslator translator;
    QVERIFY(translator.load(compiled));
    // The translator is installed on the application so QCoreApplication::translate, which puts
    // the count into %n, answers from it; the scope guard removes it even when a check returns
    // early, leaving no translator for later tests.
    QCoreApplication::installTranslator(&translator);
    const auto removal = qScopeGuard([&translator] { QCoreApplication::removeTranslator(&translator); });
    QString error;
    const QVector<Message> messages = readCatalogue(source, &error);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    QStringList problems;
    int counting = 0;
    for (const Message& m : messages) {
        if (!m.numerus)
            continue;
        ++counting;
        const QByteArray text = m.source.toUtf8();
        // Count 1 selects the singular form and count 40 a plural form; each result must contain
        // its number.
        const QString one = QCoreApplication::translate(qPrintable(m.context), text.constData(), nullptr, 1);
        const QString many = QCoreApplication::translate(qPrintable(m.context), text.constData(), nullptr, 40);
        // The word boundaries stop a digit inside a longer number from counting; for example, "10
        // files" holds no standalone 1.
        if (!one.contains(QRegularExpression(QStringLiteral("\\b1\\b")))
            || !many.contains(QRegularExpression(QStringLiteral("\\b40\\b"))))
            problems << shown(m) + QStringLiteral(": the count is missing: \"%1\" / \"%2\"").arg(one, many);
        // Matches a letter followed directly by one or two letters in parentheses, as in file(s),
        // where the reader would have to pick the form.
        const QRegularExpression openForm(QStringLiteral("\\w\\(\\w{1,2}\\)"));
        if (one.contains(openForm) || many.contains(openForm))
            problems << shown(m) + QStringLiteral(": a form left open: \"%1\"").arg(one);
        // Every 1 in the singular becomes 40. If the result equals the plural, the forms differ
        // only in the number. For example, "1 character" becomes "40 character", which differs
        // from "40 characters" and passes.
        if (oneDiffersFromMany && QString(one).replace(QLatin1Char('1'), QLatin1String("40")) == many)
            problems << shown(m) + QStringLiteral(": one and many read alike");
    }
    // Without any plural message the loop would pass with nothing checked.
    QVERIFY(counting > 0);
    QVERIFY2(problems.isEmpty(), qPrintable(QStringLiteral("\n") + problems.join(QLatin1Char('\n'))));
}

// The client's folder has one name in each language, "client's folder" and "Ordner des Klienten",
// so that every message is seen to speak of the same folder.
void TestTranslations::oneNameForTheClientsFolder()
{
    // Catches other English names such as "client folder" or "folder of the client", ignoring
    // case; "client's folder" itself falls outside both alternatives.
    const QRegularExpression otherEnglish(
        QStringLiteral("\\bclients?(' )? folders?\\b|\\bfolders? of (the |this |the active )?clients?\\b"),
        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpression otherGerman(QStringLiteral("Klientenordner|Klienten-Ordner|Klientenverzeichnis"),
                                         QRegularExpression::CaseInsensitiveOption);
    QString error;
    QStringList english;
    QStringList german;
    for (const Message& m : readCatalogue(catalogue, &error)) {
        // English is checked in the source text and German in the translation; English hits list
        // the bare source.
        if (otherEnglish.match(m.source).hasMatch())
            english << m.source;
        if (otherGerman.match(m.translation).hasMatch())
            german << shown(m);
    }
    QVERIFY2(error.isEmpty(), qPrintable(error));
    QVERIFY2(german.isEmpty(), qPrintable(QStringLiteral("\n") + german.join(QLatin1Char('\n'))));
    QVERIFY2(english.isEmpty(), qPrintable(QStringLiteral("\n") + english.join(QLatin1Char('\n'))));
}

KELV_TEST_MAIN(TestTranslations)
#include "tst_translations.moc"
