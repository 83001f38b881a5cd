/*
 * Compares the user's local data files with the server's list and offers downloads, uploads,
 * archive restores and removals in five table models. A listing scans the data folder on a worker
 * thread while a GET fetches the server list. It then builds the rows away from the window and
 * applies them. Each action disables the buttons, runs its queue or requests in nested event
 * loops, then refreshes through runListing and calls endAction. The window may be deleted during
 * any wait, so every step after a wait first checks a QPointer to it. The form is built on first
 * show.
 */
#include "synccenter.h"
#include "ui_synccenter.h"

#include "app/checkedwrite.h"
#include "app/datafolder.h"
#include "app/globals.h"
#include "app/messagebox.h"
#include "app/networkerrortext.h"
#include "app/screenplacement.h"
#include "sync/archivename.h"
#include "sync/networkmanagerdownloaduniversal.h"
#include "sync/networkmanageruploaduniversal.h"
#include "sync/syncprotocol.h"
#include "sync/synctablemodel.h"

#include <QCloseEvent>
#include <QDebug>
#include <QEventLoop>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHeaderView>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPointer>
#include <QProgressDialog>
#include <QStyle>
#include <QThread>
#include <QUrlQuery>

#include <memory>

using SyncListing::Table;

namespace {
// The colour given to every row built by a listing or by addRecords.
const QString rowColour = QStringLiteral("#0d0a0b");

// Work on a thread of its own while the window's events go on: it starts at once, and take()
// waits in the event loop for what is left of it and gives its result. The thread is always
// waited for before the work's captures go.
template <typename Result>
class BackgroundWork
{
public:
    // The thread's lambda captures this, so the object must not move; copying is deleted for that
    // reason. work itself is copied into the lambda.
    template <typename Work>
    explicit BackgroundWork(Work work)
        : thread(QThread::create([this, work] { result = work(); }))
    {
        // Connected before the start, so that the end cannot pass unseen.
        QObject::connect(thread.get(), &QThread::finished, thread.get(), [this] {
            // The receiver is the QThread object, which lives on the creating thread, so this runs
            // there as a queued call. finished and waiting are therefore only touched on the
            // window's thread.
            finished = true;
            if (waiting)
                waiting->quit();
        });
        thread->start();
    }
    BackgroundWork(const BackgroundWork&) = delete;
    BackgroundWork& operator=(const BackgroundWork&) = delete;
    // The destructor waits for the thread, so the lambda's this and the work's captures never
    // outlive it, even when take() is never called.
    ~BackgroundWork() { thread->wait(); }

    Result take()
    {
        // If the queued finish has already run, there is no loop to wait in.
        if (!finished) {
            QEventLoop loop;
            waiting = &loop;
            loop.exec();
            waiting = nullptr;
        }
        // The loop also ends when the program quits; the work is finished first all the same.
        thread->wait();
        // The result is moved out, so take() gives a meaningful value only once.
        return std::move(result);
    }

private:
    Result result;
    bool finished = false;
    QEventLoop* waiting = nullptr;
    std::unique_ptr<QThread> thread;
};

// Runs work on a thread of its own while the window's events go on, and gives its result.
template <typename Work>
auto awayFromTheWindow(Work work) -> decltype(work())
{
    // The temporary is destroyed right after take(), and its destructor's wait returns at once
    // because the thread has already ended.
    return BackgroundWork<decltype(work())>(work).take();
}

// The busy cursor while a listing works in an open window.
class BusyCursor
{
public:
    // The override cursor is only pushed when shown is true, and the destructor pops it under the
    // same condition, so the pushes and pops always pair up.
    explicit BusyCursor(bool shown)
        : on(shown)
    {
        if (on)
            QGuiApplication::setOverrideCursor(Qt::BusyCursor);
    }
    ~BusyCursor()
    {
        if (on)
            QGuiApplication::restoreOverrideCursor();
    }
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;

private:
    bool on;
};
} // namespace

SyncCenter::SyncCenter(QWidget* parent)
    : QDialog(parent)
{
    // The headers are only marked for translation under the SyncCenter context; what is stored are
    // the untranslated texts.
    const QList<const char*> fileColumns{QT_TRANSLATE_NOOP("SyncCenter", "Filename"),
                                         QT_TRANSLATE_NOOP("SyncCenter", "Date"),
                                         QT_TRANSLATE_NOOP("SyncCenter", "Location"),
                                         QT_TRANSLATE_NOOP("SyncCenter", "Comparison"),
                                         QT_TRANSLATE_NOOP("SyncCenter", "Type"),
                                         QT_TRANSLATE_NOOP("SyncCenter", "Origin")};
    const QList<const char*> archiveColumns{QT_TRANSLATE_NOOP("SyncCenter", "Name"),
                                            QT_TRANSLATE_NOOP("SyncCenter", "Date"),
                                            QT_TRANSLATE_NOOP("SyncCenter", "Location")};
    const QList<const char*> removalColumns{
        QT_TRANSLATE_NOOP("SyncCenter", "Name"), QT_TRANSLATE_NOOP("SyncCenter", "Date"),
        QT_TRANSLATE_NOOP("SyncCenter", "Location"), QT_TRANSLATE_NOOP("SyncCenter", "Relation"),
        QT_TRANSLATE_NOOP("SyncCenter", "Type")};
    // The three file tables share the six columns. All five models are owned by the window.
    models[SyncListing::FilesTable] = new SyncTableModel(fileColumns, this);
    models[SyncListing::FactoryTable] = new SyncTableModel(fileColumns, this);
    models[SyncListing::CommunityTable] = new SyncTableModel(fileColumns, this);
    models[SyncListing::ArchiveTable] = new SyncTableModel(archiveColumns, this);
    models[SyncListing::RemovalTable] = new SyncTableModel(removalColumns, this);

    // A changed check box or a row added alone reports at once; a listing reports once when done.
    for (Table counted : {SyncListing::FilesTable, SyncListing::FactoryTable, SyncListing::CommunityTable}) {
        // Only the three download-side tables feed the available/none signals; the archive and
        // removal tables do not.
        const auto report = [this] { tablesChanged_emitSignal(nullptr); };
        connect(models[counted], &QAbstractItemModel::dataChanged, this, report);
        connect(models[counted], &QAbstractItemModel::rowsInserted, this, report);
    }
}

