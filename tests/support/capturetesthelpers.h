#pragma once

#include "testenvironment.h"

#include "app/globals.h"
#include "app/messagebox.h"
#include "capture/camera_02.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QImage>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QStandardPaths>
#include <QTest>
#include <QTimer>

#include <functional>

namespace CaptureTest {

inline QString picturesPath()
{
    return QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
}

// The photos the camera left in its picture folder.
inline QStringList picturesOnDisk()
{
    return QDir(picturesPath()).entryList(QDir::Files, QDir::Name);
}

inline double meanBrightness(const QImage& image)
{
    const QImage grey = image.convertToFormat(QImage::Format_Grayscale8);
    qint64 sum = 0;
    for (int y = 0; y < grey.height(); ++y) {
        const uchar* line = grey.constScanLine(y);
        for (int x = 0; x < grey.width(); ++x)
            sum += line[x];
    }
    return double(sum) / (grey.width() * grey.height());
}

// Runs `handle` on the next modal dialog once its exec() is running.
inline void whenModalDialogShows(const std::function<void(QDialog*)>& handle)
{
    auto* poll = new QTimer;
    poll->setInterval(10);
    QObject::connect(poll, &QTimer::timeout, [poll, handle] {
        if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
            poll->stop();
            poll->deleteLater();
            handle(dialog);
        }
    });
    poll->start();
}

// Lets the next message box come up on screen as the user sees it, whenever it comes (from
// inside a camera's signal or later from the event loop), and holds it open while `during`
// runs; then presses `answer`, unless `during` closed the box. While it lives, the queued test
// answers stand aside for that one box.
class BoxHeldOpen
{
public:
    BoxHeldOpen(QMessageBox::StandardButton answer, const std::function<void(QMessageBox*)>& during)
    {
        MessageBox::setTestMode(false);
        m_poll.setInterval(10);
        QObject::connect(&m_poll, &QTimer::timeout, [this, answer, during] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box)
                return;
            m_poll.stop();
            MessageBox::setTestMode(true);
            const QPointer<QMessageBox> shown(box);
            during(box);
            if (shown && shown->isVisible()) {
                if (QAbstractButton* button = shown->button(answer))
                    button->click();
                else
                    shown->reject();
            }
            m_answered = true;
        });
        m_poll.start();
    }
    ~BoxHeldOpen() { MessageBox::setTestMode(true); }
    BoxHeldOpen(const BoxHeldOpen&) = delete;
    BoxHeldOpen& operator=(const BoxHeldOpen&) = delete;

    bool answered() const { return m_answered; }

private:
    QTimer m_poll;
    bool m_answered = false;
};

// The top-level windows of one class that are still alive.
template<typename T>
QList<T*> topLevels()
{
    QList<T*> found;
    const QWidgetList widgets = QApplication::topLevelWidgets();
    for (QWidget* widget : widgets) {
        if (auto* window = qobject_cast<T*>(widget))
            found.append(window);
    }
    return found;
}

// True once the capture window's "Capture Photo" button can be pressed. Generous: a
// camera takes long to start on a busy machine, and the wait ends as soon as it is ready.
inline bool waitUntilReady(QWidget* captureWindow)
{
    auto* button = captureWindow->findChild<QPushButton*>(QStringLiteral("takeImageButton"));
    return button && KelvTest::waitFor([button] { return button->isEnabled(); });
}

// Capture windows open the camera the main window chose; without a main window, the
// default camera. False when there is none.
inline bool useDefaultCamera()
{
    aktuelleKamera = QCameraInfo::defaultCamera();
    return !aktuelleKamera.isNull();
}

// No photo left in the camera's picture folder and no box shown by an earlier test.
inline void startWithoutPhotos()
{
    QDir(picturesPath()).removeRecursively();
    MessageBox::clearShown();
}

// Deletes the capture windows a test left open. The photos of windows that went during
// a capture are removed a moment later; true once they are.
inline bool endCaptureWindows()
{
    for (Camera_02* window : topLevels<Camera_02>())
        delete window;
    return KelvTest::waitFor([] { return picturesOnDisk().isEmpty(); });
}

// Presses the capture window's "Capture Photo" button.
inline void takePhoto(QWidget* captureWindow)
{
    QTest::mouseClick(captureWindow->findChild<QPushButton*>(QStringLiteral("takeImageButton")), Qt::LeftButton);
}

} // namespace CaptureTest
