#pragma once

#include <QString>
#include <QStringList>

namespace KelvTest {

// Every entry below `root`, sorted: folders and links too (a link with where it leads), files with
// a hash of what they hold; so that two listings are equal only where nothing below was changed.
QStringList contentOf(const QString& root);

} // namespace KelvTest