SyncCenter::Form::~Form()
{
    // form is null when the window was never shown; deleting a null pointer does nothing.
    delete form;
}

// form is set before setUpForm is called, which itself reaches the form through ui.
Ui::SyncCenter* SyncCenter::Form::built() const
{
    if (!form) {
        form = new Ui::SyncCenter;
        form->setupUi(window);
        window->setUpForm();
    }
    return form;
}

void SyncCenter::setVisible(bool visible)
{
    // The form is built before the first show, so the window never appears without its tables.
    if (visible)
        ui.built();
    QDialog::setVisible(visible);
}

void SyncCenter::setUpForm()
{
    // Drawn 750 px high: made shorter where the screen is, the tables scroll.
    ScreenPlacement::placeWithin(this);
    // The name takes the free width; the other columns are 150 wide, and the date column
    // as wide as a date needs in the font in use, so that no date is ever cut.
    const int dateWidth = fontMetrics().horizontalAdvance(QStringLiteral("8888-88-88 88:88:88"))
        + 2 * style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 16;
    for (int t = 0; t < SyncListing::TableCount; ++t) {
        QTableView* table = view(Table(t));
        table->setModel(models[t]);
        // A name too long for its cell ends in an ellipsis on one line, whole in its tool tip;
        // wrapped, it would show only up to its first hyphen.
        table->setWordWrap(false);
        table->setTextElideMode(Qt::ElideRight);
        QHeaderView* header = table->horizontalHeader();
        header->setSectionResizeMode(QHeaderView::Interactive);
        header->setSectionResizeMode(0, QHeaderView::Stretch);
        // Column 1 is the date column in every table. Its width is the sample timestamp's advance,
        // plus the focus-frame margin on both sides, plus 16, but never less than 150.
        for (int column = 1; column < models[t]->columnCount(); ++column)
            header->resizeSection(column, column == 1 ? qMax(150, dateWidth) : 150);
    }

    // These hide the removal table's Relation column and the Origin column of the three file
    // tables.
    ui->tableWidget_removeFilesFromServer->setColumnHidden(3, true);
    ui->tableWidget_filesForSyncing->setColumnHidden(5, true);
    ui->tableWidget_factoryDatabases->setColumnHidden(5, true);
    ui->tableWidget_communityDatabases->setColumnHidden(5, true);

    connect(ui->checkBox_selectAll_filesDownload, &QCheckBox::stateChanged, this, [this] {
        selectAll(SyncListing::FilesTable, ui->checkBox_selectAll_filesDownload->isChecked());
    });
    connect(ui->checkBox_allItemsArchiveInCloud, &QCheckBox::stateChanged, this, [this] {
        selectAll(SyncListing::ArchiveTable, ui->checkBox_allItemsArchiveInCloud->isChecked());
    });
    connect(ui->checkBox_selectAllFilesRemove, &QCheckBox::stateChanged, this, [this] {
        selectAll(SyncListing::RemovalTable, ui->checkBox_selectAllFilesRemove->isChecked());
    });
    connect(ui->checkBox_checkAllFactoryDatabases, &QCheckBox::stateChanged, this, [this] {
        selectAll(SyncListing::FactoryTable, ui->checkBox_checkAllFactoryDatabases->isChecked());
    });
    connect(ui->checkBox_checkAllCommunityDatabases, &QCheckBox::stateChanged, this, [this] {
        selectAll(SyncListing::CommunityTable, ui->checkBox_checkAllCommunityDatabases->isChecked());
    });

    // Files stand in descending order of name until the user sorts by another column.
    ui->tableWidget_filesForSyncing->horizontalHeader()->setSortIndicator(0, Qt::DescendingOrder);
    // The order applies even though the user sees no sort indicator.
    ui->tableWidget_filesForSyncing->horizontalHeader()->setSortIndicatorShown(false);

    connect(ui->pushButton_exit, &QPushButton::clicked, this, &SyncCenter::on_pushButton_exit_clicked);
    connect(ui->pushButton_downloadFiles, &QPushButton::clicked, this, &SyncCenter::on_pushButton_downloadFiles_clicked);
    connect(ui->pushButton_removeFiles, &QPushButton::clicked, this, &SyncCenter::on_pushButton_removeFiles_clicked);
    connect(ui->pushButton_downloadArchiveFromCloud, &QPushButton::clicked, this,
            &SyncCenter::on_pushButton_downloadArchiveFromCloud_clicked);
    connect(ui->pushButton_downloadFactoryDatabases, &QPushButton::clicked, this,
            &SyncCenter::on_pushButton_downloadFactoryDatabases_clicked);
    connect(ui->pushButton_downloadCommunityDatabases, &QPushButton::clicked, this,
            &SyncCenter::on_pushButton_downloadCommunityDatabases_clicked);
}

