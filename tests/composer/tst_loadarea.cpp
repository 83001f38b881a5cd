// The composer's load area: file lists and filters, the previews of analyses, projects
// and databases, the take-over, and loading a stored file straight into the tables.
#include "testenvironment.h"
#include "renderedcolour.h"

#include "app/datafolder.h"
#include "composer/loadareafiles.h"
#include "composer/senden.h"
#include "composer/textrate.h"
#include "ui_senden.h"

#include <QCheckBox>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QLineEdit>
#include <QListWidget>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTableWidget>

namespace {

// Creates the parent folders first. A failed open fails the test, but since QVERIFY returns only
// from this helper, the test goes on without the file; the file closes when it leaves scope.
void writeFile(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

QString picture64(const QColor& colour)
{
    // Base64 text of the picture bytes for the colour at size 6, in the form the JSON "picture"
    // key holds.
    return QString::fromLatin1(KelvTest::pngBytes(colour, 6).toBase64());
}

// A rate database with a description row and two entries; `withBilder` adds the picture column.
QString makeDatabase(const QString& name, bool withBilder)
{
    // The database goes into the Databases data folder, the folder the load area's database tab
    // lists.
    const QString path = DataFolder::subFolder(QStringLiteral("Databases")) + QLatin1Char('/') + name;
    QDir().mkpath(QFileInfo(path).path());
    {
        // A named connection keeps this writer apart from the default connection; it is removed
        // only after the block ends, once db and q are destroyed, since Qt warns when a connection
        // still in use is removed.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("make"));
        db.setDatabaseName(path);
        db.open();
        QSqlQuery q(db);
        q.exec(QStringLiteral("CREATE TABLE \"Heil\"\"pflanzen\" (ID INTEGER PRIMARY KEY, column1 TEXT, column2 TEXT, "
                              "column3 TEXT, column4 TEXT, column5 TEXT%1)")
                   .arg(withBilder ? QStringLiteral(", filename TEXT, bilder BLOB") : QString()));
        q.prepare(QStringLiteral("INSERT INTO \"Heil\"\"pflanzen\" (column1, column2, column3) VALUES (?, ?, ?)"));
        // The first row describes the database itself; the preview skips it and shows only the two
        // entries. Kamille has a NULL column2 and Salbei a NULL column3, while "NULLwert bleibt"
        // only starts with NULL and must stay.
        const QStringList rows[] = {{"Heilpflanzen", "Beschreibung der Datenbank", ""},
                                    {"Kamille", "NULL", ""},
                                    {"Salbei", "NULLwert bleibt", "NULL"}};
        for (const QStringList& row : rows) {
            q.addBindValue(row.at(0));
            q.addBindValue(row.at(1));
            q.addBindValue(row.at(2));
            q.exec();
        }
        if (withBilder) {
            // Only Kamille gets a picture, and it is the first preview row, so rows.first() shows
            // yellow.
            q.prepare(QStringLiteral("UPDATE \"Heil\"\"pflanzen\" SET bilder = ? WHERE column1 = 'Kamille'"));
            q.addBindValue(KelvTest::pngBytes(Qt::yellow, 8));
            q.exec();
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("make"));
    return path;
}

// A SHA-256 of the whole file; together with the modification time it shows the preview never
// wrote to the database.
QByteArray hashOf(const QString& path)
{
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256);
}

QStringList texts(const QList<ZeilenForm>& rows)
{
    QStringList list;
    for (const ZeilenForm& row : rows)
        list << row.text;
    return list;
}

QStringList listEntries(QListWidget* list)
{
    // Texts of all items in list order.
    QStringList entries;
    for (int i = 0; i < list->count(); ++i)
        entries << list->item(i)->text();
    return entries;
}

// The lines a list draws for a row, as the style draws them: the text its delegate gives, line
// by line, each elided to the width the row shows in the list, and only as many lines as the
// row's height holds.
QStringList drawnLines(QListWidget* list, int row)
{
    QListWidgetItem* item = list->item(row);
    const auto* delegate = qobject_cast<QStyledItemDelegate*>(list->itemDelegate());
    // QStyledItemDelegate::displayText turns each "\n" into QChar::LineSeparator, which is why the
    // lines are split on that character below; without a styled delegate the raw item text is
    // used.
    const QString text = delegate ? delegate->displayText(item->data(Qt::DisplayRole), QLocale()) : item->text();
    const QRect rect = list->visualItemRect(item);
    // One margin per side: the style's focus frame margin plus one pixel.
    const int margin = list->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, list) + 1;
    const QFontMetrics metrics(list->font());
    QStringList lines;
    int height = 0;
    for (const QString& line : text.split(QChar::LineSeparator)) {
        // Each line costs one font height, and lines that would end below the row rect are not
        // drawn: with 17-pixel lines and a 40-pixel row, two lines are kept.
        height += metrics.height();
        if (height > rect.height())
            break;
        // The width is the row rect clipped to the viewport, less both margins, and each line is
        // elided with the list's own elide mode.
        lines << metrics.elidedText(line, list->textElideMode(),
                                    qMin(rect.width(), list->viewport()->width()) - 2 * margin);
    }
    return lines;
}

} // namespace

