#pragma once

#include "sync/syncfile.h"
#include "sync/synclisting.h"

#include <QDialog>
#include <QList>
#include <QSet>
#include <QStringList>
#include <Qt>

namespace Ui {
class SyncCenter;
}

class NetworkManagerUploadUniversal;
class QCloseEvent;
class QEvent;
class QTableView;
class QTableWidgetItem;
class QUrlQuery;
class SyncTableModel;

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

    // The form is built when it is first needed (shown, or reached for a listing): the window
    // is made at every start, but its tables cost a good part of the start and mostly stay closed.
    class Form
    {
    public:
        explicit Form(SyncCenter* window)
            : window(window)
        {
        }
        ~Form();
        Form(const Form&) = delete;
        Form& operator=(const Form&) = delete;
        Ui::SyncCenter* operator->() const { return built(); }
        Ui::SyncCenter* built() const;
        bool isBuilt() const { return form != nullptr; }

    private:
        SyncCenter* window;
        mutable Ui::SyncCenter* form = nullptr;
    };
    Form ui{this};

    void setVisible(bool visible) override;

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
    void changeEvent(QEvent* event) override;

private:
    // Gives the built form its tables, columns and connections.
    void setUpForm();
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
    // Reports the rows there are, marks the tabs and frees the buttons, after every listing.
    void finishListing();
    // Takes over a listing worked out away from the window with texts: its lists and every
    // table's rows.
    void applyListing(SyncListing::Listing listing, const SyncListing::Texts& texts);
    // Gives the form, the headers, the rows and the records the language now chosen.
    void translateAgain();
    void compareSyncFiles(const QList<SyncFile>& cloudListing);
    void markTabs();
    // The factory or community table: databases missing here or newer on the server.
    void listServerDatabases(const QList<SyncFile>& listed, const QString& action, SyncListing::Table table);
    // Adds the rows of records to their tables in one step; the tables in emptied lose
    // their rows first. The files table then stands in its order once.
    void addRecords(const QList<SyncFile>& records, const QList<SyncListing::Table>& emptied);
    // The column and order of the files table, or column -1 when it keeps the order of adding.
    int filesSortColumn() const;
    Qt::SortOrder filesSortOrder() const;
    void selectAll(SyncListing::Table table, bool checked);
    QTableView* view(SyncListing::Table table) const;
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
    QList<Row> takeRows(SyncListing::Table table);
    // The records of list that the row stands for: same name and same path, so two files
    // of one name in different folders stay apart.
    static QList<SyncFile> recordsForRow(const QList<SyncFile>& list, const Row& row);
    QList<SyncFile> databaseRecords(SyncListing::Table table);
    void endAction();
    void setButtonsEnabled(bool enabled);
    void showProblems(const QStringList& problems);
    void finishUpload(NetworkManagerUploadUniversal* queue);

    SyncTableModel* models[SyncListing::TableCount] = {};
    // The language of the texts the rows and records carry.
    SyncListing::Texts rowTexts = SyncListing::Texts::translated();
    bool actionRunning = false;
    bool listingRunning = false;
    bool listingPending = false;
    QStringList refusedNames;
    QSet<QString> toldRefusals;
};