SyncCenter::~SyncCenter() = default;

void SyncCenter::setKey(QString key)
{
    accountKey = key;
}

// ---------------------------------------------------------------- the window

void SyncCenter::closeEvent(QCloseEvent* event)
{
    // The event is ignored, so the window only hides and keeps its lists for the next time it is
    // shown.
    hide();
    emit closed();
    event->ignore();
}

void SyncCenter::on_pushButton_exit_clicked()
{
    hide();
}

void SyncCenter::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        translateAgain();
    QDialog::changeEvent(event);
}

void SyncCenter::translateAgain()
{
    // A form not built yet is built in the language chosen then.
    if (ui.isBuilt())
        ui->retranslateUi(this);
    // The old-to-new text map is built before rowTexts is updated, so that the next change maps
    // from the texts shown now.
    const SyncListing::Texts now = SyncListing::Texts::translated();
    const QHash<QString, QString> translation = SyncListing::translationBetween(rowTexts, now);
    rowTexts = now;
    for (QList<SyncFile>* list : {&cloudFiles, &localFiles, &downloadFiles, &uploadFiles, &synchronFiles})
        SyncListing::translateAgain(*list, translation);
    for (SyncTableModel* model : models)
        model->translateAgain(translation);
    // The files may stand in the order of a column whose texts have changed.
    const int sortColumn = ui.isBuilt() ? filesSortColumn() : -1;
    // Only the columns from Location to Kind hold translated texts, so only a sort on one of them
    // can be out of order now.
    if (sortColumn >= SyncTableModel::LocationColumn && sortColumn <= SyncTableModel::KindColumn)
        models[SyncListing::FilesTable]->sort(sortColumn, filesSortOrder());
}

QTableView* SyncCenter::view(Table table) const
{
    // Any other value, FilesTable included, gives the files table.
    switch (table) {
    case SyncListing::FactoryTable:
        return ui->tableWidget_factoryDatabases;
    case SyncListing::CommunityTable:
        return ui->tableWidget_communityDatabases;
    case SyncListing::ArchiveTable:
        return ui->tableWidget_archivesInCloud;
    case SyncListing::RemovalTable:
        return ui->tableWidget_removeFilesFromServer;
    default:
        return ui->tableWidget_filesForSyncing;
    }
}

int SyncCenter::filesSortColumn() const
{
    const QTableView* files = ui->tableWidget_filesForSyncing;
    // -1 when sorting is off; callers then keep the rows in their order.
    return files->isSortingEnabled() ? files->horizontalHeader()->sortIndicatorSection() : -1;
}

Qt::SortOrder SyncCenter::filesSortOrder() const
{
    return ui->tableWidget_filesForSyncing->horizontalHeader()->sortIndicatorOrder();
}

void SyncCenter::addSingleItemToListWidget(SyncFile sync, QString color)
{
    const Table table = SyncListing::tableFor(sync.action);
    const bool sorted = table == SyncListing::FilesTable;
    // Only the files table places the new row at its sorted position; every other table receives
    // -1 and keeps its order.
    models[table]->addRow(SyncTableModel::rowFor(sync, QColor(color)), sorted ? filesSortColumn() : -1,
                          filesSortOrder());
}

void SyncCenter::addRecords(const QList<SyncFile>& records, const QList<Table>& emptied)
{
    // A table listed in emptied starts with no rows, while every other table starts from its
    // current rows. Only tables that were emptied or received a record are reset. For example,
    // with emptied {ArchiveTable} and records only for files, the archive table is cleared, the
    // files table grows, and the rest are left untouched.
    QVector<SyncTableModel::Row> rows[SyncListing::TableCount];
    bool touched[SyncListing::TableCount] = {};
    for (int t = 0; t < SyncListing::TableCount; ++t) {
        if (!emptied.contains(Table(t)))
            rows[t] = models[t]->rows();
        touched[t] = emptied.contains(Table(t));
    }
    const QColor colour(rowColour);
    for (const SyncFile& record : records) {
        const Table table = SyncListing::tableFor(record.action);
        rows[table].append(SyncTableModel::rowFor(record, colour));
        touched[table] = true;
    }
    // The files table is re-sorted as a whole, so appended rows take their places among the old
    // ones.
    if (filesSortColumn() >= 0)
        SyncTableModel::sortRows(rows[SyncListing::FilesTable], filesSortColumn(), filesSortOrder());
    for (int t = 0; t < SyncListing::TableCount; ++t) {
        if (touched[t])
            models[t]->setRows(std::move(rows[t]));
    }
}

void SyncCenter::selectAll(Table table, bool checked)
{
    models[table]->setAllChecked(checked);
}

void SyncCenter::tablesChanged_emitSignal(QTableWidgetItem*)
{
    // The argument is unused. The count covers the files, factory and community tables only.
    const int rows = models[SyncListing::FilesTable]->rowCount() + models[SyncListing::FactoryTable]->rowCount()
        + models[SyncListing::CommunityTable]->rowCount();
    if (rows > 0)
        emit signal_newFilesAvailableInSyncCenter();
    else
        emit signal_noFilesAvailableInSyncCenter();
}

void SyncCenter::markTabs()
{
    const QIcon dot(QStringLiteral(":/icons/roterPunkt_obenRechts01.png"));
    for (Table marked : {SyncListing::FilesTable, SyncListing::FactoryTable, SyncListing::CommunityTable})
        ui->tabWidget->setTabIcon(marked, models[marked]->rowCount() > 0 ? dot : QIcon());
}

