#pragma once

#include <QString>

class QLockFile;

namespace SingleInstance {

// "brimoss.kelv.lock" in the system's temporary folder.
QString lockFilePath();

// Tries the lock for 100 ms. When another instance holds it, tells the user and
// returns false; the caller then ends with exit code 1.
bool acquire(QLockFile& lock);

} // namespace SingleInstance
