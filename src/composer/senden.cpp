// The composer window: its frame, the rows of its tables, rates and projects.
#include "composer/senden.h"

#include "ui_senden.h"

#include "app/checkedwrite.h"
#include "app/clientfolder.h"
#include "app/clock.h"
#include "app/filedialog.h"
#include "app/globals.h"
#include "app/inputdialog.h"
#include "app/messagebox.h"
#include "app/themes.h"
#include "app/screenplacement.h"
#include "broadcasts/sendedaten.h"
#include "capture/capturerequest.h"
#include "clients/clientdatabase.h"
#include "composer/sendprojectfile.h"
#include "composer/sendrowdelegate.h"
#include "composer/sendrows.h"
#include "composer/textrate.h"
#include "widgets/clickablelabel.h"
#include "widgets/wrappingheader.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QCursor>
#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>
#include <QStackedLayout>
#include <QStyle>
#include <QStandardPaths>
#include <QTableWidget>
#include <QTextEdit>
#include <QTimeLine>
#include <QTimer>

// Builds the four row tables, the load area and the broadcast list. It then sizes the window to
// 80% of the primary screen's free area, centred on it, and selects the list's first broadcast.
Senden::Senden(QWidget* parent)
    : QWidget(parent)
    , ui(new Ui::Senden)
{
    ui->setupUi(this);

    // Both composer tables get the wrapping header before keepHeaderTextWhole runs, because that
    // function casts their horizontal header to WrappingHeader.
    setupComposerTable(ui->tableWidgetResult, tr("Insert objects to send here"));
    ui->tableWidgetResult->verticalHeader()->hide();
    ui->tableWidgetResult->setWordWrap(true);
    setupComposerTable(ui->tableWidget_target, tr("Insert target objects here"));
    ui->tableWidget_target->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    ui->tableWidget_target->verticalHeader()->setDefaultSectionSize(20);
    // Called once here after the headers are set up, and again whenever the row numbers' header
    // changes its geometry (connected in setupComposerTable).
    keepHeaderTextWhole(ui->tableWidgetResult);
    keepHeaderTextWhole(ui->tableWidget_target);
    setupPreviewTable(ui->tableWidget_VorschauLoading);
    setupPreviewTable(ui->tableWidget_VorschauLoadingTarget);
    // Each delegate gets the same name that tableForName maps back to its table. Any unknown name,
    // "destination" among them, falls through to the destination table.
    setupRowDelegate(ui->tableWidgetResult, QStringLiteral("destination"));
    setupRowDelegate(ui->tableWidget_target, QStringLiteral("target"));
    setupRowDelegate(ui->tableWidget_VorschauLoading, QStringLiteral("loadingDestination"));
    setupRowDelegate(ui->tableWidget_VorschauLoadingTarget, QStringLiteral("loadingTarget"));
    setupLoadArea();

    // Wrapped text changes its height when a column's width changes, so the rows are refitted on
    // every section resize.
    connect(ui->tableWidgetResult->horizontalHeader(), &QHeaderView::sectionResized, ui->tableWidgetResult,
            &QTableWidget::resizeRowsToContents);
    connect(ui->tableWidget_target->horizontalHeader(), &QHeaderView::sectionResized, ui->tableWidget_target,
            &QTableWidget::resizeRowsToContents);
    // The total is recomputed when the destination table's current cell moves and on any item
    // change in the target table. Text edits in all four row tables also reach it through
    // setupRowDelegate.
    connect(ui->tableWidgetResult, &QTableWidget::currentCellChanged, this, &Senden::calculateGesamtRate);
    connect(ui->tableWidget_target, &QTableWidget::itemChanged, this, &Senden::calculateGesamtRate);
    connect(ui->listWidget_filesAddAnalysis, &QListWidget::itemSelectionChanged, this,
            &Senden::itemSelectionChangedListWidgetFilesAnalysis);
    connect(ui->listWidget_filesDatabases, &QListWidget::itemSelectionChanged, this,
            &Senden::itemSelectionChangedFilesDatabase);
    connect(ui->listWidget_filesAddSavedProject, &QListWidget::itemSelectionChanged, this,
            &Senden::itemSelectionChangedListWidgetFilesAddSavedProject);

    ui->tableWidgetResult->setWordWrap(true);
    // Starts on the first page of the stacked widget, the page that pushButton_4 returns to.
    ui->stackedWidget->setCurrentIndex(0);

    // The control column is not laid out yet: this is the height a new child widget has.
    const int h = ui->widget_controlCenter->height();
    // The emblem may grow between an eighth and a quarter of that height: with h = 480 it stays
    // between 60 x 60 and 120 x 120.
    ui->label_broadcast->setMinimumSize(h / 8, h / 8);
    ui->label_broadcast->setMaximumSize(h / 4, h / 4);

    connect(ui->tabWidget, &QTabWidget::currentChanged, this, &Senden::tabWidgetCurrentChanged);

    // The emblem's pulse wakes the window ten times a second: its timer runs only while the
    // pulse is on.
    pulseTimer = new QTimer(this);
    pulseTimer->setInterval(100);
    connect(pulseTimer, &QTimer::timeout, this, &Senden::updateSendenActive);

    QTableWidget* sendeTabelle = ui->tableWidget_sendeTabelle;
    // The twelve widths come from listColumnWidths, indexed 0 to 11. Column 1 is then hidden and
    // column 2 stretches to take the rest.
    for (int column = 0; column < 12; ++column)
        sendeTabelle->setColumnWidth(column, listColumnWidths[column]);
    sendeTabelle->setColumnHidden(1, true);
    sendeTabelle->verticalHeader()->hide();
    sendeTabelle->horizontalHeader()->setSectionResizeMode(2, QHeaderView::Stretch);
    // Events of the list's viewport pass through this window's eventFilter.
    sendeTabelle->viewport()->installEventFilter(this);
    setupSendeTabellePreview(ui->tableWidget_destination_Tabelle);
    setupSendeTabellePreview(ui->tableWidget_target_Tabelle);

    setUpBroadcastRuns();

    connectForm();

    loadActiveSendungen();
    // Connected only after the list is filled, so filling it never calls showSelectedSendung; it
    // is called once at the end of the constructor instead.
    connect(sendeTabelle, &QTableWidget::itemSelectionChanged, this, &Senden::showSelectedSendung);

    // For example, a free area of 1920 x 1040 gives a window of 1536 x 832 centred on it. Without
    // a primary screen, the geometry from the form stays.
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect available = screen->availableGeometry();
        QRect frame(0, 0, qRound(available.width() * 0.8), qRound(available.height() * 0.8));
        frame.moveCenter(available.center());
        setGeometry(frame);
    }

    // With an empty list nothing is selected, yet showSelectedSendung still runs once.
    if (QTableWidgetItem* topLeft = sendeTabelle->item(0, 0)) {
        topLeft->setSelected(true);
        sendeTabelle->setCurrentItem(topLeft);
    }
    showSelectedSendung();

    // This is the button that calculateGesamtRate updates and that a new project relabels "Total
    // Rate".
    ui->pushButton_2->hide();
}

