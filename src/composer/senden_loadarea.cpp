// The composer's load area: stored analyses, projects and databases shown in two preview
// tables, whose checked rows are taken over into the composer tables.
#include "composer/senden.h"

#include "ui_senden.h"

#include "app/datafolder.h"
#include "app/messagebox.h"
#include "app/themes.h"
#include "composer/loadareafiles.h"
#include "composer/loadareanamedelegate.h"
#include "composer/sendprojectfile.h"
#include "composer/sendrows.h"

#include <QDebug>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QJsonDocument>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QProgressDialog>
#include <QTabBar>
#include <QTableWidget>

namespace {

// Database entries go into the preview in steps of this many, so that the progress
// dialog answers and its "Abort loading" works while a large database fills in.
const int previewStep = 500;

// Fills a file list in one pass; each name shows in full as its tool tip as well.
void fillFileList(QListWidget* list, const QStringList& names)
{
    // Updates stay off while the items go in, so the list repaints once after the last name
    // instead of once per item.
    list->setUpdatesEnabled(false);
    for (const QString& name : names) {
        // The list is passed as parent, so each item is appended after any already there and is
        // owned by the list; callers clear the list first when they want only these names.
        auto* item = new QListWidgetItem(name, list);
        item->setToolTip(name);
    }
    list->setUpdatesEnabled(true);
}

// The wait cursor while a stored file is read and shown.
class BusyCursor
{
public:
    // The cursor is set here and restored in the destructor, so it reverts on every way out of the
    // scope, early returns included. Copies are deleted because each copy would restore the cursor
    // once more than it was set.
    BusyCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~BusyCursor() { QGuiApplication::restoreOverrideCursor(); }
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;
};

} // namespace

// The file is read with the wait cursor on. On a damaged file the user is warned and opened is
// forced to false, so callers that test only opened show nothing. opened is written through, so it
// must not be null.
QJsonObject Senden::readLoadAreaFile(const QString& path, bool* opened)
{
    QString error;
    LoadAreaFiles::ReadResult result;
    {
        const BusyCursor busy;
        result = LoadAreaFiles::readProjectFile(path, opened, &error);
    }
    if (result.damaged) {
        // The file stays as it is; the user learns why the preview stays empty.
        qWarning().noquote() << "Damaged project file" << path << error;
        MessageBox::warning(nullptr, QString(),
                            tr("The file \"%1\" is damaged or empty and cannot be shown.\n\nIt was left as it is.")
                                .arg(QFileInfo(path).fileName()));
        *opened = false;
    }
    // A damaged file's document is still returned; only opened tells the caller not to use it.
    return result.document;
}

void Senden::addItemsToListAddAnalysis(QStringList list)
{
    fillFileList(ui->listWidget_filesAddAnalysis, list);
    // Scrolling to the bottom brings the last names of the list into view after each fill or
    // filter.
    ui->listWidget_filesAddAnalysis->scrollToBottom();
}

void Senden::setupLoadArea()
{
    const QList<QPair<QListWidget*, QString>> lists{
        {ui->listWidget_filesAddAnalysis, QStringLiteral("___KElV_Analyse.json")},
        {ui->listWidget_filesDatabases, QStringLiteral(".pro")},
        {ui->listWidget_filesAddSavedProject, QStringLiteral(".json")}};
    for (const auto& [list, ending] : lists) {
        // The delegate is given the file ending of its list and is parented to that list, which
        // deletes it with the list.
        list->setItemDelegate(new LoadAreaNameDelegate(ending, list));
        // A line too long for the list keeps its start and its end (a client's name and the number
        // that parts two analyses of one second); a band of colour holds the lines of a name together.
        list->setTextElideMode(Qt::ElideMiddle);
        list->setAlternatingRowColors(true);
        // With no horizontal scroll bar, a long name is elided in the middle instead of scrolled.
        list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    }
    // The column is too narrow for three labels side by side; one above the other they read whole.
    ui->tabWidget->setTabPosition(QTabWidget::West);
    QTabBar* tabs = ui->tabWidget->tabBar();
    tabs->setElideMode(Qt::ElideRight);
    // Without scroll buttons every tab stays in the bar and a long label is cut at the right; the
    // tool tips set below give the whole text back.
    tabs->setUsesScrollButtons(false);
    for (int i = 0; i < ui->tabWidget->count(); ++i)
        ui->tabWidget->setTabToolTip(i, ui->tabWidget->tabText(i));
}

