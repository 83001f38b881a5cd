#include "databaseselectiontemplates.h"

#include "app/checkedwrite.h"
#include "app/clientfolder.h"
#include "app/clock.h"
#include "app/datafolder.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>

namespace DatabaseSelectionTemplates {

namespace {

QString settingsFolder()
{
    return DataFolder::subFolder(QStringLiteral("Settings"));
}

// A name beside the damaged file that no earlier kept file uses.
QString keptAsidePath()
{
    const QString stem = settingsFolder() + QStringLiteral("/Templates_Databases_damaged_")
                         + Clock::currentDateTime().toString(QStringLiteral("yyyy-MM-dd_hh-mm-ss"));
    QString candidate = stem + QStringLiteral(".json");
    for (int n = 2; QFileInfo::exists(candidate); ++n)
        candidate = stem + QStringLiteral("_%1.json").arg(n);
    return candidate;
}

WriteResult rewrite(const QJsonObject& templates, FileState stateBefore, QString* keptAs)
{
    qDebug() << QJsonDocument(templates);
    WriteResult success = WriteResult::Written;
    if (stateBefore == FileState::Damaged) {
        const QString aside = keptAsidePath();
        // A link in the file's place stays there, to be written through: what it leads
        // to is copied aside. Anything else is moved aside, a folder too.
        QFile damaged(filePath());
        const bool keptAside = QFileInfo(filePath()).isSymLink()
            ? CheckedWrite::copyToNewFile(damaged, aside)
            : damaged.rename(aside);
        if (!keptAside) {
            qWarning() << "Damaged template file could not be kept aside:" << filePath();
            return WriteResult::RefusedDamaged;
        }
        qWarning() << "Damaged template file kept as" << aside;
        if (keptAs)
            *keptAs = aside;
        success = WriteResult::WrittenDamagedKept;
    }
    // The folder also holds the register of clients: it is its owner's alone.
    QString reason;
    if (!DataFolder::makeFolder(settingsFolder(), &reason)) {
        qWarning() << "Template file not saved:" << filePath() << reason;
        return WriteResult::WriteFailed;
    }
    // Written beside and renamed at the end, so a failed write leaves the old templates intact.
    if (!CheckedWrite::saveFile(filePath(), QJsonDocument(templates).toJson(QJsonDocument::Indented), &reason)) {
        qWarning() << "Template file not saved:" << filePath() << reason;
        return WriteResult::WriteFailed;
    }
    return success;
}

} // namespace

QString filePath()
{
    return settingsFolder() + QStringLiteral("/Templates_Databases.json");
}

QJsonObject load(FileState* state)
{
    FileState found = FileState::Readable;
    QJsonObject templates;
    QFile file(filePath());
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        qWarning("Couldn't open save file.");
        found = file.exists() ? FileState::Damaged : FileState::Missing;
    } else {
        const QByteArray data = file.readAll();
        if (!data.trimmed().isEmpty()) {
            const QJsonDocument document = QJsonDocument::fromJson(data);
            if (document.isObject())
                templates = document.object();
            else
                found = FileState::Damaged;
        }
    }
    if (found == FileState::Damaged)
        qWarning() << "Template file is damaged:" << filePath();
    if (state)
        *state = found;
    return templates;
}

QStringList names(const QJsonObject& templates)
{
    return templates.keys();
}

QJsonObject makeTemplate(const QStringList& databases)
{
    QJsonObject entry;
    for (int i = 0; i < databases.size(); ++i)
        entry.insert(QString::number(i), databases.at(i));
    return entry;
}

WriteResult store(const QString& name, const QStringList& databases, QString* keptAs)
{
    FileState state;
    QJsonObject templates = load(&state);
    templates.insert(name, makeTemplate(databases));
    return rewrite(templates, state, keptAs);
}

WriteResult remove(const QString& name, QString* keptAs)
{
    FileState state;
    QJsonObject templates = load(&state);
    qDebug() << "vorher" << templates;
    templates.remove(name);
    qDebug() << "nacher" << templates;
    return rewrite(templates, state, keptAs);
}

} // namespace DatabaseSelectionTemplates
