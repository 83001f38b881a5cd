// The extern devices register and the device chooser over the devices file, and the
// device rows they give the composer.
#include "testenvironment.h"

#include "app/datafolder.h"
#include "composer/devicesfile.h"
#include "composer/externdevices.h"
#include "composer/externdevicesvorschau.h"
#include "composer/senden.h"
#include "composer/singledevice.h"
#include "composer/singledevicevorschau.h"
#include "composer/textrate.h"
#include "ui_externdevices.h"
#include "ui_externdevicesvorschau.h"
#include "widgets/clickablelabel.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QFile>
#include <QJsonDocument>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableWidget>

namespace {

// Drives the device register (ExternDevices), the device chooser (ExternDevicesVorschau) and the
// composer's device entry over one shared devices file. Each register row and chooser row is a
// widget placed in column 0 of its table, which the helpers fetch. Tests either fill the register
// and save it, or write raw JSON to the file, then build a fresh register, chooser or composer to
// see how they read it back. The chooser hands its ticked rows on through a signal carrying the
// device list and the target table name, which the composer takes in as rows. cleanup clears the
// test home, so the devices file is absent unless a test writes one.
SingleDevice* registerRow(ExternDevices& devices, int row)
{
    return qobject_cast<SingleDevice*>(devices.ui->tableWidget_devices->cellWidget(row, 0));
}

SingleDeviceVorschau* chooserRow(ExternDevicesVorschau& chooser, int row)
{
    return qobject_cast<SingleDeviceVorschau*>(chooser.ui->tableWidget_vorschau->cellWidget(row, 0));
}

// A missing or empty file yields a null document, whose object() is empty, so both compare equal
// to QJsonObject().
QJsonObject fileObject()
{
    QFile file(DevicesFile::path());
    file.open(QIODevice::ReadOnly);
    return QJsonDocument::fromJson(file.readAll()).object();
}

void writeDevicesFile(const QByteArray& json)
{
    QDir().mkpath(DataFolder::subFolder(QStringLiteral("Settings")));
    QFile file(DevicesFile::path());
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(json);
}

} // namespace

class TestExternDevices : public QObject
{
    Q_OBJECT

private slots:
    // QSignalSpy can only record the chooser's device-list argument once that list type is
    // registered.
    void initTestCase() { qRegisterMetaType<QList<SingleDeviceStruct>>(); }
    void cleanup();

    void newRowIsSavedWithItsDefaults();
    void twelveDevicesKeepTheirOrder();
    void deletingARowRenumbers();
    void missingKeysReadEmpty();
    void chooserTextAndRecords_data();
    void chooserTextAndRecords();
    void chooserOkWithNothingTicked();
    void loadedPictureIsScaledCancelKeepsIt();
    void closingWithUnsavedEditsAsks_data();
    void closingWithUnsavedEditsAsks();
    void composerDeviceRows();
    void composerWithoutDevicesSays();
};

void TestExternDevices::cleanup()
{
    MessageBox::clearShown();
    FileDialog::clearShown();
    KelvTest::clearHome();
}

void TestExternDevices::newRowIsSavedWithItsDefaults()
{
    {
        ExternDevices devices;
        QCOMPARE(devices.ui->tableWidget_devices->rowCount(), 0);
        // With no rows, what is saved reads back as an empty object.
        devices.save();
        QCOMPARE(fileObject(), QJsonObject());
        // Adds one row with its defaults, which the save below must write out.
        devices.on_pushButton_clicked();
        QVERIFY(devices.save());
        QCOMPARE(MessageBox::shown().last().text, QStringLiteral("Settings saved."));
    }
    const QJsonObject file = fileObject();
    QCOMPARE(file.keys(), QStringList{"0"});
    const QJsonObject device = file.value("0").toObject();
    // QJsonObject keys are sorted, so this lists all six fields once each, none missing.
    QCOMPARE(device.keys(), (QStringList{"amplifier", "input", "name", "output", "picture", "rate"}));
    QCOMPARE(device.value("name").toString(), QString());
    QCOMPARE(device.value("rate").toString(), QStringLiteral("Rate"));
    // The default true in toBool means false can only come from a stored false.
    QCOMPARE(device.value("input").toBool(true), false);
    const QImage picture = QImage::fromData(QByteArray::fromBase64(device.value("picture").toString().toLatin1()), "PNG");
    QCOMPARE(picture.size(), QSize(1022, 1024));
}

