#pragma once

#include <QString>

// What a failed file operation means for the user, in the language of the program's window. The
// causes met every day (a missing file, no access, a read-only or full drive, a name the drive
// cannot store) get a text of the program's own; any other cause is named in the window's
// language too, never in the language of the process. Every box that gives the system's reason
// for a file takes it from here.
namespace SystemErrorText {

// The text for the system error number `code` (errno).
QString forCode(int code);

// The reason a file or folder could not be made or given the name `name` (its last part, or a
// path) for `code`: where the drive took the name for one it cannot store (EINVAL, EILSEQ), a
// sentence that names the character it most likely refused (one that drives shared with Windows
// refuse, a dot or blank at the end, else one outside ASCII) and says that renaming helps;
// otherwise forCode(code).
QString forName(int code, const QString& name);

// The first character of `name` that drives shared with Windows refuse, or a null character
// where there is none; a dot or blank at the end counts.
QChar refusedOnWindowsDrives(const QString& name);

// The same as forCode for a reason the system or Qt already put into words
// (QFileDevice::errorString(), the process's wording of the error number), alone or after the
// name of what it concerns ("<file>: <reason>", which keeps the name as it is); a text that is
// no system wording stays as it is.
QString translated(const QString& systemText);

// The error number of the cause a reason ends with, in the program's text for it (forCode) or in
// the system's wording; EINVAL for a name the drive cannot store; 0 where it names none.
int codeOf(const QString& reason);

} // namespace SystemErrorText
