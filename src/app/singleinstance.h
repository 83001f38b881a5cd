#pragma once

#include <QString>

class QLockFile;

namespace SingleInstance {

// "brimoss.kelv.lock" in the data folder.
QString lockFilePath();

// Tries the lock for 100 ms, making the data folder first when there is none.
// Returns false when another running instance holds it; the caller then tells the
// user (refusalText) and ends with exit code 1. A lock
// file that no instance holds (unreadable, or a folder in its place) is cleared or
// passed by.
bool acquire(QLockFile& lock);

// What the user is told when another instance runs.
QString refusalText();

} // namespace SingleInstance
