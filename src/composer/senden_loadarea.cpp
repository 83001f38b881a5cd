// The composer's load area: stored analyses, projects and databases shown in two preview
// tables, whose checked rows are taken over into the composer tables.
#include "composer/senden.h"

#include "ui_senden.h"

#include "app/datafolder.h"
#include "app/messagebox.h"
#include "composer/loadareafiles.h"
#include "composer/sendprojectfile.h"

#include <QDebug>
#include <QFile>
#include <QJsonDocument>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressDialog>
#include <QTableWidget>

namespace {

QJsonObject readJsonFile(const QString& path, bool* opened)
{
    QFile file(path);
    *opened = file.open(QIODevice::ReadOnly | QIODevice::Text);
    if (!*opened) {
        qWarning("Couldn't open save file.");
        return QJsonObject();
    }
    return QJsonDocument::fromJson(file.readAll()).object();
}

} // namespace

void Senden::on_pushButton_loadArea_clicked()
{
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
    on_pushButton_loadArea_clicked();
    ui->tabWidget->setCurrentIndex(tab);
}

void Senden::createFileListAddAnalyse()
{
    analysisFiles = LoadAreaFiles::listFolder(DataFolder::subFolder(QStringLiteral("Tests")), QStringLiteral("*.json"));
    addItemsToListAddAnalysis(analysisFiles);
}

void Senden::createFileListAddDatabase()
{
    databaseFiles =
        LoadAreaFiles::listFolder(DataFolder::subFolder(QStringLiteral("Databases")), QStringLiteral("*.pro"));
    ui->listWidget_filesDatabases->addItems(databaseFiles);
}

void Senden::createFileListAddSave()
{
    savedProjectFiles = LoadAreaFiles::listFolder(SendProjectFile::projectFolder(), QStringLiteral("*.json"));
    ui->listWidget_filesAddSavedProject->addItems(savedProjectFiles);
    ui->listWidget_filesAddSavedProject->scrollToBottom();
}

void Senden::filterList(const QStringList& all, QListWidget* list, QLineEdit* line, const QString& text,
                        bool viaAnalysisList)
{
    const QStringList matching = LoadAreaFiles::filter(all, text);
    list->clear();
    if (viaAnalysisList)
        addItemsToListAddAnalysis(matching);
    else
        list->addItems(matching);
    if (matching.isEmpty())
        line->setStyleSheet(QStringLiteral("background-color: #F79797;"));
    else if (text.isEmpty())
        line->setStyleSheet(QStringLiteral("background-color: transparent;"));
    else
        line->setStyleSheet(QStringLiteral("background-color: #92E9FC;"));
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
    QJsonObject object = readJsonFile(DataFolder::subFolder(QStringLiteral("Tests")) + QLatin1Char('/') + item->text(),
                                      &opened);
    if (opened)
        fillTableVorschauAddAnalysis(&object);
}

void Senden::itemClickedAddSave(QListWidgetItem* item)
{
    if (!item)
        return;
    tabWidgetCurrentChanged(0);
    bool opened = false;
    QJsonObject object = readJsonFile(SendProjectFile::projectFolder() + QLatin1Char('/') + item->text(), &opened);
    if (opened)
        fillTableVorschauAddSave(&object);
}

void Senden::fillTableVorschauAddAnalysis(QJsonObject* object)
{
    tabWidgetCurrentChanged(0);
    if (object->isEmpty())
        return;
    const QJsonObject first = SendProjectFile::firstEntry(*object);
    jsonToTable(QStringLiteral("destination"), QStringLiteral("loadingDestination"), first);
    jsonToTable(QStringLiteral("target"), QStringLiteral("loadingTarget"), first);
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
    ui->tableWidget_VorschauLoadingTarget->scrollToBottom();
}