Senden::~Senden()
{
    // The status objects go while their list still stands.
    delete statusObjekte;
    delete ui;
}

// Connects the form's buttons and filter fields to their handlers by hand. It runs once from the
// constructor; a second call would run each handler twice per signal.
void Senden::connectForm()
{
    connect(ui->pushButton_4, &QPushButton::clicked, this, &Senden::on_pushButton_4_clicked);
    connect(ui->pushButton_insertPictureInTable, &QPushButton::clicked, this,
            &Senden::on_pushButton_insertPictureInTable_clicked);
    connect(ui->pushButton_addTextTarget, &QPushButton::clicked, this, &Senden::on_pushButton_addTextTarget_clicked);
    connect(ui->pushButton_newProject, &QPushButton::clicked, this, &Senden::on_pushButton_newProject_clicked);
    connect(ui->pushButton_loadArea, &QPushButton::clicked, this, &Senden::on_pushButton_loadArea_clicked);
    connect(ui->pushButton_saveDestinationTable, &QPushButton::clicked, this,
            &Senden::on_pushButton_saveDestinationTable_clicked);
    connect(ui->lineEdit_filterAddAnalysis, &QLineEdit::textChanged, this,
            &Senden::on_lineEdit_filterAddAnalysis_textChanged);
    connect(ui->lineEdit_filterAddDatabase, &QLineEdit::textChanged, this,
            &Senden::on_lineEdit_filterAddDatabase_textChanged);
    connect(ui->lineEdit_filterAddSave, &QLineEdit::textChanged, this, &Senden::on_lineEdit_filterAddSave_textChanged);
    connect(ui->pushButton_takeOverAddAnalysis, &QPushButton::clicked, this,
            &Senden::on_pushButton_takeOverAddAnalysis_clicked);
    connect(ui->pushButton_takeOverAddDatabase, &QPushButton::clicked, this,
            &Senden::on_pushButton_takeOverAddDatabase_clicked);
    connect(ui->pushButton_takeOverAddSave, &QPushButton::clicked, this, &Senden::on_pushButton_takeOverAddSave_clicked);
}

// Four columns: column 0 is hidden, columns 1 and 3 are fixed at 150 and 100 pixels, and column 2
// stretches under header2. Any existing rows are cleared.
void Senden::setupComposerTable(QTableWidget* table, const QString& header2)
{
    table->setHorizontalHeader(new WrappingHeader(table));
    table->setColumnCount(4);
    table->setHorizontalHeaderLabels({tr("Name"), QString(), header2, QString()});
    const int widths[] = {30, 150, 300, 100};
    for (int column = 0; column < 4; ++column)
        table->setColumnWidth(column, widths[column]);
    table->setColumnHidden(0, true);
    table->horizontalHeader()->setSectionResizeMode(2, QHeaderView::Stretch);
    table->setAlternatingRowColors(true);
    table->setRowCount(0);
    // Row numbers take more room as rows come.
    connect(table->verticalHeader(), &QHeaderView::geometriesChanged, table,
            [table] { keepHeaderTextWhole(table); });
}

