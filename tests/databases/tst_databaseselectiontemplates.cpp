/*
 * Checks the JSON file that keeps named selections of databases, and the main window's template
 * menu that saves, loads and deletes them. The Camera window and four rate databases are built
 * once. Before each test, init() removes the template file and every kept copy, clears the list
 * filter, the selection and the recorded dialogs, so each test starts with no file. Tests either
 * call the storage functions directly (store, remove, load, names) or invoke Camera slots with an
 * input text queued beforehand. They then check the file on disk through the helpers below and
 * check the message boxes that were recorded.
 */
#include "otheruser.h"
#include "robustnesssupport.h"
#include "testenvironment.h"

#include "mainwindow/camera.h"
#include "app/datafolder.h"
#include "app/inputdialog.h"
#include "databases/databaselist.h"
#include "databases/databaseselectiontemplates.h"
#include "databases/ratedatabase.h"

#include <QApplication>
#include <QDir>
#include <QJsonDocument>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QScopeGuard>
#include <QTimer>

#include <unistd.h>

namespace {

using Templates = QMap<QString, QStringList>;

// Reads the whole file as bytes. QFile::readAll on a file that failed to open gives an empty
// array, so a missing template file reads as empty, and its JSON parses to an empty object.
QByteArray readFile(const QString& path)
{
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}

// Overwrites the template file with raw bytes. It creates the Settings folder first because init()
// only removes the file, and a cleared home may lack the folder. A failed QVERIFY here only
// returns from this helper; the calling test runs on with the failure recorded.
void writeTemplateFile(const QByteArray& content)
{
    QDir().mkpath(DataFolder::subFolder(QStringLiteral("Settings")));
    QFile file(DatabaseSelectionTemplates::filePath());
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
}

// The file as name -> database names, in key order.
Templates templatesOnDisk()
{
    // Each template is a JSON object keyed by decimal positions. It is read here by number 0, 1,
    // 2, … rather than in key order, so a list comes back in its stored order even though
    // QJsonObject keeps keys sorted as text ("10" before "2").
    Templates result;
    const QJsonObject all = QJsonDocument::fromJson(readFile(DatabaseSelectionTemplates::filePath())).object();
    for (const QString& name : all.keys()) {
        const QJsonObject entry = all.value(name).toObject();
        QStringList databases;
        // entry.size() is the number of keys, and each position is looked up by its text. A
        // position absent from the object reads as an empty string rather than being skipped.
        for (int i = 0; i < entry.size(); ++i)
            databases << entry.value(QString::number(i)).toString();
        result.insert(name, databases);
    }
    return result;
}

// Lists the copies that the store functions set aside on meeting a damaged file. Files and folders
// both match, because a folder standing in the file's place is kept aside as a folder.
QStringList keptFiles()
{
    return QDir(DataFolder::subFolder(QStringLiteral("Settings")))
        .entryList({QStringLiteral("Templates_Databases_damaged_*")}, QDir::AllEntries | QDir::NoDotAndDotDot);
}

// Collects what chooseFromMenu saw inside the open popup, so the test can check the menu after
// click() has returned.
struct MenuChoice
{
    // Set only when an action with the wanted text was found and triggered. It stays false when no
    // popup was open.
    bool found = false;
    QStringList entries; // texts of the menu
    // When the menu has several sub-menus, this ends up holding the texts of the last one met,
    // whichever one was asked for.
    QStringList deleteEntries; // texts of its sub-menu
    // Stays 0 when no popup was active while the timer fired.
    int pixelSize = 0;
};

// Action texts in menu order, separators included, which the menu shows as "- - - - - - - - -".
QStringList actionTexts(const QMenu* menu)
{
    QStringList texts;
    for (const QAction* action : menu->actions())
        texts << action->text();
    return texts;
}

} // namespace

