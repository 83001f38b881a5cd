#include "synccenter.h"
#include "ui_synccenter.h"

#include "app/datafolder.h"
#include "app/globals.h"
#include "app/messagebox.h"
#include "app/networkerrortext.h"
#include "sync/networkmanagerdownloaduniversal.h"
#include "sync/networkmanageruploaduniversal.h"
#include "sync/syncprotocol.h"

#include <QCloseEvent>
#include <QDebug>
#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHeaderView>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QProgressDialog>
#include <QSet>
#include <QStyle>
#include <QUrlQuery>

namespace {
const QString rowColour = QStringLiteral("#0d0a0b");
// The path of the record a row stands for, kept with its name cell.
constexpr int pathRole = Qt::UserRole + 1;


QString cellText(QTableWidget* table, int row, int column)
{
    if (column >= table->columnCount())
        return QString();
    const QTableWidgetItem* item = table->item(row, column);
    return item ? item->text() : QString();
}
} // namespace

SyncCenter::SyncCenter(QWidget* parent)
    : QDialog(parent)
    , ui(new Ui::SyncCenter)
{
    ui->setupUi(this);

    connect(ui->checkBox_selectAll_filesDownload, &QCheckBox::stateChanged, this,
            [this] { selectAll(ui->tableWidget_filesForSyncing, ui->checkBox_selectAll_filesDownload->isChecked()); });
    connect(ui->checkBox_allItemsArchiveInCloud, &QCheckBox::stateChanged, this,
            [this] { selectAll(ui->tableWidget_archivesInCloud, ui->checkBox_allItemsArchiveInCloud->isChecked()); });
    connect(ui->checkBox_selectAllFilesRemove, &QCheckBox::stateChanged, this, [this] {
        selectAll(ui->tableWidget_removeFilesFromServer, ui->checkBox_selectAllFilesRemove->isChecked());
    });
    connect(ui->checkBox_checkAllFactoryDatabases, &QCheckBox::stateChanged, this, [this] {
        selectAll(ui->tableWidget_factoryDatabases, ui->checkBox_checkAllFactoryDatabases->isChecked());
    });
    connect(ui->checkBox_checkAllCommunityDatabases, &QCheckBox::stateChanged, this, [this] {
        selectAll(ui->tableWidget_communityDatabases, ui->checkBox_checkAllCommunityDatabases->isChecked());
    });

    const QList<QTableWidget*> tables{ui->tableWidget_filesForSyncing, ui->tableWidget_factoryDatabases,
                                      ui->tableWidget_communityDatabases, ui->tableWidget_archivesInCloud,
                                      ui->tableWidget_removeFilesFromServer};
    // The name takes the free width; the other columns are 150 wide, and the date column
    // as wide as a date needs in the font in use, so that no date is ever cut.
    const int dateWidth = fontMetrics().horizontalAdvance(QStringLiteral("8888-88-88 88:88:88"))
        + 2 * style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 16;
    for (QTableWidget* table : tables) {
        QHeaderView* header = table->horizontalHeader();
        header->setSectionResizeMode(QHeaderView::Interactive);
        header->setSectionResizeMode(0, QHeaderView::Stretch);
        for (int column = 1; column < table->columnCount(); ++column)
            header->resizeSection(column, column == 1 ? qMax(150, dateWidth) : 150);
    }

    ui->tableWidget_removeFilesFromServer->setColumnHidden(3, true);
    ui->tableWidget_filesForSyncing->setColumnHidden(5, true);
    ui->tableWidget_factoryDatabases->setColumnHidden(5, true);
    ui->tableWidget_communityDatabases->setColumnHidden(5, true);

    connect(ui->tableWidget_filesForSyncing, &QTableWidget::itemChanged, this, &SyncCenter::tablesChanged_emitSignal);
    connect(ui->tableWidget_factoryDatabases, &QTableWidget::itemChanged, this, &SyncCenter::tablesChanged_emitSignal);
    connect(ui->tableWidget_communityDatabases, &QTableWidget::itemChanged, this,
            &SyncCenter::tablesChanged_emitSignal);

    // Files stand in descending order of name until the user sorts by another column.
    ui->tableWidget_filesForSyncing->horizontalHeader()->setSortIndicator(0, Qt::DescendingOrder);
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

SyncCenter::~SyncCenter()
{
    delete ui;
}

void SyncCenter::setKey(QString key)
{
    accountKey = key;
}

// ---------------------------------------------------------------- the window

void SyncCenter::closeEvent(QCloseEvent* event)
{
    hide();
    emit closed();
    event->ignore();
}

void SyncCenter::on_pushButton_exit_clicked()
{
    hide();
}

QTableWidget* SyncCenter::tableForAction(const QString& action) const
{
    if (action == QLatin1String("archive"))
        return ui->tableWidget_archivesInCloud;
    if (action == QLatin1String("remove"))
        return ui->tableWidget_removeFilesFromServer;
    if (action == QLatin1String("factoryDatabase"))
        return ui->tableWidget_factoryDatabases;
    if (action == QLatin1String("communityDatabase"))
        return ui->tableWidget_communityDatabases;
    return ui->tableWidget_filesForSyncing;
}

SyncCenter::BulkFill::BulkFill(const QList<QTableWidget*>& filled)
    : tables(filled)
{
    for (QTableWidget* table : tables) {
        sorting.append(table->isSortingEnabled());
        table->setSortingEnabled(false);
        table->setUpdatesEnabled(false);
        // Each cell set would report a change; the listing reports once when it is done.
        table->blockSignals(true);
    }
}

SyncCenter::BulkFill::~BulkFill()
{
    for (int i = 0; i < tables.size(); ++i) {
        QTableWidget* table = tables.at(i);
        table->blockSignals(false);
        if (sorting.at(i)) {
            // Turning sorting on sorts once by the column and order shown.
            table->setSortingEnabled(true);
            table->horizontalHeader()->setSortIndicatorShown(false);
        }
        table->setUpdatesEnabled(true);
    }
}

void SyncCenter::addSingleItemToListWidget(SyncFile sync, QString color)
{
    // Called inside a BulkFill: the table sorts once when the fill is done.
    QTableWidget* table = tableForAction(sync.action);
    const int row = table->rowCount();
    table->insertRow(row);

    auto* name = new QTableWidgetItem(sync.fileName);
    // Long names are cut at the column's end; the tool tip gives them whole.
    name->setToolTip(sync.fileName);
    name->setForeground(QColor(color));
    name->setFlags((name->flags() | Qt::ItemIsUserCheckable) & ~Qt::ItemIsEditable);
    name->setCheckState(Qt::Unchecked);
    name->setData(pathRole, sync.path);

    auto* date = new QTableWidgetItem(SyncProtocol::isTimeText(sync.lastModified) ? sync.lastModified : QString());
    date->setForeground(QColor(color));

    const QStringList rest{sync.location, sync.comparison, sync.kindLabel, sync.path};
    QList<QTableWidgetItem*> cells{name, date};
    for (const QString& text : rest) {
        auto* cell = new QTableWidgetItem(text);
        cell->setToolTip(text);
        cells.append(cell);
    }
    for (int column = 0; column < cells.size(); ++column) {
        QTableWidgetItem* cell = cells.at(column);
        if (column >= table->columnCount()) {
            delete cell;
            continue;
        }
        if (column > 0) {
            cell->setTextAlignment(Qt::AlignCenter);
            cell->setFlags(cell->flags() & ~Qt::ItemIsEditable);
        }
        table->setItem(row, column, cell);
    }
}

void SyncCenter::selectAll(QTableWidget* table, bool checked)
{
    for (int row = 0; row < table->rowCount(); ++row) {
        if (QTableWidgetItem* item = table->item(row, 0))
            item->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
    }
}

void SyncCenter::tablesChanged_emitSignal(QTableWidgetItem*)
{
    const int rows = ui->tableWidget_filesForSyncing->rowCount() + ui->tableWidget_factoryDatabases->rowCount()
        + ui->tableWidget_communityDatabases->rowCount();
    if (rows > 0)
        emit signal_newFilesAvailableInSyncCenter();
    else
        emit signal_noFilesAvailableInSyncCenter();
}

void SyncCenter::markTabs()
{
    const QList<QTableWidget*> marked{ui->tableWidget_filesForSyncing, ui->tableWidget_factoryDatabases,
                                      ui->tableWidget_communityDatabases};
    const QIcon dot(QStringLiteral(":/icons/roterPunkt_obenRechts01.png"));
    for (int tab = 0; tab < marked.size(); ++tab)
        ui->tabWidget->setTabIcon(tab, marked.at(tab)->rowCount() > 0 ? dot : QIcon());
}

// ---------------------------------------------------------------- requests

SyncCenter::Reply SyncCenter::sendGet(const QUrlQuery& query)
{
    QUrl url = SyncProtocol::endpoint(SyncProtocol::fileScript, httpModus);
    url.setQuery(query);
    // The query carries the account key: only the order is logged.
    qDebug() << "sync request:" << query.queryItemValue(QStringLiteral("Order"));

    Reply result;
    auto* manager = new QNetworkAccessManager;
    QEventLoop loop;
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
    listingRunning = true;
    setButtonsEnabled(false);
    qDebug() << "getFileListFromServer()";

    // A large listing takes a moment to compare and show; the open window says it is busy.
    const bool showBusy = isVisible();
    if (showBusy)
        QGuiApplication::setOverrideCursor(Qt::BusyCursor);
    QList<SyncFile> scanned = scanLocalFiles();
    const Reply reply = sendGet(SyncProtocol::listQuery(accountKey));
    // Only a listing that could be read replaces what the window shows and the actions use.
    if (listingUsable(reply)) {
        localFiles = std::move(scanned);
        cloudFiles.clear();
        synchronFiles.clear();
        downloadFiles.clear();
        uploadFiles.clear();
        refusedNames.clear();
        fillFromListing(SyncProtocol::parseListing(reply.body, &refusedNames));
    }

    tablesChanged_emitSignal(nullptr);
    markTabs();
    listingRunning = false;
    setButtonsEnabled(!actionRunning);
    if (showBusy)
        QGuiApplication::restoreOverrideCursor();

    if (!refusedNames.isEmpty() && isVisible()) {
        // The same refused names come with every listing; they are told once per run of the program.
        const QString names = refusedNames.join(QLatin1Char('\n'));
        if (!toldRefusals.contains(names)) {
            toldRefusals.insert(names);
            showProblems({tr("The server listed names that could leave their folder; they were left out:\n%1")
                              .arg(names)});
        }
    }
}

bool SyncCenter::listingUsable(const Reply& reply)
{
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
    if (isVisible())
        MessageBox::show(this, QMessageBox::Warning, tr("Sync Center"), text);
}

void SyncCenter::fillFromListing(const QList<SyncFile>& listed)
{
    compareSyncFiles(takeByPrefix(listed, SyncProtocol::userFilesPrefix));
    listServerDatabases(takeByPrefix(listed, SyncProtocol::factoryPrefix), QStringLiteral("factoryDatabase"),
                        ui->tableWidget_factoryDatabases);
    listServerDatabases(takeByPrefix(listed, SyncProtocol::communityPrefix), QStringLiteral("communityDatabase"),
                        ui->tableWidget_communityDatabases);
}

bool SyncCenter::kindRuleTakes(const QString& path, const QString& fileName) const
{
    if (syncSetting_databases && (path.contains(QLatin1String(".pro")) || path.contains(QLatin1String("_pro"))))
        return true;
    if (syncSetting_analyzes && path.contains(QLatin1String(".json")) && path.contains(QLatin1String("KElV_Analyse")))
        return true;
    return syncSetting_sendings && path.contains(QLatin1String(".json"))
        && !fileName.contains(QLatin1String("KElV_Analyse"));
}

QList<SyncFile> SyncCenter::scanLocalFiles()
{
    QList<SyncFile> files;
    const QStringList folders{QStringLiteral("Databases"), QStringLiteral("Tests"),
                              QStringLiteral("Destination_Target_Files")};
    const QStringList patterns{QStringLiteral("*.pro"), QStringLiteral("*.json"), QStringLiteral("*.archive*")};
    for (const QString& folderName : folders) {
        const QDir folder(DataFolder::subFolder(folderName));
        const QFileInfoList entries = folder.entryInfoList(patterns, QDir::Files | QDir::Hidden | QDir::NoSymLinks,
                                                           QDir::Name | QDir::IgnoreCase);
        for (const QFileInfo& info : entries) {
            SyncFile file;
            file.created = info.birthTime().toString(Qt::TextDate);
            file.lastModified = info.lastModified().toString(SyncProtocol::timeFormat);
            file.path = info.absoluteFilePath();
            file.fileName = info.fileName();
            file.baseName = SyncProtocol::baseNameOf(file.fileName);
            if (kindRuleTakes(file.path, file.fileName))
                files.append(file);
        }
    }
    return files;
}

QList<SyncFile> SyncCenter::parseServerFileList(const QByteArray& body, const QString& prefix)
{
    QStringList refused;
    const QList<SyncFile> listed = SyncProtocol::parseListing(body, &refused);
    for (const QString& name : qAsConst(refused)) {
        if (!refusedNames.contains(name))
            refusedNames.append(name);
    }
    return takeByPrefix(listed, prefix);
}

QList<SyncFile> SyncCenter::takeByPrefix(const QList<SyncFile>& listed, const QString& prefix) const
{
    QList<SyncFile> files;
    QSet<QString> names;
    for (const SyncFile& file : listed) {
        if (!file.path.contains(prefix) || !kindRuleTakes(file.path, file.fileName))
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

void SyncCenter::compareSyncFiles(const QByteArray& body)
{
    compareSyncFiles(parseServerFileList(body, SyncProtocol::userFilesPrefix));
}

void SyncCenter::compareSyncFiles(const QList<SyncFile>& cloudListing)
{
    cloudFiles = cloudListing;

    QHash<QString, int> localIndex;
    localIndex.reserve(localFiles.size());
    for (int i = localFiles.size() - 1; i >= 0; --i)
        localIndex.insert(localFiles.at(i).fileName, i);
    QSet<QString> cloudNames;
    cloudNames.reserve(cloudFiles.size());
    for (const SyncFile& file : qAsConst(cloudFiles))
        cloudNames.insert(file.fileName);

    for (SyncFile& cloud : cloudFiles) {
        const int index = localIndex.value(cloud.fileName, -1);
        if (index < 0) {
            cloud.location = tr("Cloud");
            cloud.comparison = tr("Cloud only");
            downloadFiles.append(cloud);
            continue;
        }
        const SyncFile& local = localFiles.at(index);
        const qint64 d = SyncProtocol::compareTimes(cloud.lastModified, local.lastModified);
        if (d > 0) {
            cloud.location = tr("Cloud / Local");
            cloud.comparison = tr("Newer version in cloud");
            downloadFiles.append(cloud);
        } else if (d < 0) {
            SyncFile newer = local;
            newer.location = tr("Cloud / Local");
            newer.comparison = tr("Newer version on this device");
            uploadFiles.append(newer);
        } else {
            cloud.location = tr("Cloud / Local");
            cloud.comparison = tr("Synchron");
            synchronFiles.append(cloud);
        }
    }
    for (const SyncFile& local : qAsConst(localFiles)) {
        if (cloudNames.contains(local.fileName))
            continue;
        SyncFile only = local;
        only.location = tr("Local");
        only.comparison = tr("Local only");
        uploadFiles.append(only);
    }

    const BulkFill bulk({ui->tableWidget_filesForSyncing, ui->tableWidget_archivesInCloud,
                         ui->tableWidget_removeFilesFromServer, ui->tableWidget_factoryDatabases});
    ui->tableWidget_filesForSyncing->setRowCount(0);
    ui->tableWidget_archivesInCloud->setRowCount(0);
    ui->tableWidget_removeFilesFromServer->setRowCount(0);
    fillTables(downloadFiles, uploadFiles, cloudFiles, localFiles);
}

void SyncCenter::fillTables(QList<SyncFile> download, QList<SyncFile> upload, QList<SyncFile> cloud,
                            QList<SyncFile> local)
{
    const auto transferPass = [this](QList<SyncFile> list, const QString& baseAction) {
        for (SyncFile& file : list) {
            const QString& name = file.fileName;
            if (name.contains(QLatin1String(".archive"))) {
                file.action = QStringLiteral("archive");
                file.kindLabel = tr("archive");
            } else if (name.contains(QLatin1String("KElV_Analyse"))) {
                file.action = baseAction;
                file.kindLabel = tr("Analysis");
            } else if (name.contains(QLatin1String(".pro")) && file.type != SyncProtocol::factoryType) {
                file.action = baseAction;
                file.kindLabel = tr("Database");
            } else if (name.contains(QLatin1String(".pro"))) {
                file.action = QStringLiteral("factoryDatabase");
                file.kindLabel = tr("Database");
            } else if (name.contains(QLatin1String(".json"))) {
                file.action = baseAction;
                file.kindLabel = tr("Broadcast");
            }
            addSingleItemToListWidget(file, rowColour);
        }
    };
    const auto removalPass = [this](QList<SyncFile> list, const QString& location) {
        for (SyncFile& file : list) {
            const QString& name = file.fileName;
            file.action = QStringLiteral("remove");
            file.location = location;
            if (name.contains(QLatin1String(".archive")))
                file.kindLabel = tr("archive");
            else if (name.contains(QLatin1String("KElV_Analyse")))
                file.kindLabel = tr("Analysis");
            else if (name.contains(QLatin1String(".pro")))
                file.kindLabel = tr("Database");
            else if (name.contains(QLatin1String(".json")))
                file.kindLabel = tr("Broadcast");
            else
                file.kindLabel.clear();
            addSingleItemToListWidget(file, rowColour);
        }
    };
    transferPass(download, QStringLiteral("download"));
    transferPass(upload, QStringLiteral("upload"));
    removalPass(cloud, tr("Cloud"));
    removalPass(local, tr("Local"));
}

void SyncCenter::listFactoryDatabases(const QByteArray& body)
{
    listServerDatabases(parseServerFileList(body, SyncProtocol::factoryPrefix), QStringLiteral("factoryDatabase"),
                        ui->tableWidget_factoryDatabases);
}

void SyncCenter::listCommunityDatabases(const QByteArray& body)
{
    listServerDatabases(parseServerFileList(body, SyncProtocol::communityPrefix),
                        QStringLiteral("communityDatabase"), ui->tableWidget_communityDatabases);
}

void SyncCenter::listServerDatabases(const QList<SyncFile>& listed, const QString& action, QTableWidget* table)
{
    QHash<QString, QString> localTimes;
    localTimes.reserve(localFiles.size());
    for (int i = localFiles.size() - 1; i >= 0; --i)
        localTimes.insert(localFiles.at(i).fileName, localFiles.at(i).lastModified);
    const BulkFill bulk({table});
    table->setRowCount(0);
    for (SyncFile file : listed) {
        const auto local = localTimes.constFind(file.fileName);
        if (local == localTimes.cend()) {
            file.location = tr("Cloud");
            file.comparison = tr("Cloud only");
        } else if (SyncProtocol::compareTimes(file.lastModified, *local) > 0) {
            file.location = tr("Cloud / Local");
            file.comparison = tr("Newer version in cloud");
        } else {
            continue;
        }
        file.action = action;
        file.kindLabel = tr("Database");
        addSingleItemToListWidget(file, rowColour);
    }
}

// ---------------------------------------------------------------- actions

QList<SyncCenter::Row> SyncCenter::takeRows(QTableWidget* table)
{
    QList<Row> rows;
    for (int r = 0; r < table->rowCount(); ++r) {
        Row row;
        const QTableWidgetItem* name = table->item(r, 0);
        row.selected = name && name->checkState() == Qt::Checked;
        row.name = cellText(table, r, 0);
        row.date = cellText(table, r, 1);
        row.location = cellText(table, r, 2);
        row.comparison = cellText(table, r, 3);
        row.path = name ? name->data(pathRole).toString() : QString();
        rows.append(row);
    }
    for (int r = 0; r < table->rowCount(); ++r) {
        if (QTableWidgetItem* name = table->item(r, 0))
            name->setCheckState(Qt::Unchecked);
    }
    return rows;
}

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
    actionRunning = false;
    setButtonsEnabled(!listingRunning);
    // The refresh of the action already answers a listing that was asked for meanwhile.
    listingPending = false;
}

void SyncCenter::setButtonsEnabled(bool enabled)
{
    ui->pushButton_downloadFiles->setEnabled(enabled);
    ui->pushButton_downloadFactoryDatabases->setEnabled(enabled);
    ui->pushButton_downloadCommunityDatabases->setEnabled(enabled);
    ui->pushButton_downloadArchiveFromCloud->setEnabled(enabled);
    ui->pushButton_removeFiles->setEnabled(enabled);
}

void SyncCenter::showProblems(const QStringList& problems)
{
    if (!problems.isEmpty())
        MessageBox::show(this, QMessageBox::Warning, QString(), problems.join(QLatin1Char('\n')));
}

void SyncCenter::on_pushButton_downloadFiles_clicked()
{
    if (isBusy())
        return;
    QList<SyncFile> downloads;
    QList<SyncFile> uploads;
    for (const Row& row : takeRows(ui->tableWidget_filesForSyncing)) {
        if (!row.selected)
            continue;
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

    auto* queue = new NetworkManagerDownloadUniversal(this);
    queue->setKey(accountKey);
    QEventLoop loop;
    bool cancelled = false;
    connect(queue, &NetworkManagerDownloadUniversal::finished, &loop, &QEventLoop::quit);
    connect(queue, &NetworkManagerDownloadUniversal::canceled, &loop, [&loop, &cancelled] {
        cancelled = true;
        loop.quit();
    });
    queue->enqueue(files4Download);
    loop.exec();

    const QStringList problems = queue->problems();
    queue->deleteLater();
    showProblems(problems);
    runListing();
    if (cancelled) {
        endAction();
        return;
    }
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
    connect(queue, &NetworkManagerUploadUniversal::finished, this, [this, queue] {
        finishUpload(queue);
        ui->checkBox_selectAll_filesDownload->setChecked(false);
    });
    connect(queue, &NetworkManagerUploadUniversal::canceled, this, [this, queue] { finishUpload(queue); });
    connect(queue, &NetworkManagerUploadUniversal::uploadFailed, this,
            [](const QString& text) { MessageBox::show(nullptr, QMessageBox::NoIcon, QString(), text); });
    queue->enqueue(files4Upload);
}

void SyncCenter::finishUpload(QObject* queue)
{
    queue->deleteLater();
    runListing();
    endAction();
}

QList<SyncFile> SyncCenter::databaseRecords(QTableWidget* table)
{
    // These rows have no list behind them: the record is built from the name, date and origin cells.
    QList<SyncFile> files;
    for (const Row& row : takeRows(table)) {
        if (!row.selected)
            continue;
        SyncFile file;
        file.fileName = row.name;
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
    if (answer != QMessageBox::Yes)
        return;
    runDownload(databaseRecords(ui->tableWidget_factoryDatabases), {});
}

void SyncCenter::on_pushButton_downloadCommunityDatabases_clicked()
{
    if (isBusy())
        return;
    MessageBox::warning(this, tr("KElV"),
                        tr("After downloading the files, they will appear in the sync folder and may need to be "
                           "synced to the server.\nPlease do not be surprised.\n"));
    runDownload(databaseRecords(ui->tableWidget_communityDatabases), {});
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
    const QList<SyncFile> candidates = downloadFiles + uploadFiles;
    QList<SyncFile> files;
    for (const Row& row : takeRows(ui->tableWidget_archivesInCloud)) {
        if (row.selected)
            files << recordsForRow(candidates, row);
    }
    restoreArchives(files);
}

void SyncCenter::restoreArchives(QList<SyncFile> files)
{
    actionRunning = true;
    setButtonsEnabled(false);
    for (const SyncFile& file : qAsConst(files)) {
        if (file.location == tr("Cloud"))
            restoreArchiveInCloud(file);
        else if (file.location == tr("Local"))
            restoreArchiveOnDisk(file);
    }
    runListing();
    endAction();
}

void SyncCenter::restoreArchiveInCloud(SyncFile sync)
{
    const Reply reply = sendGet(SyncProtocol::restoreQuery(accountKey, sync.fileName));
    if (reply.transportError) {
        MessageBox::show(this, QMessageBox::Warning, QString(),
                         tr("%1 could not be restored in the cloud.\n\n%2").arg(sync.fileName, reply.errorText));
        return;
    }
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
    QString name = archive.fileName();
    name.replace(QLatin1Char('.'), QLatin1Char('_'));
    if (sync.fileName.contains(QLatin1String("_pro")))
        name += QStringLiteral("_RESTORED.pro");
    else if (sync.fileName.contains(QLatin1String("_json")))
        name += QStringLiteral("_RESTORED.json");
    else
        name += QStringLiteral("_RESTORED.txt");
    const QString target = archive.absolutePath() + QLatin1Char('/') + name;
    if (QFileInfo::exists(target)) {
        MessageBox::show(nullptr, QMessageBox::NoIcon, QString(), tr("File exist!\n\n") + target);
        return;
    }
    const bool copied = QFile::copy(archive.absoluteFilePath(), target);
    MessageBox::show(nullptr, QMessageBox::NoIcon, QString(), copied ? tr("Restore Success") : tr("Restore Failed"));
}

void SyncCenter::on_pushButton_removeFiles_clicked()
{
    if (isBusy())
        return;
    QList<SyncFile> cloud;
    QList<SyncFile> local;
    for (const Row& row : takeRows(ui->tableWidget_removeFilesFromServer)) {
        if (!row.selected)
            continue;
        if (row.location == tr("Cloud"))
            cloud << recordsForRow(cloudFiles, row);
        else if (row.location == tr("Local"))
            local << recordsForRow(localFiles, row);
    }
    if (cloud.isEmpty() && local.isEmpty())
        return;
    const auto answer = MessageBox::warning(this, tr("KElV"),
                                            tr("You are about to delete files.\nAre you sure?\nThis cannot be undone."),
                                            QMessageBox::Yes | QMessageBox::Cancel, QMessageBox::Cancel);
    if (answer != QMessageBox::Yes)
        return;
    actionRunning = true;
    setButtonsEnabled(false);
    if (!cloud.isEmpty())
        sendfilesForRemoveToServer(cloud);
    if (!local.isEmpty())
        removeLocalFiles(local);
    runListing();
    endAction();
}

void SyncCenter::sendfilesForRemoveToServer(QList<SyncFile> files)
{
    removedCount = 0;
    QStringList problems;
    {
        QProgressDialog progress(QStringLiteral("Removing files..."), QStringLiteral("Abort"), 0, files.size(), this);
        progress.setWindowModality(Qt::WindowModal);
        progress.setMinimumDuration(5);
        for (int i = 0; i < files.size(); ++i) {
            const SyncFile& file = files.at(i);
            progress.setValue(removedCount + 1);
            if (progress.wasCanceled())
                break;
            const Reply reply = sendGet(SyncProtocol::removeQuery(accountKey, file.fileName));
            if (reply.transportError) {
                // The server cannot be reached: the other files would fail alike, one time-out each.
                problems << tr("%1 could not be removed from the cloud.\n\n%2").arg(file.fileName, reply.errorText);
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
        progress.setValue(files.size());
    }
    // Told only once the window-modal progress is gone, so that the box is in front and can be answered.
    showProblems(problems);
    if (removedCount == files.size()) {
        MessageBox::show(nullptr, QMessageBox::NoIcon, QString(),
                         tr("Removed successfully: ") + QString::number(removedCount) + tr(" files in cloud."));
        raise();
    }
    runListing();
}

void SyncCenter::removeLocalFiles(QList<SyncFile> files)
{
    int count = 0;
    for (const SyncFile& file : qAsConst(files)) {
        if (!QFile::remove(file.path)) {
            MessageBox::show(nullptr, QMessageBox::NoIcon, QString(), tr("Error while removing: \n\n") + file.path);
            return;
        }
        ++count;
    }
    if (count == files.size()) {
        MessageBox::show(nullptr, QMessageBox::NoIcon, QString(),
                         tr("Removed successfully: ") + QString::number(count) + tr(" files from local disk."));
        raise();
    }
}