// Each test gets a new composer and the same files written in init; cleanup deletes the composer
// and empties the test home folder, so files made by one test never reach the next.
class TestLoadArea : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void listsAndFilters_data();
    void listsAndFilters();
    void missingFolderGivesEmptyRedList();
    void analysesOfOneDayReadApart();
    void rowTextJoinsSendTextAndDescription_data();
    void rowTextJoinsSendTextAndDescription();
    void analysisPreviewAndTakeOver();
    void projectPreviewAndTakeOver();
    void databasePreviewKeepsFileAndNullTexts_data();
    void databasePreviewKeepsFileAndNullTexts();
    void databaseTakeOverCopiesOnlyChecked();
    void changingTabEmptiesPreviews();
    void openKlientDocumentAddsRows();
    void takeOverMessageOnlyWhenTaken_data();
    void takeOverMessageOnlyWhenTaken();

private:
    Senden* senden = nullptr;
};

void TestLoadArea::init()
{
    const QString tests = DataFolder::subFolder(QStringLiteral("Tests"));
    // One analysis block "00001" with two destination rows (the first with send text, description
    // and a red picture), one target row and one focus row, plus an empty "followTest_00001" entry
    // that adds no rows.
    const QJsonObject analysis{{"00001",
                                QJsonObject{{"destination",
                                             QJsonObject{{"zeile00000", QJsonObject{{"text", "Leber"},
                                                                                    {"sendeText", "Stärke die Leber"},
                                                                                    {"beschreibung", "Organ"},
                                                                                    {"picture", picture64(Qt::red)}}},
                                                         {"zeile00001", QJsonObject{{"text", "Galle"}}}}},
                                            {"target", QJsonObject{{"zeile00000", QJsonObject{{"text", "Klient"}}}}},
                                            {"focus", QJsonObject{{"zeile00000", QJsonObject{{"text", "Fokus"}}}}}}},
                               {"followTest_00001", QJsonObject()}};
    writeFile(tests + QStringLiteral("/2026_01_02___10-00-00___Anonym_Scan___KElV_Analyse.json"),
              QJsonDocument(analysis).toJson());
    // An upper-case extension that must still be listed, and a .txt file that must never be.
    writeFile(tests + QStringLiteral("/b_zweite.JSON"), "{}");
    writeFile(tests + QStringLiteral("/a_notiz.txt"), "x");
    // A stored rate "999" that the take-over ignores, and a "sendeDaten" block beside the row
    // block that yields no row.
    const QJsonObject project{{"00001", QJsonObject{{"destination", QJsonObject{{"zeile00000", QJsonObject{{"text", "P1"}, {"rate", "999"}}}}},
                                                    {"target", QJsonObject{{"zeile00000", QJsonObject{{"text", "Ziel"}}}}}}},
                              {"sendeDaten", QJsonObject{{"typ", "Sicherung"}, {"status", "Successful saved"}}}};
    writeFile(DataFolder::subFolder(QStringLiteral("Destination_Target_Files")) + QStringLiteral("/Projekt.json"),
              QJsonDocument(project).toJson());
    // Created after the files are written, so they are there when the composer lists its folders.
    senden = new Senden;
}