void TestExternDevices::twelveDevicesKeepTheirOrder()
{
    {
        ExternDevices devices;
        for (int i = 0; i < 12; ++i) {
            devices.on_pushButton_clicked();
            SingleDevice* row = registerRow(devices, i);
            // Rows are edited through their own widgets, the same way a user fills them.
            row->lineEditName->setText(QStringLiteral("Gerät %1").arg(i));
            row->checkBoxOutput->setChecked(i % 2 == 1);
            // Each rate is unique, so a swapped row would show up in the comparison of rates
            // below.
            row->pushButtonRate->setText(QString::number(100000000 + i));
            QPixmap picture(10 + i, 10);
            picture.fill(Qt::darkGreen);
            row->pictureLabel->setPixmap(picture);
        }
        QVERIFY(devices.save());
    }
    QCOMPARE(fileObject().keys().size(), 12);
    // Keys are row numbers as text, so key 10 holds the eleventh row even though its key sorts
    // before 2 as a string.
    QCOMPARE(fileObject().value("10").toObject().value("name").toString(), QStringLiteral("Gerät 10"));

    // The register reads them back in their order, and saving again keeps it.
    {
        ExternDevices again;
        QCOMPARE(again.ui->tableWidget_devices->rowCount(), 12);
        for (int i = 0; i < 12; ++i)
            QCOMPARE(registerRow(again, i)->lineEditName->text(), QStringLiteral("Gerät %1").arg(i));
        // Reading a file back must not count as an edit.
        QVERIFY(!again.hasUnsavedChanges());
        QVERIFY(again.save());
    }
    QCOMPARE(fileObject().value("2").toObject().value("name").toString(), QStringLiteral("Gerät 2"));

    // The chooser lists them in the same order and hands them on in it.
    ExternDevicesVorschau chooser;
    chooser.targetTable = QStringLiteral("target");
    QCOMPARE(chooser.ui->tableWidget_vorschau->rowCount(), 12);
    for (int i = 0; i < 12; ++i) {
        // The chooser label starts with the name and a line break; the flag lines follow it.
        QVERIFY(chooserRow(chooser, i)->textLabel->text().startsWith(QStringLiteral("Gerät %1\n").arg(i)));
        chooserRow(chooser, i)->checkBox->setChecked(true);
    }
    QSignalSpy spy(&chooser, &ExternDevicesVorschau::signalSendChoosenDevicesToSenden);
    chooser.on_pushButton_okay_clicked();
    QCOMPARE(spy.count(), 1);
    const auto list = spy.first().at(0).value<QList<SingleDeviceStruct>>();
    QCOMPARE(list.size(), 12);
    for (int i = 0; i < 12; ++i) {
        QVERIFY(list.at(i).name.startsWith(QStringLiteral("Gerät %1\n").arg(i)));
        QCOMPARE(list.at(i).rate, QString::number(100000000 + i));
        // Pictures are scaled to width 300 with their aspect kept; for i = 2 the 12 by 10 picture
        // becomes 300 by 250.
        QCOMPARE(list.at(i).picture.size(), QSize(300, 300 * 10 / (10 + i)));
    }
    QCOMPARE(spy.first().at(1).toString(), QStringLiteral("target"));

    // And the composer reads the same order for its "Add device" entry.
    Senden senden;
    // The composer reads the same file on its own, in row order; row 11 is odd, so its output flag
    // is set.
    const QList<SingleDeviceStruct> read = senden.getDevicesStructList();
    QCOMPARE(read.size(), 12);
    QCOMPARE(read.at(10).name, QStringLiteral("Gerät 10"));
    QCOMPARE(read.at(11).output, true);
}

void TestExternDevices::deletingARowRenumbers()
{
    ExternDevices devices;
    devices.show();
    for (int i = 0; i < 3; ++i) {
        devices.on_pushButton_clicked();
        registerRow(devices, i)->lineEditName->setText(QStringLiteral("D%1").arg(i));
    }
    QVERIFY(QTest::qWaitForWindowExposed(&devices));
    // The delete button is clicked only once the window is exposed.
    registerRow(devices, 1)->pushButtonDelete->click();
    QCOMPARE(devices.ui->tableWidget_devices->rowCount(), 2);
    QVERIFY(devices.save());
    const QJsonObject file = fileObject();
    // After deleting the middle row the keys run 0 and 1 with no gap, and the last row moves down
    // to key 1.
    QCOMPARE(file.keys(), (QStringList{"0", "1"}));
    QCOMPARE(file.value("1").toObject().value("name").toString(), QStringLiteral("D2"));
}

