#include "ebenensystemfile.h"

#include "app/datafolder.h"

namespace EbenenSystemFile {

QString ordner()
{
    return DataFolder::subFolder(QStringLiteral("Ebenen_Levels"));
}

SingleEbeneStruct ausJson(const QJsonObject& objekt)
{
    SingleEbeneStruct system;
    system.name = objekt.value(QStringLiteral("name")).toString();
    system.beschreibung = objekt.value(QStringLiteral("beschreibung")).toString();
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
    if (name.trimmed().isEmpty())
        return false;
    // Separators leave the folder; the other characters are not allowed in Windows
    // file names (a colon would even write an alternate data stream).
    static const QString verboten = QStringLiteral("/\\:*?\"<>|");
    for (const QChar zeichen : name) {
        if (zeichen.unicode() < 0x20 || verboten.contains(zeichen))
            return false;
    }
    return true;
}

QString dateiPfad(const QString& ordner, const QString& name)
{
    return ordner + QLatin1Char('/') + name + QStringLiteral(".json");
}

} // namespace EbenenSystemFile
