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
// Destination_Target_Files, Settings), as DataFolder::makeFolder makes it, where it may take such
// data (see CheckedFolder): nothing is made inside a folder of another user's. False when a
// folder could not be made, with the system's reason in `error`, or when it may not take client
// data, with a sentence for the user.
bool makeFolder(const QString& folder, QString* error = nullptr);

} // namespace ClientFolder
