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

// Why the drive of the Clients folder cannot store the folder name `name`, which holds a character
// that drives shared with Windows refuse (SystemErrorText::forName); empty where it has none or
// the drive stores it.
QString nameTheDriveRefuses(const QString& name);

// The reason a file or folder whose name the program makes from the client's name could not be
// made: where the drive refused the name (SystemErrorText::codeOf gives EINVAL or EILSEQ), a
// sentence that names the character of the client's name it most likely refused and says that
// renaming the client helps, for the user cannot rename what the program names; any other reason
// as it is.
QString reasonForClientName(const QString& reason, const KlientStruct& klient);

} // namespace ClientFolder
