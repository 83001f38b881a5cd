#pragma once

#include <QColor>
#include <QString>
#include <QStringList>

#include <functional>

class QListWidget;

// The work behind the main window's list of rate databases.
namespace DatabaseList {

// Where an item keeps its theme text colour while a result highlight gives it another.
constexpr int ThemeForegroundRole = Qt::UserRole + 41;

// Documents/Kelv/Databases.
QString databasesFolder();

// Makes the new rate database at `path` in the databases folder, with its table and admin row,
// through the folder as it was checked; when that fails, `reason` says why and what was made of it
// is removed (the log says so where it could not be).
bool makeNewDatabase(const QString& path, QString* reason);

// The names in the databases folder matching "*.pro" (any case), by name without regard to case.
QStringList databaseFiles();

// Text colour of the items for a theme.
QColor itemTextColour(const QString& skin, const QColor& customFontColour);

// Appends checkable, unchecked items in the given colour.
void addItems(QListWidget* list, const QStringList& names, const QColor& textColour);

// Texts of the checked items, top to bottom.
QStringList checkedTexts(const QListWidget* list);

// How many items checkedTexts() has read in this process.
qint64 itemsRead();

// Runs `change` on the list's items with the list's item-change notification held back, and
// tells whether any item changed meanwhile. A handler that reads the whole list at every item
// change then runs once after a change of many items, not once for each of them.
bool changeQuietly(QListWidget* list, const std::function<void()>& change);

// Sets every item to the state.
void setAllCheckStates(QListWidget* list, Qt::CheckState state);

// Removes the result highlight of every item: the background goes and the theme's text colour
// comes back; texts and checks stay.
void clearBackgrounds(QListWidget* list);

// The names that contain a match of the shell-style wildcard pattern, ignoring case.
QStringList filter(const QStringList& names, const QString& pattern);

// The filter line's style sheet for a pattern and whether any name matched: its fill with a text
// that reads on it; none for an empty pattern.
QString filterStyleSheet(const QString& pattern, bool anyMatch);

} // namespace DatabaseList
