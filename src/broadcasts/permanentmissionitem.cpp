/*
 * Builds a mission row with the picture and text on top, and a cycling progress bar and a delete
 * button below. The bar steps by one on each 10 ms timeout from 0 to 99 and wraps, so it shows
 * activity, not progress, and its timer runs only between show and hide events. The delete button
 * only emits pushButtonDeleteMission with the row; removing it is left to the receiver.
 */
#include "permanentmissionitem.h"

#include <QFont>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTextBrowser>
#include <QTimer>
#include <QVBoxLayout>

PermanentMissionItem::PermanentMissionItem(QWidget* parent)
    : QWidget(parent)
{
    const QString transparent = QStringLiteral("background-color: rgba(255, 255, 255, 0);");

    auto* topLine = new QHBoxLayout;
    topLine->setContentsMargins(6, 6, 6, 6);

    textBrowser = new QTextBrowser(this);
    // width() is read once here, during construction, so this cap does not follow later resizes of
    // the row.
    textBrowser->setMaximumSize(width() / 2, 100);
    textBrowser->setFont(QFont(QStringLiteral("Arial"), 10));
    textBrowser->setStyleSheet(transparent);

    labelPicture = new QLabel(this);
    labelPicture->setStyleSheet(transparent);

    abortButton = new QPushButton(this);
    abortButton->setIcon(QIcon(QStringLiteral(":/widgets/delete.png")));
    abortButton->setIconSize(QSize(20, 20));
    connect(abortButton, &QPushButton::clicked, this, &PermanentMissionItem::on_pushButton_abortButtonClicked);
    abortButton->setFont(QFont(QStringLiteral("Arial"), 10));
    abortButton->setStyleSheet(transparent);

    progressBar = new QProgressBar(this);
    progressBar->setTextVisible(false);
    progressBar->setMaximumHeight(20);
    progressBar->setStyleSheet(QStringLiteral(
        "QProgressBar:horizontal {border: 1px solid gray; border-radius: 3px;background: transparent; padding: 1px;}"
        "QProgressBar::chunk:horizontal {background: #bcb8b1; width: 5px;}"));

    auto* secondLine = new QHBoxLayout;
    secondLine->setSpacing(12);
    secondLine->addWidget(progressBar);
    secondLine->addWidget(abortButton);
    topLine->addWidget(labelPicture);
    topLine->addWidget(textBrowser);
    topLine->setSpacing(6);

    auto* column = new QVBoxLayout;
    column->setSpacing(6);
    column->setContentsMargins(6, 6, 6, 6);
    column->addLayout(topLine);
    column->addLayout(secondLine);
    setLayout(column);

    cycleTimer = new QTimer(this);
    cycleTimer->setInterval(10);
    connect(cycleTimer, &QTimer::timeout, this, &PermanentMissionItem::timer);

    show();
    // The bar starts at 0, and the direct timer() call moves it to 1 without waiting for the first
    // timeout.
    progressBar->setValue(0);
    timer();
}

PermanentMissionItem::~PermanentMissionItem() = default;

void PermanentMissionItem::setMissionText(QString text)
{
    textBrowser->setText(text);
}

void PermanentMissionItem::setMissionPicture(QPixmap picture)
{
    // The side is taken from the row's width at the time of the call, e.g. width 300 fits the
    // picture in at most 100 by 100, keeping its aspect ratio.
    const int side = width() / 3;
    labelPicture->setPixmap(picture.scaled(side, side, Qt::KeepAspectRatio, Qt::FastTransformation));
}

void PermanentMissionItem::timer()
{
    progressBar->setValue(progressBar->value() + 1);
    // With the bar's default range of 0 to 100, resetting at 100 means it never stays full.
    if (progressBar->value() == 100)
        progressBar->setValue(0);
}

void PermanentMissionItem::on_pushButton_abortButtonClicked()
{
    emit pushButtonDeleteMission(this);
}

void PermanentMissionItem::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    cycleTimer->start();
}

void PermanentMissionItem::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    cycleTimer->stop();
}
