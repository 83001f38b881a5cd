// Languages of the main window.
#include "mainwindow/camera.h"
#include "ui_camera.h"

#include "app/datafolder.h"
#include "app/globals.h"
#include "app/messagebox.h"

#include <QApplication>
#include <QDebug>
#include <QEvent>
#include <QLocale>
#include <QSettings>

#include <array>

namespace {
constexpr int versionMajor = 4;
// The toolkit's own texts in German: standard buttons, file and colour dialogs, and the
// camera's and recorder's error texts that the camera boxes show.
const char* const toolkitCatalogues[] = {":/qtbase_de.qm", ":/qtmultimedia_de.qm"};
std::array<QTranslator, 2>& toolkitGerman()
{
    static std::array<QTranslator, 2> translators;
    return translators;
}

constexpr int versionMinor = 2;
constexpr int versionPatch = 2;
}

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

QStringList Camera::resultModeNames()
{
    return {tr("of all selected db"), tr("of every selected db"), tr("of all selected db, Database fairness")};
}

void Camera::on_actionDeutsch_triggered()
{
    // Names of days and months in the toolkit's widgets (the date chooser's calendar)
    // come from the locale, not from a translation.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    language_de.load(QStringLiteral(":/kelv_en.qm"));
    for (std::size_t i = 0; i < toolkitGerman().size(); ++i) {
        if (!toolkitGerman()[i].load(QString::fromLatin1(toolkitCatalogues[i])))
            qWarning() << "The toolkit's German texts are not available:" << toolkitCatalogues[i];
        QApplication::installTranslator(&toolkitGerman()[i]);
    }
    QApplication::installTranslator(&language_de);
    aktuelleSprache = QStringLiteral("deutsch");
}

void Camera::on_actionEnglish_triggered()
{
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    QApplication::removeTranslator(&language_de);
    for (QTranslator& translator : toolkitGerman())
        QApplication::removeTranslator(&translator);
    aktuelleSprache = QStringLiteral("english");
}

void Camera::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange) {
        ui->retranslateUi(this);
        const QStringList modes = resultModeNames();
        for (int i = 0; i < qMin(modes.size(), ui->comboBox->count()); ++i)
            ui->comboBox->setItemText(i, modes.at(i));
        translateFocusPictureMenu();
    }
}

bool Camera::event(QEvent* event)
{
    const bool handled = QMainWindow::event(event);
    // Measured once the window's parts have taken the change, which the toolkit hands on to them
    // after the window's own changeEvent(), and before the window lays out its new texts, which
    // would otherwise widen it past its screen.
    if (event->type() == QEvent::LanguageChange && m_startWidth > 0)
        fitPanelsToLanguage();
    return handled;
}

void Camera::on_actionLicense_triggered()
{
    MessageBox::information(this, tr("KElV"),
                            tr("License information.\nThis software was built with Qt under the LGPL license."));
}

void Camera::on_actionAbout_triggered()
{
    const QString version = QStringLiteral(" %1.%2.%3").arg(versionMajor).arg(versionMinor).arg(versionPatch);
    MessageBox::information(
        this, QStringLiteral("KElV") + version,
        QStringLiteral("KElV ") + version
            + tr("\n\nThe software and its documentation are provided \"as is\" and without any warranty of function, "
                 "correctness, freedom from errors or fitness for a particular purpose.\n"
                 "The way this system gains information is experimental and not recognised by conventional medicine "
                 "and science.\n"
                 "Using the system and the results it gives is at your own responsibility and risk."));
}
