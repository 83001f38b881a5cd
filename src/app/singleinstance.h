#pragma once

#include <QString>

class QLockFile;

namespace SingleInstance {

// "brimoss.kelv.lock" in the system's temporary folder.
QString lockFilePath();

// Tries the lock for 100 ms. When another running instance holds it, tells the
// user and returns false; the caller then ends with exit code 1. A lock file that
// no instance holds (unreadable, or a folder in its place) is cleared or passed by.
bool acquire(QLockFile& lock);

} // namespace SingleInstance
