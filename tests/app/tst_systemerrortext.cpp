// The system's reasons in the boxes speak the user's language for the causes met every day, and
// keep the system's wording for the rest.
#include "testenvironment.h"

#include "app/systemerrortext.h"

#include <QTranslator>

#include <cerrno>
#include <cstring>

class TestSystemErrorText : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(m_german.load(QStringLiteral(":/kelv_en.qm"))); }

    void everydayCausesInBothLanguages_data()
    {
        QTest::addColumn<int>("code");
        QTest::newRow("no such file") << ENOENT;
        QTest::newRow("permission") << EACCES;
        QTest::newRow("not permitted") << EPERM;
        QTest::newRow("read-only") << EROFS;
        QTest::newRow("disk full") << ENOSPC;
        QTest::newRow("not a folder") << ENOTDIR;
        QTest::newRow("name too long") << ENAMETOOLONG;
        QTest::newRow("character the drive cannot store") << EILSEQ;
        QTest::newRow("quota") << EDQUOT;
        QTest::newRow("file too large") << EFBIG;
        QTest::newRow("input/output") << EIO;
    }

    void everydayCausesInBothLanguages()
    {
        QFETCH(int, code);
        const QString system = QString::fromLocal8Bit(std::strerror(code));
        const QString english = SystemErrorText::forCode(code);
        QVERIFY(!english.isEmpty());
        QCOMPARE(SystemErrorText::translated(system), english);
        // As the writers hand a reason up: after the name of what it concerns, which stays as it is.
        const QString named = QStringLiteral("/home/anna/Kelv/Tests: ");
        QCOMPARE(SystemErrorText::translated(named + system), named + english);

        QVERIFY(QCoreApplication::installTranslator(&m_german));
        const QString german = SystemErrorText::forCode(code);
        const QString germanFromWording = SystemErrorText::translated(system);
        const QString germanAfterName = SystemErrorText::translated(named + system);
        QCoreApplication::removeTranslator(&m_german);
        QVERIFY2(german != english, qPrintable(german));
        QCOMPARE(germanFromWording, german);
        QCOMPARE(germanAfterName, named + german);
    }

    void otherCausesKeepTheSystemsWording_data()
    {
        QTest::addColumn<int>("code");
        QTest::newRow("cross-device") << EXDEV;
        QTest::newRow("busy") << EBUSY;
    }

    void otherCausesKeepTheSystemsWording()
    {
        QFETCH(int, code);
        const QString system = QString::fromLocal8Bit(std::strerror(code));
        QCOMPARE(SystemErrorText::forCode(code), system);
        QCOMPARE(SystemErrorText::translated(system), system);
        QCOMPARE(SystemErrorText::translated(QStringLiteral("Unknown error")), QStringLiteral("Unknown error"));
        const QString named = QStringLiteral("Tests: ") + system;
        QCOMPARE(SystemErrorText::translated(named), named);
    }

    // Only a reason that ends the text, alone or after a name, is the system's: the same words
    // inside a name or a sentence are left alone.
    void wordingInsideATextStays()
    {
        const QString wording = QString::fromLocal8Bit(std::strerror(ENOENT));
        for (const QString& text : {QStringLiteral("Notes ") + wording, wording + QStringLiteral(": Tests"),
                                    QStringLiteral("Tests:") + wording})
            QCOMPARE(SystemErrorText::translated(text), text);
    }

private:
    QTranslator m_german;
};

KELV_TEST_MAIN(TestSystemErrorText)
#include "tst_systemerrortext.moc"