void TestLoadArea::cleanup()
{
    delete senden;
    senden = nullptr;
    MessageBox::clearShown();
    KelvTest::clearHome();
}

void TestLoadArea::listsAndFilters_data()
{
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QStringList>("shown");
    // fill names the hue of the painted filter field: plain with no filter, blue while a filter
    // finds files, red when it finds none.
    QTest::addColumn<QString>("fill");
    const QString analysis = QStringLiteral("2026_01_02___10-00-00___Anonym_Scan___KElV_Analyse.json");
    QTest::newRow("empty") << QString() << QStringList{analysis, "b_zweite.JSON"} << "plain";
    // Matching ignores case and uses wildcards: "*" for any run, "?" for one character, and text
    // without wildcards matches anywhere in the name.
    QTest::newRow("case ignored") << QStringLiteral("*.JSON") << QStringList{analysis, "b_zweite.JSON"} << "blue";
    QTest::newRow("anywhere") << QStringLiteral("analyse") << QStringList{analysis} << "blue";
    QTest::newRow("one character") << QStringLiteral("b?zweite") << QStringList{"b_zweite.JSON"} << "blue";
    QTest::newRow("no match") << QStringLiteral("xyz") << QStringList{} << "red";
}

void TestLoadArea::listsAndFilters()
{
    QFETCH(QString, filter);
    QFETCH(QStringList, shown);
    QFETCH(QString, fill);
    // Switches the stacked widget to page 1, the load area, and fills the file lists.
    senden->on_pushButton_loadArea_clicked();
    QCOMPARE(senden->ui->stackedWidget->currentIndex(), 1);
    QCOMPARE(listEntries(senden->ui->listWidget_filesAddSavedProject), QStringList{"Projekt.json"});
    // Setting "-" first makes the second setText a real change, so the filter runs even for the
    // empty filter.
    senden->ui->lineEdit_filterAddAnalysis->setText(QStringLiteral("-"));
    senden->ui->lineEdit_filterAddAnalysis->setText(filter);
    QCOMPARE(listEntries(senden->ui->listWidget_filesAddAnalysis), shown);
    QCOMPARE(KelvTest::hueName(KelvTest::renderedFill(senden->ui->lineEdit_filterAddAnalysis)), fill);
    // The filter only changes what the list shows; both .json files in the Tests folder are still
    // held.
    QCOMPARE(senden->analysisFiles.size(), 2);
}

void TestLoadArea::missingFolderGivesEmptyRedList()
{
    // The Databases folder does not exist in this test.
    senden->on_pushButton_loadArea_clicked();
    QCOMPARE(senden->ui->listWidget_filesDatabases->count(), 0);
    // Opening the load area lists nothing and does not create the missing folder.
    QVERIFY(!QDir(DataFolder::subFolder(QStringLiteral("Databases"))).exists());
    // Typing and clearing the filter makes it run; the empty filter still paints red because there
    // is nothing to list.
    senden->ui->lineEdit_filterAddDatabase->setText(QStringLiteral("a"));
    senden->ui->lineEdit_filterAddDatabase->setText(QString());
    QCOMPARE(KelvTest::hueName(KelvTest::renderedFill(senden->ui->lineEdit_filterAddDatabase)), QStringLiteral("red"));
}

