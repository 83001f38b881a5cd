// First-run installation of the built-in content into the data folder.
#include "mainwindow/camera.h"

#include "analysis/ebenensystemfile.h"

#include "app/datafolder.h"
#include "app/installer.h"
#include "app/messagebox.h"

#include <QDir>

namespace {

void merke(QStringList& fehler, const QString& was, const Installer::Result& ergebnis)
{
    if (ergebnis.outcome == Installer::Result::Failed)
        fehler << was + QStringLiteral(": ") + ergebnis.errorText;
}

} // namespace

bool Camera::copyDirectoryFiles(QString fromDir, QString toDir, bool coverFileIfExist)
{
    return Installer::copyDirectoryFiles(fromDir, toDir, coverFileIfExist);
}

void Camera::datenbankenInstallieren()
{
    merke(installationsFehler, QStringLiteral("Databases"),
          Installer::installFolder(QStringLiteral(":/profiDatenbankenFiles"),
                                   DataFolder::subFolder(QStringLiteral("Databases")),
                                   "Kopieren Datenbanken erfolgreich", "Kopieren Datenbanken failed"));
}

void Camera::templatesInstallieren()
{
    merke(installationsFehler, QStringLiteral("Templates"),
          Installer::installFolder(QStringLiteral(":/Templates"), DataFolder::subFolder(QStringLiteral("Templates")),
                                   "Kopieren Templates erfolgreich", "Kopieren Templates failed"));
}

void Camera::templateSendeTexteInstallieren()
{
    merke(installationsFehler, QStringLiteral("Templates"),
          Installer::installTemplateFile(QStringLiteral(":/Templates/Templates_Sendetexte.json"),
                                         DataFolder::subFolder(QStringLiteral("Templates"))
                                             + QStringLiteral("/Templates_Sendetexte.json")));
}

void Camera::ebenenInstallieren()
{
    merke(installationsFehler, QStringLiteral("Ebenen_Levels"), EbenenSystemFile::installiereEingebaute());
}

void Camera::meldeInstallationsFehler()
{
    if (installationsFehler.isEmpty())
        return;
    MessageBox::warning(this, tr("Installation"),
                        tr("Some of the built-in content could not be installed into the data folder\n%1\n\n%2\n\n"
                           "Please make room on the disk. What is missing is installed at the next start.")
                            .arg(QDir::toNativeSeparators(DataFolder::path()), installationsFehler.join(QLatin1Char('\n'))));
    installationsFehler.clear();
}