// ---------------------------------------------------------------- requests

SyncCenter::Reply SyncCenter::sendGet(const QUrlQuery& query)
{
    // Blocks the caller in a nested event loop until the reply ends, while the window's events go
    // on. A new manager is made for each request and deleted afterwards.
    QUrl url = SyncProtocol::endpoint(SyncProtocol::fileScript, httpModus);
    url.setQuery(query);
    // The query carries the account key: only the order is logged.
    qDebug() << "sync request:" << query.queryItemValue(QStringLiteral("Order"));

    Reply result;
    auto* manager = new QNetworkAccessManager;
    QEventLoop loop;
    // Connected before the get, so the end of the request cannot pass unseen.
    connect(manager, &QNetworkAccessManager::finished, &loop, &QEventLoop::quit);
    QNetworkReply* reply = manager->get(SyncProtocol::request(url));
    loop.exec();
    result.transportError = reply->error() != QNetworkReply::NoError;
    if (result.transportError) {
        // Qt's own error string repeats the URL and with it the key: neither goes out.
        result.errorText = NetworkErrorText::forReply(reply);
        qWarning() << "sync request" << query.queryItemValue(QStringLiteral("Order"))
                   << "failed:" << NetworkErrorText::logDetail(reply);
    }
    // The body is read even after a transport error; callers test transportError before using it.
    result.body = reply->readAll();
    delete reply;
    delete manager;
    return result;
}

// ---------------------------------------------------------------- listing

void SyncCenter::getFileListFromServer()
{
    // A listing asked for while an action works follows when that action ends.
    if (actionRunning) {
        listingPending = true;
        return;
    }
    runListing();
}

void SyncCenter::runListing()
{
    // A listing that is still waiting for its reply answers this request as well.
    if (listingRunning)
        return;
    // The buttons stay disabled until finishListing; every early return after a wait leaves that
    // to the window's deletion.
    listingRunning = true;
    setButtonsEnabled(false);
    qDebug() << "getFileListFromServer()";

    // The window may be closed and even deleted while the listing waits for its reply or its work.
    const QPointer<SyncCenter> self(this);
    // A large listing takes a moment to compare and show; the open window says it is busy
    // and keeps answering meanwhile.
    const BusyCursor busy(isVisible());
    const SyncListing::Kinds kinds = SyncListing::Kinds::chosen();
    const QString dataFolder = DataFolder::path();
    // The data folder is read while the server prepares its list.
    BackgroundWork<QList<SyncFile>> scan(
        [kinds, dataFolder] { return SyncListing::scanLocalFiles(kinds, dataFolder); });
    // The scan is already running on its thread when the GET starts, so the two overlap.
    const Reply reply = sendGet(SyncProtocol::listQuery(accountKey));
    if (!self)
        return;
    // take() may run another nested loop if the scan is still busy, hence the check that follows.
    QList<SyncFile> scanned = scan.take();
    if (!self)
        return;
    // Only a listing that could be read replaces what the window shows and the actions use.
    if (!listingUsable(reply)) {
        if (self)
            finishListing();
        return;
    }
    // The sort is captured now so that build can sort the rows in the worker.
    const int sortColumn = filesSortColumn();
    const Qt::SortOrder sortOrder = filesSortOrder();
    const SyncListing::Texts texts = SyncListing::Texts::translated();
    // The lambda captures by reference; this call returns only after the work has ended.
    SyncListing::Listing listing = awayFromTheWindow([&] {
        return SyncListing::build(std::move(scanned), reply.body, kinds, texts, QColor(rowColour), sortColumn,
                                  sortOrder);
    });
    if (!self)
        return;
    // The user may have sorted the files by another column meanwhile.
    if (filesSortColumn() >= 0 && (filesSortColumn() != sortColumn || filesSortOrder() != sortOrder))
        SyncTableModel::sortRows(listing.rows[SyncListing::FilesTable], filesSortColumn(), filesSortOrder());
    // The models are updated on the window's thread, after the work is done.
    applyListing(std::move(listing), texts);
    finishListing();
}

void SyncCenter::finishListing()
{
    tablesChanged_emitSignal(nullptr);
    markTabs();
    listingRunning = false;
    // The buttons come back only if no action started meanwhile; otherwise endAction re-enables
    // them.
    setButtonsEnabled(!actionRunning);

    if (!refusedNames.isEmpty() && isVisible()) {
        // The same refused names come with every listing; they are told once per run of the program.
        const QString names = refusedNames.join(QLatin1Char('\n'));
        // The key is the whole joined list, so a listing that refuses a different set of names is
        // told again.
        if (!toldRefusals.contains(names)) {
            toldRefusals.insert(names);
            showProblems({tr("The server listed names that could leave their folder; they were left out:\n%1")
                              .arg(names)});
        }
    }
}

void SyncCenter::applyListing(SyncListing::Listing listing, const SyncListing::Texts& texts)
{
    // The rest of the list is shown; what was left out is only logged, as the user can do nothing about it.
    if (listing.skipped > 0)
        qWarning() << "Sync listing:" << listing.skipped
                   << "entries of the server's list were no file record and were left out";
    // Every list is replaced rather than appended to, unlike compareSyncFiles.
    localFiles = std::move(listing.local);
    cloudFiles = std::move(listing.comparison.cloud);
    synchronFiles = std::move(listing.comparison.synchron);
    downloadFiles = std::move(listing.comparison.download);
    uploadFiles = std::move(listing.comparison.upload);
    refusedNames = std::move(listing.refused);
    for (int t = 0; t < SyncListing::TableCount; ++t)
        models[t]->setRows(std::move(listing.rows[t]));
    // The language may have changed while the listing was worked out.
    rowTexts = texts;
    // If the language changed during the build, the fresh rows are translated from the texts they
    // were built with.
    if (rowTexts != SyncListing::Texts::translated())
        translateAgain();
}