// The tests share one Camera window and its database list. init() resets them, so every test sees
// the four databases made in initTestCase with nothing checked.
class TestDatabaseSelectionTemplates : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();

    // the file
    void twelveNamesAreKeyedAsDecimalTexts();
    void namesComeInCharacterCodeOrder();
    void storeReplacesAndRemoveDeletes();
    void missingFileReadsAsNoTemplates();
    void damagedFileIsKeptAsideBeforeWriting_data();
    void damagedFileIsKeptAsideBeforeWriting();
    void damagedFileOfAFolderOfAnotherUserStaysAsItIs();

    // the menu of the main window
    void saveListLoadAndDeleteThroughTheMenu();
    void cancelledOrEmptyNameWritesNothing_data();
    void cancelledOrEmptyNameWritesNothing();
    void loadingChecksOnlyShownAndPresentItems();
    void loadingAnEmptyTemplateChangesNothing();
    void savingOverADamagedFileTellsTheUser();
    void failedWriteKeepsTheOldFileAndTellsTheUser_data();
    void failedWriteKeepsTheOldFileAndTellsTheUser();

private:
    // Opens the template menu and triggers the entry with the given text, in the
    // sub-menu when one is named.
    MenuChoice chooseFromMenu(const QString& entry, const QString& subMenu = QString());
    void check(const QStringList& names);

    // Built in initTestCase and deleted in cleanupTestCase.
    Camera* camera = nullptr;
    // A child of the Camera found by object name, so it is never deleted separately.
    QListWidget* list = nullptr;
};

// Starts from an empty home and makes the four databases before the Camera is built, so they are
// present when it fills its list. A failed check here stops every test of the case.
void TestDatabaseSelectionTemplates::initTestCase()
{
    KelvTest::clearHome();
    QVERIFY(QDir().mkpath(DataFolder::subFolder(QStringLiteral("Databases"))));
    // These four names are the only items that check() and the templates can reach.
    for (const QString& name : {QStringLiteral("Alpha.pro"), QStringLiteral("Beta.pro"), QStringLiteral("Gamma.pro"),
                                QStringLiteral("Delta.pro")})
        QVERIFY(RateDatabase::create(DataFolder::subFolder(QStringLiteral("Databases/")) + name));
    camera = new Camera;
    list = camera->findChild<QListWidget*>(QStringLiteral("listWidget_2"));
    QVERIFY(list);
}

// The kept copies may be files or folders (the "unreadable" row makes a folder), which is why
// there are two ways of removing them.
void TestDatabaseSelectionTemplates::init()
{
    QFile::remove(DatabaseSelectionTemplates::filePath());
    for (const QString& kept : keptFiles()) {
        const QString path = DataFolder::subFolder(QStringLiteral("Settings/")) + kept;
        if (QFileInfo(path).isDir())
            QDir(path).removeRecursively();
        else
            QFile::remove(path);
    }
    // Clearing the filter shows all four databases again after a test has narrowed the list to
    // one.
    camera->findChild<QLineEdit*>(QStringLiteral("lineEdit_listWidgetDatenbanken"))->clear();
    // Unchecks every database through the Camera's own slot, invoked by name, before each test
    // checks its own.
    QMetaObject::invokeMethod(camera, "clearSelection");
    // The recorded message boxes and input dialogs are forgotten, so counts and texts in each test
    // cover that test only.
    MessageBox::clearShown();
    InputDialog::clearShown();
}

void TestDatabaseSelectionTemplates::cleanupTestCase()
{
    delete camera;
}

