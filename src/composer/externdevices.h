#pragma once

#include <QWidget>

namespace Ui {
class ExternDevices;
}

class QCloseEvent;
class SingleDevice;

// The register of extern devices: one editable row per device, saved whole into the
// devices file. Closing with unsaved edits asks first, and ends the rows' captures.
class ExternDevices : public QWidget
{
    Q_OBJECT

public:
    explicit ExternDevices(QWidget* parent = nullptr);
    ~ExternDevices() override;

    Ui::ExternDevices* ui = nullptr;

    void on_pushButton_clicked();
    void on_pushButton_save_clicked();
    bool save();
    void handleDeleteButtonClickedFromSingle(SingleDevice* singleDevice);
    // True while the rows differ from what was last loaded or saved.
    bool hasUnsavedChanges() const { return unsavedChanges; }

signals:
    // A row takes a picture with the camera, and is done with it.
    void bitteHauptCameraAusschalten();
    void bitteHauptCameraEinschalten();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void appendRow(SingleDevice* row);
    bool unsavedChanges = false;
};
