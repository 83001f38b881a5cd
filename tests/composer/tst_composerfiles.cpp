// What the composer keeps on disk under faults: every writer cut short by a full disk keeps
// the old file byte for byte and reports it, damaged project files are named and left
// alone, and project files carry only the pictures rows own, each encoded once.
#include "robustnesssupport.h"
#include "testenvironment.h"

#include "headertext.h"

#include "app/datafolder.h"
#include "composer/devicesfile.h"
#include "composer/senden.h"
#include "composer/sendetexttemplates.h"
#include "composer/sendprojectfile.h"
#include "composer/sendrowdelegate.h"
#include "composer/sendrows.h"
#include "composer/textrate.h"
#include "ui_senden.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QJsonDocument>
#include <QListWidget>
#include <QStyle>
#include <QTabBar>
#include <QTranslator>
#include <QTableWidget>

namespace {

// Small file helpers write hand-made bytes where the composer looks for them and read back exactly
// what it left on disk. The test slots drive Senden, DevicesFile and SendeTextTemplates directly
// through their public slots, static functions and ui members. cleanup clears the recorded message
// boxes, input dialogs and test home after each test, so later cases begin without earlier files
// or messages. Fault cases wrap only the writer call in a scoped file size limit and check the
// disk after the block ends. Widget cases show the composer and wait until it is exposed before
// they read geometry or click.
QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeFile(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    // QVERIFY here returns only from this helper, so a failed open shows as a test failure but the
    // calling test goes on running.
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

QPixmap filled(const QColor& colour, int side)
{
    QPixmap picture(side, side);
    picture.fill(colour);
    return picture;
}

// Hidden entries are listed too, so any dot-named file a writer leaves beside its target makes the
// comparison fail.
QStringList entriesOf(const QString& folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

// The fixed rate gives every record a non-empty rate, so size depends only on the name.
SingleDeviceStruct device(const QString& name)
{
    SingleDeviceStruct d;
    d.name = name;
    d.rate = QStringLiteral("12345678");
    return d;
}

} // namespace

class TestComposerFiles : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();

    void fullDiskKeepsOldFile_data();
    void fullDiskKeepsOldFile();
    void fullDiskSaveIsReported();
    void damagedProjectIsNamedAndLeftAlone_data();
    void damagedProjectIsNamedAndLeftAlone();
    void rowsWithoutOwnPictureAreStoredWithout();
    void loadedPicturesAreWrittenBackUnchanged();
    void deletedPreviewRowSurvivesBackAndTakeOver();
    void previewHeaderClickSorts();
    void fileNamesShowInFullAsToolTips();
    void headersAndTabsReadWholeAtTheStartSize_data();
    void headersAndTabsReadWholeAtTheStartSize();
};

// Runs after every test slot, whether it passed or failed.
void TestComposerFiles::cleanup()
{
    MessageBox::clearShown();
    InputDialog::clearShown();
    KelvTest::clearHome();
}

// Each row names which of the two writers is put under the full-disk fault.
void TestComposerFiles::fullDiskKeepsOldFile_data()
{
    QTest::addColumn<QString>("writer");
    QTest::newRow("device register") << QStringLiteral("devices");
    QTest::newRow("send text templates") << QStringLiteral("templates");
}

// The old file and what the writer is asked to write; the new content is larger than the
// size limit, so the write is cut short.
void TestComposerFiles::fullDiskKeepsOldFile()
{
    QFETCH(QString, writer);
    const bool devices = writer == QLatin1String("devices");
    const QString path = devices ? DevicesFile::path() : SendeTextTemplates::path();
    // The old device file is built through DevicesFile itself, so it is a valid register the
    // reader would accept; the template file is written as raw JSON.
    const QByteArray old = devices ? QJsonDocument(DevicesFile::fileObject({device("Alt")})).toJson()
                                   : QByteArray(R"({"Alt": "alter Text"})");
    writeFile(path, old);
    // At 20000 characters the template text alone is almost five times the 4096-byte limit set
    // below.
    const QString longText(20000, QLatin1Char('x'));

    // Starts true so that only a false return from the writer can pass the first check.
    bool written = true;
    {
        // The limit holds only inside these braces, so the reads and listing after them see the
        // real disk.
        KelvTest::FileSizeLimit fullDisk(4096);
        if (devices) {
            // Fifty names of 500 characters each come to 25000 characters before any JSON keys,
            // far above 4096.
            QList<SingleDeviceStruct> list;
            for (int i = 0; i < 50; ++i)
                list.append(device(longText.left(500)));
            written = DevicesFile::write(list);
        } else {
            written = SendeTextTemplates::store(QStringLiteral("Neu"), longText);
        }
    }
    // The writer must report the failed write through its return value, not just leave the disk
    // alone.
    QVERIFY(!written);
    // Byte-for-byte equality: neither a partly written file nor an emptied one may be left in
    // place.
    QCOMPARE(readFile(path), old);
    // The folder must hold only the original file name, so no temporary or backup file is left
    // behind.
    QCOMPARE(entriesOf(QFileInfo(path).path()), QStringList{QFileInfo(path).fileName()});
}

void TestComposerFiles::fullDiskSaveIsReported()
{
    Senden senden;
    // 5000 characters of text give a project file far larger than the 1024-byte limit below.
    senden.addCompleteLineToTable(QStringLiteral("destination"), Qt::Checked, QPixmap(), QString(5000, 'y'),
                                  QString());
    // Queues the project name the save asks for, so the dialog answers without waiting for a user.
    InputDialog::setNextText(QStringLiteral("Voll"));
    {
        KelvTest::FileSizeLimit fullDisk(1024);
        senden.on_pushButton_saveDestinationTable_clicked();
    }
    // Two messages are expected: the writer's own failure first, then the save's summary last.
    QCOMPARE(MessageBox::shown().size(), 2);
    QCOMPARE(MessageBox::shown().at(0).text, QStringLiteral("Couldn't save file!"));
    QCOMPARE(MessageBox::shown().last().text, QStringLiteral("Problems with save!\n\nSomething went wrong while saving."));
    // The failed save may leave no file at all in the project folder, not even an empty one.
    QCOMPARE(entriesOf(SendProjectFile::projectFolder()), QStringList());
    // The composer's table keeps its row after the failed save.
    QCOMPARE(senden.ui->tableWidgetResult->rowCount(), 1);
}

void TestComposerFiles::damagedProjectIsNamedAndLeftAlone_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("truncated") << QByteArray(R"({"00001": {"destination": {"zeile00000": {"text": "Le)");
    QTest::newRow("top-level array") << QByteArray(R"([{"text": "a"}])");
    QTest::newRow("empty object") << QByteArray("{}");
    QTest::newRow("tables not an object") << QByteArray(R"({"00001": 5})");
    QTest::newRow("garbage") << QByteArray("\x89PNG\r\n\x1a\n\0\0garbage", 16);
}

