#pragma once

#include "app/installer.h"
#include "app/singleebenestruct.h"

#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>

// A level-system file Ebenen_Levels/<name>.json: "name", "beschreibung" and the
// levels under the keys "0" … "11", each with "nameEbene" and "colorEbene".
namespace EbenenSystemFile {

constexpr int anzahlEbenen = 12;

// The most levels a system in use may have. Every level is one legend label and one
// segment of every result's bar; thousands of them stall the start for minutes.
constexpr int hoechstensEbenen = 24;

// The data folder's level-system folder.
QString ordner();

// The built-in level systems, installed into ordner() while it does not exist.
Installer::Result installiereEingebaute();

// The file names the installation of the built-in systems brings.
QStringList eingebauteDateien();

// Reads a level-system file. False, with the reason in `fehler`, when it cannot be
// opened or holds no JSON object; `objekt` is then left as it was.
bool lese(const QString& pfad, QJsonObject* objekt, QString* fehler);

// The system of a file object with exactly twelve levels; a missing key reads as
// an empty level, a missing "name" or "beschreibung" as empty text.
SingleEbeneStruct ausJson(const QJsonObject& objekt);

// The file object of a system, one key per level in decimal.
QJsonObject alsJson(const SingleEbeneStruct& system);

// Whether name + ".json" is a plain, non-empty file name that stays inside the
// level-system folder on every platform.
bool istGueltigerName(const QString& name);

// The file of the system called `name` inside `ordner`.
QString dateiPfad(const QString& ordner, const QString& name);

// One system of the editor to be saved, with where it came from.
struct Eintrag
{
    SingleEbeneStruct system;
    QString quellDatei;    // file name it was read from; empty for a new system
    QString geladenerName; // its "name" when it was read
};

// Which file each system goes to and which files go away.
struct Plan
{
    enum Fehler { KeinFehler, UngueltigerName, DateiBelegt };
    Fehler fehler = KeinFehler;
    QString fehlerName;      // the system's name that stopped the plan
    QString fehlerDatei;     // the file it would have taken
    QStringList zielDateien; // per system, in order
    QStringList entfernen;   // files of deleted systems that no system writes again
};

// Plans a save. A system read from a file and not renamed goes back to that file, whatever
// its "name" says; a new or renamed system goes to "<name>.json", which must be a valid name
// and must not be the file of another system or any other file of the folder (`vorhandene`,
// the folder's file names) unless that file belongs to a deleted system (`geloeschte`).
// File names are compared without regard to case, as some file systems do.
Plan planeSpeichern(const QList<Eintrag>& eintraege, const QStringList& vorhandene, const QStringList& geloeschte);

} // namespace EbenenSystemFile
