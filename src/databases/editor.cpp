/*
 * Lets the user pick a *.pro rate database from the data folder's Databases subfolder, view and
 * edit it in a table with a panel for its first row, and add or delete rows, copy it, attach
 * pictures from a file or the camera, move rows to and from spreadsheets and generate number
 * databases. Choosing a list item runs the checks, conversion and column upgrade on the default
 * connection, and only a file that passes them is opened on the editor's own named connection. A
 * refused file restores the database already shown through keepShownDatabase. Wait guards count
 * open questions and dialogs: closing is refused while any is open, and windowGone() lets a method
 * stop once a modal call returns without its window. Before the window closes, unsaved typing is
 * collected, asked about, then written or put back.
 */
#include "editor.h"
#include "ui_editor.h"

#include "app/checkedwrite.h"
#include "app/clock.h"
#include "app/datafolder.h"
#include "app/failurereason.h"
#include "app/filedialog.h"
#include "app/inputdialog.h"
#include "app/messagebox.h"
#include "app/systemerrortext.h"
#include "capture/capturerequest.h"
#include "databases/cannotopenbox.h"
#include "databases/databaseconversion.h"
#include "databases/databaselist.h"
#include "databases/editordatabase.h"
#include "databases/editortablemodel.h"
#include "databases/editornames.h"
#include "databases/editorpictures.h"
#include "databases/editorprogress.h"
#include "databases/numberdatabase.h"
#include "databases/nummerngenerator.h"
#include "databases/ratedatabase.h"
#include "databases/spreadsheet.h"
#include "databases/spreadsheettransfer.h"
#include "widgets/measuredheader.h"
#include "widgets/wrappingheader.h"

#include <QAbstractItemDelegate>
#include <QApplication>
#include <QCloseEvent>
#include <QCursor>
#include <QDataWidgetMapper>
#include <QDebug>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHeaderView>
#include <QListWidget>
#include <QLocale>
#include <QMenu>
#include <QMetaProperty>
#include <QScreen>
#include <QSqlError>
#include <QSqlRecord>
#include <QSignalBlocker>
#include <QTimer>
#include <QUrl>

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

// A message box with no parent, icon or title; most of the editor's notices go through it.
void inform(const QString& text)
{
    MessageBox::show(nullptr, QMessageBox::NoIcon, QString(), text);
}

// A database named by a link is written through it; a link that leads nowhere is
// refused, with the reason. True when it was refused.
bool refusedAsDanglingLink(const QString& path)
{
    // writeTarget returns the path a write would reach; an empty result means refused, and then
    // `refusal` holds the reason.
    QString refusal;
    if (!CheckedWrite::writeTarget(path, &refusal).isEmpty())
        return false;
    MessageBox::warning(nullptr, QString(), refusal);
    return true;
}

// Asks before an existing database is replaced; true for Yes.
bool confirmOverwrite()
{
    // No is the default button, so a stray Return leaves the existing database as it is.
    QMessageBox question(QMessageBox::NoIcon, QString(),
                         Editor::tr("The database you want to create with this import already exists."),
                         QMessageBox::Yes | QMessageBox::No);
    question.setInformativeText(Editor::tr("Do you want to overwrite?"));
    question.setDefaultButton(QMessageBox::No);
    return MessageBox::exec(question) == QMessageBox::Yes;
}

// Asks before a database of an early version is rebuilt; true for Ok. Cancel is the
// default: a Return meant for the list must not rebuild a file unasked.
bool confirmConversion()
{
    QMessageBox box;
    box.setText(Editor::tr("This database needs to be converted to a newer version.\n\n"
                           "The old version will be saved under *.old at the same place."));
    box.setInformativeText(Editor::tr("Do you want to create the new database?"));
    box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
    box.setDefaultButton(QMessageBox::Cancel);
    return MessageBox::exec(box) == QMessageBox::Ok;
}

// Gives each editor its own connection name; it is never lowered, so the first editor gets
// kelv_editor_1 and the second kelv_editor_2 even if the first has closed.
int editorCount = 0;

} // namespace

// Static, so shared by every Editor; itemClicked sets it before its checks, and keepShownDatabase
// puts it back to shownDatabaseName when the file is refused.
QString Editor::currentDatabaseName;

// Raises the window's count of open questions and dialogs; closeEvent and verlassen refuse to
// close while the count is above zero.
Editor::Wait::Wait(Editor* window)
    : editor(window)
{
    ++editor->waits;
}

Editor::Wait::~Wait()
{
    // Only a guard whose window still exists lowers the count.
    if (editor)
        --editor->waits;
}

// With editorCount at 0, this editor's connection is named kelv_editor_1.
Editor::Editor(QWidget* parent)
    : QDialog(parent)
    , ui(new Ui::Editor)
    , connectionName(QStringLiteral("kelv_editor_%1").arg(++editorCount))
{
    ui->setupUi(this);
    // Kept in `header`: resetDesignModel asks it for the narrowest width that fits each header's
    // longest word.
    header = new WrappingHeader(ui->tableView);
    ui->tableView->setHorizontalHeader(header);
    // The row numbers are measured once as well: the table lays them out again at every
    // opening and every page of rows it fetches.
    auto* rowNumbers = new MeasuredHeader(Qt::Vertical, ui->tableView);
    rowNumbers->setSectionsClickable(true);
    rowNumbers->setHighlightSections(true);
    ui->tableView->setVerticalHeader(rowNumbers);
    fillDatabaseList();
    setWindowTitle(tr("Editor"));

    // No database is open yet, so the row, copy, export and picture buttons stay off until
    // itemClicked accepts a file.
    setDatabaseButtonsEnabled(false);
    connectForm();
    placeWindow();

    ui->tableView->setAlternatingRowColors(true);
    // Shown briefly by on_modelDataChanged after each change written to the file.
    ui->label_savedAutomatic->hide();
}

Editor::~Editor()
{
    // The mapper and the model go before the connection is removed, so nothing still holds it when
    // removeDatabase runs.
    delete mapper;
    delete model;
    delete ui;
    // The connection exists only after itemClicked has opened a file at least once.
    if (QSqlDatabase::contains(connectionName)) {
        QSqlDatabase::database(connectionName, false).close();
        QSqlDatabase::removeDatabase(connectionName);
    }
}