// The minimum width is both frame sides plus columns 1 and 3, the narrowest whole width of column
// 2's header, a scroll bar, and the row numbers when shown. Column 0 is hidden and left out.
// Example: 2 + 150 + 100 + 80 + 16 + 20 = 368.
void Senden::keepHeaderTextWhole(QTableWidget* table)
{
    // The stretching column never gets narrower than the longest word of its header text,
    // even with a scroll bar and the row numbers beside it; the rest of the text wraps.
    const QHeaderView* rowNumbers = table->verticalHeader();
    // Both composer tables carry the wrapping header (setupComposerTable).
    const auto* header = static_cast<const WrappingHeader*>(table->horizontalHeader());
    table->setMinimumWidth(2 * table->frameWidth() + table->columnWidth(1) + table->columnWidth(3)
                           + header->narrowestWholeWidth(2)
                           + table->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, table)
                           + (rowNumbers->isHidden() ? 0 : rowNumbers->sizeHint().width()));
}

// A load-area preview has all four columns visible. A click on any header sorts the rows by that
// column, in the order the header's indicator shows; the indicator starts ascending on the text
// column.
void Senden::setupPreviewTable(QTableWidget* table)
{
    table->setColumnCount(4);
    table->setHorizontalHeaderLabels({QString(), tr("Picture"), tr("Text"), tr("Rate")});
    const int widths[] = {30, 150, 150, 100};
    for (int column = 0; column < 4; ++column)
        table->setColumnWidth(column, widths[column]);
    table->horizontalHeader()->setSectionResizeMode(2, QHeaderView::Stretch);
    table->setWordWrap(true);
    table->horizontalHeader()->setSortIndicator(2, Qt::AscendingOrder);
    table->horizontalHeader()->setSortIndicatorShown(true);
    table->horizontalHeader()->setSectionsClickable(true);
    connect(table->horizontalHeader(), &QHeaderView::sectionClicked, table,
            [table](int column) { table->sortItems(column, table->horizontalHeader()->sortIndicatorOrder()); });
    table->setRowCount(0);
}

// A compact preview beside the broadcast list: no headers, a hidden first column, a 60-pixel
// picture column and a stretching text column.
void Senden::setupSendeTabellePreview(QTableWidget* table)
{
    table->setColumnCount(4);
    table->setHorizontalHeaderLabels({QString(), tr("Picture"), tr("Text"), tr("Rate")});
    table->setColumnHidden(0, true);
    table->setColumnWidth(1, 60);
    table->setColumnWidth(2, 150);
    table->setColumnWidth(3, 100);
    table->horizontalHeader()->hide();
    table->verticalHeader()->hide();
    table->horizontalHeader()->setSectionResizeMode(2, QHeaderView::Stretch);
    table->setWordWrap(true);
    table->setRowCount(0);
}

// Each table gets one SendRowDelegate parented to it. All four delegates report to the same slots,
// which find their table again from the model of the index they pass (tableOfIndex).
void Senden::setupRowDelegate(QTableWidget* table, const QString& name)
{
    auto* delegate = new SendRowDelegate(name, table);
    table->setItemDelegate(delegate);
    // Besides a double click or a click on a selected cell, any key pressed on a cell starts
    // editing it.
    table->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::SelectedClicked |
                           QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
    table->setSelectionBehavior(QAbstractItemView::SelectItems);
    table->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    connect(delegate, &SendRowDelegate::randomPressed, this, &Senden::buttonInGroupPressed);
    connect(delegate, &SendRowDelegate::randomReleased, this, &Senden::buttonInGroupReleased);
    connect(delegate, &SendRowDelegate::deleteClicked, this, &Senden::buttonDeleteInKlasseButtonGroupClicked);
    connect(delegate, &SendRowDelegate::pictureClicked, this, &Senden::clickableLabelClicked);
    connect(delegate, &SendRowDelegate::templateClicked, this, &Senden::templateEditorButtonClicked);
    // Only edits of the text column pass through followText and a new total; changes to any other
    // column are ignored by this connection.
    connect(table, &QTableWidget::itemChanged, this, [this, table](QTableWidgetItem* item) {
        if (item->column() != SendRows::TextColumn)
            return;
        SendRows::followText(table, item);
        calculateGesamtRate();
    });
}

// Any name not listed here, including "destination" and an empty or misspelt name, gives the
// destination table.
QTableWidget* Senden::tableForName(const QString& table) const
{
    if (table == QLatin1String("target"))
        return ui->tableWidget_target;
    if (table == QLatin1String("loadingDestination"))
        return ui->tableWidget_VorschauLoading;
    if (table == QLatin1String("loadingTarget"))
        return ui->tableWidget_VorschauLoadingTarget;
    if (table == QLatin1String("sendeTabelleDestination"))
        return ui->tableWidget_destination_Tabelle;
    if (table == QLatin1String("sendeTabelleTarget"))
        return ui->tableWidget_target_Tabelle;
    return ui->tableWidgetResult;
}

