#pragma once

#include <QJsonObject>
#include <QPointer>
#include <QString>
#include <QTabWidget>

class QCloseEvent;
class QProgressDialog;
class QTimer;
class SendungAnServer;

namespace Ui {
class StaffelSendung;
}

// The broadcast type dialog: one tab per kind of broadcast (immediate, staggered,
// continuous, copy) and a fifth that publishes the composed broadcast for the
// companion mobile app. A start that passes its checks hands the request to the
// composer through signalSendung and closes the window; a closed window deletes itself.
class StaffelSendung : public QTabWidget
{
    Q_OBJECT

public:
    explicit StaffelSendung(QWidget* parent = nullptr);
    ~StaffelSendung() override;

    // The composer's project, published by the fifth tab.
    void setProjekt(const QJsonObject& projekt);
    QJsonObject projekt() const { return projektObjekt; }

    QJsonObject createSofortSendung();
    QJsonObject createStaffelSendung();
    QJsonObject createDauerSendung();
    QJsonObject createKopieSendung();
    QJsonObject createUploadSendung();
    int countCheckedDays() const;

    // True while a request to the server is waiting for its answer.
    bool isBusy() const { return busy; }

signals:
    void signalSendung(QJsonObject daten, QString name, QString typ);

public slots:
    void on_pushButton_sendStaffelSendung_clicked();
    void on_pushButton_cancelStaffelSendung_clicked();
    void on_pushButton_startDauerSendung_clicked();
    void on_pushButton_sendSofortSenden_clicked();
    void on_pushButton_cancelSofortSenden_clicked();
    void on_pushButton_contBroadcast_clicked();
    void enable_disable_calendar_timeEdit();
    void calculateDateTimeFromDurationStaffel();
    void on_pushButton_cancelCopyRemedies_clicked();
    void on_pushButton_start_copyRemedies_clicked();
    QString createBroadcastCode();
    void on_pushButton_refreshBroadcastKey_clicked();
    void set_UI_mobilBroadcast();
    void on_pushButton_cancel_clicked();
    void on_pushButton_uploadToServer_clicked();
    void handleSignalNameIsUsed(int number);
    void on_pushButton_helpSendToMobile_clicked();
    QByteArray cryptSendung(QJsonObject sendungsObjekt);
    void uploadSendungToServer(QString name, QByteArray sendungsArray);
    void handleSignalUploadReactionServer(QString uploadReaction);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void connectForm();
    void startOptionClicked();
    void dailyClicked();
    void selectedDaysClicked();
    void weekdayClicked(bool checked);
    void setAllWeekdays(bool checked);
    void handleNameCheckFailed(const QString& error);
    void handleUploadFailed(const QString& error);
    void showBusy(const QString& state);
    void endBusy(const QString& state);
    // A broadcast of this name already stored here, in the broadcast folder or the client's.
    bool storedLocally(const QString& name) const;
    // Asks the server object of the running request to stop.
    void cancelRequest();
    static void message(const QString& text);

    Ui::StaffelSendung* ui;
    QTimer* clockTimer;
    QJsonObject uploadSendung;
    QString uploadCode;
    QJsonObject projektObjekt;
    QPointer<QProgressDialog> busyDialog;
    QPointer<SendungAnServer> server;
    bool busy = false;
    bool closeWhenIdle = false;
};
