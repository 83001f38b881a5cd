// Every removal in the data folder goes through the folder's handle, opened from the data folder
// down, wherever the user starts it: taking back a broadcast whose client copy failed, deleting a
// broadcast or its client copy, the profile picture, a timeline entry, a file of the sync window.
// Where another user's link stands on the way to the file, nothing of the user's is removed or made
// through it and the user is told why the file stays; a file that is itself another user's link
// goes as a link and its target stays; the user's own files go as before.
#include "foldercontent.h"
#include "otheruser.h"
#include "syncserverfixture.h"
#include "testenvironment.h"

#include "app/clientfolder.h"
#include "app/clock.h"
#include "app/datafolder.h"
#include "app/globals.h"
#include "broadcasts/broadcastfile.h"
#include "clients/clientdatabase.h"
#include "clients/clientfiles.h"
#include "clients/klient.h"
#include "composer/senden.h"
#include "documents/print_setup.h"
#include "documents/printtemplates.h"
#include "documents/texttemplate.h"
#include "ui_print_setup.h"
#include "sync/synccenter.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QJsonObject>
#include <QPushButton>
#include <QTableView>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <functional>
#include <iterator>
#include <memory>

#include <dlfcn.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The name of a folder whose making the drive refuses once, and what another user does at that
// moment: the other user's move between two steps of the program, which in use can come at any time.
QByteArray refusedFolder;
std::function<void()> whileRefused;

} // namespace

// The process's own definition takes the place of the system library's for every caller.
extern "C" int mkdirat(int folder, const char* path, mode_t mode)
{
    static const auto system = reinterpret_cast<int (*)(int, const char*, mode_t)>(::dlsym(RTLD_NEXT, "mkdirat"));
    const char* slash = std::strrchr(path, '/');
    if (!refusedFolder.isEmpty() && refusedFolder == (slash ? slash + 1 : path)) {
        refusedFolder.clear();
        if (whileRefused)
            whileRefused();
        errno = EACCES;
        return -1;
    }
    return system(folder, path, mode);
}

namespace {

const QString broadcastName = QStringLiteral("Abend");

enum class Obstacle {
    None,
    // The folder that holds the file is another user's link to the user's folder, moved elsewhere.
    FolderIsOthersLink,
    // The file is another user's link to the user's file, moved elsewhere.
    FileIsOthersLink
};

QByteArray bytesOf(const QString& path)
{
    return KelvTest::readFileBytes(path);
}

void writeBytes(const QString& path, const QByteArray& bytes)
{
    KelvTest::writeFileModifiedAt(path, bytes, Clock::currentDateTime());
}

// The request of a broadcast started now, as the type dialog hands it over.
QJsonObject immediateBroadcast()
{
    const QDateTime now = Clock::currentDateTime();
    return QJsonObject{{"typ", "Sofort-Sendung"},
                       {"nameSendung", broadcastName},
                       {"now", true},
                       {"later", false},
                       {"zeitErstellungSendung", now.toString(Qt::ISODate)},
                       {"startSendung", now.addSecs(5).toString(Qt::ISODate)},
                       {"endeSendung", now.addSecs(1205).toString(Qt::ISODate)},
                       {"durationSeconds", 1200},
                       {"intensitaet", "75"}};
}

// One place where the user removes a file, driven as the user drives it.
class Site
{
public:
    virtual ~Site() = default;
    // Makes the file as the program does and shows it where the user picks it; returns its path.
    virtual QString prepare() = 0;
    // The user's action; `meanwhile` is what another user does before the removal.
    virtual void act(const std::function<void()>& meanwhile) = 0;
    // What the user learnt: the texts of the boxes shown.
    QStringList told() const
    {
        QStringList texts;
        for (const MessageBox::Shown& shown : MessageBox::shown())
            texts << shown.text;
        return texts;
    }
    // How what tells that the file stays begins, and what tells that it went (empty where
    // nothing does).
    virtual QString failure(const QString& path) const = 0;
    virtual QString removed() const { return QString(); }
};

// The composer, with one row to broadcast for Eva Berger.
class Composer : public Site
{
public:
    Composer()
    {
        KlientAktuellCamera = KlientStruct();
        KlientAktuellCamera.vorname = QStringLiteral("Eva");
        KlientAktuellCamera.nachname = QStringLiteral("Berger");
        senden.addCompleteLineToTable(QStringLiteral("destination"), Qt::Checked, QPixmap(),
                                      QStringLiteral("Leber entlasten"), QStringLiteral("23 45 67"));
    }

protected:
    void start()
    {
        senden.slot_SendenGewaehltInStaffel(immediateBroadcast(), broadcastName, QStringLiteral("Sofort-Sendung"));
    }

