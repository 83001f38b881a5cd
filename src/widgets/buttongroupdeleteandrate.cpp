/*
 * Builds the rate cell's controls, a transparent rate field, the rate button and an icon-only
 * delete button, stacked in one vertical layout, and turns each button's press, release or click
 * into a signal that carries this widget itself. Because the widget is passed along, a receiver
 * connected to many such cells can tell which one was used, for instance by its tableName.
 */
#include "buttongroupdeleteandrate.h"

#include <QIcon>
#include <QLineEdit>
#include <QPushButton>
#include <QSpacerItem>
#include <QVBoxLayout>
#include <QtDebug>

namespace {
// One style sheet shared by the field and both buttons, so that they show the table cell's ground
// beneath them.
const QString transparent = QStringLiteral("background-color: transparent");
}

ButtonGroupDeleteAndRate::ButtonGroupDeleteAndRate(QWidget* parent)
    : QWidget(parent)
{
    // Member initialisers have run by now, so the field starts with the value defaultRateText
    // holds at this point.
    lineEditRate = new QLineEdit(defaultRateText, this);
    lineEditRate->setObjectName(QStringLiteral("lineEditRate"));
    lineEditRate->setVisible(true);
    lineEditRate->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    lineEditRate->setMaximumSize(80, 40);
    lineEditRate->setAlignment(Qt::AlignCenter);
    lineEditRate->setFont(QFont(QStringLiteral("Roboto"), 11));
    lineEditRate->setStyleSheet(transparent);

    // A gap at least 40 pixels high between the field and the rate button; the layout owns it once
    // it is added.
    auto* spacer = new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Minimum);

    pushButtonRate = new QPushButton(tr("random"), this);
    pushButtonRate->setObjectName(QStringLiteral("pushButtonRate"));
    // Pressed and released are forwarded separately, so a receiver can act for as long as the
    // button is held down.
    connect(pushButtonRate, &QPushButton::pressed, this, &ButtonGroupDeleteAndRate::emitSignalButtonRatePressed);
    connect(pushButtonRate, &QPushButton::released, this, &ButtonGroupDeleteAndRate::emitSignalButtonRateReleased);
    pushButtonRate->setVisible(true);
    pushButtonRate->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    pushButtonRate->setFont(QFont(QStringLiteral("Roboto"), 11));
    pushButtonRate->setStyleSheet(transparent);

    // The delete button is kept only in a local; nothing but its clicked signal reaches it later.
    auto* pushButtonDelete = new QPushButton(this);
    pushButtonDelete->setObjectName(QStringLiteral("pushButtonDelete"));
    pushButtonDelete->setIcon(QIcon(QStringLiteral(":/widgets/delete.png")));
    pushButtonDelete->setIconSize(QSize(14, 14));
    pushButtonDelete->setVisible(true);
    pushButtonDelete->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    connect(pushButtonDelete, &QPushButton::clicked, this, &ButtonGroupDeleteAndRate::emitSignalButtonDeleteClicked);
    pushButtonDelete->setStyleSheet(transparent);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lineEditRate);
    layout->addItem(spacer);
    layout->addWidget(pushButtonRate);
    layout->addWidget(pushButtonDelete);
    layout->setAlignment(Qt::AlignCenter);
    layout->setContentsMargins(9, 9, 9, 9);
    layout->setSpacing(6);
    // The widget shows itself, so the caller need not call show() on it.
    show();
}

void ButtonGroupDeleteAndRate::emitSignalButtonRatePressed()
{
    emit buttonGroupButtonRatePressed(this);
}

void ButtonGroupDeleteAndRate::emitSignalButtonRateReleased()
{
    emit buttonGroupButtonRateReleased(this);
}

void ButtonGroupDeleteAndRate::emitSignalButtonDeleteClicked()
{
    qDebug() << "ButtonDeleteClicked in ButtonGroupDeleteAndRate";
    emit buttonGroupButtonDeleteClicked(this);
}