// Pressing the button opens the menu. The timer, queued beforehand, runs inside the menu's event
// loop, reads the menu, triggers the entry and closes the menu. The choice is returned after
// click() has come back.
MenuChoice TestDatabaseSelectionTemplates::chooseFromMenu(const QString& entry, const QString& subMenu)
{
    MenuChoice choice;
    // The lambda captures choice by reference. It must therefore run before click() returns, which
    // holds when the button shows the menu through a nested event loop.
    QTimer::singleShot(0, this, [&] {
        // The open menu is the active popup. With none, nothing is recorded and found stays false.
        QMenu* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu)
            return;
        choice.pixelSize = menu->font().pixelSize();
        choice.entries = actionTexts(menu);
        QMenu* target = menu;
        // Every sub-menu is visited. The target switches to the sub-menu whose title equals
        // subMenu, and an empty subMenu matches no titled sub-menu, so the top menu stays the
        // target.
        for (QAction* action : menu->actions()) {
            if (!action->menu())
                continue;
            choice.deleteEntries = actionTexts(action->menu());
            if (action->text() == subMenu)
                target = action->menu();
        }
        // Only the first action with the wanted text is triggered.
        for (QAction* action : target->actions()) {
            if (action->text() == entry) {
                choice.found = true;
                action->trigger();
                break;
            }
        }
        // Closing the popup ends its event loop, so click() below can return.
        menu->close();
    });
    camera->findChild<QPushButton*>(QStringLiteral("pushButton_openTemplateMenu"))->click();
    return choice;
}

void TestDatabaseSelectionTemplates::check(const QStringList& names)
{
    // Precondition: each name must be among the items the list holds now, because QList::first()
    // on an empty result is not allowed. A filter that removed an item makes it unusable here.
    for (const QString& name : names)
        list->findItems(name, Qt::MatchExactly).first()->setCheckState(Qt::Checked);
}

// Twelve names make two-digit positions appear. The raw text shows the keys sorted as text ("10"
// and "11" before "2"), while reading by number still gives list order.
void TestDatabaseSelectionTemplates::twelveNamesAreKeyedAsDecimalTexts()
{
    QStringList databases;
    for (int i = 0; i < 12; ++i)
        databases << QStringLiteral("DB %1.pro").arg(i);
    QCOMPARE(DatabaseSelectionTemplates::store(QStringLiteral("Zwölf"), databases, nullptr),
             DatabaseSelectionTemplates::WriteResult::Written);

    const QByteArray text = readFile(DatabaseSelectionTemplates::filePath());
    QStringList keyOrder;
    for (const QByteArray& line : text.split('\n')) {
        const QByteArray trimmed = line.trimmed();
        // Only lines of database entries start with a quote and hold '": "DB '. The key is the
        // text between the first two quotes, e.g. "10" from `"10": "DB 10.pro"`.
        if (trimmed.startsWith("\"") && trimmed.contains("\": \"DB "))
            keyOrder << QString::fromUtf8(trimmed.mid(1, trimmed.indexOf('"', 1) - 1));
    }
    QCOMPARE(keyOrder, (QStringList{"0", "1", "10", "11", "2", "3", "4", "5", "6", "7", "8", "9"}));
    // Four spaces after a line break before the template name show the file is written indented.
    // Only "Zw" is compared, which keeps the umlaut's UTF-8 bytes out of the check.
    QVERIFY(text.contains("\n    \"Zw"));
    QCOMPARE(templatesOnDisk().value(QStringLiteral("Zwölf")), databases);
}

// Names come back ordered by character code, not by locale. Capitals come before small letters, so
// "Zeta" (Z is 90) comes before "alpha" (a is 97), and "Alpha" comes before "alpha".
void TestDatabaseSelectionTemplates::namesComeInCharacterCodeOrder()
{
    // The storing order beta, Zeta, alpha, Alpha plays no part in the order that names() returns.
    for (const QString& name : {QStringLiteral("beta"), QStringLiteral("Zeta"), QStringLiteral("alpha"),
                                QStringLiteral("Alpha")})
        DatabaseSelectionTemplates::store(name, {QStringLiteral("A.pro")}, nullptr);
    QCOMPARE(DatabaseSelectionTemplates::names(DatabaseSelectionTemplates::load()),
             (QStringList{"Alpha", "Zeta", "alpha", "beta"}));
}

