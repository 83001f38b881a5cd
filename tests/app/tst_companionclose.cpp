// Closing the main window first closes each open companion window, so that
// unsaved work is asked about; a companion that stays open keeps the program running.
#include "testenvironment.h"
#include "camerafixture.h"

#include "mainwindow/camera.h"
#include "sync/synccenter.h"

#include <QCloseEvent>
#include <QPointer>

namespace {

// A window holding typed text, asking as the editors do before it goes.
class Companion : public QWidget
{
public:
    // Qt::Window makes the companion a top-level window even when the main window is its parent,
    // which is what the two data rows of cancelKeepsEverything vary.
    explicit Companion(QWidget* parent = nullptr)
        : QWidget(parent, Qt::Window)
    {
    }

    // text starts out different from saved, so the first close asks; once Save copies text into
    // saved, a later close accepts without asking.
    QString text = QStringLiteral("typed, not saved");
    QString saved;
    // Counts the questions shown, so tests can check that each companion was asked exactly once.
    int asked = 0;

protected:
    void closeEvent(QCloseEvent* event) override
    {
        if (text == saved) {
            event->accept();
            return;
        }
        ++asked;
        const MessageBox::Button answer =
            MessageBox::question(this, QStringLiteral("Editor"), QStringLiteral("Save the changes?"),
                                 QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel,
                                 QMessageBox::Save);
        // Ignoring the event keeps the companion open; the tests expect the main window's close to
        // return false then.
        if (answer == QMessageBox::Cancel) {
            event->ignore();
            return;
        }
        // Discard accepts without copying, so text and saved stay different and a later close
        // would ask again.
        if (answer == QMessageBox::Save)
            saved = text;
        event->accept();
    }
};

} // namespace

class TestCompanionClose : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        window = fixture.setUp();
        window->show();
        // Clears the message boxes recorded by an earlier test, so each test sees only its own
        // questions.
        MessageBox::clearShown();
    }
    void cleanup()
    {
        // A QPointer becomes null once its companion is deleted elsewhere, and deleting a null
        // pointer does nothing.
        delete first;
        delete second;
        fixture.tearDown();
    }

    void cancelKeepsEverything_data()
    {
        QTest::addColumn<bool>("childOfTheMainWindow");
        QTest::newRow("window of its own") << false;
        QTest::newRow("window owned by the main window") << true;
    }
    void cancelKeepsEverything()
    {
        QFETCH(bool, childOfTheMainWindow);
        first = new Companion(childOfTheMainWindow ? window : nullptr);
        first->show();
        MessageBox::setNextAnswer(QMessageBox::Cancel);
        QVERIFY(!window->close());
        QCOMPARE(first->asked, 1);
        QVERIFY(window->isVisible());
        QVERIFY(first->isVisible());
        QCOMPARE(first->text, QStringLiteral("typed, not saved"));
        QVERIFY(first->saved.isEmpty());
    }

    void saveClosesTheCompanionAndQuits()
    {
        first = new Companion;
        first->show();
        MessageBox::setNextAnswer(QMessageBox::Save);
        // The check passes only when closing the main window ends the application, which shows
        // that the saved companion no longer holds it open.
        QVERIFY(KelvTest::CameraFixture::runUntilTheApplicationQuits([this] { window->close(); }));
        QCOMPARE(first->asked, 1);
        QCOMPARE(first->saved, first->text);
        QVERIFY(!first->isVisible());
        QVERIFY(!window->isVisible());
    }

    void oneRefusingCompanionKeepsTheProgramRunning()
    {
        first = new Companion;
        second = new Companion;
        first->show();
        second->show();
        // Two answers are set in a row, one for each question. Which companion gets which depends
        // on the order in which they are closed, so the checks only count the total number of
        // questions and that exactly one companion is still visible.
        MessageBox::setNextAnswer(QMessageBox::Discard);
        MessageBox::setNextAnswer(QMessageBox::Cancel);
        QVERIFY(!window->close());
        QCOMPARE(first->asked + second->asked, 2);
        QCOMPARE(int(first->isVisible()) + int(second->isVisible()), 1);
        QVERIFY(window->isVisible());

        // Asked again, the user now lets it go.
        MessageBox::setNextAnswer(QMessageBox::Save);
        QVERIFY(KelvTest::CameraFixture::runUntilTheApplicationQuits([this] { window->close(); }));
        QVERIFY(!first->isVisible());
        QVERIFY(!second->isVisible());
        QVERIFY(!window->isVisible());
    }

    // The Sync Center only hides when closed and holds nothing unsaved: it does not hold
    // the program open, while a companion that refuses still does.
    void syncCenterShownNeedsNoSecondClose_data()
    {
        QTest::addColumn<bool>("refusingCompanion");
        QTest::newRow("Sync Center alone") << false;
        QTest::newRow("beside a companion that refuses") << true;
    }
    void syncCenterShownNeedsNoSecondClose()
    {
        QFETCH(bool, refusingCompanion);
        // The Sync Center must exist before it can be shown.
        QVERIFY(window->syncCenter);
        window->syncCenter->show();
        if (refusingCompanion) {
            first = new Companion;
            first->show();
            MessageBox::setNextAnswer(QMessageBox::Cancel);
            QVERIFY(!window->close());
            QVERIFY(window->isVisible());
            QVERIFY(first->isVisible());
            // With a refusing companion the program keeps running, so there is no quit to wait
            // for.
            return;
        }
        QVERIFY(KelvTest::CameraFixture::runUntilTheApplicationQuits([this] { window->close(); }));
        QVERIFY(!window->syncCenter->isVisible());
        QVERIFY(!window->isVisible());
    }

private:
    KelvTest::CameraFixture fixture;
    Camera* window = nullptr;
    QPointer<Companion> first;
    QPointer<Companion> second;
};

KELV_TEST_MAIN(TestCompanionClose)
#include "tst_companionclose.moc"