bool SyncCenter::listingUsable(const Reply& reply)
{
    // The checks run in order: transport, refusal, then the shape of the body. Each emits its own
    // short text for the caller and then tells the user.
    if (reply.transportError) {
        emit signal_downloadAllDatabasesOfUser_done(QStringLiteral("Network-Error: ") + reply.errorText);
        reportListingProblem(tr("The file list could not be fetched from the server. The tables were left as "
                                "they were.\n\n%1")
                                 .arg(reply.errorText));
        return false;
    }
    if (SyncProtocol::isDownloadFailure(reply.body)) {
        emit signal_downloadAllDatabasesOfUser_done(QStringLiteral("downloadFailed"));
        reportListingProblem(tr("The server refused the file list for this account key. The tables were left as "
                                "they were.\n\nCheck the account key in the settings; if it is right, please "
                                "contact support."));
        return false;
    }
    if (!SyncProtocol::isListing(reply.body)) {
        emit signal_downloadAllDatabasesOfUser_done(QStringLiteral("unreadable"));
        reportListingProblem(tr("The server's answer is not a file list that this program can read. The tables "
                                "were left as they were.\n\nPlease try again later."));
        return false;
    }
    return true;
}

void SyncCenter::reportListingProblem(const QString& text)
{
    // A listing started in the background (at start, after an analysis) only logs: nobody asked to see it.
    qWarning() << "Sync listing failed:" << text;
    // Only an open window shows the box.
    if (isVisible())
        MessageBox::show(this, QMessageBox::Warning, tr("Sync Center"), text);
}

QList<SyncFile> SyncCenter::scanLocalFiles()
{
    // The same scan as a listing's, but run on the calling thread.
    return SyncListing::scanLocalFiles(SyncListing::Kinds::chosen(), DataFolder::path());
}

QList<SyncFile> SyncCenter::parseServerFileList(const QByteArray& body, const QString& prefix)
{
    QStringList refused;
    const QList<SyncFile> listed = SyncProtocol::parseListing(body, &refused);
    // Refused names accumulate across calls without duplicates, whereas applyListing replaces the
    // whole list.
    for (const QString& name : qAsConst(refused)) {
        if (!refusedNames.contains(name))
            refusedNames.append(name);
    }
    return SyncListing::takeByPrefix(listed, prefix, SyncListing::Kinds::chosen());
}

void SyncCenter::compareSyncFiles(const QByteArray& body)
{
    compareSyncFiles(parseServerFileList(body, SyncProtocol::userFilesPrefix));
}

void SyncCenter::compareSyncFiles(const QList<SyncFile>& cloudListing)
{
    const SyncListing::Comparison comparison
        = SyncListing::compare(localFiles, cloudListing, SyncListing::Texts::translated());
    // cloudFiles is replaced while the other three lists are appended to. The files, archive and
    // removal tables are then rebuilt from all the lists.
    cloudFiles = comparison.cloud;
    downloadFiles << comparison.download;
    uploadFiles << comparison.upload;
    synchronFiles << comparison.synchron;
    addRecords(SyncListing::tableRecords(downloadFiles, uploadFiles, cloudFiles, localFiles,
                                         SyncListing::Texts::translated()),
               {SyncListing::FilesTable, SyncListing::ArchiveTable, SyncListing::RemovalTable});
}

void SyncCenter::fillTables(QList<SyncFile> download, QList<SyncFile> upload, QList<SyncFile> cloud,
                            QList<SyncFile> local)
{
    // No table is emptied, so these rows are added to the ones already shown.
    addRecords(SyncListing::tableRecords(download, upload, cloud, local, SyncListing::Texts::translated()), {});
}

void SyncCenter::listFactoryDatabases(const QByteArray& body)
{
    listServerDatabases(parseServerFileList(body, SyncProtocol::factoryPrefix), QStringLiteral("factoryDatabase"),
                        SyncListing::FactoryTable);
}

void SyncCenter::listCommunityDatabases(const QByteArray& body)
{
    listServerDatabases(parseServerFileList(body, SyncProtocol::communityPrefix),
                        QStringLiteral("communityDatabase"), SyncListing::CommunityTable);
}

void SyncCenter::listServerDatabases(const QList<SyncFile>& listed, const QString& action, Table table)
{
    // Only the given table is emptied and refilled.
    addRecords(SyncListing::serverDatabaseRecords(listed, localFiles, action, SyncListing::Texts::translated()),
               {table});
}

// ---------------------------------------------------------------- actions

QList<SyncCenter::Row> SyncCenter::takeRows(Table table)
{
    // Copies every row's cells, checked or not. A cell beyond the model's column count is left
    // empty, so the archive table's three columns give no comparison text.
    QList<Row> rows;
    const QVector<SyncTableModel::Row>& shown = models[table]->rows();
    rows.reserve(shown.size());
    for (const SyncTableModel::Row& cells : shown) {
        Row row;
        row.selected = cells.checked;
        row.name = cells.name;
        const int columns = models[table]->columnCount();
        row.date = columns > SyncTableModel::DateColumn ? cells.date : QString();
        row.location = columns > SyncTableModel::LocationColumn ? cells.location : QString();
        row.comparison = columns > SyncTableModel::ComparisonColumn ? cells.comparison : QString();
        row.path = cells.path;
        rows.append(row);
    }
    // The checks are cleared once read, so a second click sends nothing until the user selects
    // again.
    models[table]->setAllChecked(false);
    return rows;
}