void Senden::setCustomDirective(QString text)
{
    customDirective = text;
}

void Senden::on_pushButton_4_clicked()
{
    ui->stackedWidget->setCurrentIndex(0);
}

// Any tab change empties both load-area previews, so rows loaded on one tab are not left behind on
// another.
void Senden::tabWidgetCurrentChanged(int)
{
    ui->tableWidget_VorschauLoading->setRowCount(0);
    ui->tableWidget_VorschauLoadingTarget->setRowCount(0);
}

// The widening happens only once, on the first show the program itself causes. Spontaneous shows
// from the window system, and every later show, leave the width alone.
void Senden::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (widenedForList || event->spontaneous())
        return;
    widenedForList = true;
    widenForList();
}

// Widens the window so the broadcast list's columns fit, and centres it across the free screen
// area less the frame allowance. Example: columns wanting 1200, 100 beside them and a 1900-wide
// room give 1300. A 1000-wide window grows to 1300 and its left edge moves to room.left + 300.
void Senden::widenForList()
{
    // Without a screen there is no area to fit into, so the width stays.
    if (!screen())
        return;
    // Measured now that the window's style and fonts are in place.
    measureListColumns();
    QTableWidget* liste = ui->tableWidget_sendeTabelle;
    // Beside the columns: all the window holds around a page of its tabs (every page is as wide
    // as the one shown), the list's page margins, its frame and its scroll bar.
    const QMargins page = ui->tab_sendeTabelle->layout()->contentsMargins();
    const int beside = width() - ui->tabWidget_Senden->currentWidget()->width() + page.left() + page.right()
        + 2 * liste->frameWidth() + liste->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, liste);
    // Never narrower than it is, and its frame stays on the screen; the height and the top stay.
    const QRect room = screen()->availableGeometry().marginsRemoved(ScreenPlacement::frameAllowance(this));
    const int wanted = qMin(beside + listWidthWanted(), room.width());
    if (wanted <= width())
        return;
    QRect area = geometry();
    area.setWidth(wanted);
    area.moveLeft(room.left() + (room.width() - wanted) / 2);
    setGeometry(area);
}

// At most one question is asked. Rows in either composer table, checked or not, lead to the
// unsaved-content question; otherwise active live broadcasts ask. Cancel, the default, ignores the
// event and the window stays open.
void Senden::closeEvent(QCloseEvent* e)
{
    const auto leave = [this, e] {
        // A capture window outliving the composer would take a picture for a row that has gone.
        CaptureRequest::endAll(this);
        emit closeSignalSenden();
        e->accept();
    };
    if (ui->tableWidgetResult->rowCount() + ui->tableWidget_target->rowCount() > 0) {
        QMessageBox box(QMessageBox::Question, QString(), tr("Quit without saving?"),
                        QMessageBox::Ok | QMessageBox::Cancel);
        box.setInformativeText(tr("There is unsaved content."));
        box.setDefaultButton(QMessageBox::Cancel);
        if (MessageBox::exec(box) == QMessageBox::Ok)
            leave();
        else
            e->ignore();
        return;
    }
    if (hasActiveLiveBroadcast()) {
        QMessageBox box(QMessageBox::Question, QString(), tr("Active broadcasts."),
                        QMessageBox::Ok | QMessageBox::Cancel);
        box.setInformativeText(tr("\nThere are active live broadcasts.\n\nIts recommended to not switch off the "
                                  "computer.\n\nCancel anyway?\n\n"));
        box.setDefaultButton(QMessageBox::Cancel);
        if (MessageBox::exec(box) == QMessageBox::Ok)
            leave();
        else
            e->ignore();
        return;
    }
    leave();
}

// --- rows

void Senden::addCompleteLineToTable(QString table, Qt::CheckState checkState, QPixmap picture, QString text,
                                    QString rate)
{
    Q_UNUSED(rate) // the row shows the rate of its text
    ZeilenForm zeile;
    zeile.checkState = checkState;
    zeile.picture = picture;
    zeile.text = text;
    addRowsToTable(table, {zeile});
}

// An empty list changes nothing, not even the tab. Otherwise the first tab is shown for any table
// name, including the load-area previews.
void Senden::addRowsToTable(const QString& table, const QList<ZeilenForm>& rows)
{
    if (rows.isEmpty())
        return;
    ui->tabWidget_Senden->setCurrentIndex(0);
    QTableWidget* tableWidget = tableForName(table);
    const int first = tableWidget->rowCount();
    SendRows::appendRows(tableWidget, rows);
    // A single new row is fitted alone; several new rows refit every row of the table. The total
    // is recomputed before the table scrolls to its last row.
    if (rows.size() == 1)
        tableWidget->resizeRowToContents(first);
    else
        tableWidget->resizeRowsToContents();
    calculateGesamtRate();
    tableWidget->scrollToBottom();
}

