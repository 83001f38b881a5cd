#include "databaseselectiontemplates.h"

#include "app/checkedfolder.h"
#include "app/checkedwrite.h"
#include "app/clock.h"
#include "app/datafolder.h"

#include <QDebug>
#include <QFile>
#include <QJsonDocument>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <stdio.h>

namespace DatabaseSelectionTemplates {

namespace {

QString settingsFolder()
{
    return DataFolder::subFolder(QStringLiteral("Settings"));
}

const char* const fileName = "Templates_Databases.json";

bool holdsEntry(const CheckedFolder& folder, const QString& name, struct stat* status)
{
    return ::fstatat(folder.handle(), QFile::encodeName(name).constData(), status, AT_SYMLINK_NOFOLLOW) == 0;
}

// A name beside the damaged file that no earlier kept file uses.
QString keptAsideName(const CheckedFolder& settings)
{
    const QString stem = QStringLiteral("Templates_Databases_damaged_")
                         + Clock::currentDateTime().toString(QStringLiteral("yyyy-MM-dd_hh-mm-ss"));
    QString candidate = stem + QStringLiteral(".json");
    struct stat status;
    for (int n = 2; holdsEntry(settings, candidate, &status); ++n)
        candidate = stem + QStringLiteral("_%1.json").arg(n);
    return candidate;
}

// Keeps the damaged file under a name of its own in the folder that was checked: a link in the
// file's place stays there, to be written through, and what it leads to is copied aside; anything
// else is moved aside, a folder too. The name it was kept under, or an empty text.
QString keepAside(const CheckedFolder& settings)
{
    const QString aside = keptAsideName(settings);
    struct stat status;
    if (!holdsEntry(settings, QLatin1String(fileName), &status)) {
        qWarning() << "Damaged template file could not be kept aside:" << filePath() << "it is gone";
        return QString();
    }
    QString reason;
    if (S_ISLNK(status.st_mode)) {
        // Reading is never refused: what the link leads to is read wherever it lies.
        QFile damaged(filePath());
        QByteArray content;
        CheckedWrite::TemporariesFolder temporaries(settings);
        if (damaged.open(QIODevice::ReadOnly) && CheckedWrite::readWhole(damaged, &content, &reason)
            && CheckedWrite::saveNewFile(temporaries, aside, content, &reason))
            return aside;
        if (reason.isEmpty())
            reason = damaged.errorString();
    } else if (::renameat(settings.handle(), fileName, settings.handle(),
                          QFile::encodeName(aside).constData())
               == 0) {
        return aside;
    } else {
        reason = QString::fromLocal8Bit(std::strerror(errno));
    }
    qWarning() << "Damaged template file could not be kept aside:" << filePath() << reason;
    return QString();
}

WriteResult rewrite(const QJsonObject& templates, FileState stateBefore, QString* keptAs, QString* reason)
{
    qDebug() << QJsonDocument(templates);
    // The folder also holds the register of clients: it is its owner's alone. Where a folder of
    // another user's stands in the way, nothing is written there, and nothing is moved aside.
    const CheckedFolder settings =
        CheckedFolder::open(settingsFolder(), CheckedFolder::Make::IfMissing, CheckedFolder::Purpose::ClientData);
    if (!settings.isOpen()) {
        qWarning() << "Template file not saved:" << filePath() << settings.error();
        if (reason)
            *reason = settings.error();
        return WriteResult::WriteFailed;
    }
    WriteResult success = WriteResult::Written;
    if (stateBefore == FileState::Damaged) {
        const QString aside = keepAside(settings);
        if (aside.isEmpty())
            return WriteResult::RefusedDamaged;
        qWarning() << "Damaged template file kept as" << aside;
        if (keptAs)
            *keptAs = settingsFolder() + QLatin1Char('/') + aside;
        success = WriteResult::WrittenDamagedKept;
    }
    // Written beside and renamed at the end, so a failed write leaves the old templates intact.
    QString failure;
    if (!CheckedWrite::saveFile(filePath(), QJsonDocument(templates).toJson(QJsonDocument::Indented), &failure)) {
        qWarning() << "Template file not saved:" << filePath() << failure;
        if (reason)
            *reason = failure;
        return WriteResult::WriteFailed;
    }
    return success;
}

} // namespace

QString filePath()
{
    return settingsFolder() + QLatin1Char('/') + QLatin1String(fileName);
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

WriteResult store(const QString& name, const QStringList& databases, QString* keptAs, QString* reason)
{
    FileState state;
    QJsonObject templates = load(&state);
    templates.insert(name, makeTemplate(databases));
    return rewrite(templates, state, keptAs, reason);
}

WriteResult remove(const QString& name, QString* keptAs, QString* reason)
{
    FileState state;
    QJsonObject templates = load(&state);
    qDebug() << "vorher" << templates;
    templates.remove(name);
    qDebug() << "nacher" << templates;
    return rewrite(templates, state, keptAs, reason);
}

} // namespace DatabaseSelectionTemplates
