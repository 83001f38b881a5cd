#pragma once

#include <QString>

namespace DataFolder {

// The user's data folder: Documents + "/Kelv".
QString path();

// A sub-folder of the data folder ("Databases", "Settings", ...), not created.
QString subFolder(const QString& name);

// The settings file Settings/kelvSettings.conf.
QString settingsFile();

// False when no file can be made in the data folder (a read-only folder or medium).
bool isWritable();

} // namespace DataFolder
