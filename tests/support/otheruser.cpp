/*
 * Helpers for tests that need a folder or link owned by a user other than the test's, and for
 * reading the program's refusal of such a folder.
 */
#include "otheruser.h"

#include "app/checkedfolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtTest>

#include <sys/stat.h>
#include <unistd.h>

namespace KelvTest {

bool mayGiveToOtherUser()
{
    return ::geteuid() == 0;
}

bool giveToOtherUser(const QString& folder)
{
    if (!QDir().mkpath(folder)) {
        QTest::qFail(qPrintable(QStringLiteral("The folder could not be made: ") + folder), __FILE__, __LINE__);
        return false;
    }
    // Passing gid_t(-1) leaves the group as it is; the owner is read back, so a call that returned
    // 0 without taking effect still fails.
    if (::chown(QFile::encodeName(folder).constData(), otherUser, gid_t(-1)) != 0
        || QFileInfo(folder).ownerId() != otherUser) {
        QTest::qFail(qPrintable(QStringLiteral("The folder could not be given away: ") + folder), __FILE__, __LINE__);
        return false;
    }
    return true;
}

bool giveLinkToOtherUser(const QString& link)
{
    const QByteArray entry = QFile::encodeName(link);
    struct stat status;
    // The lstat confirms that the entry is still a link and that the link itself belongs to
    // otherUser.
    return ::lchown(entry.constData(), otherUser, gid_t(-1)) == 0 && ::lstat(entry.constData(), &status) == 0
           && S_ISLNK(status.st_mode) && status.st_uid == otherUser;
}

QString refusalAt(const QString& folder, const QString& named, bool removal)
{
    const CheckedFolder opened =
        CheckedFolder::open(folder, CheckedFolder::Make::No, CheckedFolder::Purpose::ClientData);
    // The named path must stand on a line of its own, between newlines, in native separators.
    if (!opened.isRefused() || !opened.error().contains(QLatin1Char('\n') + QDir::toNativeSeparators(named) + QLatin1Char('\n'))) {
        QTest::qFail(qPrintable(QStringLiteral("No refusal that names %1: %2").arg(named, opened.error())), __FILE__,
                     __LINE__);
        return QString();
    }
    return removal ? opened.removalError() : opened.error();
}

} // namespace KelvTest