void TestComposerFiles::damagedProjectIsNamedAndLeftAlone()
{
    QFETCH(QByteArray, bytes);
    // The file name is checked later inside the error text, so it must stay exactly as written
    // here.
    const QString path = SendProjectFile::projectFolder() + QStringLiteral("/Kaputt.json");
    writeFile(path, bytes);
    Senden senden;
    senden.openLoadArea(2);
    // Clears what opening the load area may have shown, so only the messages from selecting the
    // file are counted.
    MessageBox::clearShown();
    // Selecting the list entry is what loads the preview, so the damage message comes from this
    // step.
    senden.ui->listWidget_filesAddSavedProject->item(0)->setSelected(true);
    QCOMPARE(MessageBox::shown().size(), 1);
    QVERIFY2(MessageBox::shown().first().text.contains(QStringLiteral("\"Kaputt.json\" is damaged")),
             qPrintable(MessageBox::shown().first().text));
    // Neither preview table may be filled from a damaged file, even partly.
    QCOMPARE(senden.ui->tableWidget_VorschauLoading->rowCount(), 0);
    QCOMPARE(senden.ui->tableWidget_VorschauLoadingTarget->rowCount(), 0);
    // Reading the file must not rewrite or repair it.
    QCOMPARE(readFile(path), bytes);

    MessageBox::clearShown();
    // Opening the same file as a tab document also fails: it returns 0 and shows exactly one
    // message.
    QCOMPARE(senden.openSendeTabDocument(path), 0);
    QCOMPARE(MessageBox::shown().size(), 1);
    QCOMPARE(readFile(path), bytes);
}