void Senden::on_pushButton_loadArea_clicked()
{
    // All three lists are cleared first because fillFileList only appends. The create calls also
    // refresh the stored name lists that the filter fields search.
    ui->listWidget_filesAddAnalysis->clear();
    ui->listWidget_filesDatabases->clear();
    ui->listWidget_filesAddSavedProject->clear();
    createFileListAddSave();
    createFileListAddAnalyse();
    createFileListAddDatabase();
    ui->stackedWidget->setCurrentIndex(1);
}

void Senden::openLoadArea(int tab)
{
    // The lists are rebuilt before the tab is chosen, so the tab opens on the folder's current
    // contents; tab is an index into tabWidget.
    on_pushButton_loadArea_clicked();
    ui->tabWidget->setCurrentIndex(tab);
}

void Senden::createFileListAddAnalyse()
{
    // analysisFiles keeps the unfiltered names; the filter field always filters from it, not from
    // what the list shows.
    analysisFiles = LoadAreaFiles::listFolder(DataFolder::subFolder(QStringLiteral("Tests")), QStringLiteral("*.json"));
    addItemsToListAddAnalysis(analysisFiles);
}

void Senden::createFileListAddDatabase()
{
    databaseFiles =
        LoadAreaFiles::listFolder(DataFolder::subFolder(QStringLiteral("Databases")), QStringLiteral("*.pro"));
    fillFileList(ui->listWidget_filesDatabases, databaseFiles);
}

void Senden::createFileListAddSave()
{
    savedProjectFiles = LoadAreaFiles::listFolder(SendProjectFile::projectFolder(), QStringLiteral("*.json"));
    fillFileList(ui->listWidget_filesAddSavedProject, savedProjectFiles);
    ui->listWidget_filesAddSavedProject->scrollToBottom();
}

void Senden::filterList(const QStringList& all, QListWidget* list, QLineEdit* line, const QString& text,
                        bool viaAnalysisList)
{
    // The list is rebuilt from the full stored names each time, so deleting characters from the
    // filter brings names back.
    const QStringList matching = LoadAreaFiles::filter(all, text);
    list->clear();
    // The analysis list goes through addItemsToListAddAnalysis so that it also scrolls to the
    // bottom after filtering.
    if (viaAnalysisList)
        addItemsToListAddAnalysis(matching);
    else
        fillFileList(list, matching);
    // The empty-result test comes first, so an empty result turns the field red even when the
    // filter text is empty.
    if (matching.isEmpty())
        line->setStyleSheet(Themes::filledFieldStyle(QColor(0xF7, 0x97, 0x97)));
    else if (text.isEmpty())
        line->setStyleSheet(QStringLiteral("background-color: transparent;"));
    else
        line->setStyleSheet(Themes::filledFieldStyle(QColor(0x92, 0xE9, 0xFC)));
}

void Senden::on_lineEdit_filterAddAnalysis_textChanged(QString text)
{
    filterList(analysisFiles, ui->listWidget_filesAddAnalysis, ui->lineEdit_filterAddAnalysis, text, true);
}

void Senden::on_lineEdit_filterAddDatabase_textChanged(QString text)
{
    filterList(databaseFiles, ui->listWidget_filesDatabases, ui->lineEdit_filterAddDatabase, text, false);
}

void Senden::on_lineEdit_filterAddSave_textChanged(QString text)
{
    filterList(savedProjectFiles, ui->listWidget_filesAddSavedProject, ui->lineEdit_filterAddSave, text, false);
}

void Senden::itemSelectionChangedListWidgetFilesAnalysis()
{
    // Only the first selected item is previewed.
    const QList<QListWidgetItem*> selected = ui->listWidget_filesAddAnalysis->selectedItems();
    if (!selected.isEmpty())
        itemClickedAddAnalysis(selected.first());
}

void Senden::itemSelectionChangedFilesDatabase()
{
    const QList<QListWidgetItem*> selected = ui->listWidget_filesDatabases->selectedItems();
    if (!selected.isEmpty())
        itemClickedLoadDatabase(selected.first());
}

void Senden::itemSelectionChangedListWidgetFilesAddSavedProject()
{
    const QList<QListWidgetItem*> selected = ui->listWidget_filesAddSavedProject->selectedItems();
    if (!selected.isEmpty())
        itemClickedAddSave(selected.first());
}

