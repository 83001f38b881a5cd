#pragma once

#include "app/checkedwrite.h"

#include <QMap>
#include <QString>
#include <QVariant>

#include <memory>

class QSettings;

namespace CheckedWrite {

// Rewrites an INI settings file, private to its owner, where placeOf places it: the values go into
// a temporary settings file of this write's own, which replaces the real one once synced and read
// back whole. Commits of several writers take turns, each applying only the keys its caller
// changed or removed to what the file holds then. A file its owner made read-only stays as it is.
class SettingsFile
{
public:
    explicit SettingsFile(const QString& path);
    ~SettingsFile();
    SettingsFile(const SettingsFile&) = delete;
    SettingsFile& operator=(const SettingsFile&) = delete;

    // The temporary settings, already holding every value of the real file.
    QSettings& settings();

    // Syncs the temporary file and moves it into place; false (with the reason in
    // errorText) when anything failed, and then the real file is untouched.
    bool commit(QString* errorText = nullptr);

    // After a failed commit: a sentence for the user that names the file in the way and
    // what is wrong with it (a link that leads to no file, a read-only settings file or
    // folder, a lock file that cannot be used, a folder of another user's), or empty when the
    // failure has no such cause.
    QString obstacle() const { return m_obstacle; }

    // The name of the file the commits to the settings file `name` take turns on: hidden, empty,
    // private, beside the settings file.
    static QString lockName(const QString& name);

private:

    // What the user has to clear before anything can be written (see obstacle()).
    QString m_obstacle;
    // Why nothing can be written otherwise (no room for a temporary file).
    QString m_refusal;
    // Where the file is written: the end of the link chain, or the given path itself. Without
    // a folder while the settings' folder may not take them (see obstacle()).
    Place m_place;
    std::unique_ptr<TemporariesFolder> m_temporaries;
    std::unique_ptr<ProcessTemporary> m_temporary;
    // The temporary settings file as the settings class writes it: through its folder's handle.
    QString m_temporaryPath;
    // The values as read, to tell what the caller changed from what others wrote meanwhile.
    QMap<QString, QVariant> m_read;
    QSettings* m_settings;
};

} // namespace CheckedWrite
