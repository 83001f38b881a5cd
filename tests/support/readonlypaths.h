#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QtGlobal>

namespace KelvTest {

// Makes files or folders read-only for this process while it lives, as a read-only copy or
// medium would be. Permission bits bind an ordinary user; root passes them, and only the
// immutable attribute binds it, which only a user with that capability may set. Each path
// is then tried: a file must refuse to be opened for writing, a folder to take a new file.
// With Access::Kept their permissions stay as they are and must refuse to be changed too
// (only the immutable attribute does that); otherwise they are made read-only for their
// owner first. Where no way works, holds() is false and reason() says why: the caller skips.
class ReadOnlyPaths
{
public:
    enum class Access { ReadOnly, Kept };
    explicit ReadOnlyPaths(const QStringList& paths, Access access = Access::ReadOnly);
    ~ReadOnlyPaths();
    ReadOnlyPaths(const ReadOnlyPaths&) = delete;
    ReadOnlyPaths& operator=(const ReadOnlyPaths&) = delete;

    bool holds() const { return m_reason.isEmpty(); }
    QString reason() const { return m_reason; }

private:
    struct Made
    {
        QString path;
        uint mode = 0; // as it was, restored when changed
        bool modeChanged = false;
        bool immutable = false;
    };
    QList<Made> m_made;
    QString m_reason;
};

// A file its owner made read-only earlier (access 0444), as a user marks a file to keep. With
// `content` the file is first written anew with it, its folder made where none is; without, the
// file is taken as it stands. The program's checked writes must then refuse to replace it:
// refusal() is the text they give, which names the file. Where a step fails, holds() is false
// and reason() says which: the test fails. The file gets its access back when this goes.
class FileMadeReadOnlyEarlier
{
public:
    explicit FileMadeReadOnlyEarlier(const QString& path, const QByteArray& content = QByteArray());
    ~FileMadeReadOnlyEarlier();
    FileMadeReadOnlyEarlier(const FileMadeReadOnlyEarlier&) = delete;
    FileMadeReadOnlyEarlier& operator=(const FileMadeReadOnlyEarlier&) = delete;

    bool holds() const { return m_reason.isEmpty(); }
    QString reason() const { return m_reason; }
    QString refusal() const { return m_refusal; }

private:
    QString m_path;
    int m_access = -1; // as it was, given back
    QString m_refusal;
    QString m_reason;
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
