/*
 * Works out the synchronisation listing without touching any widget. It scans the local data
 * folders and parses the server's listing, and keeps only the kinds of file the settings choose.
 * It matches the two sides by file name and modification time, gives each record an action that
 * picks its table, and turns the records into table rows. build runs these steps in that order and
 * is the entry point. Texts holds the translated labels the records carry, and translationBetween
 * with translateAgain relabels existing records when the language changes. The only outside state
 * read is the three global sync settings.
 */
#include "synclisting.h"

#include "app/globals.h"
#include "sync/archivename.h"
#include "sync/syncprotocol.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDebug>
#include <QDir>
#include <QHash>
#include <QSet>

namespace SyncListing {

// Must be called after the current translator is installed, because each label is looked up once
// here under the "SyncCenter" context.
Texts Texts::translated()
{
    Texts texts;
    texts.cloud = QCoreApplication::translate("SyncCenter", "Cloud");
    texts.local = QCoreApplication::translate("SyncCenter", "Local");
    texts.cloudLocal = QCoreApplication::translate("SyncCenter", "Cloud / Local");
    texts.cloudOnly = QCoreApplication::translate("SyncCenter", "Cloud only");
    texts.localOnly = QCoreApplication::translate("SyncCenter", "Local only");
    texts.newerInCloud = QCoreApplication::translate("SyncCenter", "Newer version in cloud");
    texts.newerHere = QCoreApplication::translate("SyncCenter", "Newer version on this device");
    texts.synchron = QCoreApplication::translate("SyncCenter", "Synchron");
    texts.analysis = QCoreApplication::translate("SyncCenter", "Analysis");
    texts.database = QCoreApplication::translate("SyncCenter", "Database");
    texts.broadcast = QCoreApplication::translate("SyncCenter", "Broadcast");
    texts.archive = QCoreApplication::translate("SyncCenter", "archive");
    return texts;
}

// The order of this list is a contract: translationBetween pairs two Texts position by position,
// so a new label must be appended in both places alike.
QStringList Texts::all() const
{
    return {cloud, local, cloudLocal, cloudOnly, localOnly, newerInCloud, newerHere, synchron, analysis, database,
            broadcast, archive};
}

// Maps each label in the old language to the label at the same position in the new one. If two old
// labels are equal, the later one's entry wins, because insert overwrites.
QHash<QString, QString> translationBetween(const Texts& from, const Texts& to)
{
    const QStringList before = from.all();
    const QStringList after = to.all();
    QHash<QString, QString> translation;
    for (int i = 0; i < before.size(); ++i)
        translation.insert(before.at(i), after.at(i));
    return translation;
}

// A label with no entry in translation stays as it is, so records made under another set of texts
// pass through unchanged.
void translateAgain(QList<SyncFile>& files, const QHash<QString, QString>& translation)
{
    for (SyncFile& file : files) {
        file.location = translation.value(file.location, file.location);
        file.comparison = translation.value(file.comparison, file.comparison);
        file.kindLabel = translation.value(file.kindLabel, file.kindLabel);
    }
}

// Takes a snapshot of the settings, so a listing built from it keeps the kinds it started with
// even if the settings change meanwhile.
Kinds Kinds::chosen()
{
    Kinds kinds;
    kinds.databases = syncSetting_databases;
    kinds.analyzes = syncSetting_analyzes;
    kinds.sendings = syncSetting_sendings;
    return kinds;
}

// Matching is by substring, not by suffix. For example, with only databases on,
// "/x/Tests/a_pro.json" is taken because its path contains "_pro".
bool takes(const Kinds& kinds, const QString& path, const QString& fileName)
{
    if (kinds.databases && (path.contains(QLatin1String(".pro")) || path.contains(QLatin1String("_pro"))))
        return true;
    // Analyses and sendings both need ".json" in the path, but analyses test the whole path for
    // "KElV_Analyse", while sendings test only the file name for it.
    if (kinds.analyzes && path.contains(QLatin1String(".json")) && path.contains(QLatin1String("KElV_Analyse")))
        return true;
    return kinds.sendings && path.contains(QLatin1String(".json")) && !fileName.contains(QLatin1String("KElV_Analyse"));
}

// Looks at the last two path sections: the name must pass ArchiveName's cut-archive test, and its
// folder must be named "Databases".
bool isCutDatabaseArchive(const QString& path)
{
    return ArchiveName::isCutLocalArchive(path.section(QLatin1Char('/'), -1))
        && path.section(QLatin1Char('/'), -2, -2) == QLatin1String("Databases");
}

// Folders are read in this fixed order, and each folder's files are sorted by name ignoring case.
// A folder that does not exist yields no entries. Symbolic links are skipped, but hidden files are
// included.
QList<SyncFile> scanLocalFiles(const Kinds& kinds, const QString& dataFolder)
{
    QList<SyncFile> files;
    const QStringList folders{QStringLiteral("Databases"), QStringLiteral("Tests"),
                              QStringLiteral("Destination_Target_Files")};
    const QStringList patterns{QStringLiteral("*.pro"), QStringLiteral("*.json"), QStringLiteral("*.archive*")};
    for (const QString& folderName : folders) {
        const QDir folder(dataFolder + QLatin1Char('/') + folderName);
        // The listing reads each file's status once, to filter it; the modification time comes
        // from that status. It is the one date the comparison and the tables use, so it is the
        // only one turned into text, and only for the files the listing takes.
        const QFileInfoList entries = folder.entryInfoList(patterns, QDir::Files | QDir::Hidden | QDir::NoSymLinks,
                                                           QDir::Name | QDir::IgnoreCase);
        // absolutePath makes every local path absolute, which matters because recordsForRow in the
        // window tells rows apart by name and path.
        const QString prefix = folder.absolutePath() + QLatin1Char('/');
        for (const QFileInfo& info : entries) {
            SyncFile file;
            file.fileName = info.fileName();
            file.path = prefix + file.fileName;
            // An archive whose name was cut to fit has lost the part the kinds look for.
            if (!takes(kinds, file.path, file.fileName) && !(kinds.databases && isCutDatabaseArchive(file.path)))
                continue;
            // Only files that pass the filter get a time text and a base name; created is left
            // empty for every local file.
            file.lastModified = SyncProtocol::timeText(info.lastModified());
            file.baseName = SyncProtocol::baseNameOf(file.fileName);
            files.append(file);
        }
    }
    return files;
}

// The prefix only has to occur somewhere in the path, not at its start.
QList<SyncFile> takeByPrefix(const QList<SyncFile>& listed, const QString& prefix, const Kinds& kinds)
{
    QList<SyncFile> files;
    QSet<QString> names;
    for (const SyncFile& file : listed) {
        // The kinds filter also applies here, so the factory and community tables only offer kinds
        // the user has chosen.
        if (!file.path.contains(prefix) || !takes(kinds, file.path, file.fileName))
            continue;
        // Every file is stored by its name: a name listed twice would be fetched and archived twice.
        if (names.contains(file.fileName)) {
            qWarning() << "Sync listing: name listed twice, the first entry is taken:" << file.fileName;
            continue;
        }
        names.insert(file.fileName);
        files.append(file);
    }
    return files;
}

// Files are matched by file name only, never by folder. Every cloud file ends up in exactly one of
// download, upload or synchron. Every local file whose name is not in the cloud listing is
// appended to upload afterwards.
Comparison compare(const QList<SyncFile>& local, const QList<SyncFile>& cloudListing, const Texts& texts)
{
    Comparison result;
    // result.cloud is a copy of the listing whose records get their location and comparison set in
    // the loop below; tableRecords later lists them for removal.
    result.cloud = cloudListing;

    QHash<QString, int> localIndex;
    localIndex.reserve(local.size());
    // The loop runs backwards so that the lowest index is inserted last and wins. For example,
    // with "a.pro" at 0 and 2, the index is 0, so the first local file of a name is the one
    // compared.
    for (int i = local.size() - 1; i >= 0; --i)
        localIndex.insert(local.at(i).fileName, i);
    QSet<QString> cloudNames;
    cloudNames.reserve(result.cloud.size());
    for (const SyncFile& file : qAsConst(result.cloud))
        cloudNames.insert(file.fileName);

    for (SyncFile& cloud : result.cloud) {
        const int index = localIndex.value(cloud.fileName, -1);
        if (index < 0) {
            cloud.location = texts.cloud;
            cloud.comparison = texts.cloudOnly;
            result.download.append(cloud);
            continue;
        }
        const SyncFile& here = local.at(index);
        // A positive result is treated as the cloud copy being newer and a negative one as the
        // local copy; zero counts as in step.
        const int d = SyncProtocol::compareTimes(cloud.lastModified, here.lastModified);
        if (d > 0) {
            cloud.location = texts.cloudLocal;
            cloud.comparison = texts.newerInCloud;
            result.download.append(cloud);
        } else if (d < 0) {
            // For an upload, the local record is the one queued, so its absolute path and local
            // time are what the upload gets.
            SyncFile newer = here;
            newer.location = texts.cloudLocal;
            newer.comparison = texts.newerHere;
            result.upload.append(newer);
        } else {
            cloud.location = texts.cloudLocal;
            cloud.comparison = texts.synchron;
            result.synchron.append(cloud);
        }
    }
    // If a local name occurs twice and is absent from the cloud, both copies are queued here.
    for (const SyncFile& here : local) {
        if (cloudNames.contains(here.fileName))
            continue;
        SyncFile only = here;
        only.location = texts.local;
        only.comparison = texts.localOnly;
        result.upload.append(only);
    }
    return result;
}

// Any other action, including "download", "upload" and an empty one, falls through to the files
// table.
Table tableFor(const QString& action)
{
    if (action == QLatin1String("archive"))
        return ArchiveTable;
    if (action == QLatin1String("remove"))
        return RemovalTable;
    if (action == QLatin1String("factoryDatabase"))
        return FactoryTable;
    if (action == QLatin1String("communityDatabase"))
        return CommunityTable;
    return FilesTable;
}

// The order of the output follows the inputs: downloads, then uploads, then cloud files and local
// files for removal.
QList<SyncFile> tableRecords(const QList<SyncFile>& download, const QList<SyncFile>& upload,
                             const QList<SyncFile>& cloud, const QList<SyncFile>& local, const Texts& texts)
{
    QList<SyncFile> records;
    records.reserve(download.size() + upload.size() + cloud.size() + local.size());
    const auto transferPass = [&](const QList<SyncFile>& list, const QString& baseAction) {
        for (SyncFile file : list) {
            const QString& name = file.fileName;
            // The checks run in this order, so "x.archive.pro" counts as an archive and
            // "KElV_Analyse.pro" counts as an analysis. A .pro file whose server type is the
            // factory type is moved to the factory table. A name that matches none of the checks
            // keeps the action and label it came with.
            if (name.contains(QLatin1String(".archive"))) {
                file.action = QStringLiteral("archive");
                file.kindLabel = texts.archive;
            } else if (name.contains(QLatin1String("KElV_Analyse"))) {
                file.action = baseAction;
                file.kindLabel = texts.analysis;
            } else if (name.contains(QLatin1String(".pro")) && file.type != SyncProtocol::factoryType) {
                file.action = baseAction;
                file.kindLabel = texts.database;
            } else if (name.contains(QLatin1String(".pro"))) {
                file.action = QStringLiteral("factoryDatabase");
                file.kindLabel = texts.database;
            } else if (name.contains(QLatin1String(".json"))) {
                file.action = baseAction;
                file.kindLabel = texts.broadcast;
            }
            records.append(file);
        }
    };
    // Every cloud and local file gets a removal record. Its location is overwritten with the plain
    // side, which replaces the "Cloud / Local" that compare may have set.
    const auto removalPass = [&](const QList<SyncFile>& list, const QString& location) {
        for (SyncFile file : list) {
            const QString& name = file.fileName;
            file.action = QStringLiteral("remove");
            file.location = location;
            if (name.contains(QLatin1String(".archive")))
                file.kindLabel = texts.archive;
            else if (name.contains(QLatin1String("KElV_Analyse")))
                file.kindLabel = texts.analysis;
            else if (name.contains(QLatin1String(".pro")))
                file.kindLabel = texts.database;
            else if (name.contains(QLatin1String(".json")))
                file.kindLabel = texts.broadcast;
            else
                file.kindLabel.clear();
            records.append(file);
        }
    };
    transferPass(download, QStringLiteral("download"));
    transferPass(upload, QStringLiteral("upload"));
    removalPass(cloud, texts.cloud);
    removalPass(local, texts.local);
    return records;
}

// Lists only databases the user lacks or that are newer on the server. A local copy with the same
// or a later time drops the entry. As in compare, the first local file of a name is the one whose
// time counts.
QList<SyncFile> serverDatabaseRecords(const QList<SyncFile>& listed, const QList<SyncFile>& local,
                                      const QString& action, const Texts& texts)
{
    QHash<QString, QString> localTimes;
    localTimes.reserve(local.size());
    for (int i = local.size() - 1; i >= 0; --i)
        localTimes.insert(local.at(i).fileName, local.at(i).lastModified);
    QList<SyncFile> records;
    for (SyncFile file : listed) {
        const auto here = localTimes.constFind(file.fileName);
        if (here == localTimes.cend()) {
            file.location = texts.cloud;
            file.comparison = texts.cloudOnly;
        } else if (SyncProtocol::compareTimes(file.lastModified, *here) > 0) {
            file.location = texts.cloudLocal;
            file.comparison = texts.newerInCloud;
        } else {
            continue;
        }
        file.action = action;
        file.kindLabel = texts.database;
        records.append(file);
    }
    return records;
}

// local is taken by value and moved into the listing, so a caller can hand over its scan without a
// copy. The rows and records are built for the texts passed in; the window later relabels them
// with translateAgain if the language changes.
Listing build(QList<SyncFile> local, const QByteArray& body, const Kinds& kinds, const Texts& texts,
              const QColor& colour, int filesSortColumn, Qt::SortOrder filesOrder)
{
    Listing listing;
    listing.local = std::move(local);
    // Names that parseListing refuses or skips are reported through listing.refused and
    // listing.skipped, and they take no part in the comparison.
    const QList<SyncFile> listed = SyncProtocol::parseListing(body, &listing.refused, &listing.skipped);
    listing.comparison = compare(listing.local, takeByPrefix(listed, SyncProtocol::userFilesPrefix, kinds), texts);
    const Comparison& c = listing.comparison;
    // Each record is placed in a table twice over: first to count the rows per table, then to
    // append them, so every row vector reserves only once per call.
    const auto addRows = [&listing, &colour](const QList<SyncFile>& records) {
        // Each table grows once, to the rows it gets, rather than row by row.
        int added[TableCount] = {};
        QVector<Table> tables;
        tables.reserve(records.size());
        for (const SyncFile& record : records) {
            tables.append(tableFor(record.action));
            ++added[tables.last()];
        }
        for (int t = 0; t < TableCount; ++t)
            listing.rows[t].reserve(listing.rows[t].size() + added[t]);
        for (int i = 0; i < records.size(); ++i)
            listing.rows[tables.at(i)].append(SyncTableModel::rowFor(records.at(i), colour));
    };
    addRows(tableRecords(c.download, c.upload, c.cloud, listing.local, texts));
    // The shared databases fill their tables anew: a factory database among the user's own
    // files is shown there only as the server offers it.
    listing.rows[FactoryTable].clear();
    listing.rows[CommunityTable].clear();
    // Without the clear above, a factory .pro among the user's files would appear twice in the
    // factory table, once from tableRecords and once from this server listing.
    addRows(serverDatabaseRecords(takeByPrefix(listed, SyncProtocol::factoryPrefix, kinds), listing.local,
                                  QStringLiteral("factoryDatabase"), texts));
    addRows(serverDatabaseRecords(takeByPrefix(listed, SyncProtocol::communityPrefix, kinds), listing.local,
                                  QStringLiteral("communityDatabase"), texts));
    // With column -1 the files table keeps the order records were added in: downloads first, then
    // uploads, each in listing order.
    if (filesSortColumn >= 0)
        SyncTableModel::sortRows(listing.rows[FilesTable], filesSortColumn, filesOrder);
    return listing;
}

} // namespace SyncListing
