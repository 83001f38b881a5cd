#pragma once

#include "app/klientstruct.h"

#include <QString>

// The folder of a client inside the data folder: Clients/<Nachname>_<Vorname>.
namespace ClientFolder {

// "<Nachname>_<Vorname>", with path separators and control characters replaced by "_",
// so that no name reaches outside the Clients folder. A client without surname and first
// name gets "_" + its number.
QString folderName(const KlientStruct& klient);

QString path(const KlientStruct& klient);

// The most bytes the file system of the Clients folder takes for one file or folder name
// (255 on the usual ones).
int maximumNameLength();

// Makes `folder`, a folder that holds client data (a client's folder, Tests, Sessions,
// Destination_Target_Files, Settings), when missing, with the folders above it that are
// missing. Each folder made here inside the data folder is open to its owner only from the
// moment it exists, whatever the creation mask; the data folder and the folders above it
// are made as any other. A folder that exists keeps its access. False when a folder could
// not be made, with the system's reason in `error`.
bool makeFolder(const QString& folder, QString* error = nullptr);

// Gives a client file written by the program the access of every file the program keeps
// about a client (CheckedWrite::privatePermissions); false when the system refused it.
bool makePrivate(const QString& file);

} // namespace ClientFolder
