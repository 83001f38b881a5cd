#pragma once

#include <QByteArray>
#include <QString>

// The one device the simulated camera offers.
namespace SimulatedCameraDevice {

QByteArray name();
QString description();

// Listed when the system has no camera of its own, or when KELV_SIMULATED_CAMERA=1 asks for it.
bool isListed();

// A free file name in the folder, counting up like a camera does: <prefix>00000001.<suffix>.
QString nextFileName(const QString& folder, const QString& prefix, const QString& suffix);

} // namespace SimulatedCameraDevice
