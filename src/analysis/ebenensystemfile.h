#pragma once

#include "databases/singleebenestruct.h"

#include <QJsonObject>
#include <QString>

// A level-system file Ebenen_Levels/<name>.json: "name", "beschreibung" and the
// levels under the keys "0" … "11", each with "nameEbene" and "colorEbene".
namespace EbenenSystemFile {

constexpr int anzahlEbenen = 12;

// The data folder's level-system folder.
QString ordner();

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

} // namespace EbenenSystemFile