void TestComposerFiles::rowsWithoutOwnPictureAreStoredWithout()
{
    Senden senden;
    senden.addCompleteLineToTable(QStringLiteral("destination"), Qt::Checked, QPixmap(), QStringLiteral("Emblem"),
                                  QString());
    senden.addCompleteLineToTable(QStringLiteral("destination"), Qt::Checked, filled(Qt::red, 30),
                                  QStringLiteral("Eigenes Bild"), QString());
    // Row 1 had its own picture and loses it through the remove action, which must count the same
    // as never having had one.
    senden.on_removePicActionTriggered(senden.ui->tableWidgetResult->model()->index(1, SendRows::PictureColumn));
    senden.addCompleteLineToTable(QStringLiteral("destination"), Qt::Checked, filled(Qt::blue, 30),
                                  QStringLiteral("Blau"), QString());
    const QJsonObject table = senden.createDestinationObjectForSave();
    // QJsonObject keys come back sorted, so only rate and text means no picture key is stored at
    // all, not an empty one.
    QCOMPARE(table.value("zeile00000").toObject().keys(), (QStringList{"rate", "text"}));
    QCOMPARE(table.value("zeile00001").toObject().keys(), (QStringList{"rate", "text"}));
    // The stored picture is base64 PNG text, decoded here back into an image.
    const QImage blue = QImage::fromData(
        QByteArray::fromBase64(table.value("zeile00002").toObject().value("picture").toString().toLatin1()), "PNG");
    QCOMPARE(blue.size(), QSize(30, 30));
    // (15, 15) is the middle pixel of the 30 by 30 picture.
    QCOMPARE(blue.pixelColor(15, 15), QColor(Qt::blue));
}

void TestComposerFiles::loadedPicturesAreWrittenBackUnchanged()
{
    // A picture as another program stored it (no re-encoding may change its bytes).
    const QByteArray png = KelvTest::pngBytes(Qt::magenta, 12, QImage::Format_RGB32);
    // One project entry with a picture row in destination and a picture-less row in target, shaped
    // like a file the composer saved.
    const QJsonObject stored{
        {"00001",
         QJsonObject{{"destination", QJsonObject{{"zeile00000", QJsonObject{{"picture", QString::fromLatin1(png.toBase64())},
                                                                             {"text", "Bild"}}}}},
                     {"target", QJsonObject{{"zeile00000", QJsonObject{{"text", "Ziel"}}}}}}}};
    const QString path = SendProjectFile::projectFolder() + QStringLiteral("/Fremd.json");
    writeFile(path, QJsonDocument(stored).toJson());
    Senden senden;
    // The result 2 here contrasts with 0 for a damaged file.
    QCOMPARE(senden.openSendeTabDocument(path), 2);
    const QJsonObject destination = senden.createDestinationObjectForSave();
    // The decoded bytes must equal the original PNG exactly, so the picture is passed through as
    // loaded rather than encoded again.
    QCOMPARE(QByteArray::fromBase64(destination.value("zeile00000").toObject().value("picture").toString().toLatin1()),
             png);
    // A loaded row without a picture gains none on saving.
    QCOMPARE(senden.createTargetObjectForSave().value("zeile00000").toObject().keys(), (QStringList{"rate", "text"}));
    // (6, 6) is the middle of the 12-pixel picture, so the row still shows it after loading.
    QCOMPARE(senden.readUniversalTable(QStringLiteral("destination")).first().picture.toImage().pixelColor(6, 6),
             QColor(Qt::magenta));
}

