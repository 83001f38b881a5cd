#pragma once

#include <QCoreApplication>
#include <QString>

// Asks the user before a rate database of an early version (no ID column) is
// rebuilt, and reports a rebuild that could not even start.
class DatabaseConversion
{
    Q_DECLARE_TR_FUNCTIONS(DatabaseConversion)

public:
    // True when the user agreed and the file was rebuilt.
    static bool confirmAndRebuild(const QString& path);
};
