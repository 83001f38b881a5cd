#pragma once

#include "composer/singledevicestruct.h"

#include <QJsonObject>
#include <QList>
#include <QString>

// The extern devices file Settings/Input_Output_Devices_Settings.json: one object whose keys
// are the row numbers "0", "1", ... and whose values hold "picture" (Base64 of a PNG, empty
// for no picture), "name", "input", "output", "amplifier" and "rate".
namespace DevicesFile {

QString path();
// The device objects in the order of their row numbers (read as numbers, so "10" follows "9");
// keys that are not numbers follow in text order.
QList<QJsonObject> orderedDevices(const QJsonObject& file);
SingleDeviceStruct deviceFromObject(const QJsonObject& object);
QJsonObject objectFromDevice(const SingleDeviceStruct& device);
QJsonObject fileObject(const QList<SingleDeviceStruct>& devices);
// The devices in row order; `opened` tells whether the file could be read.
QList<SingleDeviceStruct> read(bool* opened = nullptr);
// Writes the whole file; false when it could not be written (the old file then stays as it
// was, and errorText says why).
bool write(const QList<SingleDeviceStruct>& devices, QString* errorText = nullptr);

} // namespace DevicesFile
