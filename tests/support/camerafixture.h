#pragma once

#include "testenvironment.h"

#include <QStringList>
#include <QVariantMap>

#include <functional>
#include <memory>

class Camera;
class QRandomGenerator;

namespace KelvTest {

// The main window as the tests of the capture and the analyses use it. setUp() in
// init() starts every test from the same state: a fresh home, an empty picture
// folder of the camera, no boxes or file dialogs shown, no results, analysis mode
// or seeded generator left by the test before, and the settings file holding only
// what the test asks for. tearDown() in cleanup() ends the window and whatever
// capture windows it left open.
class CameraFixture
{
public:
    CameraFixture();
    ~CameraFixture();
    CameraFixture(const CameraFixture&) = delete;
    CameraFixture& operator=(const CameraFixture&) = delete;

    // `settings` are keys of the group "Camera" of the settings file, written before
    // the window reads them; `beforeStart` runs last before the window is made (to lay an
    // obstacle in the way of its start).
    Camera* setUp(const QVariantMap& settings = {}, const std::function<void()>& beforeStart = {});
    void tearDown();

    // The group "Camera" of the settings file.
    static void writeSettings(const QVariantMap& values);
    static QVariant storedValue(const QString& key);
    static bool isStored(const QString& key);

    Camera* window() const { return m_window.get(); }

    // The analyses draw from a generator seeded with `seed` until tearDown().
    void useSeededGenerator(quint32 seed);

    // True once the camera reports that it can take a picture. Generous: starting a
    // camera takes long on a busy machine, and the wait ends as soon as it is ready.
    bool waitUntilReady() const;
    // Calls a slot of the window by its name, as the form would.
    bool invoke(const char* slot) const;

    // Checks the named databases in the window's list; false when one is missing.
    bool check(const QStringList& databases) const;
    // The databases checked in the window's list, in list order.
    QStringList checkedDatabases() const;

    // Runs one analysis capture and waits until its photo has been handled.
    bool captureOnePhoto() const;

    // Closing the main window quits the application. This gives it a running
    // application loop to quit, so that the loops of later tests still run, and
    // runs `action` in it. True when the window ended the loop within the hang guard.
    static bool runUntilTheApplicationQuits(const std::function<void()>& action);

private:
    std::unique_ptr<Camera> m_window;
    std::unique_ptr<QRandomGenerator> m_seeded;
};

} // namespace KelvTest
