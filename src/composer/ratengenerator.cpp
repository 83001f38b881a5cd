#include "ratengenerator.h"

#include "core/radionicrandom.h"

#include <QCursor>
#include <QDebug>
#include <QGuiApplication>
#include <QFont>
#include <QLabel>
#include <QRandomGenerator>
#include <QScreen>
#include <QTimer>

namespace {
const quint32 lowestRate = 100000000;
const quint32 rateSpan = 900000001;
const int intervalMs = 16;
const int popupLingerMs = 40;
// Beside the cursor, inside the screen under it.
QPoint popupPosition(const QSize& size)
{
    const QPoint cursor = QCursor::pos();
    QPoint position = cursor + QPoint(24, 24);
    if (QScreen* screen = QGuiApplication::screenAt(cursor)) {
        const QRect room = screen->availableGeometry();
        position.setX(qBound(room.left(), position.x(), qMax(room.left(), room.right() - size.width())));
        position.setY(qBound(room.top(), position.y(), qMax(room.top(), room.bottom() - size.height())));
    }
    return position;
}

} // namespace

RatenGenerator::RatenGenerator(QWidget* parent)
    : QWidget(parent)
{
}

// The popup has no parent, so a generator that goes while running takes it along.
RatenGenerator::~RatenGenerator()
{
    delete popup;
}

void RatenGenerator::start()
{
    if (timer)
        return;
    qDebug() << "Generator startet.";
    qDebug() << "popup Label called";
    // Shown like a tool tip: a window that took the focus would take the held button's
    // mouse grab with it, and the window manager would unmap the popup at once.
    popup = new QLabel(nullptr, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus);
    popup->setAttribute(Qt::WA_ShowWithoutActivating);
    popup->setFocusPolicy(Qt::NoFocus);
    popup->setFrameStyle(QFrame::Panel | QFrame::Raised);
    popup->setAlignment(Qt::AlignCenter);
    popup->setFixedSize(400, 200);
    popup->setStyleSheet(QStringLiteral("background-color: rgb(246, 246, 246)"));
    popup->setMargin(20);
    QFont font(QStringLiteral("Roboto"), 40);
    font.setBold(true);
    popup->setFont(font);
    popup->move(popupPosition(popup->size()));
    popup->show();

    timer = new QTimer(this);
    connect(timer, &QTimer::timeout, this, &RatenGenerator::update);
    update();
    timer->start(intervalMs);
}

void RatenGenerator::update()
{
    rate = rateFromRandom(RadionicRandom::globalGenerator()->generate());
    if (popup)
        popup->setText(QString::number(rate));
}

quint32 RatenGenerator::rateFromRandom(quint32 value)
{
    return lowestRate + value % rateSpan;
}

quint32 RatenGenerator::stop()
{
    if (!timer)
        return rate;
    // The label itself carries the timers, so a quick restart or the generator's own
    // deletion cannot make them touch another popup or a deleted generator.
    QLabel* leaving = popup;
    popup = nullptr;
    QTimer::singleShot(popupLingerMs, leaving, &QWidget::hide);
    QTimer::singleShot(popupLingerMs, leaving, &QObject::deleteLater);
    timer->stop();
    delete timer;
    timer = nullptr;
    return rate;
}