// Reads with pictures decoded, unlike the project save, which keeps them as their bytes.
QList<ZeilenForm> Senden::readUniversalTable(QString table)
{
    return readRows(table, true);
}

QList<ZeilenForm> Senden::readRows(const QString& table, bool decodePictures)
{
    QList<ZeilenForm> rows;
    QTableWidget* tableWidget = tableForName(table);
    // Reading any table except the two load-area previews sets all of its rows checked, so every
    // row is returned. In the previews, only the rows the user left checked come back.
    const bool forced = table != QLatin1String("loadingDestination") && table != QLatin1String("loadingTarget");
    for (int row = 0; row < tableWidget->rowCount(); ++row) {
        // A row that holdsRow rejects is neither checked nor read.
        if (!SendRows::holdsRow(tableWidget, row))
            continue;
        if (forced)
            SendRows::setChecked(tableWidget, row, true);
        if (SendRows::isChecked(tableWidget, row))
            rows.append(SendRows::readRow(tableWidget, row, decodePictures));
    }
    return rows;
}

// Finds the table through the model of the index. An invalid index, such as a persistent index
// whose row was removed, gives null. So does a model of any other table, including the two
// broadcast-list previews.
QTableWidget* Senden::tableOfIndex(const QModelIndex& index) const
{
    if (!index.isValid())
        return nullptr;
    for (QTableWidget* table : {ui->tableWidgetResult, ui->tableWidget_target, ui->tableWidget_VorschauLoading,
                                ui->tableWidget_VorschauLoadingTarget}) {
        if (index.model() == table->model())
            return table;
    }
    return nullptr;
}

// The index is not needed on press: the generator is shared, and start does nothing while it is
// already running.
void Senden::buttonInGroupPressed(const QPersistentModelIndex&)
{
    ratenGenerator.start();
}

void Senden::buttonInGroupReleased(const QPersistentModelIndex& rateCell)
{
    // The generator stops before the table is looked up. Its popup therefore goes even when the
    // row was removed in between, and the number is then dropped.
    const quint32 rate = ratenGenerator.stop();
    QTableWidget* table = tableOfIndex(rateCell);
    if (!table)
        return;
    if (QTableWidgetItem* item = table->item(rateCell.row(), SendRows::RateColumn))
        item->setText(QString::number(rate));
    // Only the two composer tables refit their columns to the new number; the previews keep
    // theirs.
    if (table == ui->tableWidgetResult || table == ui->tableWidget_target)
        table->resizeColumnsToContents();
}

void Senden::buttonDeleteInKlasseButtonGroupClicked(const QPersistentModelIndex& rateCell)
{
    // A cell whose row has already gone gives no table, and nothing happens.
    QTableWidget* table = tableOfIndex(rateCell);
    if (!table)
        return;
    // A composer row goes; a preview row stays in view but is left out of every take-over.
    if (table == ui->tableWidgetResult || table == ui->tableWidget_target)
        table->removeRow(rateCell.row());
    else
        SendRows::markDeleted(table, rateCell.row());
    calculateGesamtRate();
}

// Returns the cursor position relative to the top-left corner of the screen under it, or of the
// primary screen. Example: the cursor at (2100, 300) on a screen starting at x = 1920 gives (180,
// 300). With no screen at all, the global position is returned unchanged.
QPoint Senden::menuPosition()
{
    const QPoint cursor = QCursor::pos();
    QScreen* screen = QGuiApplication::screenAt(cursor);
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    return screen ? cursor - screen->geometry().topLeft() : cursor;
}

// Each action keeps the persistent index of the picture cell, so its row is found again when the
// action runs. The menu runs modally and is destroyed on return.
void Senden::clickableLabelClicked(const QPersistentModelIndex& pictureCell)
{
    QMenu menu(this);
    QFont menuFont = menu.font();
    menuFont.setPixelSize(10);
    menu.setFont(menuFont);
    menu.addAction(tr("Load picture"), this, [this, pictureCell] { on_loadPicActionTriggered(pictureCell); });
    menu.addAction(tr("Capture picture from camera"), this,
                   [this, pictureCell] { on_captureButtonFromCameraActionTriggered(pictureCell); });
    menu.addSeparator();
    menu.addAction(tr("[ X ] Remove picture"), this, [this, pictureCell] { on_removePicActionTriggered(pictureCell); });
    menu.exec(menuPosition());
}

void Senden::on_loadPicActionTriggered(const QPersistentModelIndex& pictureCell)
{
    // The file dialog runs its own event loop, which can delete this window; the guard is checked
    // once the dialog returns.
    QPointer<Senden> self(this);
    const QString fileName = FileDialog::getOpenFileName(
        this, tr("Open File"), QStandardPaths::writableLocation(QStandardPaths::PicturesLocation),
        tr("Images (*.png *.xpm *.jpg)"));
    // A cancelled choice keeps the picture the row has; a row deleted meanwhile takes none.
    if (!self || fileName.isEmpty())
        return;
    if (QTableWidget* table = tableOfIndex(pictureCell))
        SendRows::setPicture(table->item(pictureCell.row(), SendRows::PictureColumn), QPixmap(fileName));
}

