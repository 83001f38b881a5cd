// The level-system file and its editor: loading, saving unchanged, renaming,
// deleting, refused names and files that cannot be written.
#include "robustnesssupport.h"
#include "testenvironment.h"

#include "analysis/ebeneneditor.h"
#include "analysis/ebenensystemfile.h"
#include "analysis/singleebene.h"

#include <QDir>
#include <QJsonDocument>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTextEdit>
#include <QTranslator>

namespace {

QJsonObject level(const QString& name, const QString& color)
{
    return QJsonObject{{"nameEbene", name}, {"colorEbene", color}};
}

// A complete system of twelve levels, written by hand in the file format.
QJsonObject elementsSystem()
{
    // The description mixes a line break, an empty line, a tab, angle brackets, an ampersand and
    // quotes. The round trips below compare it whole, so any of these being escaped or lost in the
    // text edit or the file shows up.
    QJsonObject o{{"name", "Fünf Elemente"},
                  {"beschreibung", "Die fünf Wandlungsphasen.\nZweite Zeile mit <Erde> & \"Zitat\"\n\neingerückt:\tTab"}};
    const QStringList names{"Holz", "Feuer", "Erde", "Metall", "Wasser"};
    const QStringList colors{"#2e8b57", "#ff4500", "#d2b48c", "#c0c0c0", "#1e90ff"};
    // Levels 0 to 4 get the five names and colors by index. Levels 5 to 11 get an empty name and
    // the text "Color", the value a fresh block also saves under the English interface (see
    // freshBlockSavedAtOnce).
    for (int i = 0; i < 12; ++i)
        o.insert(QString::number(i), i < 5 ? level(names.at(i), colors.at(i)) : level("", "Color"));
    return o;
}

// Returns an empty object both when the file cannot be opened and when its content is no JSON
// object. Comparing against an expected object therefore fails in either case, but the two cannot
// be told apart.
QJsonObject readJson(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QJsonObject();
    return QJsonDocument::fromJson(file.readAll()).object();
}

void writeFile(const QString& path, const QByteArray& content)
{
    // Creates the parent folder first: after init() the level folder does not exist, as
    // saveWithoutFolderBringsTheBuiltInSystems checks.
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    // QVERIFY returns only from this helper, not from the calling test. A failed open marks the
    // test failed, but the caller goes on.
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
}

void writeJson(const QString& fileName, const QJsonObject& o)
{
    // Written in QJsonDocument's default indented format.
    writeFile(EbenenSystemFile::ordner() + "/" + fileName, QJsonDocument(o).toJson());
}

QString levelPath(const QString& name)
{
    // The file a system of this name is expected in: the name as base name plus ".json" in the
    // level folder.
    return EbenenSystemFile::ordner() + "/" + name + ".json";
}

QTableWidget* table(EbenenEditor& editor)
{
    // Found by object name; each row holds one SingleEbene block as the cell widget of column 0.
    return editor.findChild<QTableWidget*>("tableWidget_devices");
}

QList<SingleEbene*> blocks(EbenenEditor& editor)
{
    QList<SingleEbene*> out;
    QTableWidget* t = table(editor);
    // Blocks are returned in row order, which the tests treat as the order the systems are shown
    // in.
    for (int row = 0; row < t->rowCount(); ++row)
        out << qobject_cast<SingleEbene*>(t->cellWidget(row, 0));
    return out;
}

void clickEditorButton(EbenenEditor& editor, const char* name)
{
    // Only direct children are searched because each SingleEbene block has its own
    // "pushButton_save". A recursive search could return a block's button instead of the editor's.
    QPushButton* button = editor.findChild<QPushButton*>(name, Qt::FindDirectChildrenOnly);
    QVERIFY(button);
    QTest::mouseClick(button, Qt::LeftButton);
}

QStringList shownTexts()
{
    QStringList out;
    // MessageBox::shown() is the record of boxes shown since the last clearShown(). Only their
    // texts are kept, in the record's order.
    for (const auto& box : MessageBox::shown())
        out << box.text;
    return out;
}

// What a saved file must hold for a loaded one: "name", "beschreibung" and exactly
// the keys "0" … "11", a missing level written with empty texts.
QJsonObject expectedAfterSave(const QJsonObject& loaded)
{
    // Reading with toString() turns a missing key into "". In missingAndExtraLevels the input has
    // no "beschreibung", so the expected file holds "beschreibung": "".
    QJsonObject o{{"name", loaded.value("name").toString()}, {"beschreibung", loaded.value("beschreibung").toString()}};
    // Only keys "0" to "11" are copied, so an extra "12" is dropped. A missing level becomes
    // level("", ""), since toObject() of a missing value is an empty object whose fields read as
    // "".
    for (int i = 0; i < 12; ++i) {
        const QJsonObject l = loaded.value(QString::number(i)).toObject();
        o.insert(QString::number(i), level(l.value("nameEbene").toString(), l.value("colorEbene").toString()));
    }
    return o;
}

} // namespace

