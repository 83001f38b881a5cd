#pragma once

#include "sync/syncfile.h"
#include "sync/synctablemodel.h"

#include <QByteArray>
#include <QColor>
#include <QHash>
#include <QList>
#include <QStringList>
#include <QVector>

// The work of one listing of the synchronisation window without the window: the scan of
// the data folder, the reading of the server's list, the comparison and the rows of the
// five tables. It touches no widget, so a listing can work it out on another thread.
namespace SyncListing {

// Which kinds of files the listing takes.
struct Kinds
{
    bool databases = true;
    bool analyzes = true;
    bool sendings = true;
    // The kinds chosen in the synchronisation settings.
    static Kinds chosen();
};

// The location, comparison and kind texts of the rows, translated as the window's own so
// that its actions recognise its rows by them. They are translated before the work starts,
// on the window's thread.
struct Texts
{
    QString cloud;
    QString local;
    QString cloudLocal;
    QString cloudOnly;
    QString localOnly;
    QString newerInCloud;
    QString newerHere;
    QString synchron;
    QString analysis;
    QString database;
    QString broadcast;
    QString archive;
    static Texts translated();
    // Every text in one order, so that each has its counterpart in another language.
    QStringList all() const;
    bool operator==(const Texts& other) const { return all() == other.all(); }
    bool operator!=(const Texts& other) const { return !(*this == other); }
};

// Each text of from to the text of to that stands in its place. After a change of language
// the records and rows of the window are given the new texts, so that its actions still
// recognise them.
QHash<QString, QString> translationBetween(const Texts& from, const Texts& to);
// The location, comparison and kind of every record in the new language; other texts stay.
void translateAgain(QList<SyncFile>& files, const QHash<QString, QString>& translation);

bool takes(const Kinds& kinds, const QString& path, const QString& fileName);

// Whether the local archive at path had its name cut to fit and lies in the Databases folder:
// it then holds a rate database, though its name no longer says so.
bool isCutDatabaseArchive(const QString& path);

// The files of the three synchronised folders under dataFolder, folder by folder in name order.
QList<SyncFile> scanLocalFiles(const Kinds& kinds, const QString& dataFolder);

// The entries whose path holds prefix and that the kinds take, each name once.
QList<SyncFile> takeByPrefix(const QList<SyncFile>& listed, const QString& prefix, const Kinds& kinds);

struct Comparison
{
    QList<SyncFile> cloud;
    QList<SyncFile> download;
    QList<SyncFile> upload;
    QList<SyncFile> synchron;
};
// The server's files against the local ones, matched by name.
Comparison compare(const QList<SyncFile>& local, const QList<SyncFile>& cloudListing, const Texts& texts);

enum Table { FilesTable, FactoryTable, CommunityTable, ArchiveTable, RemovalTable, TableCount };
// The table a record's action puts it in; an unknown action means the files table.
Table tableFor(const QString& action);

// The records of the files, archive and removal tables with their action and kind, in the
// order they are added: downloads, uploads, then every server file and every local one.
QList<SyncFile> tableRecords(const QList<SyncFile>& download, const QList<SyncFile>& upload,
                             const QList<SyncFile>& cloud, const QList<SyncFile>& local, const Texts& texts);

// The factory or community databases that are missing here or newer on the server.
QList<SyncFile> serverDatabaseRecords(const QList<SyncFile>& listed, const QList<SyncFile>& local,
                                      const QString& action, const Texts& texts);

// A whole listing worked out from the scan and the server's reply.
struct Listing
{
    QList<SyncFile> local;
    Comparison comparison;
    QStringList refused;
    // Entries of the server's list that were no file record.
    int skipped = 0;
    QVector<SyncTableModel::Row> rows[TableCount];
};
// filesSortColumn and filesOrder give the order the files table shows (a column below 0 keeps
// the order of adding).
Listing build(QList<SyncFile> local, const QByteArray& body, const Kinds& kinds, const Texts& texts,
              const QColor& colour, int filesSortColumn, Qt::SortOrder filesOrder);

} // namespace SyncListing
