#pragma once

#include <QStringList>
#include <QtGlobal>

namespace KelvTest {

// Makes files or folders read-only for this process while it lives, also when the
// tests run as root (the immutable attribute binds root too), as a read-only copy
// or medium would be.
class ReadOnlyPaths
{
public:
    explicit ReadOnlyPaths(const QStringList& paths);
    ~ReadOnlyPaths();
    ReadOnlyPaths(const ReadOnlyPaths&) = delete;
    ReadOnlyPaths& operator=(const ReadOnlyPaths&) = delete;

private:
    QStringList m_paths;
};

// Takes from the calling thread, while it lives, root's power to pass file permissions,
// so that a folder closed to its owner is closed to the tests run as root too. Other
// threads and users without that power are not affected.
class WithoutAccessOverride
{
public:
    WithoutAccessOverride();
    ~WithoutAccessOverride();
    WithoutAccessOverride(const WithoutAccessOverride&) = delete;
    WithoutAccessOverride& operator=(const WithoutAccessOverride&) = delete;

private:
    quint32 m_effective = 0;
    bool m_changed = false;
};

} // namespace KelvTest