class TestEbenenEditor : public QObject
{
    Q_OBJECT

private slots:
    void init();

    void loadsSortedAndSavesUnchanged();
    void missingAndExtraLevels();
    void freshBlockSavedAtOnce();
    void germanInterfaceWritesFarbe();
    void damagedFilesAreNamedAndTheOthersSaved();
    void namesThatAreNoFileName_data();
    void namesThatAreNoFileName();
    void refusedNameWritesNothing();
    void renameKeepsTheOldFile();
    void nameInTheFileDoesNotChooseTheFile();
    void takenFileNamesAreRefused_data();
    void takenFileNamesAreRefused();
    void deletedBlockRemovesItsSystem();
    void deletedSystemsFileCanBeTakenByANewOne();
    void blockSaveButtonSavesEveryBlockOnce();
    void unwritableFileStopsTheSave();
    void fullDiskKeepsTheOldFileAndSaysSo();
    void builtInLevelSystemsSurviveASave_data();
    void builtInLevelSystemsSurviveASave();
    void saveWithoutFolderBringsTheBuiltInSystems();
};

void TestEbenenEditor::init()
{
    // Runs before every test. Each test starts with no level folder and no recorded message boxes.
    KelvTest::clearHome();
    MessageBox::clearShown();
}

void TestEbenenEditor::loadsSortedAndSavesUnchanged()
{
    const QJsonObject elements = elementsSystem();
    // Odd levels get "#00ff00" and even ones the text "Color", so both a real color and that text
    // must survive the round trip.
    QJsonObject planets{{"name", "planeten"}, {"beschreibung", ""}};
    for (int i = 0; i < 12; ++i)
        planets.insert(QString::number(i), level(QStringLiteral("Planet %1").arg(i), i % 2 ? "#00ff00" : "Color"));
    writeJson("Fünf Elemente.json", elements);
    writeJson("planeten.json", planets);
    // A non-JSON file in the folder. The count of two blocks below shows it is not loaded.
    writeFile(EbenenSystemFile::ordner() + "/notizen.txt", "kein Ebenensystem");

    EbenenEditor editor;
    const QList<SingleEbene*> shown = blocks(editor);
    QCOMPARE(shown.size(), 2);
    // Sorted by file name with case ignored.
    QCOMPARE(shown.at(0)->ebenenSystem().name, QStringLiteral("Fünf Elemente"));
    QCOMPARE(shown.at(1)->ebenenSystem().name, QStringLiteral("planeten"));
    // The description reaches the text edit unchanged, including its empty line and tab.
    QCOMPARE(shown.at(0)->findChild<QTextEdit*>("textEdit_beschreibung")->toPlainText(),
             elements.value("beschreibung").toString());
    // A level with a color is shown as a button carrying the color both as its text and as its
    // background. "#ff4500" is level 1 of the first system.
    const auto rows = shown.at(0)->findChildren<QPushButton*>();
    QVERIFY(std::any_of(rows.cbegin(), rows.cend(), [](QPushButton* b) {
        return b->text() == "#ff4500" && b->styleSheet() == "background-color: #ff4500";
    }));

    // The spy is made just before the click, so it counts the signals of this one save.
    QSignalSpy saved(&editor, &EbenenEditor::settingsSavedInEbenenEditor);
    clickEditorButton(editor, "pushButton_save");
    QCOMPARE(saved.count(), 1);
    QCOMPARE(shownTexts(), QStringList{"Settings saved."});
    // Compared as parsed objects, so key order and whitespace do not matter here; the raw text is
    // checked below.
    QCOMPARE(readJson(levelPath("Fünf Elemente")), elements);
    QCOMPARE(readJson(levelPath("planeten")), planets);

    // Indented, keys in sorted order: "10" and "11" follow "1".
    QFile file(levelPath("planeten"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray text = file.readAll();
    // A top-level key indented by four spaces, as QJsonDocument's indented format writes it.
    QVERIFY(text.contains("\n    \"0\": {"));
    // Keys come in string order, not numeric order: "1" < "10" < "11" < "2".
    QVERIFY(text.indexOf("\"1\":") < text.indexOf("\"10\":"));
    QVERIFY(text.indexOf("\"11\":") < text.indexOf("\"2\":"));

    // And again: what was saved loads and saves to the same content.
    MessageBox::clearShown();
    // A second editor loads what the first one wrote. This checks the files on disk, not what the
    // first editor holds.
    EbenenEditor second;
    clickEditorButton(second, "pushButton_save");
    QCOMPARE(readJson(levelPath("Fünf Elemente")), elements);
    QCOMPARE(readJson(levelPath("planeten")), planets);
}

void TestEbenenEditor::missingAndExtraLevels()
{
    // No "beschreibung", only levels 0 to 4, and an extra "12". The editor must still give exactly
    // 12 levels.
    QJsonObject partial{{"name", "teil"}};
    for (int i = 0; i < 5; ++i)
        partial.insert(QString::number(i), level(QStringLiteral("E%1").arg(i), "#102030"));
    partial.insert("12", level("zu viel", "#ffffff"));
    writeJson("teil.json", partial);

    EbenenEditor editor;
    const SingleEbeneStruct loaded = blocks(editor).first()->ebenenSystem();
    QCOMPARE(loaded.ebenen.size(), 12);
    QCOMPARE(loaded.ebenen.at(4).nameEbene, QStringLiteral("E4"));
    // Here a missing level loads with an empty name and an empty color, not with the text "Color".
    QVERIFY(loaded.ebenen.at(5).nameEbene.isEmpty());
    QVERIFY(loaded.ebenen.at(5).colorEbene.isEmpty());
    QVERIFY(loaded.beschreibung.isEmpty());

    clickEditorButton(editor, "pushButton_save");
    const QJsonObject saved = readJson(levelPath("teil"));
    QCOMPARE(saved, expectedAfterSave(partial));
    // "12" lies outside 0 to 11 and is not saved.
    QVERIFY(!saved.contains("12"));
    // A missing level is saved with empty texts, unlike a fresh block, which saves "Color".
    QCOMPARE(saved.value("7").toObject(), level("", ""));
}

void TestEbenenEditor::freshBlockSavedAtOnce()
{
    EbenenEditor editor;
    // With no level folder the editor starts without blocks; "pushButton" adds one empty block.
    QCOMPARE(blocks(editor).size(), 0);
    clickEditorButton(editor, "pushButton");
    QCOMPARE(blocks(editor).size(), 1);
    SingleEbene* block = blocks(editor).first();
    block->findChild<QLineEdit*>("lineEdit_name")->setText("Neu");
    block->findChild<QTextEdit*>("textEdit_beschreibung")->setPlainText("Zeile 1\nZeile 2");
    clickEditorButton(editor, "pushButton_save");

    // Every level of the new block is saved with an empty name and the text "Color".
    QJsonObject expected{{"name", "Neu"}, {"beschreibung", "Zeile 1\nZeile 2"}};
    for (int i = 0; i < 12; ++i)
        expected.insert(QString::number(i), level("", "Color"));
    QCOMPARE(readJson(levelPath("Neu")), expected);
}

void TestEbenenEditor::germanInterfaceWritesFarbe()
{
    // A translator is loaded from ":/kelv_en.qm" and installed for the whole application. The
    // texts expected below are German.
    QTranslator deutsch;
    QVERIFY(deutsch.load(QStringLiteral(":/kelv_en.qm")));
    QCoreApplication::installTranslator(&deutsch);
    {
        EbenenEditor editor;
        clickEditorButton(editor, "pushButton");
        blocks(editor).first()->findChild<QLineEdit*>("lineEdit_name")->setText("Deutsch");
        clickEditorButton(editor, "pushButton_save");
    }
    QCoreApplication::removeTranslator(&deutsch);
    // Both the message text and the color text written for empty levels ("Farbe") follow the
    // installed translation. The saved file therefore depends on the interface language.
    QCOMPARE(shownTexts(), QStringList{"Einstellungen gespeichert."});
    const QJsonObject saved = readJson(levelPath("Deutsch"));
    for (int i = 0; i < 12; ++i)
        QCOMPARE(saved.value(QString::number(i)).toObject(), level("", "Farbe"));
}

void TestEbenenEditor::damagedFilesAreNamedAndTheOthersSaved()
{
    // Cut-off JSON, a JSON array instead of an object, and one valid system.
    const QByteArray broken = "{ \"name\": \"kaputt\", ";
    writeFile(EbenenSystemFile::ordner() + "/kaputt.json", broken);
    writeFile(EbenenSystemFile::ordner() + "/liste.json", "[1, 2]");
    writeJson("ok.json", elementsSystem());
    EbenenEditor editor;
    const QList<SingleEbene*> shown = blocks(editor);
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown.first()->ebenenSystem().name, QStringLiteral("Fünf Elemente"));
    // One message covers both unreadable files.
    QCOMPARE(MessageBox::shown().size(), 1);
    const QString message = MessageBox::shown().first().text;
    // The damaged file is named by its full path with native separators; for liste.json only the
    // file name is checked.
    QVERIFY2(message.contains(QDir::toNativeSeparators(EbenenSystemFile::ordner() + "/kaputt.json")), qPrintable(message));
    QVERIFY2(message.contains("liste.json"), qPrintable(message));
    QVERIFY(!message.contains("ok.json"));

    MessageBox::clearShown();
    // Loading errors do not stop the valid block from being saved afterwards.
    shown.first()->findChild<QTextEdit*>("textEdit_beschreibung")->setPlainText("geändert");
    clickEditorButton(editor, "pushButton_save");
    QCOMPARE(shownTexts(), QStringList{"Settings saved."});
    QCOMPARE(readJson(EbenenSystemFile::ordner() + "/ok.json").value("beschreibung").toString(), QStringLiteral("geändert"));
    QFile file(EbenenSystemFile::ordner() + "/kaputt.json");
    QVERIFY(file.open(QIODevice::ReadOnly));
    // The file that could not be loaded keeps its bytes: the save does not overwrite it.
    QCOMPARE(file.readAll(), broken);
    // No file with an empty base name is written for the unreadable files.
    QVERIFY(!QFileInfo::exists(EbenenSystemFile::ordner() + "/.json"));
}

void TestEbenenEditor::namesThatAreNoFileName_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("valid");
    QTest::newRow("plain") << "Fünf Körper" << true;
    QTest::newRow("brackets and dots") << "Chakren (7). v2" << true;
    QTest::newRow("two dots") << ".." << true; // the file "...json" stays in the folder
    QTest::newRow("empty") << "" << false;
    QTest::newRow("blanks") << "   " << false;
    // A name with a path separator would point outside the level folder and is refused, as is a
    // backslash.
    QTest::newRow("slash") << "../Settings/kelvSettings" << false;
    QTest::newRow("backslash") << "..\\x" << false;
    // A colon, an asterisk and a line break are refused as well.
    QTest::newRow("colon") << "C:Ebenen" << false;
    QTest::newRow("asterisk") << "a*b" << false;
    QTest::newRow("line break") << "a\nb" << false;
}