void Editor::connectForm()
{
    // A click that selects its item has opened it with the selection, at the press.
    ui->listWidget->viewport()->installEventFilter(this);
    // itemSelectionChangedListWidget records the name it opened in chosenSincePress; a click on
    // that same item since the last press would open it a second time, so only clicks on an item
    // already selected before the press open it here.
    connect(ui->listWidget, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
        if (!item || item->text() != chosenSincePress)
            itemClicked(item);
    });
    connect(ui->listWidget, &QListWidget::itemSelectionChanged, this, &Editor::itemSelectionChangedListWidget);
    connect(ui->newCategoryButton, &QPushButton::clicked, this, &Editor::newDatabaseButtonclicked);
    connect(ui->quitButton, &QPushButton::clicked, this, &Editor::verlassen);

    connect(ui->pushButton_OpenFolder, &QPushButton::clicked, this, &Editor::on_pushButton_OpenFolder_clicked);
    connect(ui->addRowButton, &QPushButton::clicked, this, &Editor::on_addRowButton_clicked);
    connect(ui->deleteRowButton, &QPushButton::clicked, this, &Editor::on_deleteRowButton_clicked);
    connect(ui->copyCategoryButton, &QPushButton::clicked, this, &Editor::on_copyCategoryButton_clicked);
    connect(ui->pushButtonLoadPicture, &QPushButton::clicked, this, &Editor::on_pushButtonLoadPicture_clicked);
    connect(ui->pushButton_DB_picture, &QPushButton::clicked, this, &Editor::on_pushButton_DB_picture_clicked);
    connect(ui->pushButtonRemovePicture, &QPushButton::clicked, this, &Editor::on_pushButtonRemovePicture_clicked);
    connect(ui->pushButton_excelExport, &QPushButton::clicked, this, &Editor::on_pushButton_excelExport_clicked);
    connect(ui->pushButton_excelImport, &QPushButton::clicked, this, &Editor::on_pushButton_excelImport_clicked);
    connect(ui->pushButton_numbersGenerator, &QPushButton::clicked, this,
            &Editor::on_pushButton_numbersGenerator_clicked);
}

// Example: an available area of 1920x1040 gives a window of 1728x936, centred on that area.
void Editor::placeWindow()
{
    QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect available = screen->availableGeometry();
    qDebug() << "Available dimensions " << available.width() << "x" << available.height();
    const QSize size(int(std::lround(available.width() * 0.9)), int(std::lround(available.height() * 0.9)));
    qDebug() << "Computed dimensions " << size;
    QRect placed(QPoint(), size);
    placed.moveCenter(available.center());
    setGeometry(placed);
}

void Editor::setDatabaseButtonsEnabled(bool enabled)
{
    // The group-picture button is not in this list; itemClicked sets it from whether the file is
    // writable.
    for (QPushButton* button : {ui->addRowButton, ui->deleteRowButton, ui->copyCategoryButton,
                                ui->pushButton_excelExport, ui->pushButtonLoadPicture, ui->pushButtonRemovePicture})
        button->setEnabled(enabled);
}

QString Editor::databasesFolder() const
{
    return DataFolder::subFolder(QStringLiteral("Databases"));
}

QString Editor::currentDatabasePath() const
{
    return databasesFolder() + QLatin1Char('/') + currentDatabaseName;
}

QSqlDatabase Editor::editorConnection() const
{
    return QSqlDatabase::database(connectionName, false);
}

void Editor::fillDatabaseList()
{
    ui->listWidget->clear();
    // Plain file names ending in .pro, sorted without regard to case; currentDatabasePath joins
    // them to the folder.
    const QStringList names = QDir(databasesFolder())
                                  .entryList({QStringLiteral("*.pro")}, QDir::Files, QDir::Name | QDir::IgnoreCase);
    ui->listWidget->addItems(names);
}

void Editor::itemSelectionChangedListWidget()
{
    const QList<QListWidgetItem*> selected = ui->listWidget->selectedItems();
    // With several items selected, only the first one is opened.
    if (selected.isEmpty())
        return;
    const QString name = selected.first()->text();
    chosenSincePress = name;
    // A key that moves through the list selects its item once more after the slot has
    // returned; a file refused for that key is not asked about or reported again.
    if (name == refusedChoice) {
        keepShownDatabase();
        return;
    }
    // itemClicked can show modal messages, during which the window may be destroyed; the guarded
    // pointer shows whether it is still there.
    const QPointer<Editor> alive(this);
    itemClicked(selected.first());
    // currentDatabaseName differs from the chosen name only when itemClicked refused the file and
    // keepShownDatabase restored it.
    if (!alive || currentDatabaseName == name)
        return;
    refusedChoice = name;
    // The refused name is remembered only until the event loop turns once, so choosing it again
    // later asks about it again.
    QTimer::singleShot(0, this, [this] { refusedChoice.clear(); });
}

// Puts the current name, the list's selection and its current item back on the database the table
// shows.
void Editor::keepShownDatabase()
{
    currentDatabaseName = shownDatabaseName;
    // Without the blocker, the reselection would call itemSelectionChangedListWidget, which would
    // open the shown database again.
    const QSignalBlocker blocker(ui->listWidget);
    ui->listWidget->clearSelection();
    const QList<QListWidgetItem*> shown =
        shownDatabaseName.isEmpty() ? QList<QListWidgetItem*>()
                                    : ui->listWidget->findItems(shownDatabaseName, Qt::MatchExactly);
    // Nothing is shown yet, or its name is no longer in the list: no item is left current.
    if (shown.isEmpty()) {
        ui->listWidget->setCurrentItem(nullptr);
        return;
    }
    ui->listWidget->setCurrentItem(shown.first());
    shown.first()->setSelected(true);
}

void Editor::showDamaged(const QString& name)
{
    inform(tr("The database \"%1\" is damaged and cannot be read.\n\nThe file was left as it is.").arg(name));
}