void TestExternDevices::missingKeysReadEmpty()
{
    // No rate key, and a picture string that does not decode as an image.
    writeDevicesFile(R"({"0": {"name": "Ohne", "picture": "kaputt"}})");
    ExternDevices devices;
    SingleDevice* row = registerRow(devices, 0);
    QCOMPARE(row->pushButtonRate->text(), QString());
    QVERIFY(row->pictureLabel->pixmap(Qt::ReturnByValue).isNull());
    QVERIFY(devices.save());
    // toString("x") returns x only for a missing or non-string value, so an empty string proves
    // the key is written back empty.
    QCOMPARE(fileObject().value("0").toObject().value("rate").toString("x"), QString());
    QCOMPARE(fileObject().value("0").toObject().value("picture").toString("x"), QString());
}

void TestExternDevices::chooserTextAndRecords_data()
{
    QTest::addColumn<bool>("input");
    QTest::addColumn<bool>("output");
    QTest::addColumn<bool>("amplifier");
    QTest::addColumn<QString>("text");
    // The label has the name, then an empty line, then one line each for input, output and
    // amplifier, empty when the flag is off.
    QTest::newRow("none") << false << false << false << QStringLiteral("Radio\n\n\n\n");
    QTest::newRow("output") << false << true << false << QStringLiteral("Radio\n\n\n# output\n");
    QTest::newRow("all") << true << true << true << QStringLiteral("Radio\n\n# input\n# output\n# amplifier");
}

void TestExternDevices::chooserTextAndRecords()
{
    QFETCH(bool, input);
    QFETCH(bool, output);
    QFETCH(bool, amplifier);
    QFETCH(QString, text);
    SingleDeviceStruct device;
    device.name = QStringLiteral("Radio");
    device.input = input;
    device.output = output;
    device.amplifier = amplifier;
    device.rate = QStringLiteral("Rate");
    device.picture = QPixmap(QStringLiteral(":/Kelv_mobil_circle_02_1024_1024_grauKelv_2.png"));
    QVERIFY(DevicesFile::write({device}));
    ExternDevicesVorschau chooser;
    SingleDeviceVorschau* row = chooserRow(chooser, 0);
    QCOMPARE(row->textLabel->text(), text);
    row->checkBox->setChecked(true);
    const SingleDeviceStruct record = row->getSingleDeviceStruct();
    // The record's name is the whole label text, flag lines included, and its flags are always
    // false, whatever the file held.
    QCOMPARE(record.name, text);
    QCOMPARE(record.rate, QStringLiteral("Rate"));
    QVERIFY(!record.input && !record.output && !record.amplifier);
    QCOMPARE(record.picture.size(), QSize(299, 300));
}

void TestExternDevices::chooserOkWithNothingTicked()
{
    // The device row is left unticked, so the list handed on is empty.
    writeDevicesFile(R"({"0": {"name": "A"}})");
    ExternDevicesVorschau chooser;
    chooser.targetTable = QStringLiteral("destination");
    chooser.show();
    QSignalSpy spy(&chooser, &ExternDevicesVorschau::signalSendChoosenDevicesToSenden);
    chooser.on_pushButton_okay_clicked();
    // OK emits once even with nothing ticked, sending an empty list and the target table, and
    // hides the chooser.
    QCOMPARE(spy.count(), 1);
    QVERIFY(spy.first().at(0).value<QList<SingleDeviceStruct>>().isEmpty());
    QCOMPARE(spy.first().at(1).toString(), QStringLiteral("destination"));
    QVERIFY(!chooser.isVisible());
    chooser.show();
    chooser.on_pushButton_cancel_clicked();
    // Cancel sends nothing, so the count stays at one.
    QCOMPARE(spy.count(), 1);
}

void TestExternDevices::loadedPictureIsScaledCancelKeepsIt()
{
    ExternDevices devices;
    devices.on_pushButton_clicked();
    SingleDevice* row = registerRow(devices, 0);
    const QString path = KelvTest::homePath() + QStringLiteral("/klein.png");
    QImage small(100, 50, QImage::Format_RGB32);
    small.fill(Qt::magenta);
    QVERIFY(small.save(path));
    // Only this call gets a file name; the second load below gets none and counts as cancelled.
    FileDialog::setNextFileName(path);
    row->on_loadPicActionTriggered(row->pictureLabel);
    // 100 by 50 becomes 300 by 150: width 300, aspect kept.
    QCOMPARE(row->getSingleDeviceStruct().picture.size(), QSize(300, 150));
    row->on_loadPicActionTriggered(row->pictureLabel); // cancelled
    QCOMPARE(row->getSingleDeviceStruct().picture.size(), QSize(300, 150));
}

