#pragma once

#include <QImage>
#include <QObject>
#include <QPointer>

class Camera_02;

// One capture window opened for a window that had the main window's camera stopped
// for it. The request forwards the pictures the capture window delivers and reports
// the end of the capture exactly once, whichever way it comes: a picture delivered,
// the capture window closed without one, or the asking window ending its captures
// when it closes (endAll). The end is reported once the capture window has gone and
// let go of the device, not before: a photo under way keeps the window until it is in.
// The asker connects `beendet` to its request to start the main camera again; the
// main window starts it only when no other capture window holds the device.
//
// A capture window never outlives its asker's captures longer than its photo: ending
// closes it, and so does the asker's deletion (which reports nothing: the asker ends its
// captures first where the main camera must hear of it). A photo already on its way at
// that moment has nowhere to go, and the user is told so when it arrives. The request
// deletes itself once its window has gone.
class CaptureRequest : public QObject
{
    Q_OBJECT

public:
    // Opens and shows a capture window for `asker`.
    explicit CaptureRequest(QObject* asker);
    ~CaptureRequest() override;

    // Ends the capture without a picture: the capture window closes.
    void end();
    // Ends every capture that `asker` or one of its children asked for.
    static void endAll(QObject* asker);

signals:
    // A picture for the asker; the capture window delivers it twice (taken, and read
    // back from its file).
    void bildFertig(QImage bild);
    // The capture is over and its window has let go of the device.
    void beendet();

private:
    void pictureDelivered(const QImage& bild);
    void windowGone();
    // Lets the window go without the asker; a photo still on its way is reported.
    void releaseWindow();

    QPointer<QObject> m_asker;
    QPointer<Camera_02> m_window;
    bool m_delivered = false;
    bool m_released = false;
    bool m_ended = false;
};
