#include "testenvironment.h"

#include <QAbstractButton>
#include <QApplication>
#include <QBuffer>
#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>

#include <filesystem>
#include <system_error>
#include <vector>

#include <unistd.h>

namespace KelvTest {

namespace {

// Removes a folder with everything in it, read-only folders too, without following links.
void removeTree(const std::filesystem::path& path)
{
    namespace fs = std::filesystem;
    std::error_code error;
    if (fs::is_directory(fs::symlink_status(path, error))) {
        fs::permissions(path, fs::perms::owner_all, fs::perm_options::add, error);
        std::vector<fs::path> entries;
        for (fs::directory_iterator it(path, error), end; !error && it != end; it.increment(error))
            entries.push_back(it->path());
        for (const fs::path& entry : entries)
            removeTree(entry);
    }
    fs::remove(path, error);
}

// The isolated root, removed with everything in it when the test process ends. It is removed
// by the bytes its path had when it was made: by the time the exit handlers run, Qt no longer
// knows the locale's encoding and would write a German letter in the path as Latin-1.
class IsolatedRoot
{
public:
    ~IsolatedRoot()
    {
        if (!nativePath.isEmpty())
            removeTree(std::filesystem::path(nativePath.toStdString()));
    }

    QString path;
    QByteArray nativePath;
};

IsolatedRoot isolatedRoot;

} // namespace

void isolateEnvironment()
{
    if (!isolatedRoot.path.isEmpty())
        return;
    // Made under the system's temporary folder before TMPDIR is moved. Without a folder of its
    // own there every test would reach the real home: the run stops here, naming TMPDIR.
    const QString temporaryFolder = QDir::tempPath();
    const auto stop = [](const QString& what) {
        const QString named = qEnvironmentVariableIsSet("TMPDIR")
                                  ? QStringLiteral("the folder TMPDIR names, \"%1\",").arg(qEnvironmentVariable("TMPDIR"))
                                  : QStringLiteral("/tmp (TMPDIR is not set)");
        qFatal("The tests cannot run: they make a folder of their own in %s which %s.", qPrintable(named),
               qPrintable(what));
    };
    if (temporaryFolder.isEmpty() || !QFileInfo(temporaryFolder).isDir())
        stop(QStringLiteral("is no folder"));
    QTemporaryDir made(temporaryFolder + QStringLiteral("/kelv-test-XXXXXX"));
    if (!made.isValid())
        stop(QStringLiteral("does not take it: ") + made.errorString());
    made.setAutoRemove(false);
    const QString root = made.path();
    const QFileInfo rootInfo(root);
    if (rootInfo.isSymLink() || !rootInfo.isDir() || rootInfo.ownerId() != ::geteuid()
        || QFileInfo(rootInfo.absolutePath()).canonicalFilePath() != QFileInfo(temporaryFolder).canonicalFilePath())
        stop(QStringLiteral("gives it a folder that is not its own"));
    isolatedRoot.path = root;
    isolatedRoot.nativePath = QFile::encodeName(root);
    const QString home = root + QStringLiteral("/home");
    QDir().mkpath(home + QStringLiteral("/Documents"));
    QDir().mkpath(root + QStringLiteral("/tmp"));
    QDir().mkpath(home + QStringLiteral("/.config"));
    qputenv("HOME", home.toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", (home + QStringLiteral("/.config")).toLocal8Bit());
    qputenv("XDG_DATA_HOME", (home + QStringLiteral("/.local/share")).toLocal8Bit());
    qputenv("XDG_CACHE_HOME", (home + QStringLiteral("/.cache")).toLocal8Bit());
    qputenv("XDG_DOCUMENTS_DIR", (home + QStringLiteral("/Documents")).toLocal8Bit());
    qputenv("XDG_PICTURES_DIR", (home + QStringLiteral("/Pictures")).toLocal8Bit());
    qputenv("TMPDIR", (root + QStringLiteral("/tmp")).toLocal8Bit());

    // Every test that opens a camera gets the simulated one, built into <build>/plugins.
    qputenv("KELV_SIMULATED_CAMERA", "1");
    const QByteArray pluginDir = qgetenv("KELV_PLUGIN_DIR");
    if (!pluginDir.isEmpty()) {
        const QByteArray searchPath = qgetenv("QT_PLUGIN_PATH");
        qputenv("QT_PLUGIN_PATH", searchPath.isEmpty() ? pluginDir : pluginDir + ':' + searchPath);
    }
}

void answerNextBoxOnScreen(QMessageBox::StandardButton answer, const std::function<void()>& during, QString* text)
{
    MessageBox::setTestMode(false);
    // A zero timer fires once an event loop runs: the box's own.
    QTimer::singleShot(0, [answer, during, text] {
        MessageBox::setTestMode(true);
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box)
            return;
        if (text)
            *text = box->text();
        const bool active = QTest::qWaitForWindowActive(box);
        if (active)
            during();
        if (QAbstractButton* button = box->button(answer))
            button->click();
        else
            box->reject();
        QVERIFY2(active, "the box did not take the focus");
    });
}

QString homePath()
{
    return QString::fromLocal8Bit(qgetenv("HOME"));
}

QString documentsPath()
{
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
}

void verifyIsolation()
{
    const QString root = isolatedRoot.path + QLatin1Char('/');
    const QString docs = documentsPath();
    const QString temp = QDir::tempPath();
    if (isolatedRoot.path.isEmpty() || !docs.startsWith(root) || !temp.startsWith(root))
        qFatal("test environment is not isolated: Documents %s, temp %s", qPrintable(docs), qPrintable(temp));
}

QByteArray pngBytes(const QColor& colour, int side, QImage::Format format)
{
    QImage image(side, side, format);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

QList<QVariantList> queryRows(const QString& path, const QString& sql)
{
    const QString connection = QStringLiteral("kelvtest-check");
    QList<QVariantList> result;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        db.setDatabaseName(path);
        db.open();
        QSqlQuery query(db);
        query.exec(sql);
        while (query.next()) {
            QVariantList row;
            for (int i = 0; i < query.record().count(); ++i)
                row << query.value(i);
            result << row;
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(connection);
    return result;
}

namespace {

// Started when the first wait of this process ran out.
QElapsedTimer sinceAWaitRanOut;

} // namespace

int hangGuard()
{
    if (!sinceAWaitRanOut.isValid())
        return hangGuardMs;
    return int(qMax<qint64>(1000, hangGuardMs - sinceAWaitRanOut.elapsed()));
}

bool guardedWait(const std::function<bool(int ms)>& wait)
{
    const int bound = hangGuard();
    QElapsedTimer waited;
    waited.start();
    const bool came = wait(bound);
    // A wait that failed at once (a process that could not start) did not run out.
    if (!came && waited.elapsed() >= bound && !sinceAWaitRanOut.isValid())
        sinceAWaitRanOut.start();
    return came;
}

bool waitFor(const std::function<bool()>& done)
{
    return guardedWait([&done](int ms) { return QTest::qWaitFor(done, ms); });
}

bool waitForSignal(QSignalSpy& spy)
{
    return guardedWait([&spy](int ms) { return waitForSignalWithin(spy, ms); });
}

bool waitForSignalWithin(QSignalSpy& spy, int ms)
{
    // Slices short enough for a timer of milliseconds; the deadline decides when to stop.
    constexpr qint64 sliceMs = 5000;
    const QDeadlineTimer deadline(ms, Qt::PreciseTimer);
    const int before = spy.count();
    while (spy.count() == before) {
        const qint64 left = deadline.remainingTime();
        if (left <= 0)
            return false;
        spy.wait(int(qMin(left, sliceMs)));
    }
    return true;
}

bool waitWhileProgressing(QSignalSpy& spy, const std::function<qint64()>& progress)
{
    const int before = spy.count();
    return guardedWait([&spy, &progress, before](int ms) {
        constexpr int lookMs = 1000;
        qint64 seen = progress();
        QDeadlineTimer still(ms, Qt::PreciseTimer);
        while (spy.count() == before) {
            if (still.hasExpired())
                return false;
            waitForSignalWithin(spy, int(qMin<qint64>(lookMs, still.remainingTime())));
            const qint64 now = progress();
            if (now != seen) {
                seen = now;
                still.setRemainingTime(ms, Qt::PreciseTimer);
            }
        }
        return true;
    });
}

bool waitForFinished(QProcess& process)
{
    return guardedWait([&process](int ms) { return process.waitForFinished(ms); });
}

void clearHome()
{
    QDir docs(documentsPath());
    docs.removeRecursively();
    QDir().mkpath(docs.path());
}

} // namespace KelvTest
