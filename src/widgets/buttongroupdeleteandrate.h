#pragma once

#include <QString>
#include <QWidget>

class QLineEdit;
class QPushButton;

// The rate cell of a composer table row: a rate field, a press-and-hold button
// that generates a rate, and a delete button. The composer does the work; this
// widget only reports which of its buttons was used.
class ButtonGroupDeleteAndRate : public QWidget
{
    Q_OBJECT

public:
    explicit ButtonGroupDeleteAndRate(QWidget* parent = nullptr);

    QString defaultRateText = QStringLiteral("Rate");
    QLineEdit* lineEditRate = nullptr;
    QPushButton* pushButtonRate = nullptr;
    // The table that holds the row, kept here by the composer.
    QString tableName;

signals:
    void buttonGroupButtonRatePressed(ButtonGroupDeleteAndRate* buttonObject);
    void buttonGroupButtonRateReleased(ButtonGroupDeleteAndRate* buttonObject);
    void buttonGroupButtonDeleteClicked(ButtonGroupDeleteAndRate* buttonObject);

public slots:
    void emitSignalButtonRatePressed();
    void emitSignalButtonRateReleased();
    void emitSignalButtonDeleteClicked();
};