void Senden::on_captureButtonFromCameraActionTriggered(const QPersistentModelIndex& pictureCell)
{
    emit bitteHauptCameraAusschalten();
    // The request is parented to this window, and closeEvent ends all open requests before the
    // window leaves.
    auto* capture = new CaptureRequest(this);
    // Each capture keeps the cell it was asked for, also while another one is open.
    connect(capture, &CaptureRequest::bildFertig, this,
            [this, pictureCell](const QImage& img) { empfangeFertigesBildVonCamera(img, pictureCell); });
    // However the capture ends, the main window gets its camera back.
    connect(capture, &CaptureRequest::beendet, this, &Senden::bitteHauptCameraEinschalten);
}

void Senden::empfangeFertigesBildVonCamera(QImage img, const QPersistentModelIndex& pictureCell)
{
    qDebug() << "bild empfangen: " << img.size();
    // A row deleted before the picture arrives leaves the cell invalid and drops the picture.
    if (QTableWidget* table = tableOfIndex(pictureCell))
        SendRows::setPicture(table->item(pictureCell.row(), SendRows::PictureColumn), QPixmap::fromImage(img));
}

void Senden::on_removePicActionTriggered(const QPersistentModelIndex& pictureCell)
{
    // An empty pixmap is what removes the cell's picture.
    if (QTableWidget* table = tableOfIndex(pictureCell))
        SendRows::setPicture(table->item(pictureCell.row(), SendRows::PictureColumn), QPixmap());
}

// The row is added checked, with no picture and no text; the rate argument is ignored. Both
// composer tables are refitted, whichever one received the row.
void Senden::on_addNewLineAction_clicked(QString table)
{
    addCompleteLineToTable(table, Qt::Checked, QPixmap(), QString(), QStringLiteral("Rate"));
    ui->tableWidgetResult->resizeRowsToContents();
    ui->tableWidget_target->resizeRowsToContents();
    if (table == QLatin1String("destination"))
        ui->tableWidgetResult->scrollToBottom();
    else if (table == QLatin1String("target"))
        ui->tableWidget_target->scrollToBottom();
}

// The caller owns the returned menu, which is parented to this window. The headers go as soon as
// the menu is built, even when the user then picks nothing.
QMenu* Senden::buildMenu4AddButton(const QString& table)
{
    // The headers are hints for an empty table: once the user adds rows from here, they go.
    ui->tableWidget_target->horizontalHeader()->hide();
    ui->tableWidgetResult->horizontalHeader()->hide();

    auto* menu = new QMenu(this);
    QFont menuFont = menu->font();
    menuFont.setPixelSize(12);
    menu->setFont(menuFont);
    // The menu stands on the window's own light ground: its texts follow that ground, not the
    // system's colours, as the page's texts do.
    const QColor chosen(0x7B, 0x77, 0x69);
    menu->setStyleSheet(QStringLiteral("QMenu { color: %1; } QMenu::item:selected { background-color: %2; color: %3; }")
                            .arg(pageTextColour.name(), chosen.name(), Themes::textColourOn(chosen).name()));
    menu->addAction(tr("Insert new line"), this, [this, table] { on_addNewLineAction_clicked(table); });
    menu->addSeparator();
    QMenu* clients = menu->addMenu(tr("Add client"));
    clients->setFont(menuFont);
    QString problem;
    // clients4Menu fills problem when the client database cannot be read. The names are then
    // paired by position with the entries of clientsList.
    const QStringList names = clients4Menu(&problem);
    // Why no client is offered is told where clients are chosen, and only when asked: a new line
    // or a device needs no client.
    if (!problem.isEmpty()) {
        clients->addAction(tr("The client database cannot be read…"), this, [this, problem] {
            QMessageBox box(QMessageBox::NoIcon, QString(), problem, QMessageBox::Ok, this);
            // On the window's own light ground, whatever the system's colours; the buttons take no
            // colour from the box's sheet.
            const QString onPage = QStringLiteral("color: %1;").arg(pageTextColour.name());
            box.setStyleSheet(QStringLiteral("QLabel { %1 }").arg(onPage));
            for (QAbstractButton* button : box.buttons())
                button->setStyleSheet(onPage);
            box.setTextFormat(Qt::PlainText);
            box.setInformativeText(QDir::toNativeSeparators(ClientDatabase::path()));
            MessageBox::exec(box);
        });
    }
    // Each action captures its own copy of a client, so later changes to clientsList do not change
    // what an action loads. Only as many actions appear as both lists have entries: three names
    // and two clients give two.
    const QList<KlientStruct> clientsNow = clientsList;
    for (int i = 0; i < names.size() && i < clientsNow.size(); ++i) {
        const KlientStruct klient = clientsNow.at(i);
        clients->addAction(names.at(i), this, [this, klient, table] { on_clientChoosenToLoad_Senden(klient, table); });
        clients->addSeparator();
    }
    menu->addAction(tr("Add device"), this, [this, table] { on_addDevices_clicked(table); });
    menu->addAction(tr("Add directive"), this, [this, table] { on_addDirective_clicked(table); });
    // openLoadArea gets 0, 1 or 2 for analyses, database entries and saves, as the action texts
    // show.
    menu->addAction(tr("Add analysis from load area"), this, [this] { openLoadArea(0); });
    menu->addAction(tr("Add database entry from load area"), this, [this] { openLoadArea(1); });
    menu->addAction(tr("Add save from load area"), this, [this] { openLoadArea(2); });
    return menu;
}

