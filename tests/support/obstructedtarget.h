#pragma once

#include "readonlypaths.h"

#include <QByteArray>
#include <QMetaType>
#include <QString>

#include <memory>

namespace KelvTest {

// What stands in the way of a print or an export into a file.
enum class Obstacle {
    None,
    MissingFolder,
    ReadOnly, // the file, which its owner made read-only earlier
    OtherUsersFolder, // the folder of client data it goes into, which belongs to another user
    FullDisk, // no byte fits on the disk
    FullMidway, // the disk fills up while the file is written
};

// The file `name` a print or an export goes into, in a folder that holds nothing else, with old
// content and access 0644 (a read-only one 0444) unless its folder is missing, and the obstacle in
// its way; the folder goes with this object. The folder of another user's is a client's folder
// given away, which takes root (mayGiveToOtherUser): the test skips before, without it. Where a
// step fails, holds() is false and reason() says which: the test fails.
class ObstructedTarget
{
public:
    ObstructedTarget(Obstacle obstacle, const QString& name, const QByteArray& before);
    ~ObstructedTarget();
    ObstructedTarget(const ObstructedTarget&) = delete;
    ObstructedTarget& operator=(const ObstructedTarget&) = delete;

    bool holds() const { return m_reason.isEmpty(); }
    QString reason() const { return m_reason; }
    QString folder() const { return m_folder; }
    QString path() const { return m_path; }

    // What stands in the way while the write runs (a full disk), until the result goes; the
    // warning the print is to log, a refusal or a failure, is expected.
    std::shared_ptr<void> obstruct() const;

    // After a write that did not land: the old file is as it was, byte for byte and in its
    // access, nothing is left beside it, and what the user was `told` says why: the refusal as
    // the checked writes word it, or a failure that names the file, on a full disk as full.
    void checkKept(const QString& told) const;

private:
    Obstacle m_obstacle;
    QString m_name;
    QByteArray m_before;
    QString m_folder;
    QString m_path;
    int m_access = 0644;
    QString m_refusal;
    QString m_reason;
    std::unique_ptr<FileMadeReadOnlyEarlier> m_readOnly;
};

} // namespace KelvTest

Q_DECLARE_METATYPE(KelvTest::Obstacle)
