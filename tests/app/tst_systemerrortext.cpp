// The system's reasons in the boxes speak the language of the program's window, whatever the
// language of the process: the causes met every day in texts of the program's own, every other
// cause named in the window's language too, and a name the drive cannot store named with the
// character it refused.
#include "processlocale.h"
#include "testenvironment.h"

#include "app/systemerrortext.h"

#include <QTranslator>

#include <cerrno>
#include <cstring>
#include <memory>

namespace {

// The two languages of a process the program may be started in.
enum class Process { C, German };

} // namespace

Q_DECLARE_METATYPE(Process)

class TestSystemErrorText : public QObject
{
    Q_OBJECT

    // The process's language for one row, or a skip where its locale is missing here.
    std::unique_ptr<KelvTest::ProcessLocale> speak(Process process)
    {
        auto locale = std::make_unique<KelvTest::ProcessLocale>(process == Process::C ? "C" : KelvTest::germanLocale);
        return locale->isSet() ? std::move(locale) : nullptr;
    }

    // What `reason` gives in the English and in the German window.
    QPair<QString, QString> inBothWindows(const std::function<QString()>& reason)
    {
        const QString english = reason();
        QCoreApplication::installTranslator(&m_german);
        const QString german = reason();
        QCoreApplication::removeTranslator(&m_german);
        return {english, german};
    }

    static void addProcessRows(const char* name, int code)
    {
        QTest::newRow(qPrintable(QStringLiteral("%1, process in C").arg(QLatin1String(name)))) << Process::C << code;
        QTest::newRow(qPrintable(QStringLiteral("%1, process in German").arg(QLatin1String(name))))
            << Process::German << code;
    }

private slots:
    void initTestCase() { QVERIFY(m_german.load(QStringLiteral(":/kelv_en.qm"))); }

    void everydayCausesInBothLanguages_data()
    {
        QTest::addColumn<Process>("process");
        QTest::addColumn<int>("code");
        addProcessRows("no such file", ENOENT);
        addProcessRows("permission", EACCES);
        addProcessRows("read-only", EROFS);
        addProcessRows("disk full", ENOSPC);
        addProcessRows("not a folder", ENOTDIR);
        addProcessRows("name too long", ENAMETOOLONG);
        addProcessRows("quota", EDQUOT);
        addProcessRows("input/output", EIO);
        addProcessRows("is a folder", EISDIR);
        addProcessRows("busy", EBUSY);
    }

    void everydayCausesInBothLanguages()
    {
        QFETCH(Process, process);
        QFETCH(int, code);
        const auto locale = speak(process);
        if (!locale)
            QSKIP("The German system locale is not installed here (scripts/install-deps makes it as root).");
        // As the system and the toolkit word it, and as the writers hand it up: after the name of
        // what it concerns, which stays as it is.
        const QString system = QString::fromLocal8Bit(std::strerror(code));
        const QString named = QStringLiteral("/home/anna/Kelv/Tests: ");
        const auto texts = inBothWindows([code] { return SystemErrorText::forCode(code); });
        const auto fromWording = inBothWindows([&system] { return SystemErrorText::translated(system); });
        const auto afterName = inBothWindows([&] { return SystemErrorText::translated(named + system); });
        QVERIFY2(texts.first != texts.second, qPrintable(texts.second));
        QCOMPARE(fromWording, texts);
        QCOMPARE(afterName.first, named + texts.first);
        QCOMPARE(afterName.second, named + texts.second);
    }

    // A cause without a text of the program's own: the system's English in the English window,
    // named by its symbol in the German one, never the words of the process's language.
    void otherCausesFollowTheWindow_data()
    {
        QTest::addColumn<Process>("process");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("english");
        QTest::addColumn<QString>("symbol");
        for (const Process process : {Process::C, Process::German}) {
            const char* language = process == Process::C ? "C" : "German";
            QTest::addRow("cross-device, process in %s", language)
                << process << int(EXDEV) << QStringLiteral("Invalid cross-device link") << QStringLiteral("EXDEV");
            QTest::addRow("invalid argument, process in %s", language)
                << process << int(EINVAL) << QStringLiteral("Invalid argument") << QStringLiteral("EINVAL");
        }
    }

