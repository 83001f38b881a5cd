#pragma once

#include <QApplication>
#include <QEvent>
#include <QStringList>
#include <QWidget>

namespace KelvTest {

// Counts, while it lives, the paints of one widget and of the widgets it lies on: whether
// updating the widget makes the window paint beneath it too.
class PaintCounter : public QObject
{
public:
    explicit PaintCounter(QWidget* widget)
        : m_widget(widget)
    {
        qApp->installEventFilter(this);
    }
    ~PaintCounter() override { qApp->removeEventFilter(this); }

    // The widget's own paints.
    int painted = 0;
    // The object names of the widgets beneath it that painted, once for each paint.
    QStringList beneath;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::Paint || !watched->isWidgetType())
            return false;
        if (watched == m_widget)
            ++painted;
        else if (static_cast<QWidget*>(watched)->isAncestorOf(m_widget))
            beneath << watched->objectName();
        return false;
    }

private:
    QWidget* m_widget;
};

} // namespace KelvTest
