#pragma once

#include "app/clock.h"
#include "app/colordialog.h"
#include "app/englishplurals.h"
#include "app/filedialog.h"
#include "app/inputdialog.h"
#include "app/messagebox.h"
#include "pooledthreads.h"

#include <QColor>
#include <QImage>
#include <QProcess>
#include <QSignalSpy>
#include <QString>
#include <QtTest>

#include <functional>

namespace KelvTest {

// How long a test waits for what comes on its own (a timer, a reply, a window, a deletion,
// another process) before it calls it a hang. No load on a working machine takes that
// long; Qt's five seconds a busy one can.
constexpr int hangGuardMs = 60000;

// The bound of the next wait for what comes on its own: hangGuardMs, until a wait of this
// test process has run out. The process has failed then, and its later waits end within one
// more hangGuardMs altogether (each still waits a second), so that a hang every test function
// meets costs two guards, not one per function, and the failures are printed before ctest
// ends the process. A passing run never shortens a wait.
int hangGuard();

// Runs `wait` with hangGuard() as its bound (it returns whether what it waited for came),
// and notes for hangGuard() when it ran out.
bool guardedWait(const std::function<bool(int ms)>& wait);

// Runs the event loop until `done` holds, within the hang guard.
bool waitFor(const std::function<bool()>& done);

// Runs the event loop until the spy's next signal, within the hang guard.
bool waitForSignal(QSignalSpy& spy);

// Runs the event loop until the spy's next signal or until ms have passed. Unlike
// QSignalSpy::wait it never gives up early: Qt runs a wait of 20 s or more on a timer of
// whole seconds, which may fire almost a second too soon.
bool waitForSignalWithin(QSignalSpy& spy, int ms);

// Runs the event loop until the spy's next signal. Work that takes long as a whole but keeps
// going is no hang: the hang guard bounds each stretch in which `progress` stays the same.
bool waitWhileProgressing(QSignalSpy& spy, const std::function<qint64()>& progress);

// Until the process has finished, within the hang guard.
bool waitForFinished(QProcess& process);

// Points HOME, the XDG folders and the temporary folder into a fresh folder of
// its own, so that the data folder, the settings file and the lock file of a test
// never touch the real ones. Must run before the application object exists.
void isolateEnvironment();

// The isolated home folder of this test process.
QString homePath();

// The Documents folder inside the isolated home (where the data folder "Kelv" lives).
QString documentsPath();

// PNG bytes of a square picture filled with one colour, as stored in rate databases.
QByteArray pngBytes(const QColor& colour, int side, QImage::Format format = QImage::Format_ARGB32);

// Every row a statement returns from an SQLite file, read through a connection of its own.
QList<QVariantList> queryRows(const QString& path, const QString& sql);

// Lets the next message box come up on screen as the user sees it, taking the focus
// from the window under it (the queued test answers stand aside for that one box).
// Once it is the active window, `during` runs and `answer` is pressed; its text goes to
// *text. Nothing happens to a box that is not up when the event loop next runs.
void answerNextBoxOnScreen(QMessageBox::StandardButton answer, const std::function<void()>& during,
                           QString* text = nullptr);

// Removes everything the program wrote into the isolated home.
void clearHome();

// Aborts the test run when the standard folders do not lie inside the isolated home.
void verifyIsolation();

} // namespace KelvTest

// The QTRY_ checks without a time-out of their own wait within the hang guard, and fail once
// it has passed (Qt's forms would wait twice as long again to say what would have sufficed).
#undef QTRY_VERIFY
#define QTRY_VERIFY(expr)                                            \
    do {                                                             \
        if (!KelvTest::waitFor([&]() { return bool(expr); }))        \
            QVERIFY(expr);                                           \
    } while (false)
#undef QTRY_VERIFY2
#define QTRY_VERIFY2(expr, message)                                  \
    do {                                                             \
        if (!KelvTest::waitFor([&]() { return bool(expr); }))        \
            QVERIFY2(expr, message);                                 \
    } while (false)
#undef QTRY_COMPARE
#define QTRY_COMPARE(actual, expected)                                          \
    do {                                                                        \
        if (!KelvTest::waitFor([&]() { return bool((actual) == (expected)); })) \
            QCOMPARE(actual, expected);                                         \
    } while (false)

// Like QTEST_MAIN, but isolates the environment before the application object is made, and
// lets no thread of Qt's global pool outlive the tests (pooledthreads.h).
#define KELV_TEST_MAIN(TestObject)                                   \
    int main(int argc, char** argv)                                  \
    {                                                                \
        KelvTest::isolateEnvironment();                              \
        QApplication app(argc, argv);                                \
        app.setAttribute(Qt::AA_Use96Dpi, true);                     \
        EnglishPlurals::install();                                   \
        KelvTest::verifyIsolation();                                 \
        MessageBox::setTestMode(true);                               \
        InputDialog::setTestMode(true);                              \
        FileDialog::setTestMode(true);                               \
        ColorDialog::setTestMode(true);                              \
        Clock::setPacing(0);                                         \
        int result = 0;                                              \
        {                                                            \
            TestObject tc;                                           \
            QTEST_SET_MAIN_SOURCE_PATH                               \
            result = QTest::qExec(&tc, argc, argv);                  \
        }                                                            \
        KelvTest::endPooledThreads();                                \
        return result;                                               \
    }
