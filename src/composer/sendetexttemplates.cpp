/*
 * Keeps the send text templates in one JSON object file in the Templates subfolder of the data
 * folder. load tells apart a missing file, which is readable and empty, from one that cannot be
 * opened or parsed. store and remove each re-read the file, stop when it was unreadable, change a
 * single key and write the whole object back.
 */
#include "composer/sendetexttemplates.h"

#include "app/checkedwrite.h"
#include "app/datafolder.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QDebug>

namespace SendeTextTemplates {

QString path()
{
    return DataFolder::subFolder(QStringLiteral("Templates")) + QStringLiteral("/Templates_Sendetexte.json");
}

QJsonObject load(bool* readable)
{
    if (readable)
        *readable = true;
    QFile file(path());
    if (!file.open(QIODevice::ReadOnly)) {
        qWarning("Couldn't open save file.");
        // A file that exists but cannot be opened counts as unreadable. A missing file counts as
        // an empty set that can be read.
        if (readable)
            *readable = !file.exists();
        return QJsonObject();
    }
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll());
    if (!document.isObject()) {
        if (readable)
            *readable = false;
        return QJsonObject();
    }
    return document.object();
}

namespace {

bool writeTemplates(const QJsonObject& templates)
{
    // The folder is created first, because neither it nor the file need exist before the first
    // store.
    DataFolder::makeFolder(DataFolder::subFolder(QStringLiteral("Templates")));
    QString error;
    if (!CheckedWrite::saveFile(path(), QJsonDocument(templates).toJson(QJsonDocument::Indented), &error)) {
        qWarning().noquote() << "Couldn't save the send text templates:" << error;
        return false;
    }
    return true;
}

} // namespace

bool store(const QString& name, const QString& text)
{
    bool readable = false;
    QJsonObject templates = load(&readable);
    if (!readable)
        return false;
    templates.insert(name, text);
    return writeTemplates(templates);
}

bool remove(const QString& name)
{
    bool readable = false;
    QJsonObject templates = load(&readable);
    if (!readable)
        return false;
    templates.remove(name);
    return writeTemplates(templates);
}

} // namespace SendeTextTemplates
