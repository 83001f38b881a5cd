#include "testenvironment.h"

#include <QAbstractButton>
#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>

#include <memory>

#include <unistd.h>

namespace KelvTest {

namespace {
// Removed with everything in it when the test process ends.
std::unique_ptr<QTemporaryDir> isolatedRoot;
}

void isolateEnvironment()
{
    if (isolatedRoot)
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
    isolatedRoot = std::make_unique<QTemporaryDir>(temporaryFolder + QStringLiteral("/kelv-test-XXXXXX"));
    if (!isolatedRoot->isValid())
        stop(QStringLiteral("does not take it: ") + isolatedRoot->errorString());
    const QString root = isolatedRoot->path();
    const QFileInfo made(root);
    if (made.isSymLink() || !made.isDir() || made.ownerId() != ::geteuid()
        || QFileInfo(made.absolutePath()).canonicalFilePath() != QFileInfo(temporaryFolder).canonicalFilePath())
        stop(QStringLiteral("gives it a folder that is not its own"));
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
    const QString root = isolatedRoot->path() + QLatin1Char('/');
    const QString docs = documentsPath();
    const QString temp = QDir::tempPath();
    if (!isolatedRoot->isValid() || !docs.startsWith(root) || !temp.startsWith(root))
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
    return guardedWait([&spy](int ms) { return spy.wait(ms); });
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