void Senden::itemClickedAddAnalysis(QListWidgetItem* item)
{
    if (!item)
        return;
    tabWidgetCurrentChanged(0);
    bool opened = false;
    QJsonObject object =
        readLoadAreaFile(DataFolder::subFolder(QStringLiteral("Tests")) + QLatin1Char('/') + item->text(), &opened);
    // The preview is filled only when the file opened and was not damaged.
    if (opened)
        fillTableVorschauAddAnalysis(&object);
}

void Senden::itemClickedAddSave(QListWidgetItem* item)
{
    if (!item)
        return;
    tabWidgetCurrentChanged(0);
    bool opened = false;
    QJsonObject object = readLoadAreaFile(SendProjectFile::projectFolder() + QLatin1Char('/') + item->text(), &opened);
    if (opened)
        fillTableVorschauAddSave(&object);
}

void Senden::fillTableVorschauAddAnalysis(QJsonObject* object)
{
    tabWidgetCurrentChanged(0);
    // An empty document leaves the preview tables as they are.
    if (object->isEmpty())
        return;
    const QJsonObject first = SendProjectFile::firstEntry(*object);
    jsonToTable(QStringLiteral("destination"), QStringLiteral("loadingDestination"), first);
    jsonToTable(QStringLiteral("target"), QStringLiteral("loadingTarget"), first);
    // Focus rows go into the same target preview as target rows, after them, because they are
    // added in that order.
    jsonToTable(QStringLiteral("focus"), QStringLiteral("loadingTarget"), first);
    ui->tableWidget_VorschauLoading->scrollToBottom();
    ui->tableWidget_VorschauLoading->resizeRowsToContents();
}

void Senden::fillTableVorschauAddSave(QJsonObject* object)
{
    tabWidgetCurrentChanged(0);
    if (object->isEmpty())
        return;
    const QJsonObject first = SendProjectFile::firstEntry(*object);
    jsonToTable(QStringLiteral("destination"), QStringLiteral("loadingDestination"), first);
    jsonToTable(QStringLiteral("target"), QStringLiteral("loadingTarget"), first);
    ui->tableWidget_VorschauLoading->scrollToBottom();
    // Unlike the analysis preview, the target preview is scrolled as well and rows are not
    // refitted.
    ui->tableWidget_VorschauLoadingTarget->scrollToBottom();
}

void Senden::itemClickedLoadDatabase(QListWidgetItem* item)
{
    if (!item)
        return;
    tabWidgetCurrentChanged(1);
    ui->tableWidget_VorschauLoading->setWordWrap(true);
    ui->tableWidget_VorschauLoadingTarget->setWordWrap(true);
    // Only a plain file name is joined onto the Databases folder; anything else leaves the preview
    // without new rows.
    if (!SendProjectFile::isPlainFileName(item->text()))
        return;
    QString error;
    const QList<ZeilenForm> entries = LoadAreaFiles::readDatabaseEntries(
        DataFolder::subFolder(QStringLiteral("Databases")) + QLatin1Char('/') + item->text(), &error);
    // A read error is only logged; any entries that were read are still shown.
    if (!error.isEmpty())
        qWarning() << "Datenbank-Vorschau:" << error;
    if (entries.isEmpty())
        return;
    const int count = entries.size();
    // A modal progress dialog runs the event loop on each setValue, during which this window can
    // be destroyed; self turns null then, and nothing further touches members.
    QPointer<Senden> self(this);
    QProgressDialog progress(tr("Loading database..."), tr("Abort loading"), 0, count, this);
    progress.setWindowModality(Qt::WindowModal);
    // The dialog appears only if loading lasts longer than 100 ms.
    progress.setMinimumDuration(100);
    QTableWidget* preview = ui->tableWidget_VorschauLoading;
    // The first entry describes the database and is not shown.
    for (int i = 1; i < count; i += previewStep) {
        progress.setValue(i);
        if (!self || progress.wasCanceled())
            break;
        QList<ZeilenForm> step = entries.mid(i, previewStep);
        for (ZeilenForm& entry : step)
            entry.checkState = Qt::Unchecked;
        SendRows::appendRows(preview, step);
    }
    if (!self)
        return;
    progress.setValue(count);
    // Rows are fitted once, when all are in.
    preview->resizeRowsToContents();
    calculateGesamtRate();
}

