#pragma once

#include <QString>

// How a box says why a file could not be written: the reason in the user's language and, where
// the disk had no room, the one thing that helps. Boxes that name their file and what was kept
// add these at the end of their text.
namespace FailureReason {

// "Reason: <reason>", the system's wording put in the program's (SystemErrorText::translated);
// empty for an empty reason.
QString line(const QString& reason);

// Whether the reason is that the disk, or the user's share of it, had no room left.
bool noRoom(const QString& reason);

// The request to make room on the disk.
QString roomRequest();

// A box's text followed by line() and, where room was missing, the request to make room, each a
// paragraph of its own; the text alone for an empty reason.
QString addedTo(const QString& text, const QString& reason);

} // namespace FailureReason
