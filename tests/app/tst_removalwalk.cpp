// Removing a folder with all it holds walks it through handles: each folder is looked at and opened
// without following a link, and entered only where what was opened is what was looked at, whatever
// another user moves in between; names go as the drive stores them; what stops the walk is named
// with its cause; and a folder on the way that cannot be reached is no success.
#include "foldercontent.h"
#include "robustnesssupport.h"
#include "testenvironment.h"

#include "app/checkedwrite.h"
#include "app/datafolder.h"
#include "app/messagebox.h"
#include "app/systemerrortext.h"
#include "sync/synccenter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstring>
#include <functional>
#include <memory>

#include <dlfcn.h>
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// What another user does at one step of the walk, once, at the entry named `movedAt`: before the
// walk's look at a folder, or between the look and its opening.
enum class Step { Look, Open };
QByteArray movedAt;
Step movedBefore = Step::Open;
std::function<void()> move;

void moveIfDue(const char* path, Step step)
{
    if (!move || step != movedBefore || movedAt != path)
        return;
    const std::function<void()> now = std::move(move);
    move = nullptr;
    now();
}

} // namespace

// The process's own definition takes the place of the system library's for every caller. The walk
// looks at a folder with fstatat before it opens it: a move due before the look comes before the
// call, one due before the opening right after it.
extern "C" int fstatat(int folder, const char* path, struct stat* status, int flags)
{
    static const auto system =
        reinterpret_cast<int (*)(int, const char*, struct stat*, int)>(::dlsym(RTLD_NEXT, "fstatat"));
    moveIfDue(path, Step::Look);
    const int looked = system(folder, path, status, flags);
    const int code = errno;
    moveIfDue(path, Step::Open);
    errno = code;
    return looked;
}

namespace {

QString tests()
{
    return DataFolder::subFolder(QStringLiteral("Tests"));
}

// The folder the user removes, holding a file and a folder with a file.
QString removed()
{
    return tests() + QStringLiteral("/Alte Sitzung");
}

// A folder of the user's outside the data folder.
QString elsewhere()
{
    return KelvTest::homePath() + QStringLiteral("/Privat");
}

bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return QDir().mkpath(QFileInfo(path).path()) && file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

bool makeFolderWithContent(const QString& folder, const QByteArray& text)
{
    return writeFile(folder + QStringLiteral("/Befund.txt"), text)
           && writeFile(folder + QStringLiteral("/Bilder/Scan.txt"), text);
}

// What another user does meanwhile.
enum class Move {
    // The folder goes aside and a link to a folder elsewhere takes its place.
    LinkToAnotherFolder,
    // The folder goes aside and another folder takes its place.
    AnotherFolder,
    // The folder goes out of the data folder and a link to it takes its place.
    LinkToTheFolderMovedOut,
};

// Gives a file back its removal when it goes.
struct Immutable
{
    QByteArray path;
    bool set(bool on) const
    {
        const int file = ::open(path.constData(), O_RDONLY | O_CLOEXEC);
        int flags = 0;
        const bool done = file >= 0 && ::ioctl(file, FS_IOC_GETFLAGS, &flags) == 0
                          && (flags = on ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL, true)
                          && ::ioctl(file, FS_IOC_SETFLAGS, &flags) == 0;
        if (file >= 0)
            ::close(file);
        return done;
    }
    ~Immutable()
    {
        if (!path.isEmpty())
            set(false);
    }
};

} // namespace

Q_DECLARE_METATYPE(Step)
Q_DECLARE_METATYPE(Move)

