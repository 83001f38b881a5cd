#pragma once

#include <QPixmap>
#include <QString>
#include <QWidget>

class QLabel;
class QProgressBar;
class QPushButton;
class QTextBrowser;
class QTimer;

// A list row for a permanent mission: picture, text, an endlessly cycling bar and a
// delete button that asks the owner to remove the row.
class PermanentMissionItem : public QWidget
{
    Q_OBJECT

public:
    explicit PermanentMissionItem(QWidget* parent = nullptr);
    ~PermanentMissionItem() override;

    void setMissionText(QString text);
    void setMissionPicture(QPixmap picture);

    QProgressBar* progressBar = nullptr;
    QTextBrowser* textBrowser = nullptr;
    QLabel* labelPicture = nullptr;
    QPushButton* abortButton = nullptr;
    QString missionText;

signals:
    void pushButtonDeleteMission(PermanentMissionItem* mission);

public slots:
    void timer();
    void on_pushButton_abortButtonClicked();

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    // Steps the bar only while the row can be seen: a hidden row changes nothing on the
    // screen and needs no 10 ms wake-ups.
    QTimer* cycleTimer = nullptr;
};