void Senden::itemClickedLoadDatabase(QListWidgetItem* item)
{
    if (!item)
        return;
    tabWidgetCurrentChanged(1);
    ui->tableWidget_VorschauLoading->setWordWrap(true);
    ui->tableWidget_VorschauLoadingTarget->setWordWrap(true);
    if (!SendProjectFile::isPlainFileName(item->text()))
        return;
    QString error;
    const QList<ZeilenForm> entries = LoadAreaFiles::readDatabaseEntries(
        DataFolder::subFolder(QStringLiteral("Databases")) + QLatin1Char('/') + item->text(), &error);
    if (!error.isEmpty())
        qWarning() << "Datenbank-Vorschau:" << error;
    if (entries.isEmpty())
        return;
    const int count = entries.size();
    QProgressDialog progress(tr("Loading database..."), tr("Abort loading"), 0, count, this);
    progress.setWindowModality(Qt::WindowModal);
    progress.setMinimumDuration(100);
    for (int i = 1; i < count; ++i) {
        progress.setValue(i);
        if (progress.wasCanceled())
            break;
        const ZeilenForm& entry = entries.at(i);
        addCompleteLineToTable(QStringLiteral("loadingDestination"), Qt::Unchecked, entry.picture, entry.text,
                               QStringLiteral("Rate"));
    }
    progress.setValue(count);
    ui->tableWidget_VorschauLoading->resizeRowsToContents();
}

int Senden::jsonToTable(QString tableJson, QString tableToLoad, QJsonObject object)
{
    const QJsonObject table = object.value(tableJson).toObject();
    int added = 0;
    for (auto it = table.constBegin(); it != table.constEnd(); ++it) {
        const QJsonObject row = it.value().toObject();
        addCompleteLineToTable(tableToLoad, Qt::Checked,
                               SendProjectFile::pictureFromBase64(row.value(QStringLiteral("picture"))),
                               LoadAreaFiles::rowText(row), QStringLiteral("Rate"));
        ++added;
    }
    return added;
}

int Senden::copyAndAddUniversalTables(QString source, QString dest)
{
    const QList<ZeilenForm> rows = readUniversalTable(source);
    for (const ZeilenForm& row : rows)
        addCompleteLineToTable(dest, Qt::CheckState(row.checkState), row.picture, row.text, row.rate);
    return rows.size();
}

void Senden::on_pushButton_takeOverAddAnalysis_clicked()
{
    copyAndAddUniversalTables(QStringLiteral("loadingDestination"), QStringLiteral("destination"));
    copyAndAddUniversalTables(QStringLiteral("loadingTarget"), QStringLiteral("target"));
    ui->stackedWidget->setCurrentIndex(0);
    calculateGesamtRate();
}

void Senden::on_pushButton_takeOverAddSave_clicked()
{
    on_pushButton_takeOverAddAnalysis_clicked();
}

void Senden::on_pushButton_takeOverAddDatabase_clicked()
{
    copyAndAddUniversalTables(QStringLiteral("loadingDestination"), QStringLiteral("destination"));
    ui->stackedWidget->setCurrentIndex(0);
    calculateGesamtRate();
}

int Senden::openDocumentIntoComposer(const QString& path)
{
    bool opened = false;
    const QJsonObject document = readJsonFile(path, &opened);
    if (!opened || document.isEmpty())
        return 0;
    const QJsonObject first = SendProjectFile::firstEntry(document);
    int added = jsonToTable(QStringLiteral("destination"), QStringLiteral("destination"), first);
    added += jsonToTable(QStringLiteral("target"), QStringLiteral("target"), first);
    ui->tableWidgetResult->scrollToBottom();
    ui->tableWidget_target->scrollToBottom();
    return added;
}

int Senden::openKlientDocument(QString path)
{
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
    const QString path = button ? button->property("fileNameString").toString() : QString();
    if (openSendeTabDocument(path) > 0)
        MessageBox::information(nullptr, QString(), tr("Takeover to broadcast editor finished."));
    else
        MessageBox::information(nullptr, QString(), tr("Nothing was taken over.\n\nThe file holds no rows or "
                                                        "could not be read."));
}
