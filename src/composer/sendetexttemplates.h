#pragma once

#include <QJsonObject>
#include <QString>

// The broadcast text templates Templates/Templates_Sendetexte.json: one object mapping each
// template name to its text.
namespace SendeTextTemplates {

QString path();
// The templates; `readable` is false when an existing file could not be read as an object
// (a missing file is readable and empty).
QJsonObject load(bool* readable = nullptr);
// Sets one template (replacing one of that name) and writes the file. Refuses, and
// returns false, when the existing file could not be read, so that its templates are not lost.
bool store(const QString& name, const QString& text);
bool remove(const QString& name);

} // namespace SendeTextTemplates
