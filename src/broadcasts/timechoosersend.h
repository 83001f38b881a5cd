#pragma once

#include <QWidget>

class QCloseEvent;
class QPushButton;
class QSpinBox;

// A small window in which the user picks a period as hours and minutes. OK reports
// the period in minutes and hides the window; closing it any other way reports
// signalClosedWithoutChoice, so that a caller waiting for the choice stops waiting.
class TimeChooserSend : public QWidget
{
    Q_OBJECT

public:
    explicit TimeChooserSend(QWidget* parent = nullptr);
    ~TimeChooserSend() override;

    // Shows a chooser and waits in the event loop until the user pressed OK or closed
    // the window; the chosen minutes, or -1 when the window was closed without OK.
    static int chooseMinutes();

    QSpinBox* minutesSpin;
    QSpinBox* hoursSpin;
    QPushButton* okButton;
    int chosenMinutes = 0;

signals:
    void timeChoosen(int Minutes);
    void signalClosedWithoutChoice();

public slots:
    void okClicked();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    bool closingByOk = false;
};