// Storing an existing name replaces its list (A: x.pro, y.pro becomes z.pro). An empty list stays
// as a name with no databases, and remove drops only the named template.
void TestDatabaseSelectionTemplates::storeReplacesAndRemoveDeletes()
{
    DatabaseSelectionTemplates::store(QStringLiteral("A"), {QStringLiteral("x.pro"), QStringLiteral("y.pro")}, nullptr);
    DatabaseSelectionTemplates::store(QStringLiteral("B"), {}, nullptr);
    DatabaseSelectionTemplates::store(QStringLiteral("A"), {QStringLiteral("z.pro")}, nullptr);
    QCOMPARE(templatesOnDisk(), (Templates{{"A", {"z.pro"}}, {"B", {}}}));

    // The file is sound, so removing gives the plain Written result and keeps nothing aside.
    QCOMPARE(DatabaseSelectionTemplates::remove(QStringLiteral("A"), nullptr),
             DatabaseSelectionTemplates::WriteResult::Written);
    QCOMPARE(templatesOnDisk(), (Templates{{"B", {}}}));
}

// A missing file loads as no templates with state Missing, and loading alone does not create the
// file.
void TestDatabaseSelectionTemplates::missingFileReadsAsNoTemplates()
{
    DatabaseSelectionTemplates::FileState state;
    QVERIFY(DatabaseSelectionTemplates::load(&state).isEmpty());
    QCOMPARE(state, DatabaseSelectionTemplates::FileState::Missing);
    QVERIFY(!QFileInfo::exists(DatabaseSelectionTemplates::filePath()));
}

// content is what the file holds; asFolder puts it inside a folder in the file's place; deleting
// makes the write a remove instead of a store. "binary" is given with its length of 10 because the
// literal holds a NUL byte that would otherwise end it.
void TestDatabaseSelectionTemplates::damagedFileIsKeptAsideBeforeWriting_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<bool>("asFolder");
    QTest::addColumn<bool>("deleting");

    QTest::newRow("cut off") << QByteArray("{\n    \"Meine\": {\n        \"0\": \"Alpha.pro\"") << false << false;
    QTest::newRow("array") << QByteArray("[\"Alpha.pro\"]") << false << false;
    QTest::newRow("binary") << QByteArray("\xff\xfe\x00garbage", 10) << false << false;
    QTest::newRow("cut off, on delete") << QByteArray("{\"Meine\": {") << false << true;
    QTest::newRow("unreadable") << QByteArray("{}") << true << false;
}

// Whatever the damage, load reports Damaged and no templates. The next write moves the damaged
// path aside in the same folder, then writes a fresh file, returning WrittenDamagedKept and the
// kept path through keptAs.
void TestDatabaseSelectionTemplates::damagedFileIsKeptAsideBeforeWriting()
{
    QFETCH(QByteArray, content);
    QFETCH(bool, asFolder);
    QFETCH(bool, deleting);

    const QString path = DatabaseSelectionTemplates::filePath();
    if (asFolder) {
        QVERIFY(QDir().mkpath(path));
        QFile inside(path + QStringLiteral("/inhalt.json"));
        QVERIFY(inside.open(QIODevice::WriteOnly));
        inside.write(content);
    } else {
        writeTemplateFile(content);
    }
    DatabaseSelectionTemplates::FileState state;
    QVERIFY(DatabaseSelectionTemplates::load(&state).isEmpty());
    QCOMPARE(state, DatabaseSelectionTemplates::FileState::Damaged);

    QString keptAs;
    const DatabaseSelectionTemplates::WriteResult result =
        deleting ? DatabaseSelectionTemplates::remove(QStringLiteral("Meine"), &keptAs)
                 : DatabaseSelectionTemplates::store(QStringLiteral("Neu"), {QStringLiteral("Beta.pro")}, &keptAs);
    QCOMPARE(result, DatabaseSelectionTemplates::WriteResult::WrittenDamagedKept);

    QCOMPARE(keptFiles().size(), 1);
    QCOMPARE(QFileInfo(keptAs).path(), QFileInfo(path).path());
    // In the folder case the kept path is the folder itself, so its content is read from the file
    // inside it.
    QCOMPARE(readFile(asFolder ? keptAs + QStringLiteral("/inhalt.json") : keptAs), content);
    // A remove on a damaged file has nothing to remove, so the fresh file holds no templates. A
    // store leaves only the new template.
    QCOMPARE(templatesOnDisk(), deleting ? Templates() : (Templates{{"Neu", {"Beta.pro"}}}));

    // The new file is sound: the next save keeps nothing more aside.
    QCOMPARE(DatabaseSelectionTemplates::store(QStringLiteral("Noch"), {}, nullptr),
             DatabaseSelectionTemplates::WriteResult::Written);
    // The fresh file loads as sound, so the following store returns plain Written and the count of
    // kept copies stays at one.
    QCOMPARE(keptFiles().size(), 1);
}

