// First-run installation of the built-in content into the data folder.
#include "mainwindow/camera.h"

#include "analysis/ebenensystemfile.h"

#include "app/datafolder.h"
#include "app/installer.h"
#include "app/messagebox.h"
#include "app/systemerrortext.h"

#include <QDir>

#include <cerrno>


namespace {

void merke(QList<QPair<QString, Installer::Result>>& fehler, const QString& was, const Installer::Result& ergebnis)
{
    if (ergebnis.outcome == Installer::Result::Failed)
        fehler.append({was, ergebnis});
}

// The report's lines of one installation: the file or folder the installation met and why, in
// the user's language, and what it left of its copy. A failure at the folder itself names it by its
// path, one inside it after the folder's name.
QString zeile(const QString& was, const Installer::Result& ergebnis)
{
    // Built-in content cannot be renamed: a name the drive cannot store is told without that advice.
    const int code = ergebnis.nameNotStored() && ergebnis.systemError != ENAMETOOLONG ? EILSEQ : ergebnis.systemError;
    const QString grund = code == 0 ? SystemErrorText::translated(ergebnis.errorText)
                                    : ergebnis.entry + QStringLiteral(": ") + SystemErrorText::forCode(code);
    const QString fehler = QDir::isAbsolutePath(ergebnis.entry) ? grund : was + QStringLiteral(": ") + grund;
    return ergebnis.left.isEmpty() ? fehler : fehler + QLatin1Char('\n') + ergebnis.left;
}

} // namespace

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
    QStringList zeilen;
    bool keinPlatz = false;
    bool namen = false;
    for (const auto& fehler : qAsConst(installationsFehler)) {
        zeilen << zeile(fehler.first, fehler.second);
        keinPlatz = keinPlatz || fehler.second.noRoom();
        namen = namen || fehler.second.nameNotStored();
    }
    // What helps depends on the cause: room helps a full disk, and nothing the disk holds helps
    // a name it cannot store.
    QStringList rat;
    if (keinPlatz)
        rat << tr("Please make room on the disk; what is missing is then installed at the next start.");
    if (namen)
        rat << tr("The drive of the data folder cannot store these names, so making room does not help. What is "
                  "missing is installed at a start with the data folder on a drive that can store them.");
    if (rat.isEmpty())
        rat << tr("What is missing is installed at a start after the cause above has been cleared.");
    MessageBox::warning(this, tr("Installation"),
                        tr("Some of the built-in content could not be installed into the data folder\n%1\n\n%2")
                                .arg(QDir::toNativeSeparators(DataFolder::path()), zeilen.join(QLatin1Char('\n')))
                            + QStringLiteral("\n\n") + rat.join(QStringLiteral("\n\n")));
    installationsFehler.clear();
}