void TestEbenenEditor::namesThatAreNoFileName()
{
    QFETCH(QString, name);
    QFETCH(bool, valid);
    // Only the check itself is tested here; refusedNameWritesNothing tests how the editor reacts.
    QCOMPARE(EbenenSystemFile::istGueltigerName(name), valid);
}

void TestEbenenEditor::refusedNameWritesNothing()
{
    writeJson("gut.json", elementsSystem());
    EbenenEditor editor;
    clickEditorButton(editor, "pushButton");
    // Block 0 comes from gut.json. The new block at index 1 gets a name that leads out of the
    // folder.
    blocks(editor).at(1)->findChild<QLineEdit*>("lineEdit_name")->setText("../../Settings/x");
    // The listing before the save, to show that nothing is written, not even the valid block.
    const QStringList before = QDir(EbenenSystemFile::ordner()).entryList(QDir::Files);

    QSignalSpy saved(&editor, &EbenenEditor::settingsSavedInEbenenEditor);
    clickEditorButton(editor, "pushButton_save");
    // The signal still fires once although the save is refused.
    QCOMPARE(saved.count(), 1);
    const QStringList texts = shownTexts();
    QCOMPARE(texts.size(), 1);
    // The message quotes the refused name.
    QVERIFY(texts.first().contains("\"../../Settings/x\""));
    QVERIFY(!texts.contains("Settings saved."));
    QCOMPARE(QDir(EbenenSystemFile::ordner()).entryList(QDir::Files), before);
    // The file that name points to, under the documents path, is not created either.
    QVERIFY(!QFileInfo::exists(KelvTest::documentsPath() + "/Kelv/Settings/x.json"));
    // The blocks are still there to be corrected.
    QCOMPARE(blocks(editor).size(), 2);
}

