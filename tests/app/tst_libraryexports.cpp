#include "testenvironment.h"

#include <QProcess>
#include <QRegularExpression>

// What the shared core library offers to the processes that load it: the program's own
// classes and functions, none of the Qt, standard or third-party code compiled into it.
class TestLibraryExports : public QObject
{
    Q_OBJECT

private:
    struct Symbol
    {
        QString type;
        QString name;
    };
    QList<Symbol> exported;

    // Up to a few names that match, for the failure message.
    static QByteArray sample(const QStringList& names)
    {
        return names.mid(0, 8).join(QStringLiteral("\n  ")).toUtf8();
    }

private slots:
    void initTestCase()
    {
        QProcess nm;
        nm.start(QStringLiteral(KELV_NM),
                 {QStringLiteral("-D"), QStringLiteral("--defined-only"), QStringLiteral("-C"),
                  QStringLiteral(KELV_CORE_LIBRARY)});
        QVERIFY2(KelvTest::waitForFinished(nm), qPrintable(nm.errorString()));
        QCOMPARE(nm.exitCode(), 0);
        const QStringList lines = QString::fromUtf8(nm.readAllStandardOutput()).split(QLatin1Char('\n'));
        // "<address> <type> <demangled name>"
        static const QRegularExpression line(QStringLiteral("^[0-9a-f]+ (\\S) (.+)$"));
        for (const QString& text : lines) {
            const QRegularExpressionMatch match = line.match(text);
            if (match.hasMatch())
                exported.append({match.captured(1), match.captured(2)});
        }
        // The program's own classes are there: the tests link against them.
        QVERIFY(exported.size() > 100);
    }

    void inlineAndTemplateCodeStaysInside()
    {
        // Weak functions are the copies that every user compiles from a header anyway:
        // inline functions and template instantiations.
        QStringList weak;
        for (const Symbol& symbol : qAsConst(exported)) {
            if (symbol.type == QLatin1String("W"))
                weak.append(symbol.name);
        }
        QVERIFY2(weak.isEmpty(), ("exported weak functions:\n  " + sample(weak)).constData());
    }

    void noForeignCode_data()
    {
        QTest::addColumn<QString>("pattern");

        QTest::newRow("Qt classes and namespaces")
            << QStringLiteral("^(Q[A-Z]|Qt[A-Z:])");
        QTest::newRow("standard library") << QStringLiteral("^(std|__gnu_cxx|__cxxabiv1)::");
        // Template functions are shown with their return type: "int qRegisterMetaType<T>(...)".
        QTest::newRow("template functions") << QStringLiteral("^[^ (<]+[&* ]* [A-Za-z0-9_:]+ ?<");
        QTest::newRow("SQLite, zip and workbook libraries")
            << QStringLiteral("^(sqlite3_|unz[A-Z]|zip[A-Z]|lxw_|deflate|inflate|crc32|adler32)");
    }

    void noForeignCode()
    {
        QFETCH(QString, pattern);
        const QRegularExpression foreign(pattern);
        // Tables and thunks carry the class they belong to after the prefix.
        static const QRegularExpression prefix(QStringLiteral(
            "^(vtable for |VTT for |typeinfo for |typeinfo name for |guard variable for "
            "|non-virtual thunk to |virtual thunk to )"));

        QStringList found;
        for (const Symbol& symbol : qAsConst(exported)) {
            QString name = symbol.name;
            name.remove(prefix);
            if (foreign.match(name).hasMatch())
                found.append(symbol.name);
        }
        QVERIFY2(found.isEmpty(), ("exported:\n  " + sample(found)).constData());
    }
};

KELV_TEST_MAIN(TestLibraryExports)
#include "tst_libraryexports.moc"
