#pragma once

#include <QStringList>
#include <QtGlobal>

namespace KelvTest {

// Makes files or folders read-only for this process while it lives, also when the
// tests run as root (the immutable attribute binds root too), as a read-only copy
// or medium would be. With Access::Kept their permissions stay as they are (and can then
// not be changed either); otherwise they are made read-only for their owner first.
class ReadOnlyPaths
{
public:
    enum class Access { ReadOnly, Kept };
    explicit ReadOnlyPaths(const QStringList& paths, Access access = Access::ReadOnly);
    ~ReadOnlyPaths();
    ReadOnlyPaths(const ReadOnlyPaths&) = delete;
    ReadOnlyPaths& operator=(const ReadOnlyPaths&) = delete;

private:
    QStringList m_paths;
    Access m_access;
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