void TestEbenenEditor::renameKeepsTheOldFile()
{
    writeJson("Fuenf_Elemente.json", elementsSystem());
    EbenenEditor editor;
    blocks(editor).first()->findChild<QLineEdit*>("lineEdit_name")->setText("Elemente neu");
    clickEditorButton(editor, "pushButton_save");
    // The old file keeps its content; the renamed system goes to a new file named after the new
    // name.
    QCOMPARE(readJson(EbenenSystemFile::ordner() + "/Fuenf_Elemente.json"), elementsSystem());
    QCOMPARE(readJson(levelPath("Elemente neu")).value("name").toString(), QStringLiteral("Elemente neu"));

    // From now on the block belongs to its new file: a second save makes no third one.
    blocks(editor).first()->findChild<QTextEdit*>("textEdit_beschreibung")->setPlainText("zweimal");
    clickEditorButton(editor, "pushButton_save");
    // Still exactly two files: after the first save the block is tied to "Elemente neu.json".
    QCOMPARE(QDir(EbenenSystemFile::ordner()).entryList(QDir::Files),
             QStringList({"Elemente neu.json", "Fuenf_Elemente.json"}));
    QCOMPARE(readJson(levelPath("Elemente neu")).value("beschreibung").toString(), QStringLiteral("zweimal"));
}