// Both name and path must match, and a row can yield more than one record.
QList<SyncFile> SyncCenter::recordsForRow(const QList<SyncFile>& list, const Row& row)
{
    QList<SyncFile> records;
    for (const SyncFile& file : list) {
        if (file.fileName == row.name && file.path == row.path)
            records.append(file);
    }
    return records;
}

void SyncCenter::endAction()
{
    // The buttons come back only if no listing is in progress; finishListing otherwise handles it.
    actionRunning = false;
    setButtonsEnabled(!listingRunning);
    // The refresh of the action already answers a listing that was asked for meanwhile.
    listingPending = false;
}

void SyncCenter::setButtonsEnabled(bool enabled)
{
    // The exit button stays usable throughout.
    ui->pushButton_downloadFiles->setEnabled(enabled);
    ui->pushButton_downloadFactoryDatabases->setEnabled(enabled);
    ui->pushButton_downloadCommunityDatabases->setEnabled(enabled);
    ui->pushButton_downloadArchiveFromCloud->setEnabled(enabled);
    ui->pushButton_removeFiles->setEnabled(enabled);
}

void SyncCenter::showProblems(const QStringList& problems)
{
    // An empty list shows no box.
    if (!problems.isEmpty())
        MessageBox::show(this, QMessageBox::Warning, tr("Synchronisation problem"), problems.join(QLatin1Char('\n')));
}

void SyncCenter::on_pushButton_downloadFiles_clicked()
{
    if (isBusy())
        return;
    QList<SyncFile> downloads;
    QList<SyncFile> uploads;
    for (const Row& row : takeRows(SyncListing::FilesTable)) {
        if (!row.selected)
            continue;
        // Rows are matched by their translated texts, so the same row can go into both lists.
        // Downloads run first; runDownload then passes the uploads on to runUpload.
        if (row.location == tr("Cloud") || row.comparison == tr("Newer version in cloud"))
            downloads << recordsForRow(downloadFiles, row);
        if (row.location == tr("Local") || row.comparison == tr("Newer version on this device")
            || row.comparison == tr("Local only"))
            uploads << recordsForRow(uploadFiles, row);
    }
    if (!downloads.isEmpty())
        runDownload(downloads, uploads);
    else if (!uploads.isEmpty())
        runUpload(uploads);
}

void SyncCenter::runDownload(QList<SyncFile> files4Download, QList<SyncFile> files4Upload)
{
    actionRunning = true;
    setButtonsEnabled(false);

    const QPointer<SyncCenter> self(this);
    auto* queue = new NetworkManagerDownloadUniversal(this);
    queue->setKey(accountKey);
    QEventLoop loop;
    bool cancelled = false;
    // Finished, canceled and the queue's destruction each end the wait; only canceled marks the
    // run as cancelled.
    connect(queue, &NetworkManagerDownloadUniversal::finished, &loop, &QEventLoop::quit);
    connect(queue, &NetworkManagerDownloadUniversal::canceled, &loop, [&loop, &cancelled] {
        cancelled = true;
        loop.quit();
    });
    // A window deleted during the run takes its queue along: the wait ends with it.
    connect(queue, &QObject::destroyed, &loop, &QEventLoop::quit);
    queue->enqueue(files4Download);
    // This waits here in a nested loop until the queue ends.
    loop.exec();
    if (!self)
        return;

    // The problems are copied before deleteLater, since the queue goes at the next turn of the
    // event loop.
    const QStringList problems = queue->problems();
    queue->deleteLater();
    showProblems(problems);
    // The listing is refreshed before any upload, while actionRunning is still set; runListing
    // does not check that flag.
    if (self)
        runListing();
    if (!self)
        return;
    // After a cancel the uploads are dropped.
    if (cancelled) {
        endAction();
        return;
    }
    // Unchecking the select-all box also unchecks every row through its stateChanged connection.
    ui->checkBox_selectAll_filesDownload->setChecked(false);
    if (files4Upload.isEmpty())
        endAction();
    else
        runUpload(files4Upload);
}

void SyncCenter::runUpload(QList<SyncFile> files4Upload)
{
    actionRunning = true;
    setButtonsEnabled(false);

    auto* queue = new NetworkManagerUploadUniversal(this);
    queue->setKey(accountKey);
    // Nothing waits here: the run ends in finishUpload, whichever signal comes.
    connect(queue, &NetworkManagerUploadUniversal::finished, this, [this, queue] {
        finishUpload(queue);
        ui->checkBox_selectAll_filesDownload->setChecked(false);
    });
    connect(queue, &NetworkManagerUploadUniversal::canceled, this, [this, queue] { finishUpload(queue); });
    connect(queue, &NetworkManagerUploadUniversal::uploadFailed, this,
            [](const QString& text) { MessageBox::show(nullptr, QMessageBox::NoIcon, QString(), text); });
    queue->enqueue(files4Upload);
}

