/*
 * Runs the text-block window. It opens the store file on a SQLite connection of its own, lets
 * TextBlockStore prepare it, and shows its first table through a QSqlTableModel where only the
 * text column is visible. Edits stay in the model until submit writes them all in one transaction,
 * or until revertAll drops them. Taking a block over emits aendereWasInTextEdit with the current
 * row's text and closes the window. Closing asks about pending edits through mayLeave, then emits
 * an empty text and deletes the window; the destructor removes the connection.
 */
#include "textblock.h"
#include "ui_textblock.h"

#include "app/messagebox.h"
#include "documents/textblockstore.h"
#include "documents/windowwait.h"

#include <QCloseEvent>
#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QPointer>
#include <QScreen>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlRecord>
#include <QSqlTableModel>

namespace {
// Only ever counts up, so each window in the process gets a connection name no other window used:
// the first is "kelv_textblocks_1", the second "kelv_textblocks_2".
int connectionCounter = 0;
}

// Builds the form, wires the buttons, opens the store, then sizes the window to half the available
// screen and centres it.
TextBlock::TextBlock(QWidget* parent)
    : QWidget(parent)
    , ui(new Ui::TextBlock)
    , m_connectionName(QStringLiteral("kelv_textblocks_%1").arg(++connectionCounter))
{
    ui->setupUi(this);
    connect(ui->addRowButton, &QPushButton::clicked, this, &TextBlock::on_addRowButton_clicked);
    connect(ui->deleteRowButton, &QPushButton::clicked, this, &TextBlock::on_deleteRowButton_clicked);
    connect(ui->pushButton_uebernahme, &QPushButton::clicked, this, &TextBlock::on_pushButton_uebernahme_clicked);
    connect(ui->tableView, &QTableView::pressed, this, &TextBlock::on_tableView_pressed);

    // Must follow setupUi, because openModel sets the model on tableView and enables or disables
    // the form's buttons.
    openModel();

    setWindowTitle(tr("TextBlock"));

    connect(ui->submitButton, &QPushButton::clicked, this, &TextBlock::submit);
    connect(ui->revertButton, &QPushButton::clicked, this, &TextBlock::revertAll);
    connect(ui->quitButton, &QPushButton::clicked, this, &TextBlock::verlassen);

    // QRect::right() is left + width - 1, hence the +1. For an available area of 1920x1040 at
    // (0,0): w = 1920, h = 1040, the window becomes 960x520 and is moved to (480, 260).
    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    const int w = available.right() - available.left() + 1;
    const int h = available.bottom() - available.top() + 1;
    const int width = int(w * 0.5);
    const int height = int(h * 0.5);
    qDebug() << "Available dimensions " << w << "x" << h;
    qDebug() << "Computed dimensions " << width << "x" << height;
    resize(width, height);
    move(available.left() + (w - width) / 2, available.top() + (h - height) / 2);

    ui->tableView->setAlternatingRowColors(true);
}

// The model is deleted first because it holds a copy of the connection. With it gone, no query is
// alive on the connection when it is removed. The connection exists only if openModel got as far
// as addDatabase; a missing store file returns before that.
TextBlock::~TextBlock()
{
    delete m_model;
    m_model = nullptr;
    delete ui;
    if (QSqlDatabase::contains(m_connectionName))
        QSqlDatabase::removeDatabase(m_connectionName);
}

// Held while the box is up, so closeEvent refuses to close the window meanwhile.
void TextBlock::showStoreMissing()
{
    const WindowWait wait(this);
    MessageBox::information(nullptr, QString(),
                            tr("The database for the textblock function is missed.\n\nPlease reinstall the software."));
}

