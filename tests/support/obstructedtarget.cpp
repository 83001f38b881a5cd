/*
 * Sets up the file a print or export goes into, with the chosen obstacle in its way, and later
 * checks that the old file came through untouched. The constructor builds the folder and the old
 * file and records in m_reason the first step that failed. obstruct() hands the test a handle
 * whose lifetime is the obstacle's. checkKept() compares content, access, folder listing and
 * message against what the constructor stored.
 */
#include "obstructedtarget.h"

#include "creationmask.h"
#include "limiteddrive.h"
#include "otheruser.h"
#include "robustnesssupport.h"
#include "testenvironment.h"

#include "app/datafolder.h"
#include "app/systemerrortext.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QtTest>

#include <cerrno>

namespace KelvTest {

namespace {

// A missing or unreadable file reads as empty, so it simply fails to match any non-empty old
// content instead of raising an error.
QByteArray contentOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

ObstructedTarget::ObstructedTarget(Obstacle obstacle, const QString& name, const QByteArray& before)
    : m_obstacle(obstacle)
    , m_name(name)
    , m_before(before)
{
    if (obstacle == Obstacle::OtherUsersFolder)
        m_folder = DataFolder::subFolder(QStringLiteral("Clients")) + QStringLiteral("/Andere Praxis");
    else
        m_folder = homePath() + (obstacle == Obstacle::MissingFolder ? QStringLiteral("/fehlt") : QStringLiteral("/Drucke"));
    m_path = m_folder + QLatin1Char('/') + name;
    // Clears what an earlier run left, so the folder holds only this file; for MissingFolder this
    // removal is the whole obstacle.
    QDir(m_folder).removeRecursively();
    if (obstacle == Obstacle::MissingFolder)
        return;
    if (obstacle == Obstacle::OtherUsersFolder) {
        if (!giveToOtherUser(m_folder)) {
            m_reason = QStringLiteral("The folder was not given away: ") + m_folder;
            return;
        }
        // The refusal is kept as the program words it, so checkKept can demand that exact
        // sentence.
        m_refusal = refusalAt(m_folder, m_folder);
        if (m_refusal.isEmpty()) {
            m_reason = QStringLiteral("The folder of another user's is not refused: ") + m_folder;
            return;
        }
    } else if (!QDir().mkpath(m_folder)) {
        m_reason = QStringLiteral("The folder could not be made: ") + m_folder;
        return;
    }
    if (obstacle == Obstacle::ReadOnly) {
        m_readOnly = std::make_unique<FileMadeReadOnlyEarlier>(m_path, before);
        m_reason = m_readOnly->reason();
        m_refusal = m_readOnly->refusal();
        // The read-only helper has already written the old content, so the write below is skipped.
        m_access = 0444;
        return;
    }
    QFile file(m_path);
    if (!file.open(QIODevice::WriteOnly) || file.write(before) != before.size() || !file.flush()
        || !setAccess(m_path, m_access))
        m_reason = QStringLiteral("The old file could not be written: ") + m_path;
}

ObstructedTarget::~ObstructedTarget()
{
    m_readOnly.reset();
    QDir(m_folder).removeRecursively();
}

// A shared_ptr<void> keeps the deleter of the concrete type, so dropping the handle ends the
// LimitedDrive or FileSizeLimit it holds; the other obstacles need nothing running and get null.
std::shared_ptr<void> ObstructedTarget::obstruct() const
{
    const bool refused = m_obstacle == Obstacle::ReadOnly || m_obstacle == Obstacle::OtherUsersFolder;
    if (m_obstacle != Obstacle::None) {
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(refused ? QStringLiteral("^print file refused")
                                                                      : QStringLiteral("^print to file failed")));
    }
    if (m_obstacle == Obstacle::FullDisk)
        return std::make_shared<LimitedDrive>(LimitedDrive::Limit::Full);
    if (m_obstacle == Obstacle::FullMidway)
        return std::make_shared<FileSizeLimit>(2000);
    return nullptr;
}

void ObstructedTarget::checkKept(const QString& told) const
{
    QCOMPARE(contentOf(m_path), m_before);
    QCOMPARE(accessOf(m_path), m_access);
    // Exactly one entry is allowed: a temporary or partial file that the write left beside the
    // target fails here.
    QCOMPARE(QDir(m_folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
             QStringList{m_name});
    if (!m_refusal.isEmpty()) {
        QCOMPARE(told, m_refusal);
        return;
    }
    QVERIFY2(told.contains(QDir::toNativeSeparators(m_path)), qPrintable(told));
    if (m_obstacle == Obstacle::FullDisk)
        QVERIFY2(told.contains(SystemErrorText::forCode(ENOSPC)), qPrintable(told));
}

} // namespace KelvTest
