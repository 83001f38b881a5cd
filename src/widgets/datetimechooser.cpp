/*
 * Builds a top-level window with a calendar, a time field and an OK button, preset to the current
 * date and time, and places and shows it from the constructor. OK stores the chosen local date and
 * time, emits dateAndTimeChoosen and then closes. Every close, with or without OK, emits
 * chooserClosed, and that signal is what ends waitForChoice's local loop.
 */
#include "datetimechooser.h"

#include "app/clock.h"
#include "app/screenplacement.h"

#include <QCalendarWidget>
#include <QCloseEvent>
#include <QEventLoop>
#include <QLabel>
#include <QPushButton>
#include <QTimeEdit>
#include <QVBoxLayout>

DateTimeChooser::DateTimeChooser(QWidget* parent)
    : QWidget(parent)
{
    auto* label = new QLabel(tr("\n\nChoose date and time for the insertion point.\nPush 'OK' for current time.\n\n"), this);
    label->setAlignment(Qt::AlignCenter);
    label->setFont(QFont(QStringLiteral("Arial"), 12));

    // Date and time from one reading, so that they cannot fall on either side of midnight.
    const QDateTime now = Clock::currentDateTime();
    calendarWidget = new QCalendarWidget(this);
    calendarWidget->setSelectedDate(now.date());
    calendarWidget->setGridVisible(true);

    timeEdit = new QTimeEdit(now.time(), this);

    pushButtonOk = new QPushButton(QStringLiteral("OK"), this);
    connect(pushButtonOk, &QPushButton::clicked, this, &DateTimeChooser::okClicked);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label);
    layout->addWidget(calendarWidget);
    layout->addWidget(timeEdit);
    layout->addWidget(pushButtonOk);
    layout->setAlignment(Qt::AlignCenter);
    layout->setContentsMargins(9, 9, 9, 9);
    layout->setSpacing(18);
    placeOnScreen();
    show();
}

void DateTimeChooser::placeOnScreen()
{
    // Centred on the screen the user works on, and never larger than it, so the calendar
    // and the OK button can always be reached.
    adjustSize();
    ScreenPlacement::placeWithin(this);
}

bool DateTimeChooser::waitForChoice()
{
    // A hidden chooser would never emit chooserClosed, so the loop could not end; it reports no
    // choice at once.
    if (!isVisible())
        return false;
    bool chosen = false;
    QEventLoop loop;
    // okClicked emits the choice signal before close(), so the flag is already set when
    // chooserClosed quits the loop. Deleting the chooser while it waits also quits the loop, with
    // no choice.
    connect(this, &DateTimeChooser::dateAndTimeChoosen, &loop, [&chosen] { chosen = true; });
    connect(this, &DateTimeChooser::chooserClosed, &loop, &QEventLoop::quit);
    connect(this, &QObject::destroyed, &loop, &QEventLoop::quit);
    loop.exec();
    return chosen;
}

void DateTimeChooser::closeEvent(QCloseEvent* event)
{
    QWidget::closeEvent(event);
    emit chooserClosed();
}

void DateTimeChooser::okClicked()
{
    dateTime = QDateTime(calendarWidget->selectedDate(), timeEdit->time(), Qt::LocalTime);
    emit dateAndTimeChoosen(dateTime);
    close();
}
