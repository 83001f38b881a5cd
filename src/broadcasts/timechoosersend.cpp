/*
 * Builds a window with two spin boxes, hours 0 to 23 and minutes 0 to 59, and an OK button, and
 * the constructor shows it at once. OK combines the two values into minutes, emits timeChoosen and
 * closes the window. closeEvent uses closingByOk to tell that close from any other and emits
 * signalClosedWithoutChoice only for the others. chooseMinutes runs a local event loop that ends
 * on either signal.
 */
#include "timechoosersend.h"

#include <QCloseEvent>
#include <QDebug>
#include <QEventLoop>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

TimeChooserSend::TimeChooserSend(QWidget* parent)
    : QWidget(parent)
{
    auto* header = new QLabel(tr("\n\nChoose time period for sending.\n\n"), this);
    header->setAlignment(Qt::AlignCenter);
    header->setFont(QFont(QStringLiteral("Roboto"), 12));

    minutesSpin = new QSpinBox(this);
    minutesSpin->setMaximum(59);
    minutesSpin->setFont(QFont(QStringLiteral("Roboto"), 22));
    auto* minutesBox = new QVBoxLayout;
    minutesBox->addWidget(new QLabel(tr("minute"), this));
    minutesBox->addWidget(minutesSpin);

    hoursSpin = new QSpinBox(this);
    hoursSpin->setMaximum(23);
    hoursSpin->setFont(QFont(QStringLiteral("Roboto"), 22));
    auto* hoursBox = new QVBoxLayout;
    hoursBox->addWidget(new QLabel(tr("hour"), this));
    hoursBox->addWidget(hoursSpin);

    auto* spins = new QHBoxLayout;
    spins->addLayout(hoursBox);
    spins->addLayout(minutesBox);

    okButton = new QPushButton(QStringLiteral("OK"), this);
    connect(okButton, &QPushButton::clicked, this, &TimeChooserSend::okClicked);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(header);
    layout->addLayout(spins);
    layout->addWidget(okButton);
    layout->setAlignment(Qt::AlignCenter);
    layout->setContentsMargins(18, 18, 18, 18);
    layout->setSpacing(18);

    show();
}

TimeChooserSend::~TimeChooserSend() = default;

void TimeChooserSend::okClicked()
{
    // For example, 1 hour and 30 minutes gives 30 + 60 * 1 = 90, and the largest value is 23 * 60
    // + 59 = 1439.
    chosenMinutes = minutesSpin->value() + 60 * hoursSpin->value();
    qDebug() << "choosenTime" << chosenMinutes;
    emit timeChoosen(chosenMinutes);
    // The flag is true only during close(), so closeEvent, which runs inside that call, emits no
    // second signal; resetting it afterwards makes a later close of a reshown window count as one
    // without a choice.
    closingByOk = true;
    close();
    closingByOk = false;
}

void TimeChooserSend::closeEvent(QCloseEvent* event)
{
    QWidget::closeEvent(event);
    if (!closingByOk)
        emit signalClosedWithoutChoice();
}

int TimeChooserSend::chooseMinutes()
{
    // The window has no parent and deletes itself once closed, so the pointer can become null.
    QPointer<TimeChooserSend> chooser = new TimeChooserSend(nullptr);
    chooser->setAttribute(Qt::WA_DeleteOnClose);
    // Only timeChoosen overwrites this, so a window closed any other way leaves -1.
    int result = -1;
    QEventLoop loop;
    // The lambda holds result and loop by reference; both live until exec() returns, and the
    // connection ends with loop as its context.
    connect(chooser, &TimeChooserSend::timeChoosen, &loop, [&result, &loop](int minutes) {
        result = minutes;
        loop.quit();
    });
    connect(chooser, &TimeChooserSend::signalClosedWithoutChoice, &loop, &QEventLoop::quit);
    loop.exec();
    return result;
}