// When the Settings folder belongs to another user, nothing is set aside or written. The folder
// listing and the damaged bytes stay as they were, and one warning names the template file.
void TestDatabaseSelectionTemplates::damagedFileOfAFolderOfAnotherUserStaysAsItIs()
{
    // Handing a folder to another user needs root, so the test is skipped otherwise.
    if (!KelvTest::mayGiveToOtherUser())
        QSKIP(KelvTest::needsRootToGiveAway);
    const QByteArray damaged("{\"Meine\": {");
    writeTemplateFile(damaged);
    const QString settings = DataFolder::subFolder(QStringLiteral("Settings"));
    // The guard runs on every exit, even after a failed check, and gives the folder back to the
    // effective user so that init() of later tests can clean it. A gid_t of -1 leaves the group
    // unchanged in chown.
    const auto givenBack = qScopeGuard([&settings] { QVERIFY(::chown(QFile::encodeName(settings).constData(), ::geteuid(), gid_t(-1)) == 0); });
    QVERIFY(KelvTest::giveToOtherUser(settings));
    // Hidden and system entries are listed too, so a hidden temporary file left by a failed write
    // would show in the comparison.
    const QStringList before =
        QDir(settings).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    check({QStringLiteral("Delta.pro")});
    InputDialog::setNextText(QStringLiteral("Neu"));
    QMetaObject::invokeMethod(camera, "on_saveTemplateTriggered");

    QCOMPARE(QDir(settings).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot), before);
    QCOMPARE(readFile(DatabaseSelectionTemplates::filePath()), damaged);
    QCOMPARE(MessageBox::shown().size(), 1);
    QCOMPARE(MessageBox::shown().first().icon, QMessageBox::Warning);
    QVERIFY(MessageBox::shown().first().text.contains(
        QDir::toNativeSeparators(DatabaseSelectionTemplates::filePath())));
}

// Saves Gamma and Alpha under one name, then loads the template into a different selection, then
// deletes it through the sub-menu. The menu's entries are checked at each stage.
void TestDatabaseSelectionTemplates::saveListLoadAndDeleteThroughTheMenu()
{
    check({QStringLiteral("Gamma.pro"), QStringLiteral("Alpha.pro")});
    InputDialog::setNextText(QStringLiteral("Meine Auswahl"));
    const MenuChoice empty = chooseFromMenu(QStringLiteral("Vorlage speichern"));
    QVERIFY(empty.found);
    // The menu font is set in pixels, to 12.
    QCOMPARE(empty.pixelSize, 12);
    // With no templates the menu holds only the separator, the save entry and the delete sub-menu,
    // and the sub-menu is empty.
    QCOMPARE(empty.entries, (QStringList{"- - - - - - - - -", "Vorlage speichern", "Delete template"}));
    QVERIFY(empty.deleteEntries.isEmpty());

    QCOMPARE(InputDialog::shown().size(), 1);
    QCOMPARE(InputDialog::shown().first().title, QStringLiteral("Name der Vorlage"));
    QCOMPARE(InputDialog::shown().first().label, QStringLiteral("Der DB-Auswahl bitte einen Namen geben:"));
    // The name dialog proposes the name of the home folder.
    QCOMPARE(InputDialog::shown().first().text, QDir::home().dirName());
    // List order, not the order of checking.
    QCOMPARE(templatesOnDisk(), (Templates{{"Meine Auswahl", {"Alpha.pro", "Gamma.pro"}}}));
    const QJsonObject saved = QJsonDocument::fromJson(readFile(DatabaseSelectionTemplates::filePath())).object();
    // The stored list is keyed by position, "0" and "1", not by database name.
    QCOMPARE(saved.value(QStringLiteral("Meine Auswahl")).toObject().keys(), (QStringList{"0", "1"}));

    // Beta is checked before loading, which shows that loading replaces the selection rather than
    // adding to it.
    QMetaObject::invokeMethod(camera, "clearSelection");
    check({QStringLiteral("Beta.pro")});
    const MenuChoice listed = chooseFromMenu(QStringLiteral("Meine Auswahl"));
    QVERIFY(listed.found);
    QCOMPARE(listed.entries,
             (QStringList{"Meine Auswahl", "- - - - - - - - -", "Vorlage speichern", "Delete template"}));
    // A saved name appears twice: above the separator, for loading, and in the delete sub-menu.
    QCOMPARE(listed.deleteEntries, QStringList{QStringLiteral("Meine Auswahl")});
    QCOMPARE(camera->datenbankAuswahl, (QStringList{"Alpha.pro", "Gamma.pro"}));

    // Deleting empties the file but keeps it, leaves the current selection as it was, and shows no
    // message.
    QVERIFY(chooseFromMenu(QStringLiteral("Meine Auswahl"), QStringLiteral("Delete template")).found);
    QVERIFY(templatesOnDisk().isEmpty());
    QVERIFY(QFileInfo::exists(DatabaseSelectionTemplates::filePath()));
    QCOMPARE(camera->datenbankAuswahl, (QStringList{"Alpha.pro", "Gamma.pro"}));
    QVERIFY(MessageBox::shown().isEmpty());
}