void TestEbenenEditor::nameInTheFileDoesNotChooseTheFile()
{
    // A built-in file named other than its system, and a file whose "name" says another system's name.
    writeJson("Fuenf_Elemente.json", elementsSystem());
    QJsonObject planeten{{"name", "Planeten"}, {"beschreibung", "echt"}};
    QJsonObject kopie{{"name", "Planeten"}, {"beschreibung", "Kopie mit falschem Namen"}};
    writeJson("Planeten.json", planeten);
    writeJson("kopie.json", kopie);

    EbenenEditor editor;
    // Three blocks although two files give the same name.
    QCOMPARE(blocks(editor).size(), 3);
    clickEditorButton(editor, "pushButton_save");
    QCOMPARE(shownTexts(), QStringList{"Settings saved."});
    // QDir sorts by name ignoring case by default, so "kopie.json" comes before "Planeten.json".
    QCOMPARE(QDir(EbenenSystemFile::ordner()).entryList(QDir::Files),
             QStringList({"Fuenf_Elemente.json", "kopie.json", "Planeten.json"}));
    QCOMPARE(readJson(EbenenSystemFile::ordner() + "/Fuenf_Elemente.json"), expectedAfterSave(elementsSystem()));
    // Each file is saved back to itself. The one named "Planeten" in its text does not overwrite
    // Planeten.json.
    QCOMPARE(readJson(levelPath("Planeten")), expectedAfterSave(planeten));
    QCOMPARE(readJson(EbenenSystemFile::ordner() + "/kopie.json"), expectedAfterSave(kopie));
}

