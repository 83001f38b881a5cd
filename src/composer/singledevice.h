#pragma once

#include "composer/ratengenerator.h"
#include "composer/singledevicestruct.h"

#include <QImage>
#include <QPixmap>
#include <QWidget>

class ClickableLabel;
class QCheckBox;
class QLineEdit;
class QPushButton;

// One editable row of the extern devices register: picture, name, the three flags, a
// press-and-hold rate button and a delete button.
class SingleDevice : public QWidget
{
    Q_OBJECT

public:
    explicit SingleDevice(QWidget* parent = nullptr);
    ~SingleDevice() override;

    QLineEdit* lineEditName = nullptr;
    QPushButton* pushButtonRate = nullptr;
    QCheckBox* checkBoxInput = nullptr;
    QCheckBox* checkBoxOutput = nullptr;
    QCheckBox* checkBoxAmplifier = nullptr;
    QPushButton* pushButtonDelete = nullptr;
    ClickableLabel* pictureLabel = nullptr;
    QPixmap builtInPicture;
    RatenGenerator* ratenGenerator = nullptr;

    SingleDeviceStruct getSingleDeviceStruct() const;
    void setDevice(const SingleDeviceStruct& device);

    void somethingChanged_pleaseSave();
    void pushButtonPressed();
    void pushButtonReleased();
    void emitSignalButtonDeleteClicked();
    void labelClicked(ClickableLabel* label);
    void on_loadPicActionTriggered(ClickableLabel* label);
    void on_captureFromCameraActionTriggered(ClickableLabel* label);
    // A camera picture for the label it was taken for; null once that label has gone.
    void empfangeFertigesBildVonCamera(QImage img, ClickableLabel* label);

signals:
    void signalButtonDeleteClicked(SingleDevice* singleDevice);
    void somethingChangedInsingleDevice();
    // Before and after a picture from the camera: the main window's camera is stopped meanwhile.
    void bitteHauptCameraAusschalten();
    void bitteHauptCameraEinschalten();
};
