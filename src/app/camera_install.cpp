// First-run installation of the built-in content into the data folder.
#include "app/camera.h"

#include "app/datafolder.h"
#include "app/installer.h"

// Forwards to Installer::copyDirectoryFiles with the same arguments and returns its result.
bool Camera::copyDirectoryFiles(QString fromDir, QString toDir, bool coverFileIfExist)
{
    return Installer::copyDirectoryFiles(fromDir, toDir, coverFileIfExist);
}

// Fills the data folder's Databases subfolder from the built-in resource folder of databases.
void Camera::datenbankenInstallieren()
{
    Installer::installFolder(QStringLiteral(":/profiDatenbankenFiles"), DataFolder::subFolder(QStringLiteral("Databases")),
                             "Kopieren Datenbanken erfolgreich", "Kopieren Datenbanken failed");
}

void Camera::templatesInstallieren()
{
    Installer::installFolder(QStringLiteral(":/Templates"), DataFolder::subFolder(QStringLiteral("Templates")),
                             "Kopieren Templates erfolgreich", "Kopieren Templates failed");
}

// Installs one file, not a whole folder, into the same Templates subfolder that
// templatesInstallieren fills.
void Camera::templateSendeTexteInstallieren()
{
    Installer::installTemplateFile(QStringLiteral(":/Templates/Templates_Sendetexte.json"),
                                   DataFolder::subFolder(QStringLiteral("Templates"))
                                       + QStringLiteral("/Templates_Sendetexte.json"));
}

// The built-in folder Ebenen goes into a data subfolder named Ebenen_Levels, not one with the same
// name.
void Camera::ebenenInstallieren()
{
    Installer::installFolder(QStringLiteral(":/Ebenen"), DataFolder::subFolder(QStringLiteral("Ebenen_Levels")),
                             "Kopieren Ebenen erfolgreich", "Kopieren Ebenen failed");
}