void TestExternDevices::closingWithUnsavedEditsAsks_data()
{
    QTest::addColumn<bool>("edit");
    QTest::addColumn<bool>("saveFirst");
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("closes");
    QTest::addColumn<int>("questions");
    // Only an edit not yet saved asks; Cancel keeps the register open, Ok lets it close.
    QTest::newRow("untouched") << false << false << int(QMessageBox::Cancel) << true << 0;
    QTest::newRow("edited, Cancel") << true << false << int(QMessageBox::Cancel) << false << 1;
    QTest::newRow("edited, Ok") << true << false << int(QMessageBox::Ok) << true << 1;
    QTest::newRow("edited and saved") << true << true << int(QMessageBox::Cancel) << true << 0;
}

void TestExternDevices::closingWithUnsavedEditsAsks()
{
    QFETCH(bool, edit);
    QFETCH(bool, saveFirst);
    QFETCH(int, answer);
    QFETCH(bool, closes);
    QFETCH(int, questions);
    writeDevicesFile(R"({"0": {"name": "A"}})");
    ExternDevices devices;
    if (edit)
        registerRow(devices, 0)->checkBoxInput->setChecked(true);
    if (saveFirst)
        devices.save();
    MessageBox::clearShown();
    if (questions)
        MessageBox::setNextAnswer(QMessageBox::StandardButton(answer));
    QCloseEvent event;
    // Sending the close event directly lets the test read whether the register accepted it.
    QApplication::sendEvent(&devices, &event);
    QCOMPARE(event.isAccepted(), closes);
    QCOMPARE(MessageBox::shown().size(), questions);
    if (questions)
        QCOMPARE(MessageBox::shown().first().text, QStringLiteral("Close without saving?"));
}

void TestExternDevices::composerDeviceRows()
{
    SingleDeviceStruct device;
    device.name = QStringLiteral("Verstärker");
    device.rate = QStringLiteral("123456789");
    device.picture = QPixmap(20, 20);
    device.picture.fill(Qt::cyan);
    Senden senden;
    // The same device twice gives two rows; the slot adds one row per list entry.
    senden.slotGetChoosenDevicesFromVorschauTarget({device, device}, QStringLiteral("target"));
    const QList<ZeilenForm> rows = senden.readUniversalTable(QStringLiteral("target"));
    QCOMPARE(rows.size(), 2);
    QCOMPARE(rows.first().text, QStringLiteral("Verstärker"));
    // The row's rate is computed from the name, not copied from the device's stored rate.
    QCOMPARE(rows.first().rate, calculateRateText(QStringLiteral("Verstärker")));
    QCOMPARE(rows.first().picture.toImage().pixelColor(1, 1), QColor(Qt::cyan));

    writeDevicesFile(R"({"0": {"name": "A"}})");
    // The chooser opens as a top-level window, so the test finds it by scanning the top-level
    // widgets.
    senden.on_addDevices_clicked(QStringLiteral("target"));
    ExternDevicesVorschau* chooser = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (auto* c = qobject_cast<ExternDevicesVorschau*>(w))
            chooser = c;
    }
    QVERIFY(chooser);
    QCOMPARE(chooser->targetTable, QStringLiteral("target"));
    chooserRow(*chooser, 0)->checkBox->setChecked(true);
    chooser->on_pushButton_okay_clicked();
    // The chosen device is appended to the two rows already there.
    QCOMPARE(senden.readUniversalTable(QStringLiteral("target")).size(), 3);
    // The chooser is deleted only later, after closing, so the check retries until it disappears.
    QTRY_VERIFY(!QApplication::topLevelWidgets().contains(chooser)); // deleted once closed
}

void TestExternDevices::composerWithoutDevicesSays()
{
    Senden senden;
    // No devices file exists after cleanup, so the composer shows a message instead of the
    // chooser.
    senden.on_addDevices_clicked(QStringLiteral("target"));
    QCOMPARE(MessageBox::shown().size(), 1);
    QCOMPARE(MessageBox::shown().first().text,
             QStringLiteral("No extern devices created.\n\nGoto main screen for the devices editor."));
}

KELV_TEST_MAIN(TestExternDevices)
#include "tst_externdevices.moc"