void TestComposerFiles::deletedPreviewRowSurvivesBackAndTakeOver()
{
    const QJsonObject analysis{
        {"00001", QJsonObject{{"destination", QJsonObject{{"zeile00000", QJsonObject{{"text", "Leber"}}},
                                                           {"zeile00001", QJsonObject{{"text", "Galle"}}}}},
                              {"target", QJsonObject{{"zeile00000", QJsonObject{{"text", "Klient"}}}}}}}};
    // Analysis files are read from the Tests data subfolder, which the load area lists.
    writeFile(DataFolder::subFolder(QStringLiteral("Tests")) + QStringLiteral("/Analyse.json"),
              QJsonDocument(analysis).toJson());
    Senden senden;
    senden.resize(1200, 800);
    senden.show();
    QVERIFY(QTest::qWaitForWindowExposed(&senden));
    senden.openLoadArea(0);
    // Selecting the analysis fills the preview with its two destination rows.
    senden.ui->listWidget_filesAddAnalysis->item(0)->setSelected(true);
    QTableWidget* preview = senden.ui->tableWidget_VorschauLoading;
    QCOMPARE(preview->rowCount(), 2);
    QApplication::processEvents();

    // The delete button lives inside the rate cell and is drawn by the row delegate, so its
    // position comes from the delegate's buttonRect for this cell.
    const QRect cell = preview->visualRect(preview->model()->index(0, SendRows::RateColumn));
    QTest::mouseClick(preview->viewport(), Qt::LeftButton, Qt::NoModifier,
                      SendRowDelegate::buttonRect(SendRowDelegate::DeleteButton, cell).center());
    QApplication::processEvents();
    // The events processed between steps let each click and page change finish before the next one
    // starts.
    senden.on_pushButton_4_clicked();
    QApplication::processEvents();
    senden.ui->stackedWidget->setCurrentIndex(1);
    QApplication::processEvents();
    senden.on_pushButton_takeOverAddAnalysis_clicked();
    QApplication::processEvents();

    QStringList texts;
    for (const ZeilenForm& row : senden.readUniversalTable(QStringLiteral("destination")))
        texts << row.text;
    // Only Galle arrives: Leber, deleted in the preview, stays deleted through going back,
    // returning and taking over.
    QCOMPARE(texts, QStringList{"Galle"});
    // Queues an answer so a question asked while closing returns at once.
    MessageBox::setNextAnswer(QMessageBox::Ok);
    senden.close();
}

void TestComposerFiles::previewHeaderClickSorts()
{
    Senden senden;
    senden.resize(1200, 800);
    senden.show();
    QVERIFY(QTest::qWaitForWindowExposed(&senden));
    senden.ui->stackedWidget->setCurrentIndex(1);
    for (const char* text : {"Mistel", "Arnika", "Ringelblume"})
        senden.addCompleteLineToTable(QStringLiteral("loadingTarget"), Qt::Checked, QPixmap(), QLatin1String(text),
                                      QString());
    QTableWidget* preview = senden.ui->tableWidget_VorschauLoadingTarget;
    QApplication::processEvents();
    QHeaderView* header = preview->horizontalHeader();
    // Clicks the middle of the text column's header section, in viewport coordinates.
    const int x = header->sectionViewportPosition(SendRows::TextColumn) + header->sectionSize(SendRows::TextColumn) / 2;
    // Reads the text column top to bottom as it stands at the moment of the call.
    const auto column = [preview] {
        QStringList texts;
        for (int row = 0; row < preview->rowCount(); ++row)
            texts << preview->item(row, SendRows::TextColumn)->text();
        return texts;
    };
    const QStringList ascending{"Arnika", "Mistel", "Ringelblume"};
    const QStringList descending{"Ringelblume", "Mistel", "Arnika"};
    // The arrow and the rows agree after each click, and the arrow turns each time.
    QList<Qt::SortOrder> orders;
    // Two clicks on the same header must give two opposite orders; the starting direction is not
    // fixed.
    for (int click = 0; click < 2; ++click) {
        QTest::mouseClick(header->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(x, header->height() / 2));
        orders << header->sortIndicatorOrder();
        // The rows must match the arrow shown, not a fixed order: ascending gives Arnika first,
        // descending gives Ringelblume first.
        QCOMPARE(column(), orders.last() == Qt::AscendingOrder ? ascending : descending);
        // Rates move with their texts.
        for (int row = 0; row < preview->rowCount(); ++row)
            QCOMPARE(preview->item(row, SendRows::RateColumn)->text(), calculateRateText(column().at(row)));
    }
    // The second click reversed the first one's order.
    QVERIFY(orders.first() != orders.last());
}

