#pragma once

#include <QCoreApplication>
#include <QString>

// Rebuilds a rate database of an early version (no ID column) with the ID column,
// after the old file has been saved beside it as ".old".
class DatabaseConversion
{
    Q_DECLARE_TR_FUNCTIONS(DatabaseConversion)

public:
    // True when the file was rebuilt. The file is read, rebuilt as a copy and put back through
    // its folder as the checked writes place it (another user's link in its place is refused),
    // so nothing outside that folder is written. Otherwise the file is as it was; `error` (when
    // given) then holds the text for the user: a file its owner made read-only or a refused
    // link as the checked writes refuse them, else what was not done and why.
    static bool rebuild(const QString& path, QString* error = nullptr);
};