void TestEbenenEditor::takenFileNamesAreRefused_data()
{
    // Blocks: the files a.json ("a") and b.json ("b") are loaded; `renameFirst` renames the
    // block of a.json, `fresh` adds new blocks with these names.
    QTest::addColumn<QString>("renameFirst");
    QTest::addColumn<QStringList>("fresh");
    // The file name the single error message must quote.
    QTest::addColumn<QString>("takenFile");
    QTest::newRow("new system named like another") << QString() << QStringList{"b"} << "b.json";
    // A name that differs from b.json only in case is refused too; the message quotes the new file
    // name "B.json".
    QTest::newRow("only the case differs") << QString() << QStringList{"B"} << "B.json";
    QTest::newRow("renamed onto another") << "b" << QStringList() << "b.json";
    QTest::newRow("two new systems of one name") << QString() << QStringList{"neu", "neu"} << "neu.json";
    // kaputt.json cannot be loaded and has no block, but its name is still taken.
    QTest::newRow("a damaged file of the folder") << QString() << QStringList{"kaputt"} << "kaputt.json";
    // Renaming a to x keeps a.json on disk (see renameKeepsTheOldFile), so a new block named "a"
    // collides with it.
    QTest::newRow("the old file of a renamed one") << "x" << QStringList{"a"} << "a.json";
}

void TestEbenenEditor::takenFileNamesAreRefused()
{
    QFETCH(QString, renameFirst);
    QFETCH(QStringList, fresh);
    QFETCH(QString, takenFile);
    writeJson("a.json", QJsonObject{{"name", "a"}});
    writeJson("b.json", QJsonObject{{"name", "b"}});
    writeFile(EbenenSystemFile::ordner() + "/kaputt.json", "{");
    // The bytes of every file before the save, compared afterwards to show that nothing was
    // written.
    QMap<QString, QByteArray> before;
    for (const QString& file : QDir(EbenenSystemFile::ordner()).entryList(QDir::Files)) {
        QFile f(EbenenSystemFile::ordner() + "/" + file);
        QVERIFY(f.open(QIODevice::ReadOnly));
        before.insert(file, f.readAll());
    }

    EbenenEditor editor;
    // Drops the message the load shows for kaputt.json, so only the save's message is counted.
    MessageBox::clearShown();
    if (!renameFirst.isEmpty())
        blocks(editor).first()->findChild<QLineEdit*>("lineEdit_name")->setText(renameFirst);
    for (const QString& name : fresh) {
        clickEditorButton(editor, "pushButton");
        blocks(editor).last()->findChild<QLineEdit*>("lineEdit_name")->setText(name);
    }
    // Every block is changed, so a write of any block, even one without a collision, would show in
    // the comparison.
    for (SingleEbene* block : blocks(editor))
        block->findChild<QTextEdit*>("textEdit_beschreibung")->setPlainText("geändert");
    clickEditorButton(editor, "pushButton_save");

    const QStringList texts = shownTexts();
    QCOMPARE(texts.size(), 1);
    QVERIFY2(texts.first().contains("\"" + takenFile + "\""), qPrintable(texts.first()));
    // Nothing was written.
    QMap<QString, QByteArray> after;
    for (const QString& file : QDir(EbenenSystemFile::ordner()).entryList(QDir::Files)) {
        QFile f(EbenenSystemFile::ordner() + "/" + file);
        QVERIFY(f.open(QIODevice::ReadOnly));
        after.insert(file, f.readAll());
    }
    QCOMPARE(after, before);
}

void TestEbenenEditor::deletedBlockRemovesItsSystem()
{
    writeJson("a.json", QJsonObject{{"name", "a"}});
    writeJson("b.json", QJsonObject{{"name", "b"}});
    {
        EbenenEditor editor;
        // The delete button removes the block at once.
        blocks(editor).first()->findChild<QPushButton*>("pushButton_delete")->click();
        QCOMPARE(blocks(editor).size(), 1);
        QCOMPARE(blocks(editor).first()->ebenenSystem().name, QStringLiteral("b"));
        // Not before the save: closing without saving keeps everything.
        QVERIFY(QFileInfo::exists(levelPath("a")));
        clickEditorButton(editor, "pushButton_save");
        QCOMPARE(shownTexts(), QStringList{"Settings saved."});
    }
    // The file disappears only through the save; b.json is untouched.
    QVERIFY(!QFileInfo::exists(levelPath("a")));
    QVERIFY(QFileInfo::exists(levelPath("b")));
    EbenenEditor reopened;
    QCOMPARE(blocks(reopened).size(), 1);

    // Deleted and closed without saving: the system stays.
    blocks(reopened).first()->findChild<QPushButton*>("pushButton_delete")->click();
    // Deleted but closed without saving: a third editor still loads the system.
    reopened.close();
    EbenenEditor third;
    QCOMPARE(blocks(third).size(), 1);
}

