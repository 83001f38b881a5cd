#pragma once

#include <QByteArray>
#include <QString>

// The devices the simulated camera offers, numbered from 0.
namespace SimulatedCameraDevice {

// One device when the system has no camera of its own; KELV_SIMULATED_CAMERA=<n> asks for n
// of them beside the system's (up to 4), so that choosing between cameras can be tried.
// 0 asks for none beside the system's: a system without a camera still gets the one, since
// the program must be able to take pictures.
int count();
QByteArray name(int index);
QString description(int index);
// The index of the named device; -1 when the simulated camera offers none of that name.
int indexOf(const QByteArray& name);

// A free file name in the folder, counting up like a camera does: <prefix>00000001.<suffix>.
QString nextFileName(const QString& folder, const QString& prefix, const QString& suffix);

} // namespace SimulatedCameraDevice
