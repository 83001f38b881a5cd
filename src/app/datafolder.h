#pragma once

#include <QString>

namespace DataFolder {

// The user's data folder: Documents + "/Kelv".
QString path();

// A sub-folder of the data folder ("Databases", "Settings", ...), not created.
QString subFolder(const QString& name);

// The settings file Settings/kelvSettings.conf.
QString settingsFile();

} // namespace DataFolder
