#pragma once

#include <QString>

class QLockFile;
class QWidget;

namespace SingleInstance {

// "brimoss.kelv.lock" in the data folder.
QString lockFilePath();

// What taking the lock came to.
enum class Outcome {
    Locked, // this instance holds the lock
    HeldByAnother, // another running instance holds it
    Unchecked, // the lock file cannot be used (a folder in its place, no access): whether
               // another instance runs cannot be told
};

// Tries the lock for 100 ms, making the data folder first when there is none. A lock
// file that no running instance holds (unreadable, or left by an ended one) is cleared
// and taken.
Outcome acquire(QLockFile& lock);

// Tells the user what the outcome means for them: another instance refuses this one,
// and an unusable lock file is named with what can be done; nothing when locked.
void tell(Outcome outcome, QWidget* parent);

// What the user is told when another instance runs.
QString refusalText();

// What the user is told when the lock file cannot be used: why, as a file made in the data folder
// now finds it, and what helps.
QString uncheckedText();

} // namespace SingleInstance
