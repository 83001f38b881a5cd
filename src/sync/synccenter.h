#pragma once

#include "sync/syncfile.h"

#include <QDialog>
#include <QList>
#include <QSet>
#include <QStringList>

namespace Ui {
class SyncCenter;
}

class QCloseEvent;
class QTableWidget;
class QTableWidgetItem;
class QUrlQuery;

// The synchronisation window: the user's files here and on the server side by side,
// with the actions that move, restore and remove them.
class SyncCenter : public QDialog
{
    Q_OBJECT

public:
    explicit SyncCenter(QWidget* parent = nullptr);
    ~SyncCenter() override;

    void setKey(QString key);
    void getFileListFromServer();

    // The steps of a listing.
    QList<SyncFile> scanLocalFiles();
    QList<SyncFile> parseServerFileList(const QByteArray& body, const QString& prefix);
    void compareSyncFiles(const QByteArray& body);
    void fillTables(QList<SyncFile> download, QList<SyncFile> upload, QList<SyncFile> cloud, QList<SyncFile> local);
    void listFactoryDatabases(const QByteArray& body);
    void listCommunityDatabases(const QByteArray& body);

    // True while an action or a listing works; the buttons wait meanwhile.
    bool isBusy() const { return actionRunning || listingRunning; }
    // Names of the latest listing that could leave their folder and were left out.
    QStringList refusedFileNames() const { return refusedNames; }

    QString accountKey;
    QList<SyncFile> cloudFiles;
    QList<SyncFile> localFiles;
    QList<SyncFile> downloadFiles;
    QList<SyncFile> uploadFiles;
    QList<SyncFile> synchronFiles;
    int removedCount = 0;
    Ui::SyncCenter* ui = nullptr;

signals:
    void closed();
    void signal_downloadAllDatabasesOfUser_done(QString reply);
    void downloadTimeOut();
    void signal_newFilesAvailableInSyncCenter();
    void signal_noFilesAvailableInSyncCenter();

public slots:
    void addSingleItemToListWidget(SyncFile sync, QString color);
    void on_pushButton_exit_clicked();
    void on_pushButton_downloadFiles_clicked();
    void runDownload(QList<SyncFile> files4Download, QList<SyncFile> files4Upload);
    void runUpload(QList<SyncFile> files4Upload);
    void on_pushButton_removeFiles_clicked();
    void sendfilesForRemoveToServer(QList<SyncFile> files);
    void removeLocalFiles(QList<SyncFile> files);
    void on_pushButton_downloadArchiveFromCloud_clicked();
    void restoreArchives(QList<SyncFile> files);
    void restoreArchiveInCloud(SyncFile sync);
    void restoreArchiveOnDisk(SyncFile sync);
    void on_pushButton_downloadFactoryDatabases_clicked();
    void on_pushButton_downloadCommunityDatabases_clicked();
    void tablesChanged_emitSignal(QTableWidgetItem* item);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    struct Reply
    {
        bool transportError = false;
        QString errorText;
        QByteArray body;
    };
    // One GET to the file script, waited for in a local loop; the request has a time-out.
    Reply sendGet(const QUrlQuery& query);
    void runListing();
    // Whether a reply is a listing to show; each other reply is reported and changes nothing.
    bool listingUsable(const Reply& reply);
    void reportListingProblem(const QString& text);
    void fillFromListing(const QList<SyncFile>& listed);
    // The entries whose path holds prefix and that the kind switches take, each name once.
    QList<SyncFile> takeByPrefix(const QList<SyncFile>& listed, const QString& prefix) const;
    void compareSyncFiles(const QList<SyncFile>& cloudListing);
    void markTabs();
    // The factory or community table: databases missing here or newer on the server.
    void listServerDatabases(const QList<SyncFile>& listed, const QString& action, QTableWidget* table);
    bool kindRuleTakes(const QString& path, const QString& fileName) const;
    void selectAll(QTableWidget* table, bool checked);
    QTableWidget* tableForAction(const QString& action) const;
    struct Row
    {
        bool selected = false;
        QString name;
        QString date;
        QString location;
        QString comparison;
        QString path;
    };
    // Reads every row of a table and leaves the table without marks.
    QList<Row> takeRows(QTableWidget* table);
    // The records of list that the row stands for: same name and same path, so two files
    // of one name in different folders stay apart.
    static QList<SyncFile> recordsForRow(const QList<SyncFile>& list, const Row& row);
    QList<SyncFile> databaseRecords(QTableWidget* table);
    void endAction();
    void setButtonsEnabled(bool enabled);
    void showProblems(const QStringList& problems);
    void finishUpload(QObject* queue);

    // Holds sorting, drawing and change reports of tables off while a listing fills them
    // row by row, and sorts each sortable table once at the end.
    class BulkFill
    {
    public:
        explicit BulkFill(const QList<QTableWidget*>& filled);
        ~BulkFill();
        BulkFill(const BulkFill&) = delete;
        BulkFill& operator=(const BulkFill&) = delete;

    private:
        QList<QTableWidget*> tables;
        QList<bool> sorting;
    };

    bool actionRunning = false;
    bool listingRunning = false;
    bool listingPending = false;
    QStringList refusedNames;
    QSet<QString> toldRefusals;
};
