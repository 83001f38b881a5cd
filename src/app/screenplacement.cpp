#include "screenplacement.h"

#include <QApplication>
#include <QCursor>
#include <QScreen>
#include <QStyle>
#include <QWidget>

namespace ScreenPlacement {

QScreen* workingScreen()
{
    if (QWidget* active = QApplication::activeWindow())
        return active->screen();
    if (QScreen* underMouse = QGuiApplication::screenAt(QCursor::pos()))
        return underMouse;
    return QGuiApplication::primaryScreen();
}

QMargins frameAllowance(const QWidget* window)
{
    const int border = 4;
    const int titleBar = window->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, window);
    return QMargins(border, titleBar + border, border, border);
}

QRect centredWithin(const QRect& available, const QSize& wanted, const QMargins& frame)
{
    const QRect room = available.marginsRemoved(frame);
    QRect area(QPoint(), wanted.boundedTo(room.size()));
    area.moveCenter(room.center());
    return area;
}

void placeWithin(QWidget* window)
{
    const QScreen* screen = workingScreen();
    if (!screen)
        return;
    window->setGeometry(centredWithin(screen->availableGeometry(), window->size(), frameAllowance(window)));
}

} // namespace ScreenPlacement