// Leaves m_model null when the file is missing or the store is Damaged. The row, submit and
// take-over slots check for that and then do nothing.
void TextBlock::openModel()
{
    const QString path = TextBlockStore::path();
    if (!QFileInfo(path).isFile()) {
        showStoreMissing();
        return;
    }
    // Each window uses its own connection name, so two open windows never share or remove each
    // other's connection.
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connectionName);
    db.setDatabaseName(path);
    // A failed open is only logged. prepare then finds no tables, and the store is reported as
    // Damaged with the driver's error.
    if (!db.open())
        qWarning() << "text-block store not opened:" << path << db.lastError().text();
    const TextBlockStore::Prepared store = TextBlockStore::prepare(db);
    const QString shownPath = QDir::toNativeSeparators(path);
    // Damaged ends here without a model. Unexpected warns and goes on to a read-only table.
    // Rebuilt only logs where the copy of the old store lies.
    switch (store.layout) {
    case TextBlockStore::Layout::Damaged:
        qWarning() << "text-block store damaged:" << path << store.error;
        MessageBox::warning(this, tr("TextBlock"),
                            tr("The text-block store \"%1\" is damaged and cannot be read. It was left as it is.")
                                .arg(shownPath));
        return;
    case TextBlockStore::Layout::Unexpected:
        qWarning() << "text-block store left as it is:" << path << store.error;
        MessageBox::warning(this, tr("TextBlock"),
                            (store.error.isEmpty()
                                 ? tr("The text-block store \"%1\" has a layout that this window does not know.")
                                 : tr("The text-block store \"%1\" could not be prepared for editing."))
                                    .arg(shownPath)
                                + QLatin1Char('\n')
                                + tr("It was left as it is: its blocks can be taken over, but not changed here."));
        break;
    case TextBlockStore::Layout::Rebuilt:
        qInfo() << "text-block store given a key; the store as it was is kept in" << store.backupPath;
        break;
    case TextBlockStore::Layout::Keyed:
        break;
    }

    // The model is a child of this window. OnManualSubmit keeps every edit, insert and removal in
    // the model until submitAll.
    m_model = new QSqlTableModel(this, db);
    m_model->setTable(store.table);
    m_model->setEditStrategy(QSqlTableModel::OnManualSubmit);
    m_model->select();
    const QSqlRecord record = m_model->record();
    // The text is taken to follow the key only when the first column is named keyColumn() and more
    // columns exist. A rebuilt store (id, text) gives 1. A one-column store gives 0, and so does a
    // keyed table whose first column has another name.
    m_textColumn = record.fieldName(0) == TextBlockStore::keyColumn() && record.count() > 1 ? 1 : 0;
    m_model->setHeaderData(m_textColumn, Qt::Horizontal, tr("Text"));

    ui->tableView->setModel(m_model);
    // Every column but the text column is hidden, so the key never shows.
    for (int column = 0; column < m_model->columnCount(); ++column)
        ui->tableView->setColumnHidden(column, column != m_textColumn);
    ui->tableView->horizontalHeader()->setSectionResizeMode(m_textColumn, QHeaderView::Stretch);

    // Without a key of its own the model cannot tell rows apart, so such a store is only read.
    const bool editable = store.layout != TextBlockStore::Layout::Unexpected;
    // Turns off editing in the table itself; the buttons below are turned off too, so no path
    // changes a store without a key.
    if (!editable)
        ui->tableView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ui->addRowButton->setEnabled(editable);
    ui->deleteRowButton->setEnabled(editable);
    ui->submitButton->setEnabled(editable);
    ui->revertButton->setEnabled(editable);
}

// Returns one row number per row that has its text cell selected, in the selection model's order.
// It returns an empty list before a model is set, since the view then has no selection model.
QList<int> TextBlock::selectedRows() const
{
    QList<int> rows;
    if (!ui->tableView->selectionModel())
        return rows;
    const QModelIndexList selected = ui->tableView->selectionModel()->selectedIndexes();
    for (const QModelIndex& index : selected) {
        if (index.column() == m_textColumn)
            rows << index.row();
    }
    return rows;
}

// With nothing selected, an empty-text row is appended at the end. Otherwise a new row is inserted
// at each selected row number.
void TextBlock::on_addRowButton_clicked()
{
    if (!m_model)
        return;
    const QList<int> rows = selectedRows();
    if (rows.isEmpty()) {
        const int row = m_model->rowCount();
        m_model->insertRow(row);
        // The new cell gets an empty string rather than staying null.
        m_model->setData(m_model->index(row, m_textColumn), QString(QLatin1String("")));
        return;
    }
    for (int row : rows) {
        m_model->insertRow(row);
        qDebug() << "row added: " << row;
    }
}

