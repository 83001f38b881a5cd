#pragma once

#include <QDateTime>
#include <QWidget>

class QCalendarWidget;
class QPushButton;
class QTimeEdit;

// A small top-level window that asks for a date and a time. It reports a
// choice only when OK confirms it; closing it any other way chooses nothing.
class DateTimeChooser : public QWidget
{
    Q_OBJECT

public:
    explicit DateTimeChooser(QWidget* parent = nullptr);

    // For callers that wait for the answer: runs a local event loop until the
    // chooser closes and tells whether OK chose a date and time (then in dateTime).
    bool waitForChoice();

    QCalendarWidget* calendarWidget = nullptr;
    QTimeEdit* timeEdit = nullptr;
    QPushButton* pushButtonOk = nullptr;
    // The last date and time chosen with OK.
    QDateTime dateTime;

signals:
    void dateAndTimeChoosen(QDateTime dateTime);
    // Emitted whenever the window closes, after OK or without a choice.
    void chooserClosed();

protected:
    void closeEvent(QCloseEvent* event) override;

private slots:
    void okClicked();

private:
    void placeOnScreen();
};
