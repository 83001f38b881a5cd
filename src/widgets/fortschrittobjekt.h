#pragma once

#include <QWidget>

class QLabel;
class QProgressBar;
class QPushButton;
class QTimeEdit;
class QTimer;

// A countdown row: the remaining time, a free text, a progress bar and an
// abort button. Its owner sets the time and the text, then starts it.
class FortschrittObjekt : public QWidget
{
    Q_OBJECT

public:
    explicit FortschrittObjekt(QWidget* parent = nullptr);

    void startCountdown();

    QProgressBar* progressBar = nullptr;
    QTimeEdit* timeEdit = nullptr;
    QLabel* labelText = nullptr;
    QPushButton* pushButtonAbort = nullptr;

signals:
    void timeOutFortschritt(FortschrittObjekt* fort);
    void pushButtonDeleteFortschritt(FortschrittObjekt* fort);

private slots:
    void timerUpdate();
    void on_pushButton_abortButtonClicked();

private:
    void finish();

    // A child, so that a tick still pending when the owner deletes the row dies with it.
    QTimer* countdownTimer = nullptr;
};
