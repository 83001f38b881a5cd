/*
 * Reads and writes the list of extern devices as one JSON file in the Settings folder. `read`
 * opens the file, orders the device objects by their keys and converts each with
 * `deviceFromObject`. `write` goes the other way through `objectFromDevice` and `fileObject`,
 * numbering the devices afresh. The picture travels as Base64 text through the send project file
 * helpers.
 */
#include "composer/devicesfile.h"

#include "app/checkedwrite.h"
#include "app/clientfolder.h"
#include "app/datafolder.h"
#include "composer/sendprojectfile.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <algorithm>

namespace DevicesFile {

QString path()
{
    return DataFolder::subFolder(QStringLiteral("Settings")) + QStringLiteral("/Input_Output_Devices_Settings.json");
}

QList<QJsonObject> orderedDevices(const QJsonObject& file)
{
    QStringList keys = file.keys();
    // Numeric keys sort by value and come before all others, e.g. "10", "2", "a" become "2", "10",
    // "a"; other keys sort as text.
    std::stable_sort(keys.begin(), keys.end(), [](const QString& a, const QString& b) {
        bool aNumber = false;
        bool bNumber = false;
        const qulonglong aValue = a.toULongLong(&aNumber);
        const qulonglong bValue = b.toULongLong(&bNumber);
        if (aNumber && bNumber)
            return aValue < bValue;
        if (aNumber != bNumber)
            return aNumber;
        return a < b;
    });
    QList<QJsonObject> devices;
    for (const QString& key : keys)
        devices.append(file.value(key).toObject());
    return devices;
}

SingleDeviceStruct deviceFromObject(const QJsonObject& object)
{
    SingleDeviceStruct device;
    device.picture = SendProjectFile::pictureFromBase64(object.value(QStringLiteral("picture")));
    device.name = object.value(QStringLiteral("name")).toString();
    device.input = object.value(QStringLiteral("input")).toBool();
    device.output = object.value(QStringLiteral("output")).toBool();
    device.amplifier = object.value(QStringLiteral("amplifier")).toBool();
    device.rate = object.value(QStringLiteral("rate")).toString();
    return device;
}

QJsonObject objectFromDevice(const SingleDeviceStruct& device)
{
    QJsonObject object;
    // A device without a picture is stored with an empty string, not a missing key.
    object.insert(QStringLiteral("picture"),
                  device.picture.isNull() ? QString() : SendProjectFile::pictureToBase64(device.picture));
    object.insert(QStringLiteral("name"), device.name);
    object.insert(QStringLiteral("input"), device.input);
    object.insert(QStringLiteral("output"), device.output);
    object.insert(QStringLiteral("amplifier"), device.amplifier);
    object.insert(QStringLiteral("rate"), device.rate);
    return object;
}

QJsonObject fileObject(const QList<SingleDeviceStruct>& devices)
{
    QJsonObject file;
    // Keys are renumbered from 0 on each write, so rows removed in between leave no gaps.
    for (int i = 0; i < devices.size(); ++i)
        file.insert(QString::number(i), objectFromDevice(devices.at(i)));
    return file;
}

QList<SingleDeviceStruct> read(bool* opened)
{
    QList<SingleDeviceStruct> devices;
    QFile file(path());
    const bool ok = file.open(QIODevice::ReadOnly | QIODevice::Text);
    if (opened)
        *opened = ok;
    // With no file there are simply no devices, and `opened` lets callers tell this apart from a
    // file with an empty list.
    if (!ok) {
        qWarning("Couldn't open save file.");
        return devices;
    }
    // Text that does not parse gives an empty object, so the list is empty while `opened` is still
    // true.
    for (const QJsonObject& object : orderedDevices(QJsonDocument::fromJson(file.readAll()).object()))
        devices.append(deviceFromObject(object));
    return devices;
}

bool write(const QList<SingleDeviceStruct>& devices, QString* errorText)
{
    // The folder also holds the register of clients: it is its owner's alone.
    if (!DataFolder::makeFolder(DataFolder::subFolder(QStringLiteral("Settings")), errorText))
        return false;
    // Saves the whole list as indented JSON through the checked writer, which fills errorText on
    // failure.
    return CheckedWrite::saveFile(path(), QJsonDocument(fileObject(devices)).toJson(QJsonDocument::Indented),
                                  errorText);
}

} // namespace DevicesFile