class TestRemovalWalk : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        QVERIFY(makeFolderWithContent(removed(), "Alte Sitzung"));
        QVERIFY(makeFolderWithContent(elsewhere(), "Privat"));
        MessageBox::clearShown();
    }

    void cleanup()
    {
        move = nullptr;
        movedAt.clear();
        QDir(elsewhere()).removeRecursively();
        KelvTest::clearHome();
    }

    // Another user moves something into the folder's place while the walk looks at it and opens
    // it: nothing is removed in what came, and the user is told that the folder was replaced; a
    // link put there before the look goes as a link.
    void theWalkEntersOnlyTheFolderItLookedAt_data()
    {
        QTest::addColumn<Step>("step");
        QTest::addColumn<Move>("what");
        QTest::newRow("a link to another folder, before the opening") << Step::Open << Move::LinkToAnotherFolder;
        QTest::newRow("another folder, before the opening") << Step::Open << Move::AnotherFolder;
        QTest::newRow("a link to the folder moved out, before the opening") << Step::Open << Move::LinkToTheFolderMovedOut;
        QTest::newRow("a link to another folder, before the look") << Step::Look << Move::LinkToAnotherFolder;
    }
    void theWalkEntersOnlyTheFolderItLookedAt()
    {
        QFETCH(Step, step);
        QFETCH(Move, what);
        const QString aside = tests() + QStringLiteral("/Beiseite");
        const QString movedOut = KelvTest::homePath() + QStringLiteral("/Hinausgeschoben");
        const QStringList ownContent = KelvTest::contentOf(removed());
        const QStringList otherContent = KelvTest::contentOf(elsewhere());
        bool moved = false;
        movedAt = QFile::encodeName(QFileInfo(removed()).fileName());
        movedBefore = step;
        move = [&] {
            if (what == Move::LinkToTheFolderMovedOut) {
                moved = QDir().rename(removed(), movedOut) && QFile::link(movedOut, removed());
                return;
            }
            moved = QDir().rename(removed(), aside)
                    && (what == Move::AnotherFolder ? QDir().rename(elsewhere(), removed())
                                                    : QFile::link(elsewhere(), removed()));
        };

        QString error;
        const bool done = CheckedWrite::remove(removed(), &error, CheckedWrite::Removal::WithAllItHolds);

        QVERIFY2(moved, "the other user's move did not come about");
        // Nothing of what was moved, and of what came, is removed.
        if (what == Move::LinkToTheFolderMovedOut) {
            QCOMPARE(KelvTest::contentOf(movedOut), ownContent);
        } else {
            QCOMPARE(KelvTest::contentOf(aside), ownContent);
            QCOMPARE(KelvTest::contentOf(what == Move::AnotherFolder ? removed() : elsewhere()), otherContent);
        }
        if (step == Step::Look) {
            QVERIFY2(done, qPrintable(error));
            QVERIFY(!QFileInfo(removed()).isSymLink());
            QVERIFY(!QFileInfo::exists(removed()));
            return;
        }
        QVERIFY(!done);
        QCOMPARE(error, QStringLiteral("%1 was replaced while it was being removed, so nothing in it was removed")
                            .arg(QDir::toNativeSeparators(removed())));
    }

    // Names that are no valid UTF-8 go as the drive stores them, with the folder that holds them.
    void namesGoAsTheDriveStoresThem()
    {
        const QByteArray folder = QFile::encodeName(removed());
        const QByteArray inner = folder + "/\xfe\xff";
        const bool made = ::mkdir(inner.constData(), 0700) == 0
                          && ::close(::open((folder + "/\xff\xfe.txt").constData(), O_CREAT | O_WRONLY | O_CLOEXEC, 0600)) == 0
                          && ::close(::open((inner + "/a\xff").constData(), O_CREAT | O_WRONLY | O_CLOEXEC, 0600)) == 0;
        if (!made)
            QSKIP("The drive of the test folder does not take names that are no valid UTF-8.");

        QString error;
        QVERIFY2(CheckedWrite::remove(removed(), &error, CheckedWrite::Removal::WithAllItHolds), qPrintable(error));
        QVERIFY(!QFileInfo::exists(removed()));
    }

    // What stops the walk is named, with its cause: an entry that cannot be removed, a folder that
    // cannot be listed (more folders deep than the process may hold open).
    void whatStoppedTheWalkIsNamed_data()
    {
        QTest::addColumn<QString>("obstacle");
        QTest::newRow("a file in a folder closed to writing") << "closed folder";
        QTest::newRow("an immutable file") << "immutable file";
        QTest::newRow("a folder that cannot be listed") << "listing";
    }
    void whatStoppedTheWalkIsNamed()
    {
        QFETCH(QString, obstacle);
        const QString folder = removed() + QStringLiteral("/Bilder");
        const QString file = folder + QStringLiteral("/Scan.txt");
        Immutable immutable;
        QString expected;
        std::unique_ptr<KelvTest::OpenFileLimit> limit;
        if (obstacle == QLatin1String("closed folder")) {
            if (::geteuid() == 0)
                QSKIP("Root may remove from any folder; the immutable file stands in for it.");
            QVERIFY(QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner));
            expected = QDir::toNativeSeparators(file) + QStringLiteral(": ") + SystemErrorText::forCode(EACCES);
        } else if (obstacle == QLatin1String("immutable file")) {
            immutable.path = QFile::encodeName(file);
            if (!immutable.set(true)) {
                immutable.path.clear();
                QSKIP("The file could not be made immutable here (that needs root and a drive that keeps the mark).");
            }
            expected = QDir::toNativeSeparators(file) + QStringLiteral(": ") + SystemErrorText::forCode(EPERM);
        } else {
            // A chain of folders deeper than the descriptors the process may still open.
            QString deep = folder;
            for (int level = 0; level < 80; ++level)
                deep += QStringLiteral("/e");
            QVERIFY(QDir().mkpath(deep));
            limit = std::make_unique<KelvTest::OpenFileLimit>(40);
            QVERIFY(limit->holds());
            expected = SystemErrorText::forCode(EMFILE);
        }

        QString error;
        const bool done = CheckedWrite::remove(removed(), &error, CheckedWrite::Removal::WithAllItHolds);
        limit.reset();
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

        QVERIFY(!done);
        if (obstacle == QLatin1String("listing")) {
            QVERIFY2(error.endsWith(expected) && error.contains(QDir::toNativeSeparators(folder)), qPrintable(error));
            QVERIFY2(!error.contains(SystemErrorText::forCode(ENOTEMPTY)), qPrintable(error));
            return;
        }
        QCOMPARE(error, expected);
        QVERIFY(QFileInfo::exists(file));
    }

    // A folder on the way that cannot be reached is no success, and the reason says why; only a
    // missing folder holds nothing to remove. The sync window then says what stays.
    void aFolderOnTheWayThatCannotBeReachedIsNoSuccess_data()
    {
        QTest::addColumn<QString>("way");
        QTest::addColumn<int>("code");
        QTest::newRow("a file in the folder's place") << "file" << int(ENOTDIR);
        QTest::newRow("a folder closed to the user") << "closed" << int(EACCES);
        QTest::newRow("a missing folder") << "missing" << 0;
    }
    void aFolderOnTheWayThatCannotBeReachedIsNoSuccess()
    {
        QFETCH(QString, way);
        QFETCH(int, code);
        // The folder on the way, and the file in it, that the user removes with another one.
        const QString folder = removed() + QStringLiteral("/Bilder");
        const QString file = folder + QStringLiteral("/Scan.txt");
        const QString other = tests() + QStringLiteral("/Sitzung.json");
        QVERIFY(writeFile(other, "{}"));
        if (way == QLatin1String("closed")) {
            if (::geteuid() == 0)
                QSKIP("Root may enter any folder.");
            QVERIFY(QFile::setPermissions(removed(), QFileDevice::Permissions()));
        } else {
            QVERIFY(QDir(folder).removeRecursively());
            if (way == QLatin1String("file"))
                QVERIFY(writeFile(folder, "kein Ordner"));
        }
        SyncCenter center;
        SyncFile first;
        first.path = other;
        SyncFile second;
        second.path = file;

        QString error;
        const bool done = CheckedWrite::remove(file, &error);
        center.removeLocalFiles({first, second});
        QFile::setPermissions(removed(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

        QCOMPARE(done, code == 0);
        QVERIFY(!QFileInfo::exists(other));
        QCOMPARE(MessageBox::shown().size(), 1);
        const QString told = MessageBox::shown().first().text;
        if (code == 0) {
            QCOMPARE(told, QStringLiteral("Removed successfully: 2 files from local disk."));
            return;
        }
        QCOMPARE(error, SystemErrorText::forCode(code));
        QCOMPARE(told, QStringLiteral("Error while removing: \n\n") + file + QStringLiteral("\n\n") + error);
    }

    // The files chosen in the sync window, each in a folder of its own, more than the process may
    // hold open: every file goes, as only a few folders are held open at a time.
    void everyFileGoesWhateverTheNumberOfFolders()
    {
        const int count = 300;
        QList<SyncFile> files;
        for (int i = 0; i < count; ++i) {
            SyncFile file;
            file.path = DataFolder::subFolder(QStringLiteral("Clients/Klient_%1/Analyse.json").arg(i));
            QVERIFY(writeFile(file.path, "{}"));
            files << file;
        }
        SyncCenter center;
        {
            const KelvTest::OpenFileLimit limit(32);
            QVERIFY(limit.holds());
            QVERIFY2(limit.limit() < count, "the process holds too many files open for this test");
            center.removeLocalFiles(files);
        }

        QCOMPARE(MessageBox::shown().size(), 1);
        QCOMPARE(MessageBox::shown().first().text, QStringLiteral("Removed successfully: %1 files from local disk.").arg(count));
        for (const SyncFile& file : qAsConst(files))
            QVERIFY2(!QFileInfo::exists(file.path), qPrintable(file.path));
    }
};

KELV_TEST_MAIN(TestRemovalWalk)
#include "tst_removalwalk.moc"