// Three analyses of one day differ only in their time: the list shows it whole for each at the
// window's usual size on a 1366 x 768 screen, and the whole name as its tool tip.
void TestLoadArea::analysesOfOneDayReadApart()
{
    const QStringList times{"09-15-00", "11-40-00", "16-05-00"};
    QStringList names;
    for (const QString& time : times) {
        names << QStringLiteral("2026_12_18___%1___Beispielhaft_Lena___KElV_Analyse.json").arg(time);
        writeFile(DataFolder::subFolder(QStringLiteral("Tests")) + QLatin1Char('/') + names.last(), "{}");
    }
    // 1093 x 614 is four fifths of 1366 x 768 (1092.8 and 614.4 rounded), the size the composer
    // opens at on that screen.
    senden->resize(1093, 614);
    senden->show();
    senden->openLoadArea(0);
    QListWidget* list = senden->ui->listWidget_filesAddAnalysis;
    // Waits until the list is shown and laid out, since its item rects and viewport width decide
    // what is drawn.
    QTRY_VERIFY(list->isVisible() && list->viewport()->width() > 0);

    QStringList shown;
    for (int i = 0; i < times.size(); ++i) {
        // value(0) gives null when the name is missing, and row(nullptr) gives -1, which the next
        // check reports with the name.
        const int row = list->row(list->findItems(names.at(i), Qt::MatchExactly).value(0));
        QVERIFY2(row >= 0, qPrintable(names.at(i)));
        QCOMPARE(list->item(row)->toolTip(), names.at(i));
        const QStringList lines = drawnLines(list, row);
        // One drawn line must be exactly the time, neither elided nor cut away by the row height.
        QVERIFY2(lines.contains(times.at(i)), qPrintable(lines.join(QLatin1Char('|'))));
        // No two rows may draw the same lines, so the three analyses can be told apart.
        QVERIFY2(!shown.contains(lines.join(QLatin1Char('|'))), qPrintable(lines.join(QLatin1Char('|'))));
        shown << lines.join(QLatin1Char('|'));
    }
}

void TestLoadArea::rowTextJoinsSendTextAndDescription_data()
{
    // A stored row's text is text, send text and description joined by blank lines, each present
    // key adding its part and separator.
    QTest::addColumn<QByteArray>("row");
    QTest::addColumn<QString>("text");
    QTest::newRow("text only") << QByteArray(R"({"text": "T"})") << QStringLiteral("T");
    QTest::newRow("all") << QByteArray(R"({"text": "T", "beschreibung": "B", "sendeText": "S"})")
                         << QStringLiteral("T\n\nS\n\nB");
    // Keys that exist but are empty still add their separators: "T\n\n\n\n".
    QTest::newRow("empty keys still separate") << QByteArray(R"({"text": "T", "beschreibung": "", "sendeText": ""})")
                                               << QStringLiteral("T\n\n\n\n");
}

void TestLoadArea::rowTextJoinsSendTextAndDescription()
{
    QFETCH(QByteArray, row);
    QFETCH(QString, text);
    QCOMPARE(LoadAreaFiles::rowText(QJsonDocument::fromJson(row).object()), text);
}

void TestLoadArea::analysisPreviewAndTakeOver()
{
    // Index 0 opens the analysis tab.
    senden->openLoadArea(0);
    QCOMPARE(senden->ui->tabWidget->currentIndex(), 0);
    // Selecting the file fills both previews; the target preview takes the target rows first, then
    // the focus rows.
    senden->ui->listWidget_filesAddAnalysis->item(0)->setSelected(true);
    QCOMPARE(texts(senden->readUniversalTable("loadingDestination")),
             (QStringList{"Leber\n\nStärke die Leber\n\nOrgan", "Galle"}));
    QCOMPARE(texts(senden->readUniversalTable("loadingTarget")), (QStringList{"Klient", "Fokus"}));
    QTableWidget* preview = senden->ui->tableWidget_VorschauLoadingTarget;
    // Unchecking Klient leaves only Fokus to take over.
    preview->item(0, 0)->setCheckState(Qt::Unchecked);

    // The take-over returns to page 0 with the checked rows, keeps the red picture of the first
    // row and checks the result rows.
    senden->on_pushButton_takeOverAddAnalysis_clicked();
    QCOMPARE(senden->ui->stackedWidget->currentIndex(), 0);
    const QList<ZeilenForm> destination = senden->readUniversalTable("destination");
    QCOMPARE(texts(destination), (QStringList{"Leber\n\nStärke die Leber\n\nOrgan", "Galle"}));
    QCOMPARE(destination.first().picture.toImage().pixelColor(1, 1), QColor(Qt::red));
    QCOMPARE(texts(senden->readUniversalTable("target")), QStringList{"Fokus"});
    QCOMPARE(senden->ui->tableWidgetResult->item(0, 0)->checkState(), Qt::Checked);
}

