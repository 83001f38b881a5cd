#pragma once

#include <QString>

#include <sys/types.h>

namespace KelvTest {

// A user no test runs as.
constexpr uid_t otherUser = 65534;

// Whether this process may give files to another user (it runs as root); a test that needs it
// skips otherwise, with this reason.
bool mayGiveToOtherUser();
constexpr const char* needsRootToGiveAway = "Only root can give a folder to another user.";

// Makes the folder at path (with the folders above it) where it is missing and gives it to
// otherUser; false, with the check failed, when either did not come about.
bool giveToOtherUser(const QString& folder);

// Gives the link at `link` itself, not what it leads to, to otherUser; false where that did not
// come about.
bool giveLinkToOtherUser(const QString& link);

// The sentence the program refuses client data with at `folder` (a removal from it with `removal`),
// which must name `named`; empty, with the check failed, when the folder is not refused or the
// sentence names another.
QString refusalAt(const QString& folder, const QString& named, bool removal = false);

} // namespace KelvTest