void Editor::itemClicked(QListWidgetItem* item)
{
    if (!item)
        return;
    const QString name = item->text();
    // Set first because currentDatabasePath reads it; every refusal below undoes it through
    // keepShownDatabase.
    currentDatabaseName = name;
    const QString path = currentDatabasePath();

    // The checks, the conversion and the upgrade run on the default connection, so
    // that the table keeps showing the previous database when this one is refused.
    // A refused file is never left named as the current one: the table, the panel,
    // the picture commands and the list all stay on the database that is shown.
    if (EditorDatabase::looksDamaged(path) || !RateDatabase::open(path)) {
        RateDatabase::close();
        keepShownDatabase();
        const Wait wait(this);
        showDamaged(name);
        return;
    }
    QString table;
    const EditorDatabase::TableStatus status = EditorDatabase::inspect(QSqlDatabase::database(), &table);
    // Any status other than these two is refused: Damaged gets the damage notice, every other one
    // the notice that the database is empty.
    if (status != EditorDatabase::TableStatus::Usable && status != EditorDatabase::TableStatus::NeedsRebuild) {
        RateDatabase::close();
        keepShownDatabase();
        const Wait wait(this);
        if (status == EditorDatabase::TableStatus::Damaged)
            showDamaged(name);
        else
            MessageBox::information(nullptr, tr("KElV"), tr("Database empty.\n\nPlease choose another."));
        return;
    }
    if (status == EditorDatabase::TableStatus::NeedsRebuild) {
        // Closed before the question, so the file is not held open while it is rebuilt.
        RateDatabase::close();
        bool confirmed = false;
        {
            const Wait wait(this);
            confirmed = confirmConversion();
            // The window went while the question was open; there is nothing left to restore.
            if (wait.windowGone())
                return;
        }
        // Declined, or the rebuild was rolled back: the file stays as it was and is not opened.
        if (!confirmed) {
            keepShownDatabase();
            return;
        }
        QString error;
        if (!DatabaseConversion::rebuild(path, &error)) {
            keepShownDatabase();
            const Wait wait(this);
            if (!error.isEmpty())
                MessageBox::warning(nullptr, tr("KElV"), error);
            return;
        }
        // Opened again after the rebuild so that its columns can be upgraded below.
        if (!RateDatabase::open(path)) {
            keepShownDatabase();
            return;
        }
    }
    // Opening a file its owner made read-only changes nothing in it, not even its columns.
    if (EditorDatabase::isWritable(QSqlDatabase::database(), path))
        RateDatabase::upgradeColumns(QSqlDatabase::database(), table);
    // The default connection is released; the table works on the editor's own connection from here
    // on.
    RateDatabase::close();

    // The mapper points at the old model, so it goes before that model is replaced.
    delete mapper;
    mapper = nullptr;
    // The table keeps the previous model until the new one takes its place, so that it is
    // laid out once for the new one and not emptied before.
    std::unique_ptr<QItemSelectionModel> previousSelection(ui->tableView->selectionModel());
    std::unique_ptr<EditorTableModel> previous(model);

    // The same named connection is reused at each opening; it is closed before it gets the new
    // file name.
    QSqlDatabase db = QSqlDatabase::contains(connectionName)
                          ? QSqlDatabase::database(connectionName, false)
                          : QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connectionName);
    db.close();
    db.setDatabaseName(path);
    // A failure here is only logged; select() below then fails and is logged as well.
    if (!db.open())
        qWarning() << "Editor: cannot open" << path << db.lastError().text();

    shownDatabaseName = name;
    // A read failure of the newly shown file is reported again, once.
    damageReported = false;
    model = new EditorTableModel(db, table, this);
    const bool writable = EditorDatabase::isWritable(db, path);
    if (!model->select())
        qWarning() << "Editor: cannot read the table" << table << model->lastError();

    const QStringList headers = {tr("Name"),           tr("Description"), tr("Text to project on target"),
                                 tr("Source of data"), tr("Extern link"), tr("Filename"),
                                 tr("Picture")};
    // Sections 1 to 7 get the translated headers; section 0 keeps its field name.
    for (int section = 1; section <= headers.size(); ++section)
        model->setHeaderData(section, Qt::Horizontal, headers.at(section - 1));

    ui->tableView->setModel(model);
    previousSelection.reset();
    previous.reset();
    const int idColumn = model->fieldIndex(QStringLiteral("ID"));
    // fieldIndex returns -1 when there is no ID field, and then no column is hidden.
    if (idColumn >= 0)
        ui->tableView->hideColumn(idColumn);
    // Row 0 holds the database infos; it is edited through the panel, not the table.
    ui->tableView->hideRow(0);
    resetDesignModel();

    for (QLineEdit* field : panelFields())
        field->clear();
    ui->label_Picture->clear();
    ui->label_DB_picture->clear();
    ui->tableView->setSelectionBehavior(QAbstractItemView::SelectRows);

    // Sections 1 to 5 go to the five panel fields; showAdminRow puts the mapper on row 0.
    mapper = new QDataWidgetMapper(this);
    mapper->setModel(model);
    mapper->addMapping(ui->lineEdit_DBname, 1);
    mapper->addMapping(ui->lineEdit_DBbeschreibung, 2);
    mapper->addMapping(ui->lineEdit_DBsendeText, 3);
    mapper->addMapping(ui->lineEdit_DBquelle, 4);
    mapper->addMapping(ui->lineEdit_DBexternLink, 5);
    showAdminRow();
    // A table read again has new rows: the panel stays on the admin row, so that what
    // is typed there still reaches the file.
    connect(model, &QAbstractItemModel::modelReset, this, &Editor::showAdminRow);

    connect(ui->tableView->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &Editor::bildAnzeigenNachNeuerZeile);
    connect(model, &QAbstractItemModel::dataChanged, this, &Editor::on_modelDataChanged);
    // writeFailed is read by writeOpenEdit; the queued flag lets several failures in one turn of
    // the event loop give only one notice.
    connect(model, &EditorTableModel::writeFailed, this, [this] {
        writeFailed = true;
        if (writeFailureQueued)
            return;
        // Not inside the write: the cell editor that wrote is still open.
        writeFailureQueued = true;
        QTimer::singleShot(0, this, &Editor::showWriteFailure);
    });
    connect(model, &EditorTableModel::readFailed, this, [this] {
        // A file that keeps failing to read is reported once per opening.
        if (damageReported)
            return;
        damageReported = true;
        QTimer::singleShot(0, this, [this] { showDamaged(shownDatabaseName); });
    });

    ui->tableView->horizontalHeader()->setSectionsMovable(true);
    setDatabaseButtonsEnabled(true);
    // allowChanges covers the model and the panel; the buttons are switched separately below,
    // while copy and export stay on even for a read-only file.
    allowChanges(writable);
    // A file that cannot be written is shown as it is; nothing offers to change it.
    for (QPushButton* button : {ui->addRowButton, ui->deleteRowButton, ui->pushButtonLoadPicture,
                                ui->pushButtonRemovePicture, ui->pushButton_DB_picture})
        button->setEnabled(writable);
    // Shows the group picture of the file just opened.
    bildAnzeigenDBNachItemClicked();
    // The read-only notice comes last, once the table and panel are already showing the file.
    if (!writable) {
        const Wait wait(this);
        inform(tr("The database \"%1\" cannot be written: the file or its folder is read-only.\n\n"
                  "It is shown as it is and cannot be changed.")
                   .arg(name));
    }
}

