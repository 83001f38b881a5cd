#pragma once

#include <QString>

class QWidget;

// The window side of the data folder: what the user is told when it cannot be written.
namespace DataFolder {

// For a save that failed: when the data folder is read-only, tells the user so, naming
// the folder and `what` was not saved, once per session, and returns true; the caller
// then shows no message of its own. False when the folder is writable.
bool reportReadOnly(QWidget* parent, const QString& what);

} // namespace DataFolder
