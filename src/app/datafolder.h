#pragma once

#include <QString>
#include <QStringList>

namespace DataFolder {

// The user's data folder: Documents + "/Kelv".
QString path();

// A sub-folder of the data folder ("Databases", "Settings", ...), not created.
QString subFolder(const QString& name);

// The settings file Settings/kelvSettings.conf.
QString settingsFile();

// The settings file holds the account and publishing keys: one at `file` that others may read or
// write (as earlier versions left it) is made its owner's alone, one its owner made read-only stays
// so. The change goes through its folder as it was checked (see CheckedWrite::placeOf), to the file
// itself and never through a link in its place: nothing is changed where a folder or link of
// another user's stands in the way.
void keepSettingsPrivate(const QString& file);

// False when no file can be made in the data folder (a read-only folder or medium).
bool isWritable();

// The folder the program keeps what it can make again in (scaled pictures).
QString cacheFolder();

// The folders of the data folder that hold what is written about clients: their folders,
// analyses, session logs, the settings with the client register, and the broadcasts. Rate
// databases, templates and level systems hold nothing about a client.
const QStringList& clientDataFolders();

// Makes `folder` with the folders above it where missing, as CheckedFolder::open makes them; a
// folder that exists keeps its access. False, with the reason (a sentence for the user where it is
// refused) in `error`, when one could not be made.
bool makeFolder(const QString& folder, QString* error = nullptr);

// Gives a file the program wrote the access of every file it keeps in the data folder and its
// cache, its owner's alone (CheckedWrite::privatePermissions); false when the system refused.
bool makePrivate(const QString& file);

} // namespace DataFolder
