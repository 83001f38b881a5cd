#pragma once

#include <QString>

// What a failed file operation means for the user, in the user's language. The causes met
// every day (a missing file, no access, a read-only or full drive, a name too long or with a
// character the drive cannot store) get a text
// of the program's own; anything else keeps the system's wording. Every box that gives the
// system's reason for a file takes it from here.
namespace SystemErrorText {

// The text for the system error number `code` (errno).
QString forCode(int code);

// The same for a reason the system or Qt already put into words (QFileDevice::errorString(),
// which is the system's text for the error number): the program's text where the wording is
// that of a cause above, otherwise the reason as it stands. A reason that follows the name of
// what it concerns ("<file>: <reason>", as the writers hand them up) is put the same way, the
// name kept as it is.
QString translated(const QString& systemText);

// The error number of the cause a reason ends with, in the program's text for it (forCode) or in
// the system's wording; 0 where it names none of the causes above, nor a name the drive takes for
// invalid (EINVAL).
int codeOf(const QString& reason);

} // namespace SystemErrorText