    void otherCausesFollowTheWindow()
    {
        QFETCH(Process, process);
        QFETCH(int, code);
        QFETCH(QString, english);
        QFETCH(QString, symbol);
        const auto locale = speak(process);
        if (!locale)
            QSKIP("The German system locale is not installed here (scripts/install-deps makes it as root).");
        const QString system = QString::fromLocal8Bit(std::strerror(code));
        const auto texts = inBothWindows([code] { return SystemErrorText::forCode(code); });
        QCOMPARE(texts.first, english);
        QVERIFY2(texts.second.contains(symbol) && !texts.second.contains(english), qPrintable(texts.second));
        if (process == Process::German)
            QVERIFY2(system != english && !texts.second.contains(system), qPrintable(system));
        QCOMPARE(inBothWindows([&system] { return SystemErrorText::translated(QStringLiteral("Tests: ") + system); }),
                 qMakePair(QStringLiteral("Tests: ") + texts.first, QStringLiteral("Tests: ") + texts.second));
        QCOMPARE(SystemErrorText::codeOf(texts.first), code);
    }

    // Every cause keeps its own error number through its wording, in both windows, alone and after
    // the name of what it concerns: what a box tells to do (make room) is decided on it.
    void everyCauseTellsItsNumber()
    {
        for (int code = 1; code <= EHWPOISON; ++code) {
            const auto told = inBothWindows([code] {
                const QString reason = SystemErrorText::forCode(code);
                return QStringLiteral("%1, %2").arg(SystemErrorText::codeOf(reason)).arg(
                    SystemErrorText::codeOf(QStringLiteral("/home/anna/Kelv/Tests: ") + reason));
            });
            const QString expected = QStringLiteral("%1, %1").arg(code);
            QCOMPARE(told, qMakePair(expected, expected));
        }
    }

    // Only a reason that ends the text, alone or after a name, is the system's: the same words
    // inside a name or a sentence are left alone.
    void wordingInsideATextStays()
    {
        const QString wording = QString::fromLocal8Bit(std::strerror(ENOENT));
        for (const QString& text : {QStringLiteral("Notes ") + wording, wording + QStringLiteral(": Tests"),
                                    QStringLiteral("Tests:") + wording, QStringLiteral("Unknown error")})
            QCOMPARE(SystemErrorText::translated(text), text);
    }

    // A name the drive refused is told with the character it most likely refused and that renaming
    // helps, in both windows; other causes of a failed create stay what they are.
    void namesTheDriveCannotStore_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("name");
        // The character the sentence names; empty for the plain sentence, none for another cause.
        QTest::addColumn<QString>("character");
        QTest::newRow("question mark") << int(EINVAL) << QStringLiteral("Test:Frage?_Eva") << QStringLiteral(":");
        QTest::newRow("after the folders") << int(EINVAL) << QStringLiteral("/a:b/Frage?") << QStringLiteral("?");
        QTest::newRow("a letter outside ASCII") << int(EILSEQ) << QStringLiteral("Aminosäuren.pro") << QStringLiteral("ä");
        QTest::newRow("a dot at the end") << int(EINVAL) << QStringLiteral("Notiz.") << QStringLiteral(".");
        QTest::newRow("a blank at the end") << int(EINVAL) << QStringLiteral("Notiz ") << QStringLiteral(" ");
        QTest::newRow("nothing to name") << int(EINVAL) << QStringLiteral("Notiz") << QString(QLatin1String(""));
        QTest::newRow("a full disk") << int(ENOSPC) << QStringLiteral("Frage?") << QString();
    }

    void namesTheDriveCannotStore()
    {
        QFETCH(int, code);
        QFETCH(QString, name);
        QFETCH(QString, character);
        const auto texts = inBothWindows([code, &name] { return SystemErrorText::forName(code, name); });
        QVERIFY(texts.first != texts.second);
        if (character.isNull()) {
            QCOMPARE(texts, inBothWindows([code] { return SystemErrorText::forCode(code); }));
            return;
        }
        // Each window tells the cause of its own text.
        const auto codes = inBothWindows([code, &name] {
            return QString::number(SystemErrorText::codeOf(QStringLiteral("Tests/") + name + QStringLiteral(": ")
                                                           + SystemErrorText::forName(code, name)));
        });
        QCOMPARE(codes, qMakePair(QString::number(EINVAL), QString::number(EINVAL)));
        const QString last = name.section(QLatin1Char('/'), -1);
        for (const QString& text : {texts.first, texts.second}) {
            if (character.isEmpty())
                continue;
            QVERIFY2(text.contains(last), qPrintable(text));
            if (character != QLatin1String(".") && character != QLatin1String(" "))
                QVERIFY2(text.contains(QStringLiteral("\"") + character + QStringLiteral("\""))
                             || text.contains(QStringLiteral("„") + character + QStringLiteral("“")),
                         qPrintable(text));
        }
        QCOMPARE(texts.first.contains(QLatin1String("renaming")), !character.isEmpty());
    }

private:
    QTranslator m_german;
};

KELV_TEST_MAIN(TestSystemErrorText)
#include "tst_systemerrortext.moc"
