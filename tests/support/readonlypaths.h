#pragma once

#include <QStringList>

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

} // namespace KelvTest
