// Rows from clients and the directive, and the send text templates of a row.
#include "testenvironment.h"

#include "app/clientfolder.h"
#include "app/datafolder.h"
#include "app/globals.h"
#include "composer/clientrows.h"
#include "composer/senden.h"
#include "composer/sendetexttemplates.h"
#include "composer/textrate.h"
#include "picturefixtures.h"
#include "programlanguage.h"
#include "registerfixtures.h"
#include "renderedcolour.h"
#include "ui_senden.h"

#include <QApplication>
#include <QFile>
#include <QJsonDocument>
#include <QMenu>
#include <QScopeGuard>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTableWidget>
#include <QTextEdit>

#include <algorithm>
#include <memory>

namespace {

// Builds a client with the salutation "Frau" and the given names; every other field keeps its
// default, so the tests set street, postcode and town themselves where they need them.
KlientStruct client(const QString& vorname, const QString& nachname)
{
    KlientStruct k;
    k.anrede = QStringLiteral("Frau");
    k.vorname = vorname;
    k.nachname = nachname;
    return k;
}

// Writes an SQLite register at Settings/Clients_Database.db with a Klienten table and one row per
// client. The ten values are bound in the same order as the table's columns, from Nummer through
// Bemerkung_2.
void makeClientDatabase(const QList<KlientStruct>& clients)
{
    const QString path = DataFolder::subFolder(QStringLiteral("Settings")) + QStringLiteral("/Clients_Database.db");
    // The Settings folder may not exist yet in a fresh test home, and SQLite would not create it.
    QDir().mkpath(QFileInfo(path).path());
    {
        // The inner block ends before removeDatabase, so no QSqlDatabase handle on the "clients"
        // connection is still alive when it is removed. Removing it lets a later call add the same
        // connection name again.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("clients"));
        db.setDatabaseName(path);
        db.open();
        QSqlQuery q(db);
        q.exec(QStringLiteral("CREATE TABLE Klienten (Nummer INTEGER PRIMARY KEY, Anrede TEXT, Vorname TEXT, "
                              "Nachname TEXT, Geburtsdatum TEXT, Strasse TEXT, Postleitzahl TEXT, Wohnort TEXT, "
                              "Bemerkung_1 TEXT, Bemerkung_2 TEXT)"));
        for (const KlientStruct& k : clients) {
            // The statement is prepared again for each client, and the bound values follow the
            // column order of the CREATE TABLE above.
            q.prepare(QStringLiteral("INSERT INTO Klienten VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
            for (const QVariant& v : {QVariant(k.nummer), QVariant(k.anrede), QVariant(k.vorname), QVariant(k.nachname),
                                      QVariant(k.geburtsdatum), QVariant(k.strasse), QVariant(k.postleitzahl),
                                      QVariant(k.wohnort), QVariant(k.bemerkung_1), QVariant(k.bemerkung_2)})
                q.addBindValue(v);
            q.exec();
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("clients"));
}

// Writes raw bytes as the template file, creating the Templates folder first. A failing QVERIFY
// here returns only from this helper, not from the calling test.
void writeTemplates(const QByteArray& bytes)
{
    QDir().mkpath(DataFolder::subFolder(QStringLiteral("Templates")));
    QFile file(SendeTextTemplates::path());
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// Returns an empty array when the template file cannot be opened, so a missing file reads the same
// as an empty one.
QByteArray templateBytes()
{
    QFile file(SendeTextTemplates::path());
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Reads any file whole; the tests compare its result before and after a call to show the file was
// left untouched. A path that cannot be opened gives an empty array.
QByteArray bytesOf(const QString& file)
{
    QFile read(file);
    return read.open(QIODevice::ReadOnly) ? read.readAll() : QByteArray();
}

// Collects the text of each action in menu order, separators included; those come back as empty
// strings, as the client menus below show.
QStringList actionTexts(QMenu* menu)
{
    QStringList texts;
    for (QAction* action : menu->actions())
        texts << action->text();
    return texts;
}

} // namespace

// Each slot runs on a fresh Senden that init creates and cleanup deletes, together with the
// dialogs and files the slot left behind.
class TestRowSources : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void clientText_data();
    void clientText();
    void clientMenuReadsDatabase();
    void noClientDatabaseKeepsList();
    void clientMenuReadsWhatIsCommitted();
    void clientMenuSaysWhyItShowsNoClients_data();
    void clientMenuSaysWhyItShowsNoClients();
    void addMenuReadsUnderADarkSystemTheme_data();
    void addMenuReadsUnderADarkSystemTheme();
    void clientRowPicture();
    void directiveRow_data();
    void directiveRow();
    void templateMenuAndInsert();
    void saveTemplate_data();
    void saveTemplate();
    void deleteTemplate();
    void unreadableTemplatesAreNeverOverwritten_data();
    void unreadableTemplatesAreNeverOverwritten();

private:
    // Owned by the test: created in init, deleted and nulled in cleanup.
    // addMenuReadsUnderADarkSystemTheme also replaces it.
    Senden* senden = nullptr;
    // Column 2 of the result table holds a row's text. A persistent index stays valid when rows
    // are added to the table.
    QPersistentModelIndex textCell(int row) { return senden->ui->tableWidgetResult->model()->index(row, 2); }
    // The editor that Senden keeps for the text cell of a row; the tests check it for null before
    // use.
    QTextEdit* rowEdit(int row) { return senden->textEditorOf(textCell(row)); }
};

void TestRowSources::init()
{
    // clientsList is not a member of this class and outlives each test, so it is emptied before
    // each one. Otherwise the counts checked below would include clients read by earlier tests.
    clientsList.clear();
    senden = new Senden;
}

void TestRowSources::cleanup()
{
    delete senden;
    senden = nullptr;
    // MessageBox and InputDialog record what they showed. Clearing those records keeps one test's
    // boxes from counting in the next, and clearHome removes the files the test wrote.
    MessageBox::clearShown();
    InputDialog::clearShown();
    KelvTest::clearHome();
}

// The "anonymous" case expects an empty text for the surname "Anonym". "NULL kept" shows that a
// surname beginning with NULL is kept, and that an empty street leaves an empty line.
void TestRowSources::clientText_data()
{
    QTest::addColumn<QString>("nachname");
    QTest::addColumn<QString>("strasse");
    QTest::addColumn<QString>("text");
    QTest::newRow("full") << QStringLiteral("Muster") << QStringLiteral("Weg 1")
                          << QStringLiteral("Frau\nAnna Muster\nWeg 1\n\n12345 Ort");
    QTest::newRow("anonymous") << QStringLiteral("Anonym") << QStringLiteral("Weg 1") << QString();
    QTest::newRow("NULL kept") << QStringLiteral("NULLinger") << QString()
                               << QStringLiteral("Frau\nAnna NULLinger\n\n\n12345 Ort");
}

// The expected layout is: salutation, "first name surname", street, an empty line, then "postcode
// town". For example, "Frau\nAnna Muster\nWeg 1\n\n12345 Ort".
void TestRowSources::clientText()
{
    QFETCH(QString, nachname);
    QFETCH(QString, strasse);
    QFETCH(QString, text);
    KlientStruct k = client(QStringLiteral("Anna"), nachname);
    k.strasse = strasse;
    k.postleitzahl = QStringLiteral("12345");
    k.wohnort = QStringLiteral("Ort");
    QCOMPARE(ClientRows::text(k), text);

    // With no postcode and no town, the last line is only the space that joins them, so the text
    // ends in "\n\n\n ".
    KlientStruct bare = client(QStringLiteral("Anna"), QStringLiteral("Muster"));
    QCOMPARE(ClientRows::text(bare), QStringLiteral("Frau\nAnna Muster\n\n\n "));
}

// clients4Menu returns "surname, first name" in register order. It also fills clientsList with
// whole records, including the number and the second remark.
void TestRowSources::clientMenuReadsDatabase()
{
    KlientStruct a = client(QStringLiteral("Anna"), QStringLiteral("Muster"));
    a.nummer = 3;
    a.bemerkung_2 = QStringLiteral("b2");
    KlientStruct b = client(QStringLiteral("Scan"), QStringLiteral("Anonym"));
    b.nummer = 7;
    makeClientDatabase({a, b});
    QCOMPARE(senden->clients4Menu(), (QStringList{"Muster, Anna", "Anonym, Scan"}));
    QCOMPARE(clientsList.size(), 2);
    QCOMPARE(clientsList.first().nummer, 3);
    QCOMPARE(clientsList.first().bemerkung_2, QStringLiteral("b2"));

    // The third action of the "+" menu carries the client submenu. Each client there is followed
    // by an empty-text action, so index 2 is "Anonym, Scan". Picking it adds one row with an empty
    // text, because the client is anonymous, and the rate "00000000".
    QMenu* menu = senden->buildMenu4AddButton(QStringLiteral("target"));
    QMenu* clients = menu->actions().at(2)->menu();
    QVERIFY(clients);
    QCOMPARE(actionTexts(clients), (QStringList{"Muster, Anna", QString(), "Anonym, Scan", QString()}));
    clients->actions().at(2)->trigger();
    const QList<ZeilenForm> rows = senden->readUniversalTable(QStringLiteral("target"));
    QCOMPARE(rows.size(), 1);
    QCOMPARE(rows.first().text, QString());
    QCOMPARE(rows.first().rate, QStringLiteral("00000000"));
    // The menu belongs to the caller and is deleted here.
    delete menu;
}

// With no register file, the menu is empty and the clients read earlier stay in clientsList.
void TestRowSources::noClientDatabaseKeepsList()
{
    clientsList = {client(QStringLiteral("Alt"), QStringLiteral("Bekannt"))};
    QVERIFY(senden->clients4Menu().isEmpty());
    QCOMPARE(clientsList.size(), 1);
}

// A register that a program left in the middle of a write: the menu offers the clients as they
// were committed, and the file and the journal that takes the change back stay as they were.
void TestRowSources::clientMenuReadsWhatIsCommitted()
{
    const QString file = DataFolder::subFolder(QStringLiteral("Settings")) + QStringLiteral("/Clients_Database.db");
    QVERIFY(QDir().mkpath(QFileInfo(file).path()));
    QVERIFY(KelvTest::leaveHalfWritten(file));
    const QByteArray before = bytesOf(file);
    const QByteArray journal = bytesOf(file + QStringLiteral("-journal"));

    // The test expects 400 entries "Winter, " with an empty first name and no box, and none of the
    // records carries a second remark.
    QCOMPARE(senden->clients4Menu(), QVector<QString>(400, QStringLiteral("Winter, ")).toList());
    QVERIFY(MessageBox::shown().isEmpty());
    QCOMPARE(clientsList.size(), 400);
    QVERIFY(std::all_of(clientsList.cbegin(), clientsList.cend(),
                        [](const KlientStruct& klient) { return klient.bemerkung_2.isEmpty(); }));
    QVERIFY(bytesOf(file) == before);
    QVERIFY(bytesOf(file + QStringLiteral("-journal")) == journal);
}

// A register that cannot be read is named in the program's language (German under an English
// locale, English under a German one), inside "Add client" and only when asked there: the "+" menu
// comes without a box, also for a new line, however often it is opened. The menu then offers no
// client, and the clients read before stay. A register cut to nothing is damaged here as it is in
// the register window.
void TestRowSources::clientMenuSaysWhyItShowsNoClients_data()
{
    QTest::addColumn<QString>("problem");
    QTest::addColumn<bool>("german");
    QTest::addColumn<QString>("named");
    QTest::newRow("a damaged page, English") << "damaged" << false << "is damaged";
    QTest::newRow("a damaged page, German") << "damaged" << true << "ist beschädigt";
    QTest::newRow("locked by another program, English") << "locked" << false << "locked by another program";
    QTest::newRow("locked by another program, German") << "locked" << true << "von einem anderen Programm gesperrt";
    QTest::newRow("a folder in its place") << "folder" << false << "there is a folder";
    QTest::newRow("cut to 0 bytes") << "0" << false << "is damaged";
    QTest::newRow("cut to 1 byte") << "1" << false << "is damaged";
}

// Each row sets up one kind of broken register: a damaged file, a valid register held under an
// exclusive lock by another process, a folder at the file's path, or a valid register truncated to
// 0 or 1 byte. `before` is taken after this setup, so the final check covers only what the menu
// did.
void TestRowSources::clientMenuSaysWhyItShowsNoClients()
{
    QFETCH(QString, problem);
    QFETCH(bool, german);
    QFETCH(QString, named);
    const QString file = DataFolder::subFolder(QStringLiteral("Settings")) + QStringLiteral("/Clients_Database.db");
    std::unique_ptr<KelvTest::LockingProgram> other;
    if (problem == QLatin1String("damaged")) {
        QVERIFY(KelvTest::writeDamagedRegister(file));
    } else if (problem == QLatin1String("locked")) {
        makeClientDatabase({client(QStringLiteral("Anna"), QStringLiteral("Muster"))});
        other = std::make_unique<KelvTest::LockingProgram>(file, "PRAGMA locking_mode = EXCLUSIVE;\nBEGIN EXCLUSIVE");
        QVERIFY2(other->holds(), qPrintable(other->error()));
    } else if (problem == QLatin1String("folder")) {
        QVERIFY(QDir().mkpath(file));
    } else {
        makeClientDatabase({client(QStringLiteral("Anna"), QStringLiteral("Muster"))});
        QVERIFY(QFile::resize(file, problem.toInt()));
    }
    const QByteArray before = bytesOf(file);
    clientsList = {client(QStringLiteral("Alt"), QStringLiteral("Bekannt"))};
    // Switches the program language for as long as this object lives; holds() confirms the switch
    // took effect.
    const KelvTest::ProgramLanguage language(german);
    QVERIFY(language.holds());

    // The menu is built and used twice. Building it and adding a line must not show a box; only
    // picking the single entry in the client submenu does. The two triggers of action 0 leave two
    // rows in the target table, as checked after the loop.
    for (int click = 0; click < 2; ++click) {
        std::unique_ptr<QMenu> menu(senden->buildMenu4AddButton(QStringLiteral("target")));
        QVERIFY(MessageBox::shown().isEmpty());
        menu->actions().at(0)->trigger();
        QVERIFY(MessageBox::shown().isEmpty());
        QMenu* clients = menu->actions().at(2)->menu();
        // The only entry is the one that explains why no clients are listed, such as "The client
        // database cannot be read…".
        QCOMPARE(clients->actions().size(), 1);
        clients->actions().first()->trigger();
        QCOMPARE(MessageBox::shown().size(), 1);
        QVERIFY2(MessageBox::shown().first().text.contains(named), qPrintable(MessageBox::shown().first().text));
        MessageBox::clearShown();
    }
    QCOMPARE(senden->readUniversalTable(QStringLiteral("target")).size(), 2);
    QString said;
    // The optional out-parameter receives the same reason text that the box shows.
    QVERIFY(senden->clients4Menu(&said).isEmpty());
    QVERIFY2(said.contains(named), qPrintable(said));
    QCOMPARE(clientsList.size(), 1);
    QCOMPARE(clientsList.first().vorname, QStringLiteral("Alt"));
    // The lock is released before the file's bytes are read again.
    other.reset();
    QVERIFY(bytesOf(file) == before);
}

// The "+" menu stands on the window's own light ground, whatever the system's colours: under a
// dark system theme its entries, those of "Add client" among them, read as well as under a light one.
void TestRowSources::addMenuReadsUnderADarkSystemTheme_data()
{
    QTest::addColumn<bool>("readable");
    QTest::newRow("clients listed") << true;
    QTest::newRow("the register cannot be read") << false;
}

void TestRowSources::addMenuReadsUnderADarkSystemTheme()
{
    QFETCH(bool, readable);
    const QString file = DataFolder::subFolder(QStringLiteral("Settings")) + QStringLiteral("/Clients_Database.db");
    if (readable)
        makeClientDatabase({client(QStringLiteral("Anna"), QStringLiteral("Muster"))});
    else
        QVERIFY(KelvTest::writeDamagedRegister(file));
    // The dark palette is applied to the whole application, and the scope guard puts the old
    // palette back even when a check returns early.
    const QPalette before = QApplication::palette();
    const auto restore = qScopeGuard([&before] { QApplication::setPalette(before); });
    QPalette dark = before;
    for (const QPalette::ColorRole ground : {QPalette::Window, QPalette::Base, QPalette::Button})
        dark.setColor(ground, QColor(0x2d, 0x2d, 0x30));
    for (const QPalette::ColorRole text : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        dark.setColor(text, QColor(0xdc, 0xdc, 0xdc));
    QApplication::setPalette(dark);
    // Senden is built again after the palette change, so its widgets and menu are made under the
    // dark palette.
    delete senden;
    senden = new Senden;
    senden->show();

    std::unique_ptr<QMenu> menu(senden->buildMenu4AddButton(QStringLiteral("target")));
    // The popup appears asynchronously, so QTRY_VERIFY waits until it is shown before any entry is
    // rendered.
    menu->popup(senden->mapToGlobal(QPoint(20, 20)));
    QTRY_VERIFY(menu->isVisible());
    QStringList checked;
    QStringList unread;
    // Each menu entry is named by its path from "+", for example "+ > Add client > Muster, Anna",
    // and is checked in its rendered form. An ink contrast below 4.5:1 counts as unreadable. All
    // failures are gathered and reported together.
    KelvTest::checkMenuEntries(menu.get(), QStringLiteral("+"), [&](const QString& name, const QImage& shown) {
        checked << name;
        const double contrast = KelvTest::inkContrast(shown);
        if (contrast < 4.5)
            unread << QStringLiteral("%1 reads at %2:1").arg(name).arg(contrast);
    });
    QVERIFY2(unread.isEmpty(), qPrintable(unread.join(QLatin1Char('\n'))));
    QVERIFY2(checked.contains(readable ? QStringLiteral("+ > Add client > Muster, Anna")
                                       : QStringLiteral("+ > Add client > The client database cannot be read…")),
             qPrintable(checked.join(QLatin1Char('\n'))));
}

// Without a profile picture in the client's folder, the row gets the built-in preview image. After
// Profil_Picture.png is saved there, a second load adds a new row, read as the last one, that uses
// it.
void TestRowSources::clientRowPicture()
{
    const KlientStruct anna = client(QStringLiteral("Anna"), QStringLiteral("Muster"));
    senden->on_clientChoosenToLoad_Senden(anna, QStringLiteral("target"));
    const QImage builtIn = QImage(QStringLiteral(":/Kelv_mobil_circle_02_200_200_Vorschau.png"));
    ZeilenForm row = senden->readUniversalTable(QStringLiteral("target")).first();
    KELV_COMPARE_PICTURES(row.picture.toImage(), builtIn);

    QDir().mkpath(ClientFolder::path(anna));
    QImage profile(40, 40, QImage::Format_RGB32);
    profile.fill(Qt::darkRed);
    QVERIFY(profile.save(ClientFolder::path(anna) + QStringLiteral("/Profil_Picture.png")));
    senden->on_clientChoosenToLoad_Senden(anna, QStringLiteral("target"));
    row = senden->readUniversalTable(QStringLiteral("target")).last();
    // The profile image is one solid colour, so a single inner pixel shows it was used, whatever
    // size the row gives the picture.
    QCOMPARE(row.picture.toImage().pixelColor(10, 10), QColor(Qt::darkRed));
    QCOMPARE(row.text, QStringLiteral("Frau\nAnna Muster\n\n\n "));
}

void TestRowSources::directiveRow_data()
{
    QTest::addColumn<QString>("directive");
    QTest::newRow("text") << QStringLiteral("*** DIRECTIVE ***\n\nZum Wohle des Ganzen.");
    QTest::newRow("empty") << QString();
}

// The row text is the directive exactly, even when empty. The rate comes from calculateRateText,
// and the row still gets a picture.
void TestRowSources::directiveRow()
{
    QFETCH(QString, directive);
    senden->setCustomDirective(directive);
    senden->on_addDirective_clicked(QStringLiteral("destination"));
    const ZeilenForm row = senden->readUniversalTable(QStringLiteral("destination")).first();
    QCOMPARE(row.text, directive);
    QCOMPARE(row.rate, calculateRateText(directive));
    QVERIFY(!row.picture.isNull());
}

// The menu lists template names in sorted order, then a divider, "Save template", and a "Delete
// template" submenu listing the same names. Picking a name inserts its value, not its name: the
// key "Stärke" inserts "Stärke ", so "die Leber" becomes "Stärke die Leber". The row's rate is
// recomputed from the edited text.
void TestRowSources::templateMenuAndInsert()
{
    writeTemplates(R"({"Stärke": "Stärke ", "Balanciere ": "Balanciere "})");
    senden->addCompleteLineToTable(QStringLiteral("destination"), Qt::Checked, QPixmap(), QStringLiteral("die Leber"),
                                   QString());
    QTextEdit* edit = rowEdit(0);
    QVERIFY(edit);
    QMenu* menu = senden->buildTemplateMenu(textCell(0));
    QCOMPARE(actionTexts(menu), (QStringList{"Balanciere ", "Stärke", "- - - - - - - - -", "Save template",
                                             "Delete template"}));
    QCOMPARE(actionTexts(menu->actions().last()->menu()), (QStringList{"Balanciere ", "Stärke"}));
    menu->actions().at(2)->trigger(); // the divider does nothing
    QCOMPARE(edit->toPlainText(), QStringLiteral("die Leber"));
    menu->actions().at(1)->trigger(); // inserted at the cursor, at the start
    QCOMPARE(edit->toPlainText(), QStringLiteral("Stärke die Leber"));
    const ZeilenForm row = senden->readUniversalTable(QStringLiteral("destination")).first();
    QCOMPARE(row.rate, calculateRateText(QStringLiteral("Stärke die Leber")));
    delete menu;
}

// The proposed name is the text cut to 100 characters, so the 250-character text proposes 100 x's.
// Typing an existing name replaces its value, and cancelling or accepting an empty name saves
// nothing.
void TestRowSources::saveTemplate_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<QString>("proposed");
    QTest::addColumn<QStringList>("names");
    const QString longText = QString(250, QLatin1Char('x'));
    QTest::newRow("long text") << longText << QString(100, QLatin1Char('x')) << true << QString(100, QLatin1Char('x'))
                               << QStringList{"Heile ", QString(100, QLatin1Char('x'))};
    QTest::newRow("replaces") << QStringLiteral("neu") << QStringLiteral("Heile ") << true << QStringLiteral("neu")
                              << QStringList{"Heile "};
    QTest::newRow("cancelled") << QStringLiteral("neu") << QStringLiteral("x") << false << QStringLiteral("neu")
                               << QStringList{"Heile "};
    QTest::newRow("empty name") << QStringLiteral("neu") << QString() << true << QStringLiteral("neu")
                                << QStringList{"Heile "};
}

void TestRowSources::saveTemplate()
{
    QFETCH(QString, text);
    QFETCH(QString, typed);
    QFETCH(bool, accepted);
    QFETCH(QString, proposed);
    QFETCH(QStringList, names);
    writeTemplates(R"({"Heile ": "Heile "})");
    // Scripts the answer of the next name dialog: the typed text and whether it is accepted.
    InputDialog::setNextText(typed, accepted);
    senden->on_saveTemplateTriggeredSenden(text);
    QCOMPARE(InputDialog::shown().first().title, QStringLiteral("Name of template"));
    QCOMPARE(InputDialog::shown().first().text, proposed);
    const QJsonObject templates = SendeTextTemplates::load();
    QCOMPARE(templates.keys(), names);
    // A value is checked only when a name was actually saved.
    if (accepted && !typed.isEmpty())
        QCOMPARE(templates.value(typed).toString(), text);
}

// Deleting an unknown name leaves the file as it was and shows no box.
void TestRowSources::deleteTemplate()
{
    writeTemplates(R"({"Heile ": "Heile ", "Lerne ": "Lerne "})");
    senden->on_deleteTemplateTriggeredSenden(QStringLiteral("Heile "));
    QCOMPARE(SendeTextTemplates::load().keys(), QStringList{"Lerne "});
    senden->on_deleteTemplateTriggeredSenden(QStringLiteral("fehlt"));
    QCOMPARE(SendeTextTemplates::load().keys(), QStringList{"Lerne "});
    QVERIFY(MessageBox::shown().isEmpty());
}

void TestRowSources::unreadableTemplatesAreNeverOverwritten_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::newRow("damaged") << QByteArray("{\"Heile \": \"Heile \", kaputt");
    QTest::newRow("not an object") << QByteArray("[\"Heile \"]");
}

// The file cannot be parsed as a JSON object in either case, so both saving and deleting leave its
// bytes untouched. Each attempt shows one box, the first coming from the save.
void TestRowSources::unreadableTemplatesAreNeverOverwritten()
{
    QFETCH(QByteArray, content);
    writeTemplates(content);
    InputDialog::setNextText(QStringLiteral("Neu"));
    senden->on_saveTemplateTriggeredSenden(QStringLiteral("Neuer Text"));
    senden->on_deleteTemplateTriggeredSenden(QStringLiteral("Heile "));
    QCOMPARE(templateBytes(), content);
    QCOMPARE(MessageBox::shown().size(), 2);
    QCOMPARE(MessageBox::shown().first().text,
             QStringLiteral("The templates could not be read or written.\n\nThe template was not saved."));

    // A missing file is simply started anew.
    QFile::remove(SendeTextTemplates::path());
    // With the file gone, saving writes a new file that holds only the new template.
    InputDialog::setNextText(QStringLiteral("Neu"));
    senden->on_saveTemplateTriggeredSenden(QStringLiteral("Neuer Text"));
    QCOMPARE(SendeTextTemplates::load(), (QJsonObject{{"Neu", "Neuer Text"}}));
}

KELV_TEST_MAIN(TestRowSources)
#include "tst_rowsources.moc"