void Editor::allowChanges(bool writable)
{
    // Without a model there is nothing to lock; the panel fields are set all the same.
    if (model)
        model->setReadOnly(!writable);
    for (QLineEdit* field : panelFields())
        field->setReadOnly(!writable);
    // A panel that cannot change the file hands nothing back when it loses the focus.
    if (mapper)
        mapper->setSubmitPolicy(writable ? QDataWidgetMapper::AutoSubmit : QDataWidgetMapper::ManualSubmit);
}

// Moves the panel to row 0, the row of database infos.
void Editor::showAdminRow()
{
    if (!mapper)
        return;
    mapper->toFirst();
    // Long texts are read from their beginning.
    for (QLineEdit* field : panelFields())
        field->setCursorPosition(0);
}

QList<QLineEdit*> Editor::panelFields() const
{
    return {ui->lineEdit_DBname, ui->lineEdit_DBbeschreibung, ui->lineEdit_DBsendeText, ui->lineEdit_DBquelle,
            ui->lineEdit_DBexternLink};
}

void Editor::showWriteFailure()
{
    writeFailureQueued = false;
    // The panel goes back to what the model holds, dropping the text that could not be stored.
    if (mapper)
        mapper->revert();
    // A file that went read-only while it was open takes no more typing, so that the
    // refusal is told once and not again at every cell or field the user leaves.
    if (model && !EditorDatabase::isWritable(editorConnection(), currentDatabasePath()))
        allowChanges(false);
    const Wait wait(this);
    inform(tr("The change could not be saved: the database \"%1\" cannot be written.\n\n"
              "The table shows what the file holds.")
               .arg(shownDatabaseName));
}

// A name that is not in the list opens nothing.
void Editor::openDatabaseNamed(const QString& fileName)
{
    const QList<QListWidgetItem*> items = ui->listWidget->findItems(fileName, Qt::MatchExactly);
    if (!items.isEmpty())
        itemClicked(items.first());
}

// Columns 1 to 3 get a quarter of the table width, 4 to 6 an eighth, 7 a sixteenth; with a width
// of 800 they are 200, 200, 200, 100, 100, 100 and 50, each widened if its header needs more.
void Editor::resetDesignModel()
{
    if (!model)
        return;
    const int w = ui->tableView->width();
    for (int column = 1; column <= 7; ++column) {
        const int share = column <= 3 ? w / 4 : column <= 6 ? w / 8 : w / 16;
        // No column is narrower than the longest word of its header; the header wraps the rest.
        ui->tableView->setColumnWidth(column, qMax(share, header->narrowestWholeWidth(column)));
    }
}

void Editor::newDatabaseButtonclicked()
{
    const Wait wait(this);
    bool ok = false;
    const QString name = InputDialog::getText(this, tr("New database."), tr("Categories name:"), QLineEdit::Normal,
                                              QString(), &ok);
    if (wait.windowGone() || !ok || name.isEmpty())
        return;
    // An empty path means the name is refused, and refusalText tells why.
    const QString path = EditorNames::databasePath(databasesFolder(), name);
    if (path.isEmpty()) {
        inform(EditorNames::refusalText());
        return;
    }
    if (QFileInfo::exists(path)) {
        inform(tr("File exists!\n\nPlease choose another name."));
        return;
    }
    // Made new through the folder as it was checked, with the folder's access for a new file.
    QString reason;
    if (!DatabaseList::makeNewDatabase(path, &reason)) {
        qWarning() << "The new database could not be made:" << path << reason;
        CannotOpenBox::show(reason);
        return;
    }
    // The list is read again so the new file is in it, and then it is opened like a clicked item.
    fillDatabaseList();
    openDatabaseNamed(QFileInfo(path).fileName());
    // Opening can show messages during which the window may go.
    if (!wait.windowGone())
        inform(tr("New Category created."));
}

void Editor::verlassen()
{
    // Only a close that is sure to happen is reported to the main window.
    if (waits > 0 || !settleOpenEdit())
        return;
    emit aendereWasInCamera();
    close();
}

// Returns nullptr when no cell is being edited.
QWidget* Editor::openCellEditor() const
{
    // The delegate's editor is the only visible child of the table's viewport.
    const QList<QWidget*> children = ui->tableView->viewport()->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
    for (QWidget* child : children) {
        if (child->isVisible())
            return child;
    }
    return nullptr;
}

Editor::OpenEdit Editor::takeOpenEdit()
{
    // Returns an empty edit when no database is open.
    OpenEdit edit;
    if (!model)
        return edit;
    // Saved so that restoreOpenEdit can give the focus back.
    edit.focus = QApplication::focusWidget();
    if (QWidget* cellEditor = openCellEditor()) {
        const QModelIndex index = ui->tableView->indexAt(cellEditor->geometry().center());
        const QVariant typed = cellEditor->metaObject()->userProperty().read(cellEditor);
        // A cell opened and left as it was holds nothing to keep.
        if (index.isValid() && typed.toString() != index.data(Qt::EditRole).toString()) {
            edit.cell = index;
            edit.cellValue = typed;
        }
        // RevertModelCache closes the cell editor without writing what it holds; the value is kept
        // in `edit` instead.
        emit ui->tableView->itemDelegate()->closeEditor(cellEditor, QAbstractItemDelegate::RevertModelCache);
    }
    if (mapper) {
        for (QLineEdit* field : panelFields()) {
            const int section = mapper->mappedSection(field);
            // Row 0 is the row the panel shows; only fields whose text differs from it are kept.
            if (section >= 0 && field->text() != model->index(0, section).data().toString())
                edit.fields.append({field, field->text()});
        }
        if (!edit.fields.isEmpty())
            mapper->revert();
    }
    return edit;
}

