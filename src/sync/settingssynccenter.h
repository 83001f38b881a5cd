#pragma once

#include <QDialog>

namespace Ui {
class SettingsSyncCenter;
}

// Whether synchronisation is on, when it lists, and which kinds of files it covers.
class SettingsSyncCenter : public QDialog
{
    Q_OBJECT

public:
    explicit SettingsSyncCenter(QWidget* parent = nullptr);
    ~SettingsSyncCenter() override;

    Ui::SettingsSyncCenter* ui = nullptr;

signals:
    void settingsFinished_pleaseSaveInCamera();

private slots:
    void on_buttonBox_accepted();
    void on_buttonBox_rejected();
    void on_checkBox_synchroManuell_stateChanged(int arg1);
    void on_checkBox_synchroAtStart_stateChanged(int arg1);
};
