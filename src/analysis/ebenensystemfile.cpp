/*
 * Reads and writes level-system JSON files and plans where the editor's systems are saved. lese()
 * and ausJson() turn a file into a SingleEbeneStruct with exactly anzahlEbenen levels, while
 * alsJson() writes back however many levels the struct holds. planeSpeichern() uses the systems'
 * origins, the folder's file names and the deleted files to decide which file each system goes to
 * and which files are removed, stopping at the first conflict. Of these functions, only
 * installiereEingebaute() writes to the folder.
 */
#include "ebenensystemfile.h"

#include "app/datafolder.h"

#include <algorithm>

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonParseError>

namespace EbenenSystemFile {

QString ordner()
{
    return DataFolder::subFolder(QStringLiteral("Ebenen_Levels"));
}

namespace {

// A Qt resource path, so the built-in systems are read from inside the program.
const QString eingebauteSysteme = QStringLiteral(":/Ebenen");

} // namespace

Installer::Result installiereEingebaute()
{
    return Installer::installFolder(eingebauteSysteme, ordner(), "Kopieren Ebenen erfolgreich", "Kopieren Ebenen failed");
}

QStringList eingebauteDateien()
{
    // Lists the same resource folder that installiereEingebaute() is given.
    return QDir(eingebauteSysteme).entryList(QDir::Files);
}

bool lese(const QString& pfad, QJsonObject* objekt, QString* fehler)
{
    QFile datei(pfad);
    if (!datei.open(QIODevice::ReadOnly | QIODevice::Text)) {
        *fehler = datei.errorString();
        return false;
    }
    QJsonParseError parseFehler;
    const QJsonDocument dokument = QJsonDocument::fromJson(datei.readAll(), &parseFehler);
    // Every failure path returns before the assignment at the end, so objekt keeps its old value.
    if (parseFehler.error != QJsonParseError::NoError) {
        *fehler = parseFehler.errorString();
        return false;
    }
    // A well-formed array is refused as well, since a system needs named keys.
    if (!dokument.isObject()) {
        *fehler = QStringLiteral("no JSON object");
        return false;
    }
    *objekt = dokument.object();
    return true;
}

SingleEbeneStruct ausJson(const QJsonObject& objekt)
{
    SingleEbeneStruct system;
    system.name = objekt.value(QStringLiteral("name")).toString();
    system.beschreibung = objekt.value(QStringLiteral("beschreibung")).toString();
    // Always exactly anzahlEbenen keys, "0" to "11"; other keys in the file are ignored, and a
    // missing one gives an empty object and so two empty strings.
    for (int i = 0; i < anzahlEbenen; ++i) {
        const QJsonObject ebene = objekt.value(QString::number(i)).toObject();
        system.ebenen.append({ebene.value(QStringLiteral("nameEbene")).toString(),
                              ebene.value(QStringLiteral("colorEbene")).toString()});
    }
    return system;
}

QJsonObject alsJson(const SingleEbeneStruct& system)
{
    QJsonObject objekt;
    objekt.insert(QStringLiteral("name"), system.name);
    objekt.insert(QStringLiteral("beschreibung"), system.beschreibung);
    // Writes as many levels as the struct holds, which may differ from anzahlEbenen; ausJson()
    // reads back only the first twelve.
    for (int i = 0; i < system.ebenen.size(); ++i) {
        QJsonObject ebene;
        ebene.insert(QStringLiteral("nameEbene"), system.ebenen.at(i).nameEbene);
        ebene.insert(QStringLiteral("colorEbene"), system.ebenen.at(i).colorEbene);
        objekt.insert(QString::number(i), ebene);
    }
    return objekt;
}

bool istGueltigerName(const QString& name)
{
    // A name of only blanks would give a file called "   .json".
    if (name.trimmed().isEmpty())
        return false;
    // Separators leave the folder; the other characters are not allowed in Windows
    // file names (a colon would even write an alternate data stream).
    static const QString verboten = QStringLiteral("/\\:*?\"<>|");
    for (const QChar zeichen : name) {
        // Control characters below 0x20 are refused as well.
        if (zeichen.unicode() < 0x20 || verboten.contains(zeichen))
            return false;
    }
    return true;
}

QString dateiPfad(const QString& ordner, const QString& name)
{
    return ordner + QLatin1Char('/') + name + QStringLiteral(".json");
}

Plan planeSpeichern(const QList<Eintrag>& eintraege, const QStringList& vorhandene, const QStringList& geloeschte)
{
    // Case-insensitive, so "Alpha.json" and "alpha.json" count as one file.
    auto gleich = [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; };
    auto enthaelt = [&](const QStringList& liste, const QString& datei) {
        return std::any_of(liste.cbegin(), liste.cend(), [&](const QString& x) { return gleich(x, datei); });
    };

    Plan plan;
    // The source files of all systems are collected first, so that a new name cannot take the file
    // of another loaded system, even one later in the list.
    QStringList quellen;
    for (const Eintrag& eintrag : eintraege) {
        if (!eintrag.quellDatei.isEmpty())
            quellen << eintrag.quellDatei;
    }
    for (const Eintrag& eintrag : eintraege) {
        // Not renamed: it goes back to its own file without a name check, so a system read from
        // "Alt.json" whose name is "Neu" is written to "Alt.json" again.
        if (!eintrag.quellDatei.isEmpty() && eintrag.system.name == eintrag.geladenerName) {
            plan.zielDateien << eintrag.quellDatei;
            continue;
        }
        if (!istGueltigerName(eintrag.system.name)) {
            plan.fehler = Plan::UngueltigerName;
            plan.fehlerName = eintrag.system.name;
            return plan;
        }
        const QString ziel = eintrag.system.name + QStringLiteral(".json");
        // eigeneQuelle lets a rename that only changes case keep its file: "alpha" read from
        // "alpha.json" and renamed "Alpha" targets "Alpha.json", which the source and folder
        // checks then do not count as taken.
        const bool eigeneQuelle = !eintrag.quellDatei.isEmpty() && gleich(ziel, eintrag.quellDatei);
        // Taken: another system's file, a file of the folder no system stands for (a damaged
        // one, the old file of a renamed one), or a target planned already.
        const bool belegt = enthaelt(plan.zielDateien, ziel)
                            || (!eigeneQuelle && enthaelt(quellen, ziel))
                            || (!eigeneQuelle && enthaelt(vorhandene, ziel) && !enthaelt(geloeschte, ziel));
        // The first conflict ends planning; fehlerName and fehlerDatei let the editor name both
        // the system and the file.
        if (belegt) {
            plan.fehler = Plan::DateiBelegt;
            plan.fehlerName = eintrag.system.name;
            plan.fehlerDatei = ziel;
            return plan;
        }
        plan.zielDateien << ziel;
    }
    // A deleted file is removed only if no system now targets it, so a system that reuses a
    // deleted system's file name keeps that file.
    for (const QString& datei : geloeschte) {
        if (!enthaelt(plan.zielDateien, datei))
            plan.entfernen << datei;
    }
    return plan;
}

} // namespace EbenenSystemFile