// "cancelled" rejects the dialog, which still holds a text. "empty" accepts it with no text.
void TestDatabaseSelectionTemplates::cancelledOrEmptyNameWritesNothing_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("cancelled") << "Name" << false;
    QTest::newRow("empty") << "" << true;
}

// In both cases the dialog is shown once and no file is made.
void TestDatabaseSelectionTemplates::cancelledOrEmptyNameWritesNothing()
{
    QFETCH(QString, name);
    QFETCH(bool, accepted);
    check({QStringLiteral("Alpha.pro")});
    InputDialog::setNextText(name, accepted);
    QMetaObject::invokeMethod(camera, "on_saveTemplateTriggered");
    QCOMPARE(InputDialog::shown().size(), 1);
    QVERIFY(!QFileInfo::exists(DatabaseSelectionTemplates::filePath()));
}

// Loading checks only names that the list holds. Weg.pro has no database, so T gives Alpha and
// Delta, and the earlier Beta is unchecked.
void TestDatabaseSelectionTemplates::loadingChecksOnlyShownAndPresentItems()
{
    DatabaseSelectionTemplates::store(QStringLiteral("T"),
                                      {QStringLiteral("Alpha.pro"), QStringLiteral("Weg.pro"), QStringLiteral("Delta.pro")},
                                      nullptr);
    check({QStringLiteral("Beta.pro")});
    QMetaObject::invokeMethod(camera, "on_templateChoosenToLoad", Q_ARG(QString, QStringLiteral("T")));
    QCOMPARE(camera->datenbankAuswahl, (QStringList{"Alpha.pro", "Delta.pro"}));

    // The filter "al" leaves one item, Alpha.pro, matched regardless of case. Loading again then
    // checks only the shown item, so Delta is dropped though the template names it.
    camera->findChild<QLineEdit*>(QStringLiteral("lineEdit_listWidgetDatenbanken"))->setText(QStringLiteral("al"));
    QCOMPARE(list->count(), 1);
    QMetaObject::invokeMethod(camera, "on_templateChoosenToLoad", Q_ARG(QString, QStringLiteral("T")));
    QCOMPARE(camera->datenbankAuswahl, QStringList{QStringLiteral("Alpha.pro")});
}

