#pragma once

#include <QString>

// The box of a rate database that could not be made or opened.
namespace CannotOpenBox {

// Shows the critical box "Cannot open database": the words the user has always seen, then the
// reason where one is known (FailureReason::addedTo, which asks for room on a full disk) and what
// helps where access was denied or a folder stands in the database's place.
void show(const QString& reason = QString());

} // namespace CannotOpenBox