// The panel fields get their text back first, then the cell editor is opened again with the typed
// value and takes the focus.
void Editor::restoreOpenEdit(const OpenEdit& edit)
{
    for (const auto& field : edit.fields) {
        if (field.first)
            field.first->setText(field.second);
    }
    if (edit.cell.isValid()) {
        ui->tableView->setCurrentIndex(edit.cell);
        ui->tableView->edit(edit.cell);
        if (QWidget* cellEditor = openCellEditor()) {
            cellEditor->metaObject()->userProperty().write(cellEditor, edit.cellValue);
            cellEditor->setFocus();
            return;
        }
    }
    // Without a reopened cell editor, the focus goes back to the widget that had it.
    if (edit.focus)
        edit.focus->setFocus();
}

// Writes what takeOpenEdit kept; the model's writeFailed signal sets the flag during setData, so
// false means at least one write was refused.
bool Editor::writeOpenEdit(const OpenEdit& edit)
{
    writeFailed = false;
    if (edit.cell.isValid())
        model->setData(edit.cell, edit.cellValue);
    for (const auto& field : edit.fields) {
        if (field.first && mapper)
            model->setData(model->index(0, mapper->mappedSection(field.first)), field.second);
    }
    return !writeFailed;
}

// True means the window may close: nothing was typed, it was discarded, or it was saved.
bool Editor::settleOpenEdit()
{
    const OpenEdit edit = takeOpenEdit();
    if (edit.isEmpty())
        return true;
    QMessageBox question(QMessageBox::Question, tr("Editor"), tr("A change you are typing has not been saved yet."),
                         QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel);
    question.setInformativeText(tr("Do you want to save it before the editor closes?"));
    // Save is the default, so a Return keeps what was typed.
    question.setDefaultButton(QMessageBox::Save);
    int answer;
    {
        const Wait wait(this);
        answer = MessageBox::exec(question);
        if (wait.windowGone())
            return false;
    }
    // takeOpenEdit has already reverted the typing, so discarding needs nothing more.
    if (answer == QMessageBox::Discard)
        return true;
    if (answer == QMessageBox::Save && writeOpenEdit(edit))
        return true;
    // The window stays open with what was typed back on screen, also what could not be stored.
    restoreOpenEdit(edit);
    return false;
}

void Editor::closeEvent(QCloseEvent* event)
{
    // Not while a question or dialog of the window waits: its answer would have no window to go to.
    if (waits > 0 || !settleOpenEdit()) {
        event->ignore();
        return;
    }
    // A capture window outliving the editor would take a picture that is stored nowhere.
    CaptureRequest::endAll(this);
    event->accept();
    emit aendereWasInCamera();
    emit bitteHauptCameraEinschalten();
}

bool Editor::eventFilter(QObject* watched, QEvent* event)
{
    // Cleared at each press, so that the click handler can tell whether the selection change
    // opened the item since the press.
    if (watched == ui->listWidget->viewport() && event->type() == QEvent::MouseButtonPress)
        chosenSincePress.clear();
    return QDialog::eventFilter(watched, event);
}

void Editor::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    resetDesignModel();
}

void Editor::on_pushButton_OpenFolder_clicked()
{
    const QString folder = databasesFolder();
    // When no program opens the folder, its path is shown instead.
    if (QDesktopServices::openUrl(QUrl::fromLocalFile(folder)))
        return;
    const Wait wait(this);
    inform(tr("The databases folder could not be shown: no program for showing folders is set up.\n\n"
              "The folder is:\n%1")
               .arg(QDir::toNativeSeparators(folder)));
}

// --- rows and copying

void Editor::on_addRowButton_clicked()
{
    // A failed insert is only logged.
    if (!model)
        return;
    if (!model->appendEmptyEntry())
        qDebug().noquote() << QStringLiteral("Fehler beim Einfügen der Zeile:\n") + model->lastError();
}

void Editor::on_deleteRowButton_clicked()
{
    const Wait wait(this);
    if (!model)
        return;
    QList<int> rows;
    // Rows are sorted so the row 0 check and the ID list follow the table order.
    for (const QModelIndex& index : ui->tableView->selectionModel()->selectedRows())
        rows << index.row();
    std::sort(rows.begin(), rows.end());
    // Row 0 holds the database infos and is never deleted, even along with other rows.
    if (rows.contains(0)) {
        inform(tr("Row 1 cannot be deleted because it contains database infos."));
        return;
    }
    // The IDs first: removing a row moves the following rows up into its place.
    const int idColumn = model->fieldIndex(QStringLiteral("ID"));
    QList<int> ids;
    for (const int row : qAsConst(rows)) {
        qDebug() << "row deleted: " << row;
        ids << model->data(model->index(row, idColumn)).toInt();
    }
    // Deleted through the editor's connection by ID; on failure the table is read again so it
    // shows what the file holds, then the failure is told.
    if (!ids.isEmpty() && !EditorDatabase::deleteRows(editorConnection(), ids)) {
        qDebug() << "Rows could not be deleted:" << ids;
        reReadTable();
        showWriteFailure();
        return;
    }
    // A deletion counts as a saved change: the file is touched and the saved label shown.
    if (!ids.isEmpty())
        on_modelDataChanged();
    reReadTable();
}

// -1 when no cell is current; otherwise the view's row number is passed to idAtOffset as an offset
// into the table.
int Editor::get_SQL_ID_widthTableRow(QSqlDatabase db)
{
    const QModelIndex current = ui->tableView->currentIndex();
    if (!current.isValid())
        return -1;
    return EditorDatabase::idAtOffset(db, current.row());
}

void Editor::on_copyCategoryButton_clicked()
{
    const Wait wait(this);
    if (currentDatabaseName.isEmpty()) {
        inform(tr("Please choose a category to copy."));
        return;
    }
    const QString prompt = tr("Category to copy (source): \n\n") + currentDatabaseName + QStringLiteral("\n\n")
                           + tr("Name of new Category (destination):\n");
    // The part before the first dot is kept: "rates.pro" proposes "rates_copy.pro", and "a.b.pro"
    // proposes "a_copy.pro".
    const QString proposal =
        currentDatabaseName.section(QLatin1Char('.'), 0, 0) + tr("_copy") + QStringLiteral(".pro");
    bool ok = false;
    const QString name = InputDialog::getText(this, tr("Copy a category..."), prompt, QLineEdit::Normal, proposal, &ok);
    if (wait.windowGone() || !ok)
        return;
    QString destination;
    QString reason;
    switch (EditorDatabase::copy(currentDatabasePath(), name, &destination, &reason)) {
    case EditorDatabase::CopyResult::InvalidName:
        inform(EditorNames::refusalText());
        return;
    case EditorDatabase::CopyResult::Exists:
        // The list is not read again after a refused name or an existing copy.
        inform(QStringLiteral("This category already exists. \n\nPlease choose another name. "));
        return;
    case EditorDatabase::CopyResult::Copied:
        MessageBox::warning(nullptr, tr("Copy"), tr("Category successfully copied!"));
        break;
    case EditorDatabase::CopyResult::Failed:
        MessageBox::warning(nullptr, tr("Copy"), FailureReason::addedTo(tr("Error! Please try again."), reason));
        break;
    }
    if (!wait.windowGone())
        fillDatabaseList();
}