void Senden::createMenu4AddButton(QString table)
{
    // The menu opens 30 pixels to the right of and 150 above menuPosition. It is released with
    // deleteLater once exec returns, whether an action was chosen or not.
    QMenu* menu = buildMenu4AddButton(table);
    menu->exec(menuPosition() + QPoint(30, -150));
    menu->deleteLater();
}

void Senden::on_pushButton_insertPictureInTable_clicked()
{
    createMenu4AddButton(QStringLiteral("destination"));
}

void Senden::on_pushButton_addTextTarget_clicked()
{
    createMenu4AddButton(QStringLiteral("target"));
}

// --- rates

void Senden::calculateGesamtRate()
{
    ::calculateGesamtRate(ui->page_0_Stacked, ui->pushButton_2);
}

// --- projects

QJsonObject Senden::saveProjectJson()
{
    // The document has one key, "00001", holding the destination and target tables. The save
    // button adds "sendeDaten" beside it.
    QJsonObject project;
    project.insert(QStringLiteral("destination"), createDestinationObjectForSave());
    project.insert(QStringLiteral("target"), createTargetObjectForSave());
    QJsonObject document;
    document.insert(QStringLiteral("00001"), project);
    return document;
}

// Pictures kept as bytes are written as they are, without decoding them.
QJsonObject Senden::createDestinationObjectForSave()
{
    // Reading the table this way also sets every row checked, so all of its rows are saved.
    return createJsonObjectFromZeilenListe(readRows(QStringLiteral("destination"), false));
}

QJsonObject Senden::createTargetObjectForSave()
{
    return createJsonObjectFromZeilenListe(readRows(QStringLiteral("target"), false));
}

QJsonObject Senden::createJsonObjectFromZeilenListe(QList<ZeilenForm> list)
{
    return SendProjectFile::tableObject(list);
}

QString Senden::getNameForSaveJsonToDisk()
{
    // The proposed name is the current time as year_month_day___hours-minutes-seconds, whose "___"
    // separators are the ones LoadAreaNameDelegate::shownName splits at.
    const QString stamp = Clock::currentDateTime().toString(QStringLiteral("yyyy_MM_dd___hh-mm-ss"));
    bool ok = false;
    const QString name = InputDialog::getText(this, tr("Name"), tr("Name:"), QLineEdit::Normal, stamp, &ok);
    // Cancelling returns a null string, while an emptied field returns the timestamp, so callers
    // test isNull, not isEmpty.
    if (!ok)
        return QString();
    return name.isEmpty() ? stamp : name;
}

namespace {

// Tells the user why a file was not written; true when it was.
bool reportWrite(SendProjectFile::WriteResult result, bool tellCannotOpen)
{
    // The message boxes have no parent. CannotOpen is told only when tellCannotOpen is set; the
    // client copy passes false, and its failure is told by saveJsonToDiskWithClientCopy instead.
    switch (result) {
    case SendProjectFile::WriteResult::Written:
        return true;
    case SendProjectFile::WriteResult::BadName:
        MessageBox::information(nullptr, QString(),
                                Senden::tr("Invalid name!\n\nA name must not contain \"/\" or \"\\\" and must "
                                           "not be \".\" or \"..\"."));
        return false;
    case SendProjectFile::WriteResult::Exists:
        MessageBox::information(nullptr, QString(), Senden::tr("File exists!\n\nPlease choose another name."));
        return false;
    case SendProjectFile::WriteResult::CannotOpen:
        if (tellCannotOpen) {
            qWarning("Couldn't open save file.");
            MessageBox::information(nullptr, QString(), Senden::tr("Couldn't save file!"));
        }
        return false;
    }
    // Reached only for a value outside the four listed.
    return false;
}

QString clientCopyName(const QString& name)
{
    // For example, "test" becomes "test___KElV_Send.json".
    return name + QStringLiteral("___KElV_Send") + QStringLiteral(".json");
}

// What the broadcast list reads of a project file just written, made from what was written
// instead of decoding the whole file again.
QJsonObject listedProject(const QString& name, QJsonObject sendeDaten)
{
    // This is the same path saveJsonToDisk writes to. QFileInfo::birthTime gives an invalid time
    // where the file system records none.
    const QString path = SendProjectFile::projectFolder() + QLatin1Char('/') + name + QStringLiteral(".json");
    const QFileInfo info(path);
    sendeDaten.insert(QStringLiteral("fileInfo_birthTime"), SendeDaten::dateTimeToText(info.birthTime()));
    sendeDaten.insert(QStringLiteral("fileName"), info.fileName());
    sendeDaten.insert(QStringLiteral("path"), path);
    QJsonObject listed;
    listed.insert(QStringLiteral("sendeDaten"), sendeDaten);
    return listed;
}

} // namespace

