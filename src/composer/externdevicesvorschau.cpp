/*
 * Lists every device of the devices file, read only, as a SingleDeviceVorschau row with a tick
 * box. The constructor fills the table once; OK collects the ticked rows in table order and emits
 * them with `targetTable`, then closes. Cancel closes without emitting.
 */
#include "composer/externdevicesvorschau.h"

#include "ui_externdevicesvorschau.h"

#include "composer/devicelisttable.h"
#include "composer/devicesfile.h"
#include "composer/singledevicevorschau.h"
#include "widgets/clickablelabel.h"

#include <QCheckBox>

ExternDevicesVorschau::ExternDevicesVorschau(QWidget* parent)
    : QWidget(parent)
    , ui(new Ui::ExternDevicesVorschau)
{
    ui->setupUi(this);
    connect(ui->pushButton_okay, &QPushButton::clicked, this, &ExternDevicesVorschau::on_pushButton_okay_clicked);
    connect(ui->pushButton_cancel, &QPushButton::clicked, this, &ExternDevicesVorschau::on_pushButton_cancel_clicked);

    QTableWidget* table = ui->tableWidget_vorschau;
    DeviceListTable::setUp(table);

    bool opened = false;
    const QList<SingleDeviceStruct> devices = DevicesFile::read(&opened);
    // Without a file the table stays empty, and OK then emits an empty list.
    if (!opened)
        return;
    for (const SingleDeviceStruct& device : devices) {
        auto* row = new SingleDeviceVorschau;
        // Pictures are cut down to fit 300 by 300 with their shape kept; a device without a
        // picture shows an empty label.
        row->pictureLabel->setPixmap(device.picture.isNull() ? QPixmap()
                                                             : device.picture.scaled(300, 300, Qt::KeepAspectRatio,
                                                                                     Qt::FastTransformation));
        row->textLabel->setText(
            SingleDeviceVorschau::nameAndFlags(device.name, device.input, device.output, device.amplifier));
        row->rateLabel->setText(device.rate);
        // Rows are capped like those of the register so that large pictures do not stretch them.
        row->setMaximumHeight(250);
        const int index = table->rowCount();
        table->insertRow(index);
        table->setCellWidget(index, 0, row);
    }
    table->resizeRowsToContents();
}

ExternDevicesVorschau::~ExternDevicesVorschau()
{
    delete ui;
}

void ExternDevicesVorschau::on_pushButton_okay_clicked()
{
    QList<SingleDeviceStruct> chosen;
    QTableWidget* table = ui->tableWidget_vorschau;
    for (int row = 0; row < table->rowCount(); ++row) {
        // Cells without a SingleDeviceVorschau widget are skipped.
        auto* device = qobject_cast<SingleDeviceVorschau*>(table->cellWidget(row, 0));
        if (device && device->checkBox->isChecked())
            chosen.append(device->getSingleDeviceStruct());
    }
    // `targetTable` is whatever the caller set before OK; left unset it is an empty string.
    emit signalSendChoosenDevicesToSenden(chosen, targetTable);
    close();
}

void ExternDevicesVorschau::on_pushButton_cancel_clicked()
{
    close();
}