void Editor::on_modelDataChanged()
{
    // Touches the file and shows the saved label, which is hidden again after the paced delay
    // built from 1000.
    EditorDatabase::touch(currentDatabasePath());
    ui->label_savedAutomatic->show();
    QTimer::singleShot(Clock::paced(1000), ui->label_savedAutomatic, &QLabel::hide);
}

void Editor::reReadTable()
{
    if (!model)
        return;
    // A failed refresh is only logged; the table repaints at once in either case.
    if (!model->refresh())
        qWarning() << "Editor: the table could not be read again:" << model->lastError();
    ui->tableView->repaint();
}

// --- pictures

bool Editor::checkDatabaseOpen()
{
    if (model)
        return true;
    inform(tr("Please open a database first."));
    return false;
}

bool Editor::checkRowSelected()
{
    if (ui->tableView->currentIndex().isValid())
        return true;
    inform(tr("Please select a row first."));
    return false;
}

void Editor::showChoiceMenu(bool groupPicture)
{
    // On the heap: the window, and the menu with it, may go while the menu waits.
    const QPointer<QMenu> menu = new QMenu(this);
    QFont font = menu->font();
    font.setPixelSize(14);
    menu->setFont(font);
    QAction* load = menu->addAction(tr("Load picture"));
    QAction* capture = menu->addAction(tr("Capture picture from camera"));
    if (groupPicture) {
        connect(load, &QAction::triggered, this, &Editor::on_loadPicActionTriggered_globalDBPicture);
        connect(capture, &QAction::triggered, this, &Editor::on_captureFromCameraActionTriggered_globalDBPicture);
    } else {
        connect(load, &QAction::triggered, this, &Editor::on_loadPicActionTriggered);
        connect(capture, &QAction::triggered, this, &Editor::on_captureFromCameraActionTriggered);
    }
    // The global cursor position is made relative to the screen it is on: a cursor at (2000, 300)
    // on a screen starting at (1920, 0) gives (80, 300).
    QPoint position = QCursor::pos();
    if (QScreen* screen = QGuiApplication::screenAt(position))
        position -= screen->geometry().topLeft();
    menu->exec(position);
    delete menu;
}

void Editor::on_pushButtonLoadPicture_clicked()
{
    const Wait wait(this);
    if (checkDatabaseOpen() && checkRowSelected())
        showChoiceMenu(false);
}

void Editor::on_pushButton_DB_picture_clicked()
{
    const Wait wait(this);
    if (checkDatabaseOpen())
        showChoiceMenu(true);
}

void Editor::on_loadPicActionTriggered()
{
    loadPictureFromFile(false);
}

void Editor::on_loadPicActionTriggered_globalDBPicture()
{
    loadPictureFromFile(true);
}

// `groupPicture` chooses the database picture at ID 1 instead of the current row's picture.
void Editor::loadPictureFromFile(bool groupPicture)
{
    const Wait wait(this);
    if (!model)
        return;
    // Fixed before the dialog, which lets the user do nothing else meanwhile.
    const int id = groupPicture ? 1 : get_SQL_ID_widthTableRow(editorConnection());
    const QString fileName =
        FileDialog::getOpenFileName(this, tr("Open File"), QString(), tr("Images (*.png *.xpm *.jpg)"));
    if (wait.windowGone())
        return;
    QLabel* label = groupPicture ? ui->label_DB_picture : ui->label_Picture;
    const QByteArray bytes = fileName.isEmpty() ? QByteArray() : EditorPictures::fromFile(fileName);
    // The label is set from the read bytes before any check, so a cancelled dialog or an
    // unreadable file also sets it from empty bytes.
    label->setPixmap(EditorPictures::forLabel(bytes, label->size()));
    if (fileName.isEmpty())
        return;
    if (bytes.isEmpty()) {
        inform(tr("The file is not a readable picture."));
        return;
    }
    // Without a current row the picture is only shown, not stored.
    if (id < 0)
        return;
    // Stored under the picked file's own name, without its folder.
    EditorPictures::store(currentDatabasePath(), id, QFileInfo(fileName).fileName(), bytes);
    reReadTable();
}

void Editor::on_captureFromCameraActionTriggered()
{
    requestCameraPicture(false);
}

void Editor::on_captureFromCameraActionTriggered_globalDBPicture()
{
    requestCameraPicture(true);
}

// The target, database path and row ID, is fixed now; the picture goes there even if the user
// opens another database meanwhile.
void Editor::requestCameraPicture(bool groupPicture)
{
    if (!model)
        return;
    const PictureTarget target{currentDatabasePath(), groupPicture ? 1 : get_SQL_ID_widthTableRow(editorConnection())};
    if (target.id < 0)
        return;
    // The main window's camera is switched off; the capture's beendet signal switches it back on.
    emit bitteHauptCameraAusschalten();
    auto* capture = new CaptureRequest(this);
    pendingCaptures.insert(capture, target);
    // Each capture is tracked only while it exists; a result from one that has gone is ignored.
    connect(capture, &QObject::destroyed, this, [this, capture] { pendingCaptures.remove(capture); });
    if (groupPicture)
        connect(capture, &CaptureRequest::bildFertig, this, &Editor::empfangeFertigesBildVonCamera_DB_Picture);
    else
        connect(capture, &CaptureRequest::bildFertig, this, &Editor::empfangeFertigesBildVonCamera);
    connect(capture, &CaptureRequest::beendet, this, &Editor::bitteHauptCameraEinschalten);
    if (groupPicture) {
        // For the group picture the window comes forward through this lambda; for a row picture,
        // empfangeFertigesBildVonCamera does it.
        connect(capture, &CaptureRequest::bildFertig, this, [this] {
            show();
            raise();
            activateWindow();
        });
    }
}

