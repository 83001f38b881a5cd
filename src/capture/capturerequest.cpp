#include "capture/capturerequest.h"

#include "app/messagebox.h"
#include "capture/camera_02.h"

#include <memory>

namespace {

// The requests not yet deleted, so that an asker can end its own.
QList<CaptureRequest*>& openRequests()
{
    static QList<CaptureRequest*> requests;
    return requests;
}

bool isWithin(const QObject* object, const QObject* ancestor)
{
    for (; object; object = object->parent()) {
        if (object == ancestor)
            return true;
    }
    return false;
}

} // namespace

CaptureRequest::CaptureRequest(QObject* asker)
    : m_asker(asker)
    , m_window(new Camera_02(nullptr))
{
    openRequests().append(this);
    connect(m_window, &Camera_02::camera_02HatBildFertig, this, &CaptureRequest::pictureDelivered);
    // The window deletes itself once closed, and only then has it let go of the device.
    connect(m_window, &QObject::destroyed, this, &CaptureRequest::windowGone);
    // An asker deleted without ending its capture can no longer pass an ending on.
    connect(asker, &QObject::destroyed, this, [this] {
        m_ended = true;
        releaseWindow();
    });
    m_window->show();
}

CaptureRequest::~CaptureRequest()
{
    openRequests().removeOne(this);
}

void CaptureRequest::end()
{
    releaseWindow();
    if (!m_window)
        windowGone();
}

void CaptureRequest::endAll(QObject* asker)
{
    const QList<CaptureRequest*> requests = openRequests();
    for (CaptureRequest* request : requests) {
        if (isWithin(request->m_asker, asker))
            request->end();
    }
}

void CaptureRequest::pictureDelivered(const QImage& bild)
{
    const QPointer<CaptureRequest> self(this);
    m_delivered = true;
    emit bildFertig(bild);
    if (!self || !m_window)
        return;
    m_window->close();
    m_window->deleteLater();
}

void CaptureRequest::windowGone()
{
    if (!m_ended) {
        m_ended = true;
        emit beendet();
    }
    deleteLater();
}

void CaptureRequest::releaseWindow()
{
    // Released requests no longer belong to their asker.
    m_asker = nullptr;
    Camera_02* window = m_window;
    if (m_released || !window)
        return;
    m_released = true;
    disconnect(window, &Camera_02::camera_02HatBildFertig, this, &CaptureRequest::pictureDelivered);
    // After a delivered picture the window is on its way out already. Otherwise it closes
    // now, unless a photo is being taken: it then closes itself once the photo is in, and
    // that photo arrives for a window that no longer waits for it.
    if (m_delivered || window->close())
        return;
    const auto told = std::make_shared<bool>(false);
    connect(window, &Camera_02::camera_02HatBildFertig, window, [told] {
        if (*told)
            return;
        *told = true;
        MessageBox::warning(nullptr, tr("Picture not kept"),
                            tr("The picture was taken after the window it was meant for had been closed. "
                               "It was not kept."));
    });
}