// Under manual submit the removal is only recorded. The store loses the rows on submit, and
// revertAll brings them back.
void TextBlock::on_deleteRowButton_clicked()
{
    if (!m_model)
        return;
    const QList<int> rows = selectedRows();
    for (int row : rows) {
        qDebug() << "row deleted: " << row;
        m_model->removeRow(row);
    }
}

// Wraps submitAll in a transaction so that all pending changes reach the store or none do. The
// result feeds mayLeave: a failed write keeps the window open.
bool TextBlock::submit()
{
    if (!m_model)
        return false;
    QSqlDatabase db = m_model->database();
    db.transaction();
    if (m_model->submitAll()) {
        db.commit();
        const WindowWait wait(this);
        MessageBox::information(nullptr, QString(), tr("Submit successful."));
        return true;
    }
    // The model's error text is kept for the box before the rollback.
    const QString error = m_model->lastError().text();
    db.rollback();
    const WindowWait wait(this);
    MessageBox::warning(this, tr("TextBlock"), tr("The database reported an error: %1").arg(error));
    return false;
}

// Drops every pending change in the model and reloads from the store, then confirms with a box.
void TextBlock::revertAll()
{
    if (m_model)
        m_model->revertAll();
    const WindowWait wait(this);
    MessageBox::information(nullptr, QString(), tr("Changes reverted."));
}

// With no current row, row() is -1 and an empty text is sent, which the editor does not insert.
// close() then goes through closeEvent, which may still ask about pending edits.
void TextBlock::on_pushButton_uebernahme_clicked()
{
    const int row = ui->tableView->currentIndex().row();
    QString text;
    if (m_model && row >= 0)
        text = m_model->data(m_model->index(row, m_textColumn)).toString();
    emit aendereWasInTextEdit(text);
    close();
}

void TextBlock::on_tableView_pressed(QModelIndex index)
{
    qDebug() << "pressed: " << index;
}

// Goes through closeEvent like any other close, so pending edits are asked about.
void TextBlock::verlassen()
{
    close();
}

// Does not ask when there is no model, the table is empty, or nothing is pending. If the window is
// gone after the box, it returns false, and closeEvent sees the lost QPointer. Yes submits and
// leaves only if the write worked. No leaves, and the pending edits go with the model. Cancel or
// Escape keeps the window.
bool TextBlock::mayLeave()
{
    if (!m_model || m_model->rowCount() == 0 || !m_model->isDirty())
        return true;
    QMessageBox box;
    box.setText(tr("The document has been modified."));
    box.setInformativeText(tr("Do you want to save your changes?"));
    box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    box.setDefaultButton(QMessageBox::Yes);
    int answer = QMessageBox::Cancel;
    {
        const WindowWait wait(this);
        answer = MessageBox::exec(box);
        if (wait.windowGone())
            return false;
    }
    switch (answer) {
    case QMessageBox::Yes:
        return submit();
    case QMessageBox::No:
        return true;
    default:
        return false;
    }
}

// Return takes the current block over, as the take-over button does.
void TextBlock::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Return)
        on_pushButton_uebernahme_clicked();
}

void TextBlock::closeEvent(QCloseEvent* event)
{
    // Once the window has left, a further close request is accepted without asking again, while
    // deleteLater is still pending.
    if (m_left) {
        event->accept();
        return;
    }
    // A question of this window is still open and its caller needs the window afterwards.
    if (WindowWait::isWaiting(this)) {
        event->ignore();
        return;
    }
    // mayLeave runs a nested event loop for its box, in which the window can be deleted. The
    // QPointer tells whether the event and members may still be touched.
    const QPointer<TextBlock> self(this);
    const bool leave = mayLeave();
    if (!self)
        return;
    if (!leave) {
        event->ignore();
        return;
    }
    m_left = true;
    event->accept();
    // The empty text only brings the editor to the front.
    emit aendereWasInTextEdit(QString());
    // Nobody keeps a reference to a left window; it goes with its connection to the store.
    deleteLater();
}