void Editor::empfangeFertigesBildVonCamera(QImage img)
{
    show();
    raise();
    activateWindow();
    // The sender's target was fixed when the capture was asked for.
    const auto target = pendingCaptures.constFind(sender());
    if (target == pendingCaptures.constEnd())
        return;
    // Shown only while the row it belongs to is still the current one.
    if (target->databasePath == currentDatabasePath() && model
        && get_SQL_ID_widthTableRow(editorConnection()) == target->id)
        ui->label_Picture->setPixmap(EditorPictures::forLabel(img, ui->label_Picture->size()));
    // A row picture from the camera is stored under the name "Kamera".
    storeCameraPicture(*target, img, QStringLiteral("Kamera"));
}

void Editor::empfangeFertigesBildVonCamera_DB_Picture(QImage img)
{
    const auto target = pendingCaptures.constFind(sender());
    if (target == pendingCaptures.constEnd())
        return;
    // The group picture is shown when its database is still the one open; it is stored with an
    // empty file name.
    if (target->databasePath == currentDatabasePath())
        ui->label_DB_picture->setPixmap(EditorPictures::forLabel(img, ui->label_DB_picture->size()));
    storeCameraPicture(*target, img, QStringLiteral(""));
}

void Editor::storeCameraPicture(const PictureTarget& target, const QImage& image, const QString& fileName)
{
    const QByteArray bytes = EditorPictures::fromImage(image);
    // An image that gives no bytes stores nothing.
    if (bytes.isEmpty())
        return;
    EditorPictures::store(target.databasePath, target.id, fileName, bytes);
    // The table is read again only when the target database is the one shown.
    if (target.databasePath == currentDatabasePath())
        reReadTable();
}

void Editor::on_pushButtonRemovePicture_clicked()
{
    const Wait wait(this);
    if (!checkDatabaseOpen() || !checkRowSelected())
        return;
    // Without a row ID nothing is removed, but the table is read again and the label cleared all
    // the same.
    const int id = get_SQL_ID_widthTableRow(editorConnection());
    if (id >= 0)
        EditorPictures::remove(currentDatabasePath(), id);
    reReadTable();
    ui->label_Picture->clear();
}

void Editor::bildAnzeigenNachNeuerZeile(QModelIndex index)
{
    if (!index.isValid()) {
        ui->label_Picture->clear();
        return;
    }
    QByteArray bytes;
    // When nothing is read at that offset, the label keeps the picture it had.
    if (EditorPictures::readAtOffset(currentDatabasePath(), index.row(), &bytes))
        ui->label_Picture->setPixmap(EditorPictures::forLabel(bytes, ui->label_Picture->size()));
}

void Editor::bildAnzeigenDBNachItemClicked()
{
    QByteArray bytes;
    // The admin row is among the rows the table has just read; the file is opened again
    // only when it is not.
    QVariant stored;
    // ID 1 is the database's own picture; the file is opened again only when that row is not among
    // the rows already fetched.
    if (model && model->fetchedValue(1, QStringLiteral("bilder"), &stored))
        bytes = stored.toByteArray();
    else
        EditorPictures::readById(currentDatabasePath(), 1, &bytes);
    ui->label_DB_picture->setPixmap(EditorPictures::forLabel(bytes, ui->label_DB_picture->size()));
}

// --- spreadsheets

void Editor::on_pushButton_excelExport_clicked()
{
    const Wait wait(this);
    if (!model)
        return;
    const QString fileName = SpreadsheetTransfer::exportFileName(
        FileDialog::getSaveFileName(this, tr("Save XLSX file"), QDir::currentPath(), QStringLiteral("*.xlsx")));
    if (wait.windowGone() || fileName.isEmpty())
        return;
    // Every row is fetched first, so rowCount covers the whole table and not just the pages read
    // so far.
    model->fetchAll();
    QList<QStringList> rows;
    // Row 0, the database infos, is not exported.
    for (int row = 1; row < model->rowCount(); ++row) {
        const QSqlRecord record = model->record(row);
        QStringList texts;
        for (int field = 0; field < 7; ++field)
            texts << (field < record.count() ? record.value(field).toString() : QString());
        rows << texts;
    }
    SpreadsheetTransfer::Result result;
    QString error;
    {
        // The progress window lives only in this block, so it is gone before the result is shown.
        EditorProgress progress(this, QStringLiteral("Export XLSX..."), QStringLiteral("Abort Export"));
        result = SpreadsheetTransfer::exportRows(rows, fileName, progress.callback(), &error);
    }
    if (wait.windowGone())
        return;
    switch (result) {
    case SpreadsheetTransfer::Result::Done:
        inform(tr("Export successful."));
        break;
    case SpreadsheetTransfer::Result::Aborted:
        inform(tr("Export aborted. Nothing was saved."));
        break;
    // Any result other than Done or Aborted is reported as an error, with the reason the export
    // gave.
    default:
        inform(tr("Error while export.") + QStringLiteral("\n\n") + error);
        break;
    }
}

