#include "textblock.h"
#include "ui_textblock.h"

#include "app/messagebox.h"
#include "documents/textblockstore.h"

#include <QCloseEvent>
#include <QDebug>
#include <QFile>
#include <QGuiApplication>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QScreen>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlRecord>
#include <QSqlTableModel>

namespace {
int connectionCounter = 0;
}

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

    openModel();

    setWindowTitle(tr("TextBlock"));

    connect(ui->submitButton, &QPushButton::clicked, this, &TextBlock::submit);
    connect(ui->revertButton, &QPushButton::clicked, this, &TextBlock::revertAll);
    connect(ui->quitButton, &QPushButton::clicked, this, &TextBlock::verlassen);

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

TextBlock::~TextBlock()
{
    delete m_model;
    m_model = nullptr;
    delete ui;
    if (QSqlDatabase::contains(m_connectionName))
        QSqlDatabase::removeDatabase(m_connectionName);
}

void TextBlock::showStoreMissing()
{
    MessageBox::information(nullptr, QString(),
                            tr("The database for the textblock function is missed.\n\nPlease reinstall the software."));
}

void TextBlock::openModel()
{
    const QString path = TextBlockStore::path();
    if (!QFile::exists(path)) {
        showStoreMissing();
        return;
    }
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connectionName);
    db.setDatabaseName(path);
    const bool opened = db.open();
    const QStringList tables = opened ? db.tables() : QStringList();
    QString error;
    if (tables.isEmpty() || !TextBlockStore::ensureKey(db, tables.first(), &error)) {
        // A file that is no store is as good as none; the user can do nothing with it here.
        qWarning() << "text-block store unusable:" << path << (opened ? error : db.lastError().text());
        showStoreMissing();
        return;
    }

    m_model = new QSqlTableModel(this, db);
    m_model->setTable(tables.first());
    m_model->setEditStrategy(QSqlTableModel::OnManualSubmit);
    m_model->select();
    const QSqlRecord record = m_model->record();
    m_textColumn = record.fieldName(0) == TextBlockStore::keyColumn() ? 1 : 0;
    m_model->setHeaderData(m_textColumn, Qt::Horizontal, tr("Text"));

    ui->tableView->setModel(m_model);
    for (int column = 0; column < m_model->columnCount(); ++column)
        ui->tableView->setColumnHidden(column, column != m_textColumn);
    ui->tableView->horizontalHeader()->setSectionResizeMode(m_textColumn, QHeaderView::Stretch);

    ui->addRowButton->setEnabled(true);
    ui->deleteRowButton->setEnabled(true);
    ui->submitButton->setEnabled(true);
    ui->revertButton->setEnabled(true);
}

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

void TextBlock::on_addRowButton_clicked()
{
    if (!m_model)
        return;
    const QList<int> rows = selectedRows();
    if (rows.isEmpty()) {
        const int row = m_model->rowCount();
        m_model->insertRow(row);
        m_model->setData(m_model->index(row, m_textColumn), QString(QLatin1String("")));
        return;
    }
    for (int row : rows) {
        m_model->insertRow(row);
        qDebug() << "row added: " << row;
    }
}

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

bool TextBlock::submit()
{
    if (!m_model)
        return false;
    QSqlDatabase db = m_model->database();
    db.transaction();
    if (m_model->submitAll()) {
        db.commit();
        MessageBox::information(nullptr, QString(), tr("Submit successful."));
        return true;
    }
    const QString error = m_model->lastError().text();
    db.rollback();
    MessageBox::warning(this, tr("TextBlock"), tr("The database reported an error: %1").arg(error));
    return false;
}

void TextBlock::revertAll()
{
    if (m_model)
        m_model->revertAll();
    MessageBox::information(nullptr, QString(), tr("Changes reverted."));
}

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

void TextBlock::verlassen()
{
    close();
}

bool TextBlock::mayLeave()
{
    if (!m_model || m_model->rowCount() == 0 || !m_model->isDirty())
        return true;
    QMessageBox box;
    box.setText(tr("The document has been modified."));
    box.setInformativeText(tr("Do you want to save your changes?"));
    box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    box.setDefaultButton(QMessageBox::Yes);
    switch (MessageBox::exec(box)) {
    case QMessageBox::Yes:
        return submit();
    case QMessageBox::No:
        return true;
    default:
        return false;
    }
}

void TextBlock::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Return)
        on_pushButton_uebernahme_clicked();
}

void TextBlock::closeEvent(QCloseEvent* event)
{
    if (m_left) {
        event->accept();
        return;
    }
    if (!mayLeave()) {
        event->ignore();
        return;
    }
    m_left = true;
    event->accept();
    emit aendereWasInTextEdit(QString());
    // Nobody keeps a reference to a left window; it goes with its connection to the store.
    deleteLater();
}