// Each member of object[tableJson] becomes one checked row. A missing key gives an empty object
// and no rows. QJsonObject iterates in sorted key order, so keys "10" and "2" give the row of "10"
// first. Returns the number of rows built.
int Senden::jsonToTable(QString tableJson, QString tableToLoad, QJsonObject object)
{
    const QJsonObject table = object.value(tableJson).toObject();
    QList<ZeilenForm> rows;
    for (auto it = table.constBegin(); it != table.constEnd(); ++it) {
        const QJsonObject row = it.value().toObject();
        ZeilenForm zeile;
        zeile.checkState = Qt::Checked;
        // Pictures stay encoded until a row is shown.
        zeile.pictureData = SendProjectFile::pictureBytes(row.value(QStringLiteral("picture")));
        zeile.text = LoadAreaFiles::rowText(row);
        rows.append(zeile);
    }
    addRowsToTable(tableToLoad, rows);
    return rows.size();
}

int Senden::copyAndAddUniversalTables(QString source, QString dest)
{
    // Returns the number of rows read from the source table, which is also the number handed to
    // the destination.
    const QList<ZeilenForm> rows = readRows(source, false);
    addRowsToTable(dest, rows);
    return rows.size();
}

void Senden::on_pushButton_takeOverAddAnalysis_clicked()
{
    // Destination rows go over before target rows; the composer page is then shown and the total
    // rate recalculated.
    copyAndAddUniversalTables(QStringLiteral("loadingDestination"), QStringLiteral("destination"));
    copyAndAddUniversalTables(QStringLiteral("loadingTarget"), QStringLiteral("target"));
    ui->stackedWidget->setCurrentIndex(0);
    calculateGesamtRate();
}

void Senden::on_pushButton_takeOverAddSave_clicked()
{
    // A saved project is taken over exactly as an analysis.
    on_pushButton_takeOverAddAnalysis_clicked();
}

void Senden::on_pushButton_takeOverAddDatabase_clicked()
{
    // Only the destination preview is taken over; the composer's target table is left as it is.
    copyAndAddUniversalTables(QStringLiteral("loadingDestination"), QStringLiteral("destination"));
    ui->stackedWidget->setCurrentIndex(0);
    calculateGesamtRate();
}

int Senden::openDocumentIntoComposer(const QString& path)
{
    bool opened = false;
    const QJsonObject document = readLoadAreaFile(path, &opened);
    // Returns 0 for a file that could not be read, was damaged or is empty, and then nothing is
    // added.
    if (!opened || document.isEmpty())
        return 0;
    // The wait cursor starts only after the read, so a damage warning is never shown under it.
    const BusyCursor busy;
    const QJsonObject first = SendProjectFile::firstEntry(document);
    // Rows go straight into the composer tables without a preview; the return value is destination
    // rows plus target rows.
    int added = jsonToTable(QStringLiteral("destination"), QStringLiteral("destination"), first);
    added += jsonToTable(QStringLiteral("target"), QStringLiteral("target"), first);
    ui->tableWidgetResult->scrollToBottom();
    ui->tableWidget_target->scrollToBottom();
    return added;
}

int Senden::openKlientDocument(QString path)
{
    // An empty path returns 0 before any file is touched.
    if (path.isEmpty()) {
        qDebug() << "no path";
        return 0;
    }
    qDebug() << "path in openClientDov .. SENDEN: " << path;
    return openDocumentIntoComposer(path);
}

int Senden::openSendeTabDocument(QString path)
{
    if (path.isEmpty()) {
        qDebug() << "no path";
        return 0;
    }
    qDebug() << "path in openSendeTab .. SENDEN: " << path;
    return openDocumentIntoComposer(path);
}

void Senden::on_openDataInSendArea_clicked(QObject* button)
{
    // A null button yields an empty path, which takes nothing over and leads to the "Nothing was
    // taken over" message.
    const QString path = button ? button->property("fileNameString").toString() : QString();
    if (openSendeTabDocument(path) > 0)
        MessageBox::information(nullptr, QString(), tr("Takeover to broadcast editor finished."));
    else
        MessageBox::information(nullptr, QString(), tr("Nothing was taken over.\n\nThe file holds no rows or "
                                                        "could not be read."));
}
