#pragma once

#include <QString>

// Names of the copies kept when a file is replaced or restored. The server names its own
// archives the same way.
namespace ArchiveName {

// The longest file name, in bytes, that common file systems take.
constexpr int nameMax = 255;

// stem followed by suffix when that fits in nameMax bytes of UTF-8. A longer name keeps as much
// of the start of stem as leaves room, cut between characters, then "~" and 8 hex digits of a
// hash of wholeName, then suffix, so that long names with one start keep copies of their own.
QString fitted(const QString& wholeName, const QString& stem, const QString& suffix);

// Whether a local archive's name was cut by fitted: it then no longer shows the name it came from.
bool isCutLocalArchive(const QString& fileName);

} // namespace ArchiveName
