#include "ratengenerator.h"

#include "core/radionicrandom.h"

#include <QDebug>
#include <QFont>
#include <QLabel>
#include <QRandomGenerator>
#include <QTimer>

namespace {
const quint32 lowestRate = 100000000;
const quint32 rateSpan = 900000001;
const int intervalMs = 16;
const int popupLingerMs = 40;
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
    popup = new QLabel;
    popup->setFrameStyle(QFrame::Panel | QFrame::Raised);
    popup->setAlignment(Qt::AlignCenter);
    popup->setFixedSize(400, 200);
    popup->setStyleSheet(QStringLiteral("background-color: rgb(246, 246, 246)"));
    popup->setMargin(20);
    QFont font(QStringLiteral("Roboto"), 40);
    font.setBold(true);
    popup->setFont(font);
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