void TestEbenenEditor::deletedSystemsFileCanBeTakenByANewOne()
{
    writeJson("a.json", QJsonObject{{"name", "a"}, {"beschreibung", "alt"}});
    EbenenEditor editor;
    blocks(editor).first()->findChild<QPushButton*>("pushButton_delete")->click();
    clickEditorButton(editor, "pushButton");
    // The new block takes the name of the system deleted in the same session. This is no
    // collision, and the new content ends up in a.json.
    blocks(editor).last()->findChild<QLineEdit*>("lineEdit_name")->setText("a");
    blocks(editor).last()->findChild<QTextEdit*>("textEdit_beschreibung")->setPlainText("neu");
    clickEditorButton(editor, "pushButton_save");
    QCOMPARE(shownTexts(), QStringList{"Settings saved."});
    QCOMPARE(readJson(levelPath("a")).value("beschreibung").toString(), QStringLiteral("neu"));
}

void TestEbenenEditor::blockSaveButtonSavesEveryBlockOnce()
{
    writeJson("a.json", QJsonObject{{"name", "a"}});
    writeJson("b.json", QJsonObject{{"name", "b"}});
    EbenenEditor editor;
    blocks(editor).at(0)->findChild<QTextEdit*>("textEdit_beschreibung")->setPlainText("neu a");
    blocks(editor).at(1)->findChild<QTextEdit*>("textEdit_beschreibung")->setPlainText("neu b");
    QSignalSpy saved(&editor, &EbenenEditor::settingsSavedInEbenenEditor);
    // The save button inside the second block saves every block, with one signal and one message.
    blocks(editor).at(1)->findChild<QPushButton*>("pushButton_save")->click();
    QCOMPARE(saved.count(), 1);
    QCOMPARE(shownTexts(), QStringList{"Settings saved."});
    QCOMPARE(readJson(levelPath("a")).value("beschreibung").toString(), QStringLiteral("neu a"));
    QCOMPARE(readJson(levelPath("b")).value("beschreibung").toString(), QStringLiteral("neu b"));
}

void TestEbenenEditor::unwritableFileStopsTheSave()
{
    writeJson("a.json", QJsonObject{{"name", "a"}});
    writeJson("m.json", QJsonObject{{"name", "m"}});
    writeJson("z.json", QJsonObject{{"name", "z"}});
    EbenenEditor editor;
    // The blocks are changed while all three files still exist; only then is m.json replaced.
    for (SingleEbene* block : blocks(editor))
        block->findChild<QTextEdit*>("textEdit_beschreibung")->setPlainText("geändert");
    // A folder in the place of m.json: that file cannot be written.
    QVERIFY(QFile::remove(levelPath("m")));
    QVERIFY(QDir().mkpath(levelPath("m")));

    clickEditorButton(editor, "pushButton_save");
    // The save stops at m. a.json, before it in order, is written; z.json, after it, keeps its old
    // empty description.
    QCOMPARE(shownTexts(), QStringList{"Couldn't open save file."});
    QCOMPARE(readJson(levelPath("a")).value("beschreibung").toString(), QStringLiteral("geändert"));
    QVERIFY(readJson(levelPath("z")).value("beschreibung").toString().isEmpty());
}

