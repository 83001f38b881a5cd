// The appearance and directive dialogs of the main window.
#include "mainwindow/camera.h"
#include "ui_camera.h"

#include "app/erscheinungsbild.h"
#include "app/radioniksettings.h"
#include "widgets/rangeslider.h"

#include <QDebug>

// The dialog is filled with the current widths and the current maximum after it is shown. Each OK
// signal writes its own value back.
void Camera::on_actionAppearance_triggered()
{
    auto* dialog = new Erscheinungsbild();
    dialog->setWindowModality(Qt::ApplicationModal);
    // Nothing refers to a closed dialog, and a new one is made for each opening.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    connect(dialog, &Erscheinungsbild::okayGedruecktDatenbankBereich, this, &Camera::setValuesBreiteDatenbankBereich);
    // The lambda uses the dialog as its context, so this connection ends with the dialog. The
    // direct connection sets the flag as soon as the signal is emitted.
    connect(dialog, &Erscheinungsbild::okayGedruecktDatenbankBereich, dialog,
            [this]() { isUserChangedWidthWidget = true; }, Qt::DirectConnection);
    connect(dialog, &Erscheinungsbild::okayGedruecktBreiteKonsole, this, &Camera::setValuesBreiteKonsole);
    connect(dialog, &Erscheinungsbild::okayGedruecktMaximumResults, this, &Camera::setValuesMaximumResults);
    dialog->show();
    dialog->setValueBreiteDatenbankBereich(ui->widget->width());
    dialog->setValueBreiteKonsole(ui->widget_bedienung->width());
    dialog->setValueMaximumResults(rsH->maximum());
}

void Camera::on_actionRadionc_Settings_triggered()
{
    // An accepted directive text goes to processRadionikText. The dialog is given both the current
    // directive and the factory one.
    auto* dialog = new RadionikSettings(this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    connect(dialog, &RadionikSettings::signal_direktiveTextAccepted, this, &Camera::processRadionikText);
    dialog->show();
    qDebug() << "customDirektive" << customDirective;
    dialog->setDirective(customDirective);
    dialog->setDefaultDirective(factoryDirective);
}

void Camera::setValuesMaximumResults(int value)
{
    // The value chosen in the appearance dialog becomes rsH's maximum, which is the same value
    // read back into the dialog on its next opening.
    rsH->setMaximum(value);
}
