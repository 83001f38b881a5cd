// The analysis engine's members of the main window: each reads the window's state
// and hands the work to the engine in src/analysis.
#include "mainwindow/camera.h"
#include "ui_camera.h"

#include "analysis/calculationmatrix.h"
#include "analysis/datenbankmerge.h"
#include "core/radionicrandom.h"
#include "analysis/resultmodes.h"
#include "app/datafolder.h"
#include "app/globals.h"
#include "app/messagebox.h"
#include "widgets/rangeslider.h"

namespace {

// Each mode call builds a fresh ResultModes from the window's current state, so a change to the
// slider, the intensity settings or the level system since the last run counts at once. The level
// system's name and its number of levels go in with the other settings.
ResultModes resultModesOf(const Camera& camera)
{
    ResultModes::Settings settings;
    // The slider's two handles give the range of results the modes work with.
    settings.lowerValue = camera.rsH->lowerValue();
    settings.upperValue = camera.rsH->upperValue();
    settings.intensityIsPlusMinus = camera.intensityIsPlusMinus;
    settings.intensityRange = camera.intensityRange;
    settings.ebenenSystemName = aktuellesEbenenSystem.name;
    settings.anzahlEbenen = aktuellesEbenenSystem.ebenen.size();
    return ResultModes(settings);
}

} // namespace

// This and the next two members only hand their arguments to the engine, which does the work.
QList<quint32> Camera::radionicCalculationMatrix(QImage img, int anzahlZahlen)
{
    return CalculationMatrix::radionicCalculationMatrix(img, anzahlZahlen);
}

QList<int> Camera::randomEbenenList(uint seed, int anzahlEbenen)
{
    return RadionicRandom::randomEbenenList(seed, anzahlEbenen);
}

QVector<int> Camera::randomDatenbankenFairnessList(uint seed, int anzahlDatenbanken, int anzahlResultate)
{
    return RadionicRandom::randomDatenbankenFairnessList(seed, anzahlDatenbanken, anzahlResultate);
}

// Merges the selected databases in the Databases folder, with the focus text handed in too. All
// readable entries go back to the caller, and any left out are reported in one warning. For
// example, if the merge left out A and B and B is in use, the box lists A as unreadable and B as
// in use.
QList<DatenbankForm> Camera::zusammenfuehrenDatenbankenSQL()
{
    DatenbankMerge merge(DataFolder::subFolder(QStringLiteral("Databases")));
    const QList<DatenbankForm> liste = merge.zusammenfuehren(datenbankAuswahl, ui->textEdit->toPlainText());
    const QStringList inBenutzung = merge.inBenutzung();
    QStringList unlesbar = merge.ausgelassen();
    // A database in use is also among those left out; removing it here makes each name show under
    // one heading only.
    for (const QString& name : inBenutzung)
        unlesbar.removeAll(name);
    QStringList teile;
    if (!unlesbar.isEmpty())
        teile << tr("These selected databases could not be read and were left out of the analysis:\n\n%1")
                     .arg(unlesbar.join(QLatin1Char('\n')));
    if (!inBenutzung.isEmpty())
        teile << tr("These selected databases are in use by another program and were left out of the "
                    "analysis:\n\n%1")
                     .arg(inBenutzung.join(QLatin1Char('\n')));
    // There is one box for both causes, and only when something was left out. The merged list is
    // returned in every case.
    if (!teile.isEmpty())
        MessageBox::warning(this, tr("Databases left out"), teile.join(QStringLiteral("\n\n")));
    return liste;
}

QList<DatenbankForm> Camera::gesamtDatenbankModusMatrix(QList<quint32> matrixList, QList<DatenbankForm> BigList)
{
    QString meldung;
    // The mode fills the message only when it has something to tell. The message shows without an
    // icon or a parent, and the results are returned either way.
    const QList<DatenbankForm> resultate = resultModesOf(*this).gesamtDatenbankModusMatrix(matrixList, BigList, &meldung);
    if (!meldung.isEmpty())
        MessageBox::show(nullptr, QMessageBox::NoIcon, QString(), meldung);
    return resultate;
}

QList<DatenbankForm> Camera::jedeDatenbankModusMatrix(QList<quint32> matrixList, QList<DatenbankForm> BigList)
{
    return resultModesOf(*this).jedeDatenbankModusMatrix(matrixList, BigList);
}

QList<DatenbankForm> Camera::datenbankFairness(QList<quint32> matrixList, QList<DatenbankForm> BigList)
{
    QString meldung;
    const QList<DatenbankForm> resultate = resultModesOf(*this).datenbankFairness(matrixList, BigList, &meldung);
    if (!meldung.isEmpty())
        MessageBox::show(nullptr, QMessageBox::NoIcon, QString(), meldung);
    return resultate;
}

// The three duplicate-and-sort members are static in the engine and depend on no window state.
QList<DatenbankForm> Camera::handleDoppelteUndSort_gesamtModus(QList<DatenbankForm> rawList)
{
    return ResultModes::handleDoppelteUndSort_gesamtModus(rawList);
}

QList<DatenbankForm> Camera::handleDoppelteUndSort_einzelModus(QList<DatenbankForm> rawList)
{
    return ResultModes::handleDoppelteUndSort_einzelModus(rawList);
}

QList<DatenbankForm> Camera::handleDoppelteUndSort_DBFairnessModus(QList<DatenbankForm> kalkList)
{
    return ResultModes::handleDoppelteUndSort_DBFairnessModus(kalkList);
}