void TestComposerFiles::fileNamesShowInFullAsToolTips()
{
    const QString longName = QStringLiteral("2026_03_04___05-06-07_Eine_sehr_lange_Analyse_mit_vielen_Worten.json");
    writeFile(DataFolder::subFolder(QStringLiteral("Tests")) + QLatin1Char('/') + longName, "{}");
    Senden senden;
    senden.openLoadArea(0);
    QListWidget* list = senden.ui->listWidget_filesAddAnalysis;
    // The list item's tooltip holds the whole file name even when the item text is shortened.
    QCOMPARE(list->item(0)->toolTip(), longName);
    // With middle elision and no horizontal scroll bar, long names are shortened in the middle and
    // never scrolled.
    QCOMPARE(list->textElideMode(), Qt::ElideMiddle);
    QCOMPARE(list->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    QCOMPARE(senden.ui->tabWidget->tabBar()->elideMode(), Qt::ElideRight);
    // Every tab's tooltip repeats its full text, so a right-elided tab can still be read.
    for (int i = 0; i < senden.ui->tabWidget->count(); ++i)
        QCOMPARE(senden.ui->tabWidget->tabToolTip(i), senden.ui->tabWidget->tabText(i));
}

void TestComposerFiles::headersAndTabsReadWholeAtTheStartSize_data()
{
    QTest::addColumn<bool>("german");
    QTest::newRow("German") << true;
    QTest::newRow("English") << false;
}

void TestComposerFiles::headersAndTabsReadWholeAtTheStartSize()
{
    QFETCH(bool, german);
    // The translator is installed only while the composer is built and removed right after.
    QTranslator translator;
    if (german) {
        QVERIFY(translator.load(QStringLiteral(":/kelv_en.qm")));
        QCoreApplication::installTranslator(&translator);
    }
    Senden senden;
    QCoreApplication::removeTranslator(&translator);
    // The composer's size on a screen of 1600 x 1000.
    senden.resize(1280, 800);
    senden.show();
    QVERIFY(QTest::qWaitForWindowExposed(&senden));

    // QTRY_COMPARE retries until the deferred layout settles; an empty string from cutHeaderText
    // means no header of the two tables is cut.
    const auto headersWhole = [&senden] {
        for (QTableWidget* table : {senden.ui->tableWidgetResult, senden.ui->tableWidget_target})
            QTRY_COMPARE(KelvTest::cutHeaderText(table), QString());
    };
    headersWhole();
    // A thousand rows: their numbers and the scroll bar take room beside the text column.
    QList<ZeilenForm> rows;
    for (int i = 0; i < 1000; ++i)
        rows.append(ZeilenForm(Qt::Checked, QPixmap(), QStringLiteral("Zeile %1").arg(i), QString()));
    senden.addRowsToTable(QStringLiteral("destination"), rows);
    senden.addRowsToTable(QStringLiteral("target"), rows);
    QApplication::processEvents();
    headersWhole();

    senden.openLoadArea(0);
    QApplication::processEvents();
    QTabBar* tabs = senden.ui->tabWidget->tabBar();
    // The larger side of each tab is compared, so the check holds whether the tabs lie across or
    // stand upright.
    for (int i = 0; i < tabs->count(); ++i) {
        const QRect tab = tabs->tabRect(i);
        QVERIFY2(qMax(tab.width(), tab.height()) >= tabs->fontMetrics().horizontalAdvance(tabs->tabText(i)),
                 qPrintable(tabs->tabText(i)));
        // Each tab must also lie fully inside the tab bar, not beyond its edge.
        QVERIFY(tabs->rect().contains(tab));
    }
}

KELV_TEST_MAIN(TestComposerFiles)
#include "tst_composerfiles.moc"
