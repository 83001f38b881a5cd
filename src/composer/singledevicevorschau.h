#pragma once

#include "composer/singledevicestruct.h"

#include <QWidget>

class ClickableLabel;
class QCheckBox;

// One read-only row of the device chooser: a tick box, the device picture, its name with
// its flags, and its rate.
class SingleDeviceVorschau : public QWidget
{
    Q_OBJECT

public:
    explicit SingleDeviceVorschau(QWidget* parent = nullptr);

    QCheckBox* checkBox = nullptr;
    ClickableLabel* pictureLabel = nullptr;
    ClickableLabel* textLabel = nullptr;
    ClickableLabel* rateLabel = nullptr;

    // The name followed by one line per flag, each line empty when the flag is off.
    static QString nameAndFlags(const QString& name, bool input, bool output, bool amplifier);
    // The record as the chooser shows it: the flags live inside the name text.
    SingleDeviceStruct getSingleDeviceStruct() const;
};
