#pragma once

#include <QString>

class QWidget;

namespace DataFolder {

// The user's data folder: Documents + "/Kelv".
QString path();

// A sub-folder of the data folder ("Databases", "Settings", ...), not created.
QString subFolder(const QString& name);

// The settings file Settings/kelvSettings.conf.
QString settingsFile();

// False when no file can be made in the data folder (a read-only folder or medium).
bool isWritable();

// For a save that failed: when the data folder is read-only, tells the user so, naming
// the folder and `what` was not saved, once per session, and returns true; the caller
// then shows no message of its own. False when the folder is writable.
bool reportReadOnly(QWidget* parent, const QString& what);

} // namespace DataFolder