    Senden senden;
};

// The broadcast file is taken back when its client copy cannot be written.
class TakenBack : public Composer
{
public:
    QString prepare() override
    {
        QDir().mkpath(DataFolder::subFolder(QStringLiteral("Clients")));
        return BroadcastFile::pathForName(broadcastName);
    }
    void act(const std::function<void()>& meanwhile) override
    {
        // The client's folder cannot be made; meanwhile the other user acts.
        bool refused = false;
        refusedFolder = QFile::encodeName(QFileInfo(ClientFolder::path(KlientAktuellCamera)).fileName());
        whileRefused = [&] {
            refused = true;
            meanwhile();
        };
        start();
        refusedFolder.clear();
        whileRefused = nullptr;
        QVERIFY2(refused, "the client's folder was not made as the test expects");
    }
    QString failure(const QString& path) const override
    {
        return QStringLiteral("Couldn't save the copy in the client's folder.\n\nThe broadcast file could not be "
                              "removed again and stays:\n")
               + path + QStringLiteral("\n\n");
    }
    QString removed() const override
    {
        return QStringLiteral("Couldn't save the copy in the client's folder.\n\nNothing was saved.");
    }
};

// A started broadcast deleted from the list: in the broadcast area only, or in all areas (the
// broadcast file, then its client copy).
class BroadcastDeleted : public Composer
{
public:
    explicit BroadcastDeleted(bool everywhere)
        : everywhere(everywhere)
    {
    }
    QString prepare() override
    {
        start();
        return everywhere ? BroadcastFile::clientCopyPath(broadcastName, KlientAktuellCamera)
                          : BroadcastFile::pathForName(broadcastName);
    }
    void act(const std::function<void()>& meanwhile) override
    {
        meanwhile();
        MessageBox::setNextAnswer(everywhere ? QMessageBox::No : QMessageBox::Yes);
        senden.deleteSendung(BroadcastFile::pathForName(broadcastName), senden.sendungsObjekt(0));
    }
    QString failure(const QString& path) const override
    {
        return QStringLiteral("Deleting file failed\n") + path + QStringLiteral("\n\n");
    }

private:
    const bool everywhere;
};

// The client register, open on the anonymous client.
class Register : public Site
{
public:
    Register()
    {
        KlientAktuellCamera = ClientDatabase::anonymous();
        window = std::make_unique<Klient>(nullptr);
    }

protected:
    QString clientFolder() const { return ClientFolder::path(KlientAktuellCamera); }
    void click(const char* button)
    {
        MessageBox::setNextAnswer(QMessageBox::Ok);
        window->findChild<QPushButton*>(QLatin1String(button))->click();
    }

