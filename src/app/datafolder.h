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

// The folder the program keeps what it can make again in (scaled pictures).
QString cacheFolder();

// Whether path is the data folder, the cache folder or lies inside one of them.
bool isInside(const QString& path);

// Makes `folder` when missing, with the folders above it that are missing. A folder made here
// that is the data folder, the cache folder or inside one of them is its owner's alone from the
// moment it exists, whatever the creation mask; the folders above them are made as any other. A folder
// that exists keeps its access: the user may have given it that. False when a folder could not
// be made, with the system's reason in `error`.
bool makeFolder(const QString& folder, QString* error = nullptr);

// Gives a file the program wrote the access of every file it keeps in the data folder and its
// cache, its owner's alone (CheckedWrite::privatePermissions); false when the system refused.
bool makePrivate(const QString& file);

// For `folder` inside the data folder, about to take files about clients: empty when it and
// every folder between it and the data folder belong to this user and no other user may write
// them; otherwise a sentence for the user that names the first folder that fails and what to do.
// Such a folder is never changed here: whoever made it chose its access.
QString unsafeForClientData(const QString& folder);

// Whether `path` lies in one of the data folder's folders that hold what is written about
// clients: their folders, analyses, session logs, broadcasts and the settings with the client
// register. Rate databases, templates and level systems hold nothing about a client.
bool holdsClientData(const QString& path);

// unsafeForClientData for a folder that holds client data (holdsClientData), empty for any other.
QString unsafeWhereClientDataGoes(const QString& folder);

} // namespace DataFolder
