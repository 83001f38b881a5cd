// The box of a rate database that could not be made or opened says why and what helps, in the
// window's language: the number generator's and the global search's new database on a full disk,
// the workbook import where a folder stands in the database's place, and the global search's
// append to a database that cannot be read.
#include "testenvironment.h"
#include "limiteddrive.h"
#include "programlanguage.h"
#include "readonlypaths.h"
#include "workbookfixture.h"

#include "app/datafolder.h"
#include "databases/editor.h"
#include "databases/globalesuche.h"
#include "databases/ratedatabase.h"

#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <memory>

namespace {

// One value for each code path that can show the database box. Every data row picks one.
enum class Path { NumberGenerator, GlobalSearchNew, WorkbookImport, GlobalSearchAppend };

QString folder()
{
    return DataFolder::subFolder(QStringLiteral("Databases"));
}

// Lists every entry of the Databases folder, hidden ones included, without "." and "..". Comparing
// the list before and after an attempt shows that a failed attempt made, removed or left behind no
// file.
QStringList folderContent()
{
    return QDir(folder()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
}

} // namespace

// Registering Path with the meta-type system is what lets it serve as a QTest column type in
// addColumn and QFETCH.
Q_DECLARE_METATYPE(Path)

class TestDatabaseBoxes : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void boxSaysWhyAndWhatHelps_data();
    void boxSaysWhyAndWhatHelps();

private:
    // Holds the workbook of the import row outside the data folder, so the workbook never appears
    // in folderContent. It lives as long as the test object.
    QTemporaryDir scratch;
};

void TestDatabaseBoxes::init()
{
    // Each row starts from a cleared home and a fresh Farben.pro, with no recorded message boxes,
    // input texts or file names. That is why the check for exactly one box below counts only this
    // row's box.
    KelvTest::clearHome();
    QVERIFY(QDir().mkpath(folder()));
    // Farben.pro is the database that the append row later makes unreadable.
    QVERIFY(RateDatabase::create(folder() + QStringLiteral("/Farben.pro")));
    MessageBox::clearShown();
    InputDialog::clearShown();
    FileDialog::clearShown();
}

void TestDatabaseBoxes::boxSaysWhyAndWhatHelps_data()
{
    QTest::addColumn<Path>("path");
    QTest::addColumn<bool>("german");
    // The reason after "Reason: ", where %1 stands for the file the box names, and what helps.
    QTest::addColumn<QString>("reason");
    QTest::addColumn<QString>("help");

    // The two full-disk paths share the same reason and help, so their rows are made in a loop;
    // addRow builds each tag from the path's name.
    const QList<QPair<Path, const char*>> fullDisk = {{Path::NumberGenerator, "number generator"},
                                                      {Path::GlobalSearchNew, "global search, new database"}};
    for (const auto& path : fullDisk) {
        QTest::addRow("%s, full disk, English", path.second)
            << path.first << false << "the disk is full" << "Please make room on the disk.";
        QTest::addRow("%s, full disk, German", path.second)
            << path.first << true << "der Datenträger ist voll" << "Bitte schaffen Sie Platz auf dem Datenträger.";
    }
    QTest::newRow("workbook import, a folder in the database's place, English")
        << Path::WorkbookImport << false << "%1: it is a folder" << "Please move or rename that folder.";
    QTest::newRow("workbook import, a folder in the database's place, German")
        << Path::WorkbookImport << true << "%1: es ist ein Ordner"
        << "Bitte verschieben Sie diesen Ordner oder benennen Sie ihn um.";
    QTest::newRow("global search, append to a database that cannot be read, English")
        << Path::GlobalSearchAppend << false << "%1: access was denied"
        << "Please give yourself access to the database and its folder (in their properties in the file manager).";
    QTest::newRow("global search, append to a database that cannot be read, German")
        << Path::GlobalSearchAppend << true << "%1: der Zugriff wurde verweigert"
        << "Bitte geben Sie sich Zugriff auf die Datenbank und ihren Ordner (in deren Eigenschaften im "
           "Dateimanager).";
}