void TestLoadArea::projectPreviewAndTakeOver()
{
    // Index 2 is the saved-project tab.
    senden->openLoadArea(2);
    senden->ui->listWidget_filesAddSavedProject->item(0)->setSelected(true);
    senden->on_pushButton_takeOverAddSave_clicked();
    const QList<ZeilenForm> destination = senden->readUniversalTable("destination");
    QCOMPARE(texts(destination), QStringList{"P1"});
    QCOMPARE(destination.first().rate, calculateRateText("P1")); // the stored rate is not used
    QCOMPARE(texts(senden->readUniversalTable("target")), QStringList{"Ziel"});
}

void TestLoadArea::databasePreviewKeepsFileAndNullTexts_data()
{
    QTest::addColumn<bool>("withBilder");
    QTest::newRow("with picture column") << true;
    QTest::newRow("old file without picture column") << false;
}

void TestLoadArea::databasePreviewKeepsFileAndNullTexts()
{
    QFETCH(bool, withBilder);
    // The file name ends in .pro and lies in the Databases folder that tab 1 lists.
    const QString path = makeDatabase(QStringLiteral("Heilpflanzen.pro"), withBilder);
    // Hash and modification time are taken before the composer touches the file.
    const QByteArray before = hashOf(path);
    const QDateTime modified = QFileInfo(path).lastModified();

    senden->openLoadArea(1);
    QCOMPARE(senden->ui->tabWidget->currentIndex(), 1);
    senden->ui->listWidget_filesDatabases->item(0)->setSelected(true);
    QTableWidget* preview = senden->ui->tableWidget_VorschauLoading;
    // Two rows, since the description row is not shown; entries start unchecked, and a database
    // fills no target preview.
    QCOMPARE(preview->rowCount(), 2);
    QCOMPARE(preview->item(0, 0)->checkState(), Qt::Unchecked);
    QCOMPARE(senden->ui->tableWidget_VorschauLoadingTarget->rowCount(), 0);

    // Both rows are checked before reading: NULL values become empty, while "NULLwert bleibt" is
    // kept.
    for (int row = 0; row < 2; ++row)
        preview->item(row, 0)->setCheckState(Qt::Checked);
    const QList<ZeilenForm> rows = senden->readUniversalTable("loadingDestination");
    QCOMPARE(texts(rows), (QStringList{"Kamille\n\n\n\n", "Salbei\n\nNULLwert bleibt\n\n"}));
    if (withBilder)
        QCOMPARE(rows.first().picture.toImage().pixelColor(1, 1), QColor(Qt::yellow));

    // The preview leaves the file unchanged byte for byte and in time, and adds no column, even to
    // the old file without the picture column.
    QCOMPARE(hashOf(path), before);
    QCOMPARE(QFileInfo(path).lastModified(), modified);
    const QList<QVariantList> columns = KelvTest::queryRows(path, QStringLiteral("PRAGMA table_info(\"Heil\"\"pflanzen\")"));
    QCOMPARE(columns.size(), withBilder ? 8 : 6);
}

