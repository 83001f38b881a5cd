/*
 * Edits the global sync settings. The constructor copies the six syncSetting_ flags into their
 * check boxes. Accepting writes every box back and emits settingsFinished_pleaseSaveInCamera,
 * while rejecting only closes the dialog. The manual and at-start boxes are coupled so that
 * checking one unchecks the other.
 */
#include "settingssynccenter.h"
#include "ui_settingssynccenter.h"

#include "app/globals.h"

SettingsSyncCenter::SettingsSyncCenter(QWidget* parent)
    : QDialog(parent)
    , ui(new Ui::SettingsSyncCenter)
{
    ui->setupUi(this);
    connect(ui->buttonBox, &QDialogButtonBox::accepted, this, &SettingsSyncCenter::on_buttonBox_accepted);
    connect(ui->buttonBox, &QDialogButtonBox::rejected, this, &SettingsSyncCenter::on_buttonBox_rejected);
    // Connected before the flags are applied, so that the coupling acts on the stored states too.
    connect(ui->checkBox_synchroManuell, &QCheckBox::stateChanged, this,
            &SettingsSyncCenter::on_checkBox_synchroManuell_stateChanged);
    connect(ui->checkBox_synchroAtStart, &QCheckBox::stateChanged, this,
            &SettingsSyncCenter::on_checkBox_synchroAtStart_stateChanged);

    // Only true flags are applied, so a false flag leaves its box as the form built it.
    if (syncSetting_onOff)
        ui->checkBox_synchroOnOff->setChecked(true);
    // Because the coupling is already connected, the later box wins. With both flags stored true,
    // checking manual unchecks at-start, and then checking at-start unchecks manual. With both
    // stored false, neither box is touched.
    if (syncSetting_manual)
        ui->checkBox_synchroManuell->setChecked(true);
    if (syncSetting_atStart)
        ui->checkBox_synchroAtStart->setChecked(true);
    if (syncSetting_databases)
        ui->checkBox_synchroDB->setChecked(true);
    if (syncSetting_analyzes)
        ui->checkBox_synchroAnalysis->setChecked(true);
    if (syncSetting_sendings)
        ui->checkBox_synchroSendungen->setChecked(true);
}

SettingsSyncCenter::~SettingsSyncCenter()
{
    delete ui;
}

void SettingsSyncCenter::on_buttonBox_accepted()
{
    syncSetting_onOff = ui->checkBox_synchroOnOff->isChecked();
    syncSetting_manual = ui->checkBox_synchroManuell->isChecked();
    syncSetting_atStart = ui->checkBox_synchroAtStart->isChecked();
    syncSetting_databases = ui->checkBox_synchroDB->isChecked();
    syncSetting_analyzes = ui->checkBox_synchroAnalysis->isChecked();
    syncSetting_sendings = ui->checkBox_synchroSendungen->isChecked();
    // Every flag is written back before the signal, so its receiver reads the new values.
    emit settingsFinished_pleaseSaveInCamera();
}

void SettingsSyncCenter::on_buttonBox_rejected()
{
    close();
}

void SettingsSyncCenter::on_checkBox_synchroManuell_stateChanged(int arg1)
{
    // arg1 0 is Qt::Unchecked, so unchecking manual checks at-start and checking manual unchecks
    // it. The echo stops because setChecked on a box already in that state emits no further
    // stateChanged.
    ui->checkBox_synchroAtStart->setChecked(arg1 == 0);
}

void SettingsSyncCenter::on_checkBox_synchroAtStart_stateChanged(int arg1)
{
    ui->checkBox_synchroManuell->setChecked(arg1 == 0);
}
