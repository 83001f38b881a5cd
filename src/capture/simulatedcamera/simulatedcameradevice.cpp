/*
 * Lists the simulated devices with their names and descriptions, and hands out numbered file names
 * for what they save.
 */
#include "simulatedcameradevice.h"

#include <QDir>
#include <QFileInfo>

namespace SimulatedCameraDevice {

namespace {
constexpr int mostDevices = 4;
}

int count()
{
    bool asked = false;
    const int wanted = qEnvironmentVariableIntValue("KELV_SIMULATED_CAMERA", &asked);
    if (asked && wanted > 0)
        return qMin(wanted, mostDevices);
    // Video devices of the system are what the other camera backends list.
    const QStringList videoDevices =
        QDir(QStringLiteral("/dev")).entryList({QStringLiteral("video*")}, QDir::System | QDir::AllEntries);
    // Without a positive count asked for, there is one device when /dev lists no video entries,
    // and none otherwise.
    return videoDevices.isEmpty() ? 1 : 0;
}

QByteArray name(int index)
{
    if (index == 0)
        return QByteArrayLiteral("kelv-simulated-camera");
    // Numbering starts at 2 for index 1, so the first device carries no number.
    return QByteArrayLiteral("kelv-simulated-camera-") + QByteArray::number(index + 1);
}

QString description(int index)
{
    if (index == 0)
        return QStringLiteral("Simulated Camera");
    return QStringLiteral("Simulated Camera %1").arg(index + 1);
}

int indexOf(const QByteArray& device)
{
    for (int i = 0; i < count(); ++i) {
        if (name(i) == device)
            return i;
    }
    return -1;
}

QString nextFileName(const QString& folder, const QString& prefix, const QString& suffix)
{
    // The counter lives on across calls and folders and skips names already taken: with the
    // counter at 6 and prefix00000007 present, the next name is prefix00000008.
    static int counter = 0;
    QString path;
    do {
        ++counter;
        path = QStringLiteral("%1/%2%3.%4").arg(folder, prefix).arg(counter, 8, 10, QLatin1Char('0')).arg(suffix);
    } while (QFileInfo::exists(path));
    return path;
}

} // namespace SimulatedCameraDevice
