// Languages of the main window.
#include "app/camera.h"
#include "ui_camera.h"

#include "app/datafolder.h"
#include "app/globals.h"

#include <QApplication>
#include <QEvent>
#include <QSettings>

void Camera::applySavedLanguage()
{
    QSettings settings(m_sSettingsFile, QSettings::IniFormat);
    settings.beginGroup(QStringLiteral("Camera"));
    aktuelleSprache = settings.value(QStringLiteral("aktuelleSprache"), QStringLiteral("deutsch")).toString();
    settings.endGroup();
    if (aktuelleSprache == QLatin1String("deutsch"))
        on_actionDeutsch_triggered();
    else if (aktuelleSprache == QLatin1String("english"))
        on_actionEnglish_triggered();
    // The toolkit posts the language change; take it now, so the form speaks the
    // language before the later start-up steps put their own texts into it.
    QCoreApplication::sendPostedEvents(this, QEvent::LanguageChange);
}

void Camera::on_actionDeutsch_triggered()
{
    language_de.load(QStringLiteral(":/kelv_en.qm"));
    QApplication::installTranslator(&language_de);
    aktuelleSprache = QStringLiteral("deutsch");
}

void Camera::on_actionEnglish_triggered()
{
    QApplication::removeTranslator(&language_de);
    aktuelleSprache = QStringLiteral("english");
}

void Camera::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        ui->retranslateUi(this);
}
