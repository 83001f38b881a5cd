#pragma once

#include <QCoreApplication>
#include <QString>

// Rebuilds a rate database of an early version (no ID column) with the ID column,
// after the old file has been saved beside it as ".old".
class DatabaseConversion
{
    Q_DECLARE_TR_FUNCTIONS(DatabaseConversion)

public:
    // True when the file was rebuilt. Otherwise the file is as it was; `error` (when
    // given) then holds the text for the user (a file its owner made read-only is
    // refused as the checked writes refuse it), or stays empty when the failure is
    // only logged (a rebuild statement that failed and was rolled back).
    static bool rebuild(const QString& path, QString* error = nullptr);
};