void TestDatabaseBoxes::boxSaysWhyAndWhatHelps()
{
    QFETCH(Path, path);
    QFETCH(bool, german);
    QFETCH(QString, reason);
    QFETCH(QString, help);
    const KelvTest::ProgramLanguage language(german);
    // The row means nothing unless the switch to the requested language took effect.
    QVERIFY(language.holds());

    QString named;
    QStringList before;
    switch (path) {
    case Path::NumberGenerator: {
        Editor editor;
        // The snapshot is taken after the window is built but before the drive is limited, so only
        // what the failed attempt leaves behind can differ.
        before = folderContent();
        const KelvTest::LimitedDrive full(KelvTest::LimitedDrive::Limit::Full);
        // ignoreMessage both silences this expected warning and makes the test fail if the warning
        // never appears.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^Number database not written")));
        editor.slot_NummernDatenbankBerechnen({QStringLiteral(" 1 "), QStringLiteral(" 2 ")}, QStringLiteral("Voll"));
        // At least one refused write shows that the failure came from the limited drive.
        QVERIFY(full.refused() > 0);
        break;
    }
    case Path::GlobalSearchNew: {
        GlobaleSuche search;
        before = folderContent();
        const KelvTest::LimitedDrive full(KelvTest::LimitedDrive::Limit::Full);
        // Supplies the name the input dialog would ask for, so no dialog waits for a user.
        InputDialog::setNextText(QStringLiteral("Voll"));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^The new database could not be made")));
        QVERIFY(!search.createNewDatabaseAndFill());
        QVERIFY(full.refused() > 0);
        break;
    }
    case Path::WorkbookImport: {
        named = folder() + QStringLiteral("/Fest.pro");
        // The folder Fest.pro has content, and the check after the click shows that the failed
        // import left that content in place.
        QVERIFY(QDir().mkpath(named + QStringLiteral("/inhalt")));
        const QString workbook = scratch.filePath(QStringLiteral("Fest.xlsx"));
        // The workbook's base name matches the folder, so the import aims at Fest.pro, and the box
        // names that path.
        QVERIFY(KelvTest::writeWorkbook(workbook, {{"A1", "neu"}}));
        Editor editor;
        before = folderContent();
        FileDialog::setNextFileName(workbook);
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^Import not started")));
        // Clicking the button by its object name starts the import, and the prepared file name
        // answers the file dialog.
        editor.findChild<QPushButton*>(QStringLiteral("pushButton_excelImport"))->click();
        QVERIFY(QFileInfo(named + QStringLiteral("/inhalt")).isDir());
        break;
    }
    case Path::GlobalSearchAppend: {
        named = folder() + QStringLiteral("/Farben.pro");
        GlobaleSuche search;
        before = folderContent();
        // The permissions are saved here and restored below, before any check can fail, so that
        // clearHome and later rows can still handle the file.
        const QFile::Permissions access = QFile::permissions(named);
        QVERIFY(QFile::setPermissions(named, QFile::Permissions()));
        {
            // Root passes modes; here it is held to them as its users are.
            const KelvTest::WithoutAccessOverride asOwnerOnly;
            QFile probe(named);
            // If the probe still opens the file, this process ignores file modes. The append is
            // then not tried, no box is shown, and the row is skipped below.
            if (!probe.open(QIODevice::ReadOnly)) {
                FileDialog::setNextFileName(named);
                QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^Cannot open rate database")));
                QTest::ignoreMessage(QtWarningMsg,
                                     QRegularExpression(QStringLiteral("^The database to append to could not be")));
                QVERIFY(!search.appendToExistingDatabase());
            }
        }
        QVERIFY(QFile::setPermissions(named, access));
        if (MessageBox::shown().isEmpty())
            QSKIP("A file of mode 0000 can be read here: this process passes file modes.");
        break;
    }
    }

    // The failed attempt must leave the Databases folder exactly as it was.
    QCOMPARE(folderContent(), before);
    QCOMPARE(MessageBox::shown().size(), 1);
    const MessageBox::Shown box = MessageBox::shown().first();
    QCOMPARE(box.icon, QMessageBox::Critical);
    QCOMPARE(box.title, german ? QStringLiteral("Datenbank kann nicht geöffnet werden") : QStringLiteral("Cannot open database"));
    const QString connection = german ? QStringLiteral("Die Verbindung zur Datenbank kann nicht hergestellt werden.\n"
                                                       "Zum Beenden auf Abbrechen klicken.")
                                      : QStringLiteral("Unable to establish the database connection.\nClick Cancel "
                                                       "to exit.");
    const QString because = german ? QStringLiteral("Grund: ") : QStringLiteral("Reason: ");
    // The box text is the connection line, a blank line, "Reason: " with the reason, another blank
    // line, and the help. For the import row, "%1: it is a folder" gets the native path of
    // Fest.pro in place of %1.
    QCOMPARE(box.text, connection + QStringLiteral("\n\n") + because
                           + (named.isEmpty() ? reason : reason.arg(QDir::toNativeSeparators(named)))
                           + QStringLiteral("\n\n") + help);
}

KELV_TEST_MAIN(TestDatabaseBoxes)
#include "tst_databaseboxes.moc"
