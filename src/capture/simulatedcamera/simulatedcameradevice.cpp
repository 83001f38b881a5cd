#include "simulatedcameradevice.h"

#include <QDir>
#include <QFileInfo>

namespace SimulatedCameraDevice {

QByteArray name()
{
    return QByteArrayLiteral("kelv-simulated-camera");
}

QString description()
{
    return QStringLiteral("Simulated Camera");
}

bool isListed()
{
    if (qgetenv("KELV_SIMULATED_CAMERA") == "1")
        return true;
    // Video devices of the system are what the other camera backends list.
    const QStringList videoDevices =
        QDir(QStringLiteral("/dev")).entryList({QStringLiteral("video*")}, QDir::System | QDir::AllEntries);
    return videoDevices.isEmpty();
}

QString nextFileName(const QString& folder, const QString& prefix, const QString& suffix)
{
    static int counter = 0;
    QString path;
    do {
        ++counter;
        path = QStringLiteral("%1/%2%3.%4").arg(folder, prefix).arg(counter, 8, 10, QLatin1Char('0')).arg(suffix);
    } while (QFileInfo::exists(path));
    return path;
}

} // namespace SimulatedCameraDevice