// An empty template, and a name not in the file, both leave the previous selection (Beta) as it
// was rather than clearing it.
void TestDatabaseSelectionTemplates::loadingAnEmptyTemplateChangesNothing()
{
    DatabaseSelectionTemplates::store(QStringLiteral("Leer"), {}, nullptr);
    check({QStringLiteral("Beta.pro")});
    QMetaObject::invokeMethod(camera, "on_templateChoosenToLoad", Q_ARG(QString, QStringLiteral("Leer")));
    QMetaObject::invokeMethod(camera, "on_templateChoosenToLoad", Q_ARG(QString, QStringLiteral("Unbekannt")));
    QCOMPARE(camera->datenbankAuswahl, QStringList{QStringLiteral("Beta.pro")});
}

// Through the Camera, saving over a damaged file shows one warning naming the kept copy with
// native separators. The copy keeps the old bytes, and the new file holds only the new template.
void TestDatabaseSelectionTemplates::savingOverADamagedFileTellsTheUser()
{
    const QByteArray damaged("{\"Alle meine Vorlagen\": ");
    writeTemplateFile(damaged);
    check({QStringLiteral("Delta.pro")});
    InputDialog::setNextText(QStringLiteral("Neu"));
    QMetaObject::invokeMethod(camera, "on_saveTemplateTriggered");

    QCOMPARE(MessageBox::shown().size(), 1);
    QCOMPARE(MessageBox::shown().first().icon, QMessageBox::Warning);
    QCOMPARE(keptFiles().size(), 1);
    const QString kept = DataFolder::subFolder(QStringLiteral("Settings/")) + keptFiles().first();
    QVERIFY(MessageBox::shown().first().text.contains(QDir::toNativeSeparators(kept)));
    QCOMPARE(readFile(kept), damaged);
    QCOMPARE(templatesOnDisk(), (Templates{{"Neu", {"Delta.pro"}}}));
}

// The same failure is checked for a save and for a delete.
void TestDatabaseSelectionTemplates::failedWriteKeepsTheOldFileAndTellsTheUser_data()
{
    QTest::addColumn<bool>("deleting");
    QTest::newRow("save") << false;
    QTest::newRow("delete") << true;
}

// Starts from a sound file holding "Alt", so a failed write has something to lose.
void TestDatabaseSelectionTemplates::failedWriteKeepsTheOldFileAndTellsTheUser()
{
    QFETCH(bool, deleting);
    QCOMPARE(DatabaseSelectionTemplates::store(QStringLiteral("Alt"), {"Alpha.pro", "Beta.pro"}, nullptr),
             DatabaseSelectionTemplates::WriteResult::Written);
    const QByteArray before = readFile(DatabaseSelectionTemplates::filePath());
    check({QStringLiteral("Delta.pro")});
    {
        // Room for one byte only, as on a full disk.
        KelvTest::FileSizeLimit fullDisk(1);
        // Both commands run while the one-byte limit holds. The limit is scoped to this block, so
        // the checks below read files without it.
        if (deleting) {
            QMetaObject::invokeMethod(camera, "on_deleteTemplateTriggered", Q_ARG(QString, QStringLiteral("Alt")));
        } else {
            InputDialog::setNextText(QStringLiteral("Neu"));
            QMetaObject::invokeMethod(camera, "on_saveTemplateTriggered");
        }
    }
    // The old file stays byte for byte and one warning names it.
    QCOMPARE(readFile(DatabaseSelectionTemplates::filePath()), before);
    QCOMPARE(MessageBox::shown().size(), 1);
    QCOMPARE(MessageBox::shown().first().icon, QMessageBox::Warning);
    QVERIFY(MessageBox::shown().first().text.contains(
        QDir::toNativeSeparators(DatabaseSelectionTemplates::filePath())));
    // No other file whose name starts with Templates_Databases stays behind in the Settings
    // folder.
    QCOMPARE(QDir(DataFolder::subFolder(QStringLiteral("Settings"))).entryList({"Templates_Databases*"}, QDir::Files),
             QStringList{"Templates_Databases.json"});
}

KELV_TEST_MAIN(TestDatabaseSelectionTemplates)
#include "tst_databaseselectiontemplates.moc"
