#pragma once

#include "composer/singledevicestruct.h"

#include <QList>
#include <QString>
#include <QWidget>

namespace Ui {
class ExternDevicesVorschau;
}

// The device chooser: every device of the devices file as a row with a tick box. OK hands
// the ticked devices to the composer, with the name of the table it asked for.
class ExternDevicesVorschau : public QWidget
{
    Q_OBJECT

public:
    explicit ExternDevicesVorschau(QWidget* parent = nullptr);
    ~ExternDevicesVorschau() override;

    QString targetTable;

    void on_pushButton_okay_clicked();
    void on_pushButton_cancel_clicked();

    Ui::ExternDevicesVorschau* ui = nullptr;

signals:
    void signalSendChoosenDevicesToSenden(QList<SingleDeviceStruct> list, QString targetTable);
};