// A name that fails isPlainFileName is refused without touching the disk. Otherwise ".json" is
// appended, and writeNewFile reports Exists for a name already taken.
bool Senden::saveJsonToDisk(QString name, QJsonDocument doc)
{
    const auto result = SendProjectFile::isPlainFileName(name)
        ? SendProjectFile::writeNewFile(SendProjectFile::projectFolder(), name + QStringLiteral(".json"), doc)
        : SendProjectFile::WriteResult::BadName;
    return reportWrite(result, true);
}

// Writes the copy into the folder of KlientAktuellCamera under clientCopyName. A file that cannot
// be opened is not reported here.
bool Senden::saveJsonToDiskWithoutAskingForPath_client(QString name, QJsonDocument doc)
{
    const auto result = SendProjectFile::isPlainFileName(name)
        ? SendProjectFile::writeNewFile(ClientFolder::path(KlientAktuellCamera), clientCopyName(name), doc)
        : SendProjectFile::WriteResult::BadName;
    return reportWrite(result, false);
}

bool Senden::saveJsonToDiskWithClientCopy(QString name, QJsonDocument doc)
{
    // Refuse before writing anything when the client copy could not be written either.
    const QString clientPath = ClientFolder::path(KlientAktuellCamera) + QLatin1Char('/') + clientCopyName(name);
    // The check runs only for a plain name; a bad name goes on to saveJsonToDisk, which reports
    // it.
    if (SendProjectFile::isPlainFileName(name) && QFileInfo::exists(clientPath)) {
        reportWrite(SendProjectFile::WriteResult::Exists, false);
        return false;
    }
    // When the main file cannot be written, no client copy is attempted.
    if (!saveJsonToDisk(name, doc))
        return false;
    if (saveJsonToDiskWithoutAskingForPath_client(name, doc))
        return true;
    // Taken back through the folder's handle: a folder swapped for another user's link meanwhile
    // is refused, and the user learns that the file stays and why.
    const QString projectPath = SendProjectFile::projectFolder() + QLatin1Char('/') + name + QStringLiteral(".json");
    QString reason;
    if (CheckedWrite::remove(projectPath, &reason)) {
        MessageBox::information(nullptr, QString(),
                                tr("Couldn't save the copy in the client's folder.\n\nNothing was saved."));
    } else {
        MessageBox::information(nullptr, QString(),
                                tr("Couldn't save the copy in the client's folder.\n\nThe broadcast file could not be "
                                   "removed again and stays:\n%1\n\n%2")
                                    .arg(QDir::toNativeSeparators(projectPath), reason));
    }
    return false;
}

void Senden::on_pushButton_saveDestinationTable_clicked()
{
    // Either composer table counts, whether or not its rows are checked.
    if (ui->tableWidgetResult->rowCount() + ui->tableWidget_target->rowCount() == 0) {
        MessageBox::information(nullptr, QString(), tr("Nothing to save!\n\nPlease fill the tables with content."));
        return;
    }
    QJsonObject document = saveProjectJson();
    QJsonObject sendeDaten;
    sendeDaten.insert(QStringLiteral("typ"), QStringLiteral("Sicherung"));
    sendeDaten.insert(QStringLiteral("status"), QStringLiteral("Successful saved"));
    document.insert(QStringLiteral("sendeDaten"), sendeDaten);

    const QString name = getNameForSaveJsonToDisk();
    // Cancelling the name dialog leaves without a message. By then the tables have already been
    // read, and their rows set checked.
    if (name.isNull())
        return;
    // On failure, the user first sees saveJsonToDisk's own reason and then this general message.
    // On success, the same sendeDaten enter the broadcast list with the file's name, path and
    // birth time.
    if (saveJsonToDisk(name, QJsonDocument(document))) {
        MessageBox::information(nullptr, QString(), tr("Save successful!\n\n"));
        addSendungToActiveList(listedProject(name, sendeDaten));
    } else {
        MessageBox::information(nullptr, QString(), tr("Problems with save!\n\nSomething went wrong while saving."));
    }
}

// Empties both composer tables without asking. The total button's label is reset before the total
// is recomputed.
void Senden::on_pushButton_newProject_clicked()
{
    ui->tableWidgetResult->setRowCount(0);
    ui->tableWidget_target->setRowCount(0);
    ui->pushButton_2->setText(tr("Total\nRate"));
    calculateGesamtRate();
}

QList<ZeilenForm> Senden::readZeilenListFromJsonTable(QJsonObject table)
{
    return SendProjectFile::readTable(table);
}

QList<QList<ZeilenForm>> Senden::readZeilenListsFromSendung(QJsonObject project)
{
    return SendProjectFile::readTables(project);
}
