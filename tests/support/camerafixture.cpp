/*
 * Drives the main camera window for tests. setUp() first wipes what an earlier test may have left
 * (home, picture folder, shown boxes and dialogs, result lists, analysis mode, generator, clock).
 * It then writes the requested settings, runs the optional hook and only then makes the window,
 * waiting until the window has looked up its cameras. The settings helpers each read or write
 * through a QSettings object of their own, always in the group "Camera". The capture helpers build
 * on one another: captureOnePhoto() waits for readiness, invokes the slot by name and waits for
 * the capture flag to drop. tearDown() runs both at the start of setUp() and in the destructor, so
 * it is called twice over.
 */
#include "camerafixture.h"

#include "capturetesthelpers.h"
#include "testenvironment.h"

#include "mainwindow/camera.h"
#include "app/datafolder.h"
#include "app/globals.h"
#include "capture/camera_02.h"
#include "core/radionicrandom.h"
#include "ui_camera.h"

#include <QListWidget>
#include <QRandomGenerator>
#include <QSettings>
#include <QTest>

namespace KelvTest {

CameraFixture::CameraFixture() = default;

CameraFixture::~CameraFixture()
{
    // Without this the global generator would keep pointing at m_seeded after the fixture is gone.
    tearDown();
}

Camera* CameraFixture::setUp(const QVariantMap& settings, const std::function<void()>& beforeStart)
{
    // Clears whatever an earlier test left, even one that ended without cleanup().
    tearDown();
    clearHome();
    QDir(CaptureTest::picturesPath()).removeRecursively();
    MessageBox::clearShown();
    FileDialog::clearShown();
    resultList.clear();
    resultsForSave.clear();
    // Resets the shared analysis mode so a test does not inherit the choice of the test before.
    analyseOrZauberstabOrResonanzAnalyse = QStringLiteral("NULL");
    // Settings go to disk before the window exists, since the window reads them when it is made.
    if (!settings.isEmpty())
        writeSettings(settings);
    if (beforeStart)
        beforeStart();
    m_window = std::make_unique<Camera>();
    // The window looks up its cameras once the event loop runs.
    if (!KelvTest::waitFor([this] { return m_window->camerasLookedUp(); }))
        qWarning("The window did not look up its cameras");
    return m_window.get();
}

void CameraFixture::tearDown()
{
    m_window.reset();
    // Capture windows still alive after the main window ends are found among the top-level widgets
    // and deleted.
    for (Camera_02* captureWindow : CaptureTest::topLevels<Camera_02>())
        delete captureWindow;
    // The global pointer is cleared before m_seeded is freed, so it never points at a destroyed
    // generator.
    RadionicRandom::setGlobalGenerator(nullptr);
    m_seeded.reset();
    Clock::setCurrentDateTime(QDateTime());
    // A test that paces waits for real must not leave the following ones waiting.
    Clock::setPacing(0);
}

void CameraFixture::writeSettings(const QVariantMap& values)
{
    DataFolder::makeFolder(DataFolder::subFolder(QStringLiteral("Settings")));
    QSettings settings(DataFolder::settingsFile(), QSettings::IniFormat);
    settings.beginGroup(QStringLiteral("Camera"));
    // Keys are written inside the group, so a key "x" lands as "Camera/x", the form storedValue()
    // and isStored() read back.
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        settings.setValue(it.key(), it.value());
    settings.endGroup();
    // sync() puts the values on disk before the window opens the same file.
    settings.sync();
}

QVariant CameraFixture::storedValue(const QString& key)
{
    return QSettings(DataFolder::settingsFile(), QSettings::IniFormat).value(QStringLiteral("Camera/") + key);
}

bool CameraFixture::isStored(const QString& key)
{
    // contains() tells a key stored with an empty value from one never written, which
    // storedValue() cannot.
    return QSettings(DataFolder::settingsFile(), QSettings::IniFormat).contains(QStringLiteral("Camera/") + key);
}

void CameraFixture::useSeededGenerator(quint32 seed)
{
    m_seeded = std::make_unique<QRandomGenerator>(seed);
    RadionicRandom::setGlobalGenerator(m_seeded.get());
}

bool CameraFixture::waitUntilReady() const
{
    // Reads the window's flag on each poll, so setUp() must have made a window first.
    return KelvTest::waitFor([this] { return m_window->kameraIstBereit; });
}

bool CameraFixture::invoke(const char* slot) const
{
    // False when the window has no invokable method of that name; the name is given without
    // parentheses or arguments.
    return QMetaObject::invokeMethod(m_window.get(), slot);
}

bool CameraFixture::check(const QStringList& databases) const
{
    for (const QString& name : databases) {
        const QList<QListWidgetItem*> items = m_window->ui->listWidget_2->findItems(name, Qt::MatchExactly);
        // No match means the database is not listed, and several would leave unclear which to
        // check, so both fail; names checked before the failing one stay checked.
        if (items.size() != 1)
            return false;
        items.first()->setCheckState(Qt::Checked);
    }
    return true;
}

QStringList CameraFixture::checkedDatabases() const
{
    QStringList checked;
    const QListWidget* list = m_window->ui->listWidget_2;
    for (int i = 0; i < list->count(); ++i) {
        if (list->item(i)->checkState() == Qt::Checked)
            checked << list->item(i)->text();
    }
    return checked;
}

bool CameraFixture::captureOnePhoto() const
{
    // takeImage is only invoked once the camera is ready; a refused call fails at once instead of
    // waiting.
    if (!waitUntilReady() || !invoke("takeImage"))
        return false;
    return KelvTest::waitFor([this] { return !m_window->isCapturingImage; });
}

bool CameraFixture::runUntilTheApplicationQuits(const std::function<void()>& action)
{
    // A window that does not quit is a hang like any other: once the guard has run out, the
    // process's later waits end soon too.
    const bool quit = guardedWait([&action](int ms) {
        bool timedOut = false;
        // Never early, or the guard would not count the wait as run out.
        QTimer guard;
        guard.setTimerType(Qt::PreciseTimer);
        guard.setSingleShot(true);
        // Marking the time-out before quitting lets the return value tell a quit by the guard from
        // one the window caused.
        QObject::connect(&guard, &QTimer::timeout, &guard, [&timedOut] {
            timedOut = true;
            QCoreApplication::quit();
        });
        guard.start(ms);
        // The action runs from inside the loop, so the quit it leads to has a running loop to end.
        QTimer::singleShot(0, &guard, action);
        // exec() returns on the first quit(), whichever of the two gives it.
        QCoreApplication::exec();
        return !timedOut;
    });
    if (!quit)
        qWarning("The main window did not quit the application within the hang guard");
    return quit;
}

} // namespace KelvTest
