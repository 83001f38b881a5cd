#include "testenvironment.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTranslator>
#include <QXmlStreamReader>

namespace {

const QString catalogue = QStringLiteral(KELV_SOURCE_DIR "/src/resources/translations/kelv_de.ts");

struct Message {
    QString context;
    QString source;
    QString comment;
    QString type;
    QString translation;
    bool numerus = false;
    qint64 line = 0;
};

// The messages of one .ts file. A numerus message keeps its first form.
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
            if (current.numerus) {
                while (xml.readNextStartElement())
                    current.translation = current.translation.isEmpty() ? xml.readElementText() : current.translation;
            } else {
                current.translation = xml.readElementText();
            }
            messages.append(current);
        }
    }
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
    void everyTextHasItsGerman();
    void compiledCatalogueMatches();
    void compiledCatalogueLoads();
};

// lupdate, run over the sources as scripts/update-translations does, finds no text
// without a finished German translation and nothing the catalogue should drop.
void TestTranslations::everyTextHasItsGerman()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString updated = dir.filePath(QStringLiteral("kelv_de.ts"));
    QVERIFY(QFile::copy(catalogue, updated));

    QProcess lupdate;
    lupdate.setWorkingDirectory(QStringLiteral(KELV_SOURCE_DIR));
    lupdate.start(QStringLiteral(KELV_LUPDATE),
                  {QStringLiteral("-silent"), QStringLiteral("-no-obsolete"), QStringLiteral("-locations"),
                   QStringLiteral("none"), QStringLiteral("-extensions"), QStringLiteral("cpp,h,ui"),
                   QStringLiteral("src"), QStringLiteral("-ts"), updated});
    QVERIFY2(lupdate.waitForFinished(120000), qPrintable(lupdate.errorString()));
    QCOMPARE(lupdate.exitStatus(), QProcess::NormalExit);
    QVERIFY2(lupdate.exitCode() == 0, lupdate.readAllStandardError().constData());

    QString error;
    const QVector<Message> kept = readCatalogue(catalogue, &error);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    const QVector<Message> found = readCatalogue(updated, &error);
    QVERIFY2(error.isEmpty(), qPrintable(error));

    QStringList problems;
    for (const Message& m : found) {
        if (m.type == QLatin1String("unfinished"))
            problems << shown(m) + QStringLiteral(": no German text");
        else if (m.translation.isEmpty())
            problems << shown(m) + QStringLiteral(": empty translation");
    }
    if (kept.size() != found.size())
        problems << QStringLiteral("the catalogue holds %1 messages, the sources %2").arg(kept.size()).arg(found.size());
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
        if (m.numerus || !m.type.isEmpty() || m.translation.isEmpty())
            continue;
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

KELV_TEST_MAIN(TestTranslations)
#include "tst_translations.moc"