    std::unique_ptr<Klient> window;
};

class ProfilePicture : public Register
{
public:
    QString prepare() override
    {
        const QString path = ClientFiles::profilePicturePath(clientFolder());
        writeBytes(path, KelvTest::pngBytes(Qt::red, 8));
        return path;
    }
    void act(const std::function<void()>& meanwhile) override
    {
        meanwhile();
        click("pushButton_removeClientPicture");
    }
    QString failure(const QString& path) const override
    {
        return QStringLiteral("The profile picture could not be removed; the client keeps it:\n") + path
               + QStringLiteral("\n\n");
    }
};

class TimelineEntry : public Register
{
public:
    QString prepare() override
    {
        const QString path = clientFolder() + QStringLiteral("/2023_05_01___14-31-00___Extern_befund.txt");
        writeBytes(path, "Befund vom Mai");
        // A change of the client selection lists the folder again; the entry is then chosen.
        QMetaObject::invokeMethod(window.get(), "tableViewSelectionChanged", Q_ARG(QItemSelection, {}),
                                  Q_ARG(QItemSelection, {}));
        auto* timeline = window->findChild<QTableView*>(QStringLiteral("tableWidget_timeLineFiles"));
        for (int row = 0; row < timeline->model()->rowCount(); ++row) {
            const QModelIndex index = timeline->model()->index(row, 0);
            if (index.data(Qt::UserRole).toString() == path)
                timeline->setCurrentIndex(index);
        }
        return path;
    }
    void act(const std::function<void()>& meanwhile) override
    {
        meanwhile();
        click("pushButton_minusTimeline");
    }
    QString failure(const QString&) const override { return QStringLiteral("Deleting file failed\n\n"); }
};

// The print settings' logo, removed and the settings saved.
class PrintLogo : public Site
{
public:
    QString prepare() override
    {
        const QString path = TextTemplate::path(PrintTemplates::logo);
        QDir().mkpath(QFileInfo(path).absolutePath());
        writeBytes(path, KelvTest::pngBytes(Qt::red, 8));
        window = std::make_unique<Print_Setup>(nullptr, 480);
        return path;
    }
    void act(const std::function<void()>& meanwhile) override
    {
        window->form()->pushButton_removeLogo->click();
        meanwhile();
        window->form()->pushButton_saveFuss->click();
    }
    QString failure(const QString& path) const override
    {
        return QStringLiteral("These files in the folder\n") + QFileInfo(path).path() + QStringLiteral("\n");
    }

private:
    std::unique_ptr<Print_Setup> window;
};

// The sync window's removal of a local file, listed before the other user acts.
class SyncedFile : public Site
{
public:
    SyncedFile(const QString& folder, const QString& name)
        : path(DataFolder::subFolder(folder) + QLatin1Char('/') + name)
    {
        syncSetting_databases = syncSetting_analyzes = syncSetting_sendings = true;
    }
    QString prepare() override
    {
        writeBytes(path, "{\"lokal\": true}");
        for (const SyncFile& file : center.scanLocalFiles()) {
            if (file.path == path)
                listed = file;
        }
        return path;
    }
    void act(const std::function<void()>& meanwhile) override
    {
        QCOMPARE(listed.path, path);
        meanwhile();
        center.removeLocalFiles({listed});
    }
    QString failure(const QString& file) const override
    {
        return QStringLiteral("Error while removing: \n\n") + file + QStringLiteral("\n\n");
    }
    QString removed() const override { return QStringLiteral("Removed successfully: 1 files from local disk."); }

private:
    const QString path;
    SyncCenter center;
    SyncFile listed;
};

enum class SiteKind {
    TakenBack,
    BroadcastFile,
    BroadcastClientCopy,
    ProfilePicture,
    TimelineEntry,
    PrintLogo,
    SyncedAnalysis,
    SyncedDatabase
};

std::unique_ptr<Site> makeSite(SiteKind kind)
{
    switch (kind) {
    case SiteKind::TakenBack:
        return std::make_unique<TakenBack>();
    case SiteKind::BroadcastFile:
        return std::make_unique<BroadcastDeleted>(false);
    case SiteKind::BroadcastClientCopy:
        return std::make_unique<BroadcastDeleted>(true);
    case SiteKind::ProfilePicture:
        return std::make_unique<ProfilePicture>();
    case SiteKind::TimelineEntry:
        return std::make_unique<TimelineEntry>();
    case SiteKind::PrintLogo:
        return std::make_unique<PrintLogo>();
    case SiteKind::SyncedAnalysis:
        return std::make_unique<SyncedFile>(QStringLiteral("Tests"), QStringLiteral("Sitzung___KElV_Analyse.json"));
    case SiteKind::SyncedDatabase:
        return std::make_unique<SyncedFile>(QStringLiteral("Databases"), QStringLiteral("Heilpflanzen.pro"));
    }
    return nullptr;
}

// A folder of the user's outside the data folder.
QString privateFolder()
{
    return KelvTest::homePath() + QStringLiteral("/Privat");
}

} // namespace

Q_DECLARE_METATYPE(SiteKind)
Q_DECLARE_METATYPE(Obstacle)

class TestRemovals : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void nothingGoesThroughAnotherUsersLink_data();
    void nothingGoesThroughAnotherUsersLink();
};

void TestRemovals::init()
{
    Clock::setCurrentDateTime(QDateTime(QDate(2026, 12, 14), QTime(10, 0, 0)));
    Clock::setPacing(0);
    MessageBox::clearShown();
}

void TestRemovals::cleanup()
{
    refusedFolder.clear();
    whileRefused = nullptr;
    Clock::reset();
    Clock::setPacing(0);
    MessageBox::clearShown();
    QDir(privateFolder()).removeRecursively();
    KelvTest::clearHome();
}

