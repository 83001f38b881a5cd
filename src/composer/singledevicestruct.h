#pragma once

#include <QList>
#include <QMetaType>
#include <QPixmap>
#include <QString>

// One extern device as the register stores it and the chooser hands it on.
struct SingleDeviceStruct
{
    QPixmap picture;
    QString name;
    bool input = false;
    bool output = false;
    bool amplifier = false;
    QString rate;
};

Q_DECLARE_METATYPE(SingleDeviceStruct)
