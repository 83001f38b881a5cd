#include "viewfinderopacity.h"

#include <QEvent>
#include <QVideoWidget>

ViewfinderOpacity::ViewfinderOpacity(QVideoWidget* viewfinder)
    : QObject(viewfinder)
    , m_viewfinder(viewfinder)
{
    viewfinder->installEventFilter(this);
    follow();
}

QRect ViewfinderOpacity::frameRect(const QVideoWidget* viewfinder)
{
    // The size of the frames coming in; none while the camera shows nothing.
    const QSize frame = viewfinder->sizeHint();
    if (frame.isEmpty())
        return QRect();
    const QRect whole = viewfinder->rect();
    if (viewfinder->aspectRatioMode() != Qt::KeepAspectRatio)
        return whole;
    // Placed as the widget places it: scaled to fit, centred.
    QRect shown(QPoint(), frame.scaled(whole.size(), Qt::KeepAspectRatio));
    shown.moveCenter(whole.center());
    return shown;
}

bool ViewfinderOpacity::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_viewfinder)
        return false;
    if (event->type() == QEvent::Resize) {
        follow();
    } else if (event->type() == QEvent::Paint && frameRect(m_viewfinder) != m_frame) {
        // The first frame of a new size or the end of the frames: the widget repaints itself
        // and tells no one else. The marks change once this paint is through.
        QMetaObject::invokeMethod(this, &ViewfinderOpacity::follow, Qt::QueuedConnection);
    }
    return false;
}

void ViewfinderOpacity::follow()
{
    const QRect frame = frameRect(m_viewfinder);
    if (frame == m_frame)
        return;
    const bool framesEnded = frame.isEmpty() && !m_frame.isEmpty();
    m_frame = frame;
    m_viewfinder->setAttribute(Qt::WA_OpaquePaintEvent, !frame.isEmpty());
    if (frame.isEmpty() || frame == m_viewfinder->rect())
        m_viewfinder->clearMask();
    else
        m_viewfinder->setMask(frame);
    // The last frame stays where it was drawn until the widgets beneath paint over it.
    if (framesEnded)
        m_viewfinder->update();
}
