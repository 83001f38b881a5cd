/*
 * Builds a countdown row: a large time field and a wrapped text above a progress bar and an abort
 * button, all on transparent backgrounds. After the owner sets the time, startCountdown cuts it to
 * whole seconds, sizes the bar to that count and ticks once at once. Each tick takes one second
 * off the time, advances the bar by one and restarts a one-second single-shot timer until 0:00:00
 * is reached. finish then fills the bar, greys the text and emits timeOutFortschritt. The abort
 * button only emits pushButtonDeleteFortschritt and leaves the row to its owner.
 */
#include "fortschrittobjekt.h"

#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTimeEdit>
#include <QTimer>
#include <QVBoxLayout>

namespace {

const QString transparent = QStringLiteral("background-color: rgba(255, 255, 255, 0);");

// Puts two widgets side by side, centred, as one row of the vertical layout.
QHBoxLayout* makeRow(QWidget* first, QWidget* second)
{
    auto* row = new QHBoxLayout;
    row->setSizeConstraint(QLayout::SetDefaultConstraint);
    row->setAlignment(Qt::AlignCenter);
    row->setContentsMargins(6, 6, 6, 6);
    row->setSpacing(12);
    row->addWidget(first);
    row->addWidget(second);
    return row;
}

} // namespace

FortschrittObjekt::FortschrittObjekt(QWidget* parent)
    : QWidget(parent)
{
    labelText = new QLabel(this);
    labelText->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    labelText->setAlignment(Qt::AlignCenter);
    labelText->setFont(QFont(QStringLiteral("Roboto"), 10));
    labelText->setWordWrap(true);
    labelText->setStyleSheet(transparent);

    timeEdit = new QTimeEdit(this);
    timeEdit->setDisplayFormat(QStringLiteral("H:mm:ss"));
    timeEdit->setFont(QFont(QStringLiteral("Roboto"), 22, 75));
    timeEdit->setFrame(false);
    timeEdit->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    timeEdit->setStyleSheet(transparent);

    pushButtonAbort = new QPushButton(this);
    pushButtonAbort->setIcon(QIcon(QStringLiteral(":/widgets/delete.png")));
    pushButtonAbort->setFont(QFont(QStringLiteral("Roboto"), 10));
    pushButtonAbort->setStyleSheet(transparent);
    connect(pushButtonAbort, &QPushButton::clicked, this, &FortschrittObjekt::on_pushButton_abortButtonClicked);

    progressBar = new QProgressBar(this);
    progressBar->setTextVisible(false);
    progressBar->setMaximumHeight(20);
    progressBar->setStyleSheet(QStringLiteral(
        "QProgressBar:horizontal {border: 1px solid gray; border-radius: 3px;background: transparent; padding: 1px;}"
        "QProgressBar::chunk:horizontal {background: #bcb8b1; width: 5px;}"));

    auto* layout = new QVBoxLayout(this);
    layout->setSizeConstraint(QLayout::SetDefaultConstraint);
    layout->setAlignment(Qt::AlignCenter);
    layout->setSpacing(6);
    layout->setContentsMargins(9, 9, 9, 9);
    layout->addLayout(makeRow(timeEdit, labelText));
    layout->addLayout(makeRow(progressBar, pushButtonAbort));

    countdownTimer = new QTimer(this);
    // The timer is single-shot and restarted by each tick, so the tick that reaches zero simply
    // does not start it again.
    countdownTimer->setSingleShot(true);
    countdownTimer->setInterval(1000);
    connect(countdownTimer, &QTimer::timeout, this, &FortschrittObjekt::timerUpdate);

    show();
}

void FortschrittObjekt::startCountdown()
{
    const QTime remaining = timeEdit->time();
    // Whole seconds only: a left-over fraction would never reach 0:00:00.
    timeEdit->setTime(QTime(remaining.hour(), remaining.minute(), remaining.second()));
    // For example, 0:01:30 gives a range of 90. The first tick then shows 0:01:29 with value 1,
    // and the 90th tick reaches 0:00:00 with the bar full.
    const int seconds = remaining.hour() * 3600 + remaining.minute() * 60 + remaining.second();
    progressBar->setRange(0, seconds);
    progressBar->setValue(0);
    progressBar->show();
    // Counting down from 0:00:00 would wrap to 23:59:59 and run for a day.
    if (seconds == 0) {
        finish();
        return;
    }
    timerUpdate();
}

void FortschrittObjekt::timerUpdate()
{
    timeEdit->setTime(timeEdit->time().addSecs(-1));
    progressBar->setValue(progressBar->value() + 1);
    if (timeEdit->time() != QTime(0, 0))
        countdownTimer->start();
    else
        finish();
}

void FortschrittObjekt::finish()
{
    // The range becomes 0 to 100, so a countdown of zero seconds, whose range is 0 to 0, also
    // shows a full bar.
    progressBar->setMaximum(100);
    progressBar->setValue(100);
    setStyleSheet(QStringLiteral("color: lightgray;"));
    emit timeOutFortschritt(this);
}

void FortschrittObjekt::on_pushButton_abortButtonClicked()
{
    emit pushButtonDeleteFortschritt(this);
}