void TestLoadArea::databaseTakeOverCopiesOnlyChecked()
{
    makeDatabase(QStringLiteral("Heilpflanzen.pro"), true);
    senden->openLoadArea(1);
    senden->ui->listWidget_filesDatabases->item(0)->setSelected(true);
    // Only Salbei, the second preview row, is checked, so only it is taken over and no target row
    // appears.
    senden->ui->tableWidget_VorschauLoading->item(1, 0)->setCheckState(Qt::Checked);
    senden->on_pushButton_takeOverAddDatabase_clicked();
    QCOMPARE(texts(senden->readUniversalTable("destination")), QStringList{"Salbei\n\nNULLwert bleibt\n\n"});
    QCOMPARE(senden->ui->tableWidget_target->rowCount(), 0);
}

void TestLoadArea::changingTabEmptiesPreviews()
{
    senden->openLoadArea(0);
    senden->ui->listWidget_filesAddAnalysis->item(0)->setSelected(true);
    QVERIFY(senden->ui->tableWidget_VorschauLoading->rowCount() > 0);
    // Changing to the project tab clears both previews filled from the analysis tab.
    senden->ui->tabWidget->setCurrentIndex(2);
    QCOMPARE(senden->ui->tableWidget_VorschauLoading->rowCount(), 0);
    QCOMPARE(senden->ui->tableWidget_VorschauLoadingTarget->rowCount(), 0);
}

void TestLoadArea::openKlientDocumentAddsRows()
{
    // An existing row shows that opening a document appends rather than replaces.
    senden->addCompleteLineToTable("destination", Qt::Checked, QPixmap(), "schon da", QString());
    const QString path = DataFolder::subFolder(QStringLiteral("Tests")) +
        QStringLiteral("/2026_01_02___10-00-00___Anonym_Scan___KElV_Analyse.json");
    // 3 counts the two destination rows and the one target row; the document's focus row is not
    // added.
    QCOMPARE(senden->openKlientDocument(path), 3);
    QCOMPARE(texts(senden->readUniversalTable("destination")),
             (QStringList{"schon da", "Leber\n\nStärke die Leber\n\nOrgan", "Galle"}));
    QCOMPARE(texts(senden->readUniversalTable("target")), QStringList{"Klient"}); // no focus rows
    // An empty path and a path to no file both add nothing and return 0.
    QCOMPARE(senden->openKlientDocument(QString()), 0);
    QCOMPARE(senden->openKlientDocument(path + QStringLiteral(".fehlt")), 0);
}

void TestLoadArea::takeOverMessageOnlyWhenTaken_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("rows");
    QTest::newRow("project") << QStringLiteral("Projekt.json") << QStringLiteral("Takeover to broadcast editor finished.") << 1;
    QTest::newRow("missing file") << QStringLiteral("Fehlt.json")
                                  << QStringLiteral("Nothing was taken over.\n\nThe file holds no rows or could not be read.")
                                  << 0;
    QTest::newRow("no property") << QString()
                                 << QStringLiteral("Nothing was taken over.\n\nThe file holds no rows or could not be read.")
                                 << 0;
}

void TestLoadArea::takeOverMessageOnlyWhenTaken()
{
    QFETCH(QString, file);
    QFETCH(QString, message);
    QFETCH(int, rows);
    // A plain object carries the file path in the fileNameString property that the slot reads.
    QObject button;
    // Without the property the slot has no file and reports that nothing was taken over.
    if (!file.isEmpty())
        button.setProperty("fileNameString",
                           DataFolder::subFolder(QStringLiteral("Destination_Target_Files")) + QLatin1Char('/') + file);
    senden->on_openDataInSendArea_clicked(&button);
    // Exactly one message either way: the finished notice only when rows were taken, otherwise the
    // nothing-taken-over notice.
    QCOMPARE(MessageBox::shown().size(), 1);
    QCOMPARE(MessageBox::shown().first().text, message);
    QCOMPARE(senden->ui->tableWidgetResult->rowCount(), rows);
}

KELV_TEST_MAIN(TestLoadArea)
#include "tst_loadarea.moc"
