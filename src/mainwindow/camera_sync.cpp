// The main window's side of the synchronisation: the one window, its button and the settings dialog.
#include "mainwindow/camera.h"
#include "ui_camera.h"

#include "app/globals.h"
#include "app/messagebox.h"
#include "sync/settingssynccenter.h"
#include "sync/synccenter.h"

#include <QCheckBox>
#include <QMessageBox>

#include <memory>

void Camera::setupSynchronisation()
{
    connect(ui->pushButton_syncCenter, &QPushButton::clicked, this, &Camera::on_pushButton_syncCenter_clicked);
    connect(ui->actionSync_Settings, &QAction::triggered, this, &Camera::on_actionSync_Settings_triggered);

    if (!syncSetting_onOff) {
        ui->pushButton_syncCenter->hide();
        return;
    }
    syncCenter = new SyncCenter(nullptr);
    // The report comes with every change of a table cell: the icon is only set when the mark changes.
    const auto marked = std::make_shared<int>(-1);
    connect(syncCenter, &SyncCenter::signal_newFilesAvailableInSyncCenter, this, [this, marked] {
        if (*marked == 1)
            return;
        *marked = 1;
        ui->pushButton_syncCenter->setIcon(QIcon(QStringLiteral(":/icons/roterPunkt_obenRechts01.png")));
    });
    connect(syncCenter, &SyncCenter::signal_noFilesAvailableInSyncCenter, this, [this, marked] {
        if (*marked == 0)
            return;
        *marked = 0;
        ui->pushButton_syncCenter->setIcon(QIcon(QStringLiteral(":/icons/reload(1).png")));
    });
    connect(syncCenter, &SyncCenter::closed, this, [this] {
        ui->listWidget_2->clear();
        createListWidget();
    });
    if (syncSetting_atStart)
        checkForNewFilesInSyncCenter();
}

void Camera::checkForNewFilesInSyncCenter()
{
    if (!syncCenter)
        return;
    syncCenter->setKey(accountKey);
    syncCenter->getFileListFromServer();
}

void Camera::on_pushButton_syncCenter_clicked()
{
    if (!syncCenter) {
        // Switched on during this run: the window is made at the next start.
        MessageBox::information(this, tr("Info"), tr("Synchronisation starts with the next start of the program."));
        return;
    }
    if (showMsgBoxDisclaimerSync) {
        QMessageBox box(QMessageBox::Warning, QString(),
                        tr("Please note before you synchronise:\n\n"
                           "1. Synchronisation is not a data storage service in the sense of a cloud. We take no "
                           "liability for the loss of or damage to transferred data. Please keep backups of your "
                           "own files.\n\n"
                           "2. Every device that takes part in the synchronisation must use the same account key. "
                           "If your devices have different keys, please contact us.\n\n"
                           "3. In the synchronisation settings you can let the program look for new files at every "
                           "start.\n\n"
                           "Questions: please write to our support.\n\nThank you!"),
                        QMessageBox::Ok);
        box.setDefaultButton(QMessageBox::Ok);
        auto* understood = new QCheckBox(tr("Okay I understand"), &box);
        box.setCheckBox(understood);
        connect(understood, &QCheckBox::stateChanged, this, [this](int state) {
            if (state == Qt::Checked)
                showMsgBoxDisclaimerSync = false;
        });
        MessageBox::exec(box);
    }
    syncCenter->show();
    syncCenter->raise();
    syncCenter->activateWindow();
    checkForNewFilesInSyncCenter();
}

void Camera::on_actionSync_Settings_triggered()
{
    // A new dialog at every opening, without a parent and modeless; nothing reads it once it is
    // closed, so it goes then. OK hides it before the flags are written and the handler below
    // runs: the deletion waits for the event loop.
    auto* settingsDialog = new SettingsSyncCenter(nullptr);
    settingsDialog->setAttribute(Qt::WA_DeleteOnClose);
    connect(settingsDialog, &SettingsSyncCenter::settingsFinished_pleaseSaveInCamera, this, [this] {
        writeSettings();
        ui->pushButton_syncCenter->setVisible(syncSetting_onOff);
    });
    settingsDialog->show();
}