void SyncCenter::finishUpload(NetworkManagerUploadUniversal* queue)
{
    // The files that could not be read were left out of the run, and no failed upload told of them.
    const QStringList unread = queue->unreadFiles();
    // unreadFiles is read first because the queue is deleted at the next turn of the event loop.
    queue->deleteLater();
    const QPointer<SyncCenter> self(this);
    showProblems(unread);
    if (!self)
        return;
    runListing();
    if (self)
        endAction();
}

QList<SyncFile> SyncCenter::databaseRecords(Table table)
{
    // These rows have no list behind them: the record is built from the name, date and origin cells.
    QList<SyncFile> files;
    for (const Row& row : takeRows(table)) {
        if (!row.selected)
            continue;
        SyncFile file;
        file.fileName = row.name;
        // The date cell becomes lastModified, and the path comes from the hidden row data.
        file.lastModified = row.date;
        file.path = row.path;
        files.append(file);
    }
    return files;
}

void SyncCenter::on_pushButton_downloadFactoryDatabases_clicked()
{
    if (isBusy())
        return;
    const auto answer = MessageBox::warning(
        this, tr("KElV"),
        tr("After downloading the files, they will appear in the sync folder and may need to be synced to the "
           "server.\nPlease do not be surprised.\n"),
        QMessageBox::Yes | QMessageBox::Cancel, QMessageBox::Cancel);
    // Only Yes goes on; Cancel or closing the box downloads nothing.
    if (answer != QMessageBox::Yes)
        return;
    runDownload(databaseRecords(SyncListing::FactoryTable), {});
}

void SyncCenter::on_pushButton_downloadCommunityDatabases_clicked()
{
    if (isBusy())
        return;
    // This box only informs: its answer is not read and the download always follows.
    MessageBox::warning(this, tr("KElV"),
                        tr("After downloading the files, they will appear in the sync folder and may need to be "
                           "synced to the server.\nPlease do not be surprised.\n"));
    runDownload(databaseRecords(SyncListing::CommunityTable), {});
}

void SyncCenter::on_pushButton_downloadArchiveFromCloud_clicked()
{
    if (isBusy())
        return;
    const auto answer = MessageBox::warning(
        this, tr("KElV"), tr("Restore archived files should only be done if the current files are unusable.\nAre you sure?\n"),
        QMessageBox::Yes | QMessageBox::Cancel, QMessageBox::Cancel);
    if (answer != QMessageBox::Yes)
        return;
    // Archive rows are matched against both the download and the upload records.
    const QList<SyncFile> candidates = downloadFiles + uploadFiles;
    QList<SyncFile> files;
    for (const Row& row : takeRows(SyncListing::ArchiveTable)) {
        if (row.selected)
            files << recordsForRow(candidates, row);
    }
    restoreArchives(files);
}

void SyncCenter::restoreArchives(QList<SyncFile> files)
{
    actionRunning = true;
    setButtonsEnabled(false);
    const QPointer<SyncCenter> self(this);
    // The location decides between a cloud and a disk restore; a record with any other location is
    // skipped.
    for (const SyncFile& file : qAsConst(files)) {
        if (file.location == tr("Cloud"))
            restoreArchiveInCloud(file);
        else if (file.location == tr("Local"))
            restoreArchiveOnDisk(file);
        if (!self)
            return;
    }
    runListing();
    if (self)
        endAction();
}

void SyncCenter::restoreArchiveInCloud(SyncFile sync)
{
    const QPointer<SyncCenter> self(this);
    const Reply reply = sendGet(SyncProtocol::restoreQuery(accountKey, sync.fileName));
    if (!self)
        return;
    if (reply.transportError) {
        MessageBox::show(this, QMessageBox::Warning, QString(),
                         tr("%1 could not be restored in the cloud.\n\n%2").arg(sync.fileName, reply.errorText));
        return;
    }
    // A reply recognised as neither success nor failure shows no box.
    switch (SyncProtocol::restoreOutcome(reply.body)) {
    case SyncProtocol::Outcome::Success:
        MessageBox::show(nullptr, QMessageBox::NoIcon, QString(), tr("Restore Success"));
        break;
    case SyncProtocol::Outcome::Failure:
        MessageBox::show(nullptr, QMessageBox::NoIcon, QString(), tr("Restore Failed"));
        break;
    case SyncProtocol::Outcome::None:
        break;
    }
}

void SyncCenter::restoreArchiveOnDisk(SyncFile sync)
{
    const QFileInfo archive(sync.path);
    const QString archiveName = archive.fileName();
    // Example: archive notes.a.b gives dot 5 and suffix _a_b, which becomes _a_b_RESTORED.json
    // when the file name holds _json. With no dot, dot is -1, the suffix starts empty, and
    // left(-1) passes the whole name as the base.
    const int dot = archiveName.indexOf(QLatin1Char('.'));
    QString suffix;
    if (dot >= 0)
        suffix = QLatin1Char('_') + archiveName.mid(dot + 1).replace(QLatin1Char('.'), QLatin1Char('_'));
    if (sync.fileName.contains(QLatin1String("_pro")) || SyncListing::isCutDatabaseArchive(sync.path))
        suffix += QStringLiteral("_RESTORED.pro");
    else if (sync.fileName.contains(QLatin1String("_json")))
        suffix += QStringLiteral("_RESTORED.json");
    else
        suffix += QStringLiteral("_RESTORED.txt");
    // The archive's name with its dots as underscores, cut to fit as the archive's own was.
    const QString name = ArchiveName::fitted(archiveName, archiveName.left(dot), suffix);
    const QString target = archive.absolutePath() + QLatin1Char('/') + name;
    // An existing file is never overwritten; the user is told its path instead.
    if (QFileInfo::exists(target)) {
        MessageBox::show(nullptr, QMessageBox::NoIcon, QString(), tr("File exist!\n\n") + target);
        return;
    }
    // Written as the program writes a new file: whole or not at all, and where it lies among the
    // client data, its owner's alone and never past a folder of another user's.
    QFile source(archive.absoluteFilePath());
    QString reason;
    // reason is filled only on failure, and it goes to the log rather than to the box.
    const bool copied = CheckedWrite::copyToNewFile(source, target, &reason);
    if (!copied)
        qWarning() << "Restore failed:" << target << reason;
    MessageBox::show(nullptr, QMessageBox::NoIcon, QString(), copied ? tr("Restore Success") : tr("Restore Failed"));
}

