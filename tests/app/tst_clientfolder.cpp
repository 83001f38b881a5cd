#include "testenvironment.h"

#include "app/clientfolder.h"
#include "app/datafolder.h"

class TestClientFolder : public QObject
{
    Q_OBJECT

private slots:
    void staysInsideTheClientsFolder_data()
    {
        QTest::addColumn<QString>("nachname");
        QTest::addColumn<QString>("vorname");
        QTest::addColumn<QString>("folderName");

        QTest::newRow("default client") << "Anonym" << "Scan" << "Anonym_Scan";
        QTest::newRow("umlauts and blanks") << "Müller Lüdenscheidt" << "Jörg" << "Müller Lüdenscheidt_Jörg";
        QTest::newRow("parent folder") << ".." << ".." << ".._..";
        QTest::newRow("slashes") << "../../etc" << "x" << ".._.._etc_x";
        QTest::newRow("backslashes") << "..\\..\\Windows" << "y" << ".._.._Windows_y";
        QTest::newRow("absolute path") << "/tmp/evil" << "" << "_tmp_evil_";
        QTest::newRow("control characters") << QStringLiteral("A\nB") << QStringLiteral("C\tD") << "A_B_C_D";
    }

    void staysInsideTheClientsFolder()
    {
        QFETCH(QString, nachname);
        QFETCH(QString, vorname);
        QFETCH(QString, folderName);

        KlientStruct klient;
        klient.nachname = nachname;
        klient.vorname = vorname;
        QCOMPARE(ClientFolder::folderName(klient), folderName);

        const QString clients = DataFolder::subFolder(QStringLiteral("Clients"));
        const QFileInfo folder(ClientFolder::path(klient));
        QCOMPARE(folder.absolutePath(), QDir(clients).absolutePath());
        QCOMPARE(QDir::cleanPath(folder.absoluteFilePath()), clients + QLatin1Char('/') + folderName);
    }
};

KELV_TEST_MAIN(TestClientFolder)
#include "tst_clientfolder.moc"
