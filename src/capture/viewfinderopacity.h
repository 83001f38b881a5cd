#pragma once

#include <QObject>
#include <QRect>

class QVideoWidget;

// A video widget is transparent: each frame it shows makes the window paint its background,
// and every widget in between, beneath the frame, before the frame is drawn over them. While
// frames come, this marks the viewfinder opaque where its frame lies (Qt::WA_OpaquePaintEvent
// and a mask of the frame's rectangle), so a new frame paints the viewfinder alone. The border
// beside a frame of another shape stays the parents' to paint, and without frames the
// viewfinder is transparent as before, so the window looks the same.
class ViewfinderOpacity : public QObject
{
    Q_OBJECT

public:
    // Lives as long as the viewfinder.
    explicit ViewfinderOpacity(QVideoWidget* viewfinder);

    // Where the viewfinder draws its frames; empty while none come.
    static QRect frameRect(const QVideoWidget* viewfinder);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void follow();

    QVideoWidget* m_viewfinder;
    // The frame's place the viewfinder is marked for.
    QRect m_frame;
};