void TestRemovals::nothingGoesThroughAnotherUsersLink_data()
{
    QTest::addColumn<SiteKind>("site");
    QTest::addColumn<Obstacle>("obstacle");
    const QList<QPair<const char*, SiteKind>> sites{{"broadcast taken back", SiteKind::TakenBack},
                                                    {"broadcast", SiteKind::BroadcastFile},
                                                    {"client copy of a broadcast", SiteKind::BroadcastClientCopy},
                                                    {"profile picture", SiteKind::ProfilePicture},
                                                    {"timeline entry", SiteKind::TimelineEntry},
                                                    {"print logo", SiteKind::PrintLogo},
                                                    {"synced analysis", SiteKind::SyncedAnalysis},
                                                    {"synced database", SiteKind::SyncedDatabase}};
    const QList<QPair<const char*, Obstacle>> obstacles{{"own folder", Obstacle::None},
                                                        {"folder is another user's link", Obstacle::FolderIsOthersLink},
                                                        {"file is another user's link", Obstacle::FileIsOthersLink}};
    for (const auto& site : sites) {
        for (const auto& obstacle : obstacles)
            QTest::addRow("%s, %s", site.first, obstacle.first) << site.second << obstacle.second;
    }
}

void TestRemovals::nothingGoesThroughAnotherUsersLink()
{
    QFETCH(SiteKind, site);
    QFETCH(Obstacle, obstacle);
    if (obstacle != Obstacle::None && !KelvTest::mayGiveToOtherUser())
        QSKIP(KelvTest::needsRootToGiveAway);

    std::unique_ptr<Site> removal = makeSite(site);
    const QString path = removal->prepare();
    const QString folder = QFileInfo(path).absolutePath();
    QVERIFY(QDir().mkpath(privateFolder()));

    // What the other user does: the user's file or its folder is moved out of the data folder,
    // and a link of the other user's that leads to it takes its place.
    QByteArray before;
    QString kept;
    QStringList keptContent;
    bool stood = false;
    const auto meanwhile = [&] {
        before = bytesOf(path);
        QString moved;
        QString link;
        if (obstacle == Obstacle::FolderIsOthersLink) {
            link = folder;
            moved = privateFolder() + QLatin1Char('/') + QFileInfo(folder).fileName();
            kept = moved + QLatin1Char('/') + QFileInfo(path).fileName();
        } else if (obstacle == Obstacle::FileIsOthersLink) {
            link = path;
            moved = kept = privateFolder() + QLatin1Char('/') + QFileInfo(path).fileName();
        }
        stood = !before.isEmpty()
                && (link.isEmpty()
                    || (QDir().rename(link, moved) && QFile::link(moved, link) && KelvTest::giveLinkToOtherUser(link)
                        && bytesOf(kept) == before));
        keptContent = KelvTest::contentOf(privateFolder());
    };
    removal->act(meanwhile);
    QVERIFY2(stood, "the file or the other user's link did not come about");

    const QStringList told = removal->told();
    const QString failure = removal->failure(QDir::toNativeSeparators(path));
    QStringList failures;
    std::copy_if(told.begin(), told.end(), std::back_inserter(failures),
                 [&](const QString& text) { return text.startsWith(failure); });
    if (obstacle == Obstacle::FolderIsOthersLink) {
        // Nothing of the user's went or came through the link, and the user learns why the file stays.
        QCOMPARE(bytesOf(kept), before);
        QCOMPARE(KelvTest::contentOf(privateFolder()), keptContent);
        QVERIFY(QFileInfo(folder).isSymLink());
        // The refusal tells that nothing was removed, not that nothing was written.
        const QString refusal = KelvTest::refusalAt(folder, folder, true);
        QVERIFY(refusal.contains(QStringLiteral("Nothing was removed there.")));
        QVERIFY2(failures.size() == 1 && failures.first().endsWith(refusal), qPrintable(told.join(QStringLiteral(" | "))));
        QVERIFY(removal->removed().isEmpty() || !told.contains(removal->removed()));
        return;
    }
    // The entry itself goes, a link as a link; what it led to stays.
    QVERIFY(!QFileInfo(path).isSymLink());
    QVERIFY(!QFileInfo::exists(path));
    if (obstacle == Obstacle::FileIsOthersLink) {
        QCOMPARE(bytesOf(kept), before);
        QCOMPARE(KelvTest::contentOf(privateFolder()), keptContent);
    }
    QVERIFY2(failures.isEmpty(), qPrintable(told.join(QStringLiteral(" | "))));
    if (!removal->removed().isEmpty())
        QVERIFY2(told.contains(removal->removed()), qPrintable(told.join(QStringLiteral(" | "))));
}

KELV_TEST_MAIN(TestRemovals)
#include "tst_removals.moc"
