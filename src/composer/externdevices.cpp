/*
 * A window that lets the user edit the devices file as a table of SingleDevice row widgets. The
 * constructor loads the file into rows through appendRow, which also wires each row's change,
 * delete and camera signals. `save` collects the rows back in table order and writes them whole.
 * `unsavedChanges` is set by each add, edit and delete, cleared after loading and after a
 * successful save, and checked by closeEvent.
 */
#include "composer/externdevices.h"

#include "ui_externdevices.h"

#include "app/messagebox.h"
#include "app/screenplacement.h"
#include "capture/capturerequest.h"
#include "composer/devicelisttable.h"
#include "composer/devicesfile.h"
#include "composer/singledevice.h"

#include <QCloseEvent>

ExternDevices::ExternDevices(QWidget* parent)
    : QWidget(parent)
    , ui(new Ui::ExternDevices)
{
    ui->setupUi(this);
    // Drawn taller than a laptop screen: made shorter where the screen is, the list scrolls.
    ScreenPlacement::placeWithin(this);
    // The buttons are connected by hand to the two click handlers.
    connect(ui->pushButton, &QPushButton::clicked, this, &ExternDevices::on_pushButton_clicked);
    connect(ui->pushButton_save, &QPushButton::clicked, this, &ExternDevices::on_pushButton_save_clicked);

    QTableWidget* table = ui->tableWidget_devices;
    DeviceListTable::setUp(table);
    // Rows can be up to 250 pixels high, so scrolling moves by pixels instead of jumping a whole
    // row at a time.
    table->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);

    bool opened = false;
    const QList<SingleDeviceStruct> devices = DevicesFile::read(&opened);
    // Without a file the table stays empty and nothing counts as changed.
    if (!opened)
        return;
    for (const SingleDeviceStruct& device : devices) {
        auto* row = new SingleDevice;
        row->setDevice(device);
        appendRow(row);
    }
    table->resizeRowsToContents();
    // appendRow marks each loaded row as a change, so the flag is cleared once loading is done.
    unsavedChanges = false;
}

ExternDevices::~ExternDevices()
{
    delete ui;
}

void ExternDevices::appendRow(SingleDevice* row)
{
    // Caps each row so that a large picture cannot make one row fill the window.
    row->setMaximumHeight(250);
    QTableWidget* table = ui->tableWidget_devices;
    const int index = table->rowCount();
    table->insertRow(index);
    table->setCellWidget(index, 0, row);
    connect(row, &SingleDevice::signalButtonDeleteClicked, this, &ExternDevices::handleDeleteButtonClickedFromSingle);
    // Any edit inside a row marks the register as changed.
    connect(row, &SingleDevice::somethingChangedInsingleDevice, this, [this] { unsavedChanges = true; });
    // The camera requests of a row are passed on unchanged, so the owner of the camera can free it
    // while the row takes a picture.
    connect(row, &SingleDevice::bitteHauptCameraAusschalten, this, &ExternDevices::bitteHauptCameraAusschalten);
    connect(row, &SingleDevice::bitteHauptCameraEinschalten, this, &ExternDevices::bitteHauptCameraEinschalten);
    // Adding a row, by the user or while loading, counts as a change.
    unsavedChanges = true;
}

void ExternDevices::on_pushButton_clicked()
{
    appendRow(new SingleDevice);
    ui->tableWidget_devices->resizeRowsToContents();
}

void ExternDevices::on_pushButton_save_clicked()
{
    save();
}

bool ExternDevices::save()
{
    QList<SingleDeviceStruct> devices;
    QTableWidget* table = ui->tableWidget_devices;
    for (int row = 0; row < table->rowCount(); ++row) {
        // Cells without a SingleDevice widget are skipped, so they do not end up in the file.
        if (auto* device = qobject_cast<SingleDevice*>(table->cellWidget(row, 0)))
            devices.append(device->getSingleDeviceStruct());
    }
    // On failure the flag stays set, so closing still asks before discarding the edits.
    if (!DevicesFile::write(devices)) {
        MessageBox::information(this, tr("Info"), tr("Couldn't open save file."));
        return false;
    }
    unsavedChanges = false;
    MessageBox::information(this, tr("Info"), tr("Settings saved."));
    return true;
}

void ExternDevices::handleDeleteButtonClickedFromSingle(SingleDevice* singleDevice)
{
    // The row is the one that holds this device, wherever the table has scrolled.
    QTableWidget* table = ui->tableWidget_devices;
    // Removes only the first row whose cell holds this widget; a widget not in the table changes
    // nothing.
    for (int row = 0; row < table->rowCount(); ++row) {
        if (table->cellWidget(row, 0) == singleDevice) {
            table->removeRow(row);
            unsavedChanges = true;
            return;
        }
    }
}

void ExternDevices::closeEvent(QCloseEvent* event)
{
    // Without unsaved edits the window closes without asking.
    if (unsavedChanges) {
        QMessageBox box(QMessageBox::Question, tr("Extern Devices"), tr("Close without saving?"),
                        QMessageBox::Ok | QMessageBox::Cancel, this);
        box.setInformativeText(tr("The changed devices are not saved yet."));
        box.setDefaultButton(QMessageBox::Cancel);
        // Any answer but OK, including closing the box, keeps the window open.
        if (MessageBox::exec(box) != QMessageBox::Ok) {
            event->ignore();
            return;
        }
    }
    // The closed register is never shown again: a picture taken for one of its rows would be lost.
    CaptureRequest::endAll(this);
    event->accept();
}