void Editor::on_pushButton_excelImport_clicked()
{
    const Wait wait(this);
    const QString fileName =
        FileDialog::getOpenFileName(this, tr("Open XLSX file"), QDir::currentPath(), QStringLiteral("*.xlsx"));
    if (wait.windowGone() || fileName.isEmpty())
        return;
    // Opening it here tells the user early when another program keeps the file from being read; it
    // stays open until its rows have been taken.
    QFile workbookFile(fileName);
    if (!workbookFile.open(QIODevice::ReadOnly)) {
        inform(tr("Can't open file. \nIs it used by an other application?"));
        return;
    }
    // The database is named after the workbook's base name; an empty path means that name is
    // refused.
    const QString target =
        EditorNames::databasePath(databasesFolder(), SpreadsheetTransfer::importBaseName(fileName));
    qDebug() << "sqldbname" << target;
    if (target.isEmpty()) {
        inform(EditorNames::refusalText());
        return;
    }
    if (refusedAsDanglingLink(target))
        return;
    const QFileInfo targetInfo(target);
    // Something by that name that is not a file, such as a folder, is never replaced.
    if (targetInfo.exists() && !targetInfo.isFile()) {
        const QString reason = QDir::toNativeSeparators(target) + QStringLiteral(": ")
                               + RateDatabase::openFailureReason(target);
        qWarning() << "Import not started:" << reason;
        CannotOpenBox::show(reason);
        return;
    }
    // An existing database is replaced only after a Yes, and only while the window is still there.
    if (targetInfo.exists() && (!confirmOverwrite() || wait.windowGone()))
        return;

    const Spreadsheet workbook(fileName);
    if (!workbook.isLoaded()) {
        qWarning() << "Workbook not read:" << workbook.errorString() << "after unpacking" << workbook.bytesUnpacked()
                   << "bytes";
        if (workbook.loadError() == Spreadsheet::LoadError::TooLarge)
            inform(tr("The workbook is too large to import.\n\nAn imported workbook may unpack to at most %1 MB "
                      "and hold at most %2 cells.")
                       .arg(Spreadsheet::maximumTotalBytes / (1024 * 1024))
                       .arg(QLocale().toString(Spreadsheet::maximumCells)));
        else
            inform(tr("The file could not be read as a workbook."));
        return;
    }
    QString refusal;
    const QList<QStringList> rows = SpreadsheetTransfer::importRows(workbook, &refusal);
    workbookFile.close();
    // No rows means the workbook was refused, and `refusal` says why.
    if (rows.isEmpty()) {
        inform(refusal);
        return;
    }
    // The folder is made, if needed, before the import writes into it.
    DataFolder::makeFolder(databasesFolder());

    SpreadsheetTransfer::Result result;
    QString reason;
    {
        EditorProgress progress(this, tr("Import XLSX..."), tr("Abort Import"));
        result = SpreadsheetTransfer::importIntoDatabase(rows, target, progress.callback(), &reason);
    }
    if (wait.windowGone())
        return;
    switch (result) {
    case SpreadsheetTransfer::Result::Done:
        inform(tr("Import successful."));
        fillDatabaseList();
        // The imported database is opened at once, like a clicked item.
        openDatabaseNamed(QFileInfo(target).fileName());
        break;
    case SpreadsheetTransfer::Result::Aborted:
        inform(tr("Import aborted. No database was written."));
        break;
    case SpreadsheetTransfer::Result::NotReplaced:
        // Which file stayed, and why, after the words the user has always seen.
        inform(tr("Error while removing old Database.\n\nPlease try removing with your operating system\n or choose "
                  "an other unused name for the Excel file.\n")
               + QLatin1Char('\n') + SystemErrorText::translated(reason));
        break;
    case SpreadsheetTransfer::Result::Failed:
        // Which file, and why, after the words the user has always seen.
        inform(tr("Import failed. No database was written.") + QStringLiteral("\n\n")
               + SystemErrorText::translated(reason));
        break;
    }
}

// --- number generator

void Editor::on_pushButton_numbersGenerator_clicked()
{
    // A window-modal child of the editor; a list of numbers or a range it hands over is written
    // through writeNumberDatabase.
    auto* generator = new NummernGenerator(this);
    connect(generator, &NummernGenerator::signal_calculationOfNumbersReady, this,
            &Editor::slot_NummernDatenbankBerechnen);
    connect(generator, &NummernGenerator::signal_numbersRequested, this, &Editor::numbersRequested);
    generator->setWindowModality(Qt::WindowModal);
    generator->show();
}

void Editor::slot_NummernDatenbankBerechnen(QStringList nummernList, QString databaseName)
{
    // Capturing by reference is enough: writeNumberDatabase calls `write` before this slot
    // returns.
    writeNumberDatabase(databaseName, [this, &nummernList, &databaseName](const ProgressCallback& progress,
                                                                         QString* error) {
        return NumberDatabase::write(databasesFolder(), databaseName, nummernList, progress, error);
    });
}

void Editor::numbersRequested(NumberRange range, QString databaseName)
{
    writeNumberDatabase(databaseName, [this, &range, &databaseName](const ProgressCallback& progress, QString* error) {
        return NumberDatabase::write(databasesFolder(), databaseName, range, progress, error);
    });
}

// `write` does the actual writing; this method keeps the checks, the progress window and the
// reports that both kinds of number database share.
void Editor::writeNumberDatabase(
    const QString& databaseName,
    const std::function<NumberDatabase::WriteResult(const ProgressCallback&, QString*)>& write)
{
    const Wait wait(this);
    const QString path = NumberDatabase::filePath(databasesFolder(), databaseName);
    // An empty path means the name is refused.
    if (path.isEmpty()) {
        inform(EditorNames::refusalText());
        return;
    }
    if (refusedAsDanglingLink(path))
        return;
    // An existing database is replaced only after a Yes while the window is still there.
    if (QFileInfo::exists(path) && (!confirmOverwrite() || wait.windowGone()))
        return;
    DataFolder::makeFolder(databasesFolder());
    NumberDatabase::WriteResult result;
    QString error;
    {
        EditorProgress progress(this, tr("Generating numbers..."), tr("Abort"));
        result = write(progress.callback(), &error);
    }
    if (wait.windowGone())
        return;
    // Every result but Written is logged with its path and reason before it is reported.
    if (result != NumberDatabase::WriteResult::Written)
        qWarning() << "Number database not written:" << path << error;
    switch (result) {
    case NumberDatabase::WriteResult::Written:
        fillDatabaseList();
        // The new database is opened before the success notice, like a clicked item.
        openDatabaseNamed(QFileInfo(path).fileName());
        inform(tr("Generation successful."));
        break;
    case NumberDatabase::WriteResult::InvalidName:
        inform(EditorNames::refusalText());
        break;
    case NumberDatabase::WriteResult::CannotOpen:
        CannotOpenBox::show(error);
        break;
    case NumberDatabase::WriteResult::NotReplaced:
        // Which file stayed, and why, after the words the user has always seen.
        inform(tr("Error while removing old Database.\n\nPlease try removing with your operating system\n or "
                  "choose an other unused name for the database file.\n")
               + QLatin1Char('\n') + SystemErrorText::translated(error));
        break;
    case NumberDatabase::WriteResult::Failed:
        // A database without all its numbers would give wrong analyses; the old one stays.
        inform(FailureReason::addedTo(tr("Generation failed."), error));
        break;
    case NumberDatabase::WriteResult::Aborted:
        inform(tr("Generation aborted."));
        break;
    }
}