void TestEbenenEditor::fullDiskKeepsTheOldFileAndSaysSo()
{
    writeJson("Fünf Elemente.json", elementsSystem());
    QFile file(levelPath("Fünf Elemente"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray before = file.readAll();
    file.close();
    EbenenEditor editor;
    blocks(editor).at(0)->findChild<QTextEdit*>("textEdit_beschreibung")->setPlainText("geändert");
    {
        // Room for one byte only, as on a full disk.
        KelvTest::FileSizeLimit fullDisk(1);
        // The limit ends with this scope, so the reads below are not limited.
        clickEditorButton(editor, "pushButton_save");
    }
    QVERIFY(file.open(QIODevice::ReadOnly));
    // The old content is still there: the failed write did not cut off the existing file.
    QCOMPARE(file.readAll(), before);
    const QStringList texts = shownTexts();
    QCOMPARE(texts.size(), 1);
    // The message names both the file's native path and the quoted system name.
    QVERIFY(texts.first().contains(QDir::toNativeSeparators(levelPath("Fünf Elemente"))));
    QVERIFY(texts.first().contains("\"Fünf Elemente\""));
    // No partial or extra file is left beside it.
    QCOMPARE(QDir(EbenenSystemFile::ordner()).entryList(QDir::Files), QStringList{"Fünf Elemente.json"});
}

void TestEbenenEditor::builtInLevelSystemsSurviveASave_data()
{
    QTest::addColumn<QString>("path");
    // The built-in systems are read from the source tree; each file becomes one row named after
    // it.
    const QDir builtIn(QStringLiteral(KELV_SOURCE_DIR) + "/src/resources/levels");
    const QStringList files = builtIn.entryList({"*.json"}, QDir::Files);
    // A single empty row keeps the data-driven test valid when the folder holds no files; the test
    // skips on it.
    if (files.isEmpty())
        QTest::newRow("no built-in level systems yet") << QString();
    for (const QString& file : files)
        QTest::newRow(qPrintable(file)) << builtIn.filePath(file);
}

void TestEbenenEditor::builtInLevelSystemsSurviveASave()
{
    QFETCH(QString, path);
    if (path.isEmpty())
        QSKIP("src/resources/levels holds no level systems");
    const QJsonObject original = readJson(path);
    QVERIFY2(!original.isEmpty(), qPrintable(path));
    QVERIFY(QDir().mkpath(EbenenSystemFile::ordner()));
    // The level folder holds only this one copy when the editor opens.
    QVERIFY(QFile::copy(path, EbenenSystemFile::ordner() + "/" + QFileInfo(path).fileName()));

    EbenenEditor editor;
    clickEditorButton(editor, "pushButton_save");
    QCOMPARE(shownTexts(), QStringList{"Settings saved."});
    // Saved back to the file it came from, whatever its "name".
    QCOMPARE(readJson(EbenenSystemFile::ordner() + "/" + QFileInfo(path).fileName()), expectedAfterSave(original));
    // Exactly one file: nothing is written under the system's "name".
    QCOMPARE(QDir(EbenenSystemFile::ordner()).entryList(QDir::Files), QStringList{QFileInfo(path).fileName()});
}

// The start could not install the built-in systems (a full disk): the first save makes the
// folder, after which the start installs nothing, so the save brings them itself, and a
// refused save still writes nothing.
void TestEbenenEditor::saveWithoutFolderBringsTheBuiltInSystems()
{
    const QStringList builtIn = EbenenSystemFile::eingebauteDateien();
    // File names of the built-in systems; below they are compared with the folder listing.
    QVERIFY(!builtIn.isEmpty());
    // This relies on init() leaving no level folder.
    QVERIFY(!QDir(EbenenSystemFile::ordner()).exists());

    EbenenEditor editor;
    clickEditorButton(editor, "pushButton");
    QLineEdit* name = blocks(editor).first()->findChild<QLineEdit*>("lineEdit_name");
    // The new block takes the base name of a built-in file, so its name collides with that file.
    // The save is refused and must not even create the folder.
    name->setText(QFileInfo(builtIn.first()).completeBaseName());
    clickEditorButton(editor, "pushButton_save");
    QVERIFY2(!QDir(EbenenSystemFile::ordner()).exists(), "a refused save wrote files");

    MessageBox::clearShown();
    name->setText("Neu");
    // With a free name the save succeeds and the folder gets every built-in file plus Neu.json.
    clickEditorButton(editor, "pushButton_save");
    QCOMPARE(shownTexts(), QStringList{"Settings saved."});
    QStringList expected = builtIn;
    expected << "Neu.json";
    // Both lists are sorted the same way, so only their content is compared.
    expected.sort(Qt::CaseInsensitive);
    QStringList files = QDir(EbenenSystemFile::ordner()).entryList(QDir::Files);
    files.sort(Qt::CaseInsensitive);
    QCOMPARE(files, expected);
    for (const QString& file : builtIn)
        QVERIFY2(!readJson(EbenenSystemFile::ordner() + "/" + file).isEmpty(), qPrintable(file));
}

// The class is declared in this .cpp with Q_OBJECT, so the moc output is included below it.
KELV_TEST_MAIN(TestEbenenEditor)
#include "tst_ebeneneditor.moc"