void SyncCenter::on_pushButton_removeFiles_clicked()
{
    if (isBusy())
        return;
    QList<SyncFile> cloud;
    QList<SyncFile> local;
    for (const Row& row : takeRows(SyncListing::RemovalTable)) {
        if (!row.selected)
            continue;
        // A row with any other location is ignored.
        if (row.location == tr("Cloud"))
            cloud << recordsForRow(cloudFiles, row);
        else if (row.location == tr("Local"))
            local << recordsForRow(localFiles, row);
    }
    // With nothing selected there is no question to ask and nothing to run.
    if (cloud.isEmpty() && local.isEmpty())
        return;
    const auto answer = MessageBox::warning(this, tr("KElV"),
                                            tr("You are about to delete files.\nAre you sure?\nThis cannot be undone."),
                                            QMessageBox::Yes | QMessageBox::Cancel, QMessageBox::Cancel);
    if (answer != QMessageBox::Yes)
        return;
    actionRunning = true;
    setButtonsEnabled(false);
    const QPointer<SyncCenter> self(this);
    // The cloud removals run first and block in their own loops; the local removals run only if
    // the window is still there.
    if (!cloud.isEmpty())
        sendfilesForRemoveToServer(cloud);
    if (self && !local.isEmpty())
        removeLocalFiles(local);
    if (self)
        runListing();
    if (self)
        endAction();
}

void SyncCenter::sendfilesForRemoveToServer(QList<SyncFile> files)
{
    // removedCount counts confirmed removals only, and the success box compares it with the number
    // sent.
    removedCount = 0;
    QStringList problems;
    const QPointer<SyncCenter> self(this);
    {
        // Owned by the window: should the window go during a request, the dialog goes with it.
        const QPointer<QProgressDialog> progress =
            new QProgressDialog(tr("Removing files..."), tr("Abort"), 0, files.size(), this);
        // The dialog is window-modal. For a modal dialog, setValue also handles pending events,
        // which is how an Abort click reaches wasCanceled.
        progress->setWindowModality(Qt::WindowModal);
        progress->setMinimumDuration(5);
        for (int i = 0; i < files.size(); ++i) {
            const SyncFile& file = files.at(i);
            // The value follows successes plus one rather than the loop index, so refused files do
            // not move the bar.
            progress->setValue(removedCount + 1);
            if (progress->wasCanceled())
                break;
            const Reply reply = sendGet(SyncProtocol::removeQuery(accountKey, file.fileName));
            // If the window went away, the dialog, as its child, went with it.
            if (!self)
                return;
            if (reply.transportError) {
                // The server cannot be reached: the other files would fail alike, one time-out each.
                problems << tr("%1 could not be removed from the cloud.\n\n%2").arg(file.fileName, reply.errorText);
                // Example: five files with the failure at i 1 tell the user that the other 3 files
                // were not sent.
                if (i + 1 < files.size())
                    problems << tr("The other files (%1) were not sent for removal.").arg(files.size() - i - 1);
                break;
            }
            switch (SyncProtocol::removeOutcome(reply.body)) {
            case SyncProtocol::Outcome::Success:
                ++removedCount;
                break;
            case SyncProtocol::Outcome::Failure:
                problems << tr("%1: the cloud refused the removal.").arg(file.fileName);
                break;
            case SyncProtocol::Outcome::None:
                break;
            }
        }
        progress->setValue(files.size());
        delete progress;
    }
    // Told only once the window-modal progress is gone, so that the box is in front and can be answered.
    showProblems(problems);
    // The box appears only when every file was confirmed. With four of five removed, only the
    // problems are shown.
    if (self && removedCount == files.size()) {
        MessageBox::show(nullptr, QMessageBox::NoIcon, QString(),
                         tr("Removed successfully: ") + QString::number(removedCount) + tr(" files in cloud."));
        if (self)
            raise();
    }
    if (self)
        runListing();
}

void SyncCenter::removeLocalFiles(QList<SyncFile> files)
{
    int count = 0;
    CheckedWrite::RemovalFolders folders;
    for (const SyncFile& file : qAsConst(files)) {
        QString reason;
        // The first failure stops the run: the remaining files are not tried and no success box
        // follows.
        if (!folders.remove(file.path, &reason)) {
            MessageBox::show(nullptr, QMessageBox::NoIcon, QString(),
                             tr("Error while removing: \n\n") + file.path + QStringLiteral("\n\n") + reason);
            return;
        }
        ++count;
    }
    // Reached only when every file was removed, because a failure returns early.
    if (count == files.size()) {
        MessageBox::show(nullptr, QMessageBox::NoIcon, QString(),
                         tr("Removed successfully: ") + QString::number(count) + tr(" files from local disk."));
        raise();
    }
}
