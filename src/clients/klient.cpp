/*
 * A dialog for the client register. It shows the clients of a SQL table, keeps the chosen client
 * as the active one in KlientAktuellCamera, and lists that client's folder as a timeline with
 * previews of analyses, texts, pictures and other files. The constructor builds the parts in a
 * fixed order: timeline view, client table from tableStart, preview tables, embedded editor, and
 * the connections last. Choosing or editing a client goes through refreshKlient and
 * listTimelineAndShowLast. When the database is refused, read-only or unusable,
 * refuseRegisterWrites turns off adding and deleting. Handlers that wait on choosers, boxes or the
 * camera hold a QPointer, because the dialog may close during the wait.
 */
#include "klient.h"
#include "ui_klient.h"

#include "app/checkedwrite.h"
#include "app/clientfolder.h"
#include "app/datafolder.h"
#include "app/failurereason.h"
#include "app/filedialog.h"
#include "app/globals.h"
#include "app/messagebox.h"
#include "app/screenplacement.h"
#include "app/systemerrortext.h"
#include "capture/camera_02.h"
#include "clients/clientdatabase.h"
#include "clients/clientfiles.h"
#include "clients/clientletter.h"
#include "clients/clienttablemodel.h"
#include "clients/timeline.h"
#include "clients/timelinedelegate.h"
#include "clients/timelinefile.h"
#include "clients/timelinemodel.h"
#include "documents/textedit.h"
#include "widgets/datetimechooser.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QCursor>
#include <QDebug>
#include <QDesktopServices>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QProgressDialog>
#include <QPushButton>
#include <QScopeGuard>
#include <QScreen>
#include <QScrollBar>
#include <QSqlError>
#include <QSqlRecord>
#include <QSqlTableModel>
#include <QStandardPaths>
#include <QStyle>
#include <QTextDocument>
#include <QTableView>
#include <QTextEdit>
#include <QThread>
#include <QTimer>
#include <QUrl>

#include <algorithm>
#include <cerrno>
#include <optional>

namespace {

// Shown in the profile label when a client has no picture, and in preview rows whose picture is
// null.
const char* const defaultPicture = ":/Kelv_mobil_circle_02_200_200_Vorschau.png";
// Stored as the profile picture of the anonymous client when addClientAnonymScan creates it.
const char* const unknownPersonPicture = ":/clients/unbekannte_person.png";
// The column of the birthday in the client table.
const int birthdayColumn = 4;

// Wraps content in a new parentless widget with a centred layout and equal margins on all sides.
// setCellWidget then takes ownership of the cell.
QWidget* centredCell(QWidget* content, int margin)
{
    auto* cell = new QWidget;
    auto* layout = new QHBoxLayout(cell);
    layout->addWidget(content);
    layout->setAlignment(Qt::AlignCenter);
    layout->setContentsMargins(margin, margin, margin, margin);
    return cell;
}

} // namespace

// The event-loop level is recorded at construction, so deleteWhenIdle can tell when every nested
// loop opened since then (a modal box or a chooser) has ended.
Klient::Klient(QWidget* parent)
    : QDialog(parent)
    , ui(new Ui::Klient)
    , idleLoopLevel(QThread::currentThread()->loopLevel())
{
    ui->setupUi(this);
    // Names are shown as typed, never read as markup; a long one is elided.
    QLabel* nameLabel = ui->label_nameActualClient;
    nameLabel->setTextFormat(Qt::PlainText);
    nameLabel->setSizePolicy(QSizePolicy::Ignored, nameLabel->sizePolicy().verticalPolicy());
    nameLabel->installEventFilter(this);
    // Before the client table: choosing a client clears the timeline.
    setupTimelineView();
    // Placed before it shows, since the table's start may show a box over it: the form is larger
    // than a small screen.
    if (const QScreen* screen = ScreenPlacement::workingScreen()) {
        // The dialog takes 80 percent of the screen's available area; for example, a 1920x1040
        // work area gives 1536x832.
        resize(screen->availableGeometry().size() * 0.8);
        ScreenPlacement::placeWithin(this, screen);
    }
    show();

    timelineColours = Timeline::colours();

    // tableStart leaves model null when the database was refused, failed or could not be opened,
    // and every later use of model checks for that.
    tableStart();

    ui->tableView->setAlternatingRowColors(true);
    ui->tableView->setStyleSheet(QStringLiteral("alternate-background-color: #f6ffea;background-color: #fff7e7;"));

    if (model) {
        // A writable register keeps a client whose first name starts with "Scan". It is added when
        // no such row exists.
        if (!registerReadOnly && findFirstStartingWith(2, QStringLiteral("Scan")) < 0)
            addClientAnonymScan();
        // Each lookup returns the first matching row. The camera's client is selected only when
        // both lookups land on the same row: a first name found in row 3 and a surname first found
        // in row 1 select nothing.
        const int vornameRow = findFirstStartingWith(2, KlientAktuellCamera.vorname);
        const int nachnameRow = findFirstStartingWith(3, KlientAktuellCamera.nachname);
        if (vornameRow >= 0 && vornameRow == nachnameRow)
            selectAndShowClient(vornameRow);
    }

    setupPreviewTables();
    // Lists the folder of whichever client is active now, whether or not a row was selected above.
    createTableWidgetTimeLine();

    // The embedded editor takes index 1; the form's empty page moves to index 2.
    previewEditor();

    // The preview stack is capped at two thirds of the dialog's height; a height of 832 gives 549.
    ui->stackedWidget->setMaximumHeight(int(height() * 0.66));

    setNameToLabel();
    loadClientPictureFromDisc();

    // This must follow tableStart, because setModel gives the client table a new selection model
    // and an earlier connection would go to the old one. Being last also means the selection made
    // above does not run tableViewSelectionChanged.
    connectForm();
}

Klient::~Klient()
{
    delete ui;
}

// The dialog is deleted only once control is back at the loop level it was built at. While a
// nested loop still runs, a timer calls this method again every 100 ms. The timer is created once,
// on the first call that finds a nested loop, and is stopped before deleteLater.
void Klient::deleteWhenIdle()
{
    if (QThread::currentThread()->loopLevel() <= idleLoopLevel) {
        if (idleCheck)
            idleCheck->stop();
        deleteLater();
        return;
    }
    if (!idleCheck) {
        idleCheck = new QTimer(this);
        idleCheck->setInterval(100);
        connect(idleCheck, &QTimer::timeout, this, &Klient::deleteWhenIdle);
        idleCheck->start();
    }
}

void Klient::connectForm()
{
    // Checked because tableStart may return before the table gets its model.
    if (ui->tableView->selectionModel())
        connect(ui->tableView->selectionModel(), &QItemSelectionModel::selectionChanged, this,
                &Klient::tableViewSelectionChanged);
    connect(ui->tableWidget_timeLineFiles->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this](const QItemSelection& select, const QItemSelection& deselect) {
                // A new timeline row is refused when the changed preview text is neither saved nor
                // discarded.
                if (!select.isEmpty() && !previewTextKeptOrSaved()) {
                    // Cancel keeps the timeline entry whose text is being edited.
                    QItemSelectionModel* selection = ui->tableWidget_timeLineFiles->selectionModel();
                    // The signals stay blocked while the old selection is restored, so restoring
                    // it does not run this handler again.
                    const QSignalBlocker blocker(selection);
                    selection->select(deselect, QItemSelectionModel::ClearAndSelect);
                    if (!deselect.indexes().isEmpty())
                        selection->setCurrentIndex(deselect.indexes().first(), QItemSelectionModel::NoUpdate);
                    return;
                }
                // Shows the preview of the row that is now current.
                itemSelectionChangedTableWidgetTimeLine();
            });
    connect(ui->pushButton_useThisClient, &QPushButton::clicked, this, &Klient::on_pushButton_useThisClient_clicked);
    connect(ui->pushButton_NoClient, &QPushButton::clicked, this, &Klient::on_pushButton_NoClient_clicked);
    connect(ui->pushButton_2, &QPushButton::clicked, this, &Klient::on_pushButton_2_clicked);
    connect(ui->pushButton_3, &QPushButton::clicked, this, &Klient::on_pushButton_3_clicked);
    connect(ui->pushButton_removeClientPicture, &QPushButton::clicked, this,
            &Klient::on_pushButton_removeClientPicture_clicked);
    connect(ui->pushButton_addClientPicture, &QPushButton::clicked, this,
            &Klient::on_pushButton_addClientPicture_clicked);
    connect(ui->pushButton_minusTimeline, &QPushButton::clicked, this, &Klient::on_pushButton_minusTimeline_clicked);
    connect(ui->pushButton_openClientsFolderExtern, &QPushButton::clicked, this,
            &Klient::on_pushButton_openClientsFolderExtern_clicked);
    connect(ui->pushButton_addSomethingToTimeline, &QPushButton::clicked, this,
            &Klient::on_pushButton_addSomethingToTimeline_clicked);
    connect(ui->pushButton_loadExternDocument, &QPushButton::clicked, this,
            &Klient::on_pushButton_loadExternDocument_clicked);
}

// --- the client list

void Klient::tableStart()
{
    // Filled by ensureInstalled with why it refused or failed. It is shown as the informative text
    // and as the buttons' tooltip.
    QString refusal;
    const ClientDatabase::Installation installation = ClientDatabase::ensureInstalled(&refusal);
    // The installation outcome decides how far this method gets. Refused and Failed stop before a
    // model exists. ReadOnly goes on with writes refused. Installed tells the user first, and
    // Present goes straight on.
    switch (installation) {
    case ClientDatabase::Installation::Refused:
        refuseRegisterWrites(refusal);
        tell(tr("The client database was left as it is; no clients are shown and none is written."), refusal);
        return;
    case ClientDatabase::Installation::ReadOnly:
        refuseRegisterWrites(refusal);
        break;
    case ClientDatabase::Installation::Failed: {
        const QString failed = FailureReason::addedTo(
            tr("Database for the clients was missed.\n\nError while installing Default-version."), refusal);
        refuseRegisterWrites(failed);
        // The box has no parent, since the dialog has no client table to sit over yet.
        MessageBox::information(nullptr, QString(), failed);
        return;
    }
    case ClientDatabase::Installation::Installed:
        MessageBox::information(nullptr, QString(), tr("Installing database for clients.\n\nKElV installed Default-version."));
        break;
    case ClientDatabase::Installation::Present:
        break;
    }

    // After a ReadOnly installation, registerReadOnly is already true and is passed on here.
    ClientDatabase::Opened opened = ClientDatabase::openChecked(registerReadOnly);
    // On any problem the database is closed and the method returns with model still null, so no
    // clients are shown.
    if (opened.problem != ClientDatabase::Problem::None) {
        opened.db.close();
        const QString file = QDir::toNativeSeparators(ClientDatabase::path());
        // The text for a database without tables is the one users have always seen.
        const QString problem =
            opened.problem == ClientDatabase::Problem::NoTable
                ? tr("The database for the clients is corrupt.\n\nReinstalling a clean database through deleting the "
                     "old.")
                : ClientDatabase::problemText(opened.problem, opened.why);
        // A register that was already refused keeps its first reason on the buttons, since
        // refuseRegisterWrites would overwrite the tooltips.
        if (!registerReadOnly)
            refuseRegisterWrites(problem);
        // The NoTable text is shown without the file path. Every other problem goes through tell
        // with the native path as the informative text.
        if (opened.problem == ClientDatabase::Problem::NoTable)
            MessageBox::information(nullptr, QString(), problem);
        else
            tell(problem, file);
        return;
    }
    // Told once there are clients to show. The folder was looked at again as the file was opened:
    // one that has become another user's since takes nothing, and a file or folder the user may
    // not write takes nothing either.
    const QString readOnlyReason =
        installation == ClientDatabase::Installation::ReadOnly ? refusal : opened.readOnlyReason;
    // An empty reason leaves the register writable. Otherwise the buttons go off and the user is
    // told before the clients appear.
    if (!readOnlyReason.isEmpty()) {
        refuseRegisterWrites(readOnlyReason);
        tell(tr("The clients are shown as the client database holds them; nothing is written into it."),
             readOnlyReason);
    }

    // Deleted by hand because setModel installs a new selection model and does not delete the old
    // one.
    delete ui->tableView->selectionModel();
    model = new ClientTableModel(this, opened.db);
    // Any data change makes the row of its top-left cell the active client, whether that row is
    // selected or not.
    connect(model, &QSqlTableModel::dataChanged, this,
            [this](const QModelIndex& topLeft, const QModelIndex&) { refreshKlient(topLeft); });
    connect(model, &ClientTableModel::fieldWritten, this, &Klient::fieldWritten);
    connect(model, &ClientTableModel::writeFailed, this, &Klient::writeFailed);
    model->setTable(opened.table);
    // Each edited cell is submitted on its own as soon as the editor commits it.
    model->setEditStrategy(QSqlTableModel::OnFieldChange);
    model->select();

    // Ten headers for the ten columns that refreshKlient reads; any further column keeps its field
    // name as its header.
    const QStringList headers = {tr("Number"),      tr("Salutation"), tr("First Name"), tr("Surname"),
                                 tr("Birthday"),    tr("Street + Nr"), tr("Postcode"),  tr("Town"),
                                 tr("Note 1"),      tr("Note 2")};
    for (int column = 0; column < headers.size(); ++column)
        model->setHeaderData(column, Qt::Horizontal, headers.at(column));

    ui->tableView->setModel(model);
    // With the register read-only, cells cannot be edited, so no write is ever tried.
    if (registerReadOnly)
        ui->tableView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ui->tableView->verticalHeader()->hide();
    ui->tableView->setSelectionBehavior(QAbstractItemView::SelectRows);
    // The columns share the width, but none gets narrower than its header.
    ui->tableView->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    // The viewport's resize events reach eventFilter, which lays out the columns again.
    ui->tableView->viewport()->installEventFilter(this);
    fitClientColumns();
}

// Each column gets its least width plus an equal share of the spare viewport width. A 1000 pixel
// viewport whose ten columns need 800 gives each column 20 more. When the columns need more than
// the viewport, the spare is 0 and the table scrolls. The remainder of the integer division is
// left unused.
void Klient::fitClientColumns()
{
    QHeaderView* header = ui->tableView->horizontalHeader();
    const int columns = header->count();
    if (columns == 0)
        return;
    // A birthday in the register's form is never cut, even where its header is narrower: the
    // delegate keeps the focus frame's margin and a pixel on each side, the grid one more.
    const QTableView* table = ui->tableView;
    // This is the margin on each side of a cell: the focus frame's margin plus one pixel.
    const int cellMargin = table->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, table) + 1;
    // A sample date 70 pixels wide with a margin of 3 needs 70 + 6 + 1 = 77 pixels.
    const int birthday = table->fontMetrics().horizontalAdvance(QStringLiteral("88.88.8888")) + 2 * cellMargin + 1;
    QVector<int> least(columns);
    int needed = 0;
    for (int column = 0; column < columns; ++column) {
        // The header's own need, which is at least the width of its title.
        least[column] = header->sectionSizeHint(column);
        // The view measures the birthdays it shows with its own delegate and style too: the
        // program's fonts and the register's style sheet can draw wider than the plain measure.
        if (column == birthdayColumn)
            least[column] = std::max({least.at(column), birthday,
                                      static_cast<const QAbstractItemView*>(table)->sizeHintForColumn(column)});
        needed += least.at(column);
    }
    // Integer division: 205 spare pixels over 10 columns give each 20, and 5 stay unused.
    const int spare = qMax(0, ui->tableView->viewport()->width() - needed) / columns;
    for (int column = 0; column < columns; ++column)
        header->resizeSection(column, least.at(column) + spare);
}

void Klient::refuseRegisterWrites(const QString& reason)
{
    registerReadOnly = true;
    // Every way to add or delete a client goes through these buttons; off, they say why.
    for (QPushButton* button : {ui->pushButton_2, ui->pushButton_3}) {
        button->setEnabled(false);
        // convertFromPlainText lets a long reason wrap in the tooltip and shows any markup in it
        // literally.
        button->setToolTip(Qt::convertFromPlainText(reason));
    }
}

QList<KlientStruct> Klient::allClients() const
{
    // The model's database and table name are handed over. The positions in the returned list
    // serve as model rows elsewhere, as in findFirstStartingWith and appendClient. Without a model
    // the list is empty.
    return model ? ClientDatabase::readAll(model->database(), model->tableName()) : QList<KlientStruct>();
}

void Klient::tell(const QString& text, const QString& informative)
{
    // In front of the register, not somewhere behind it.
    QMessageBox box(QMessageBox::NoIcon, QString(), text, QMessageBox::Ok, this);
    // Plain text, so client names and paths that look like markup show as typed.
    box.setTextFormat(Qt::PlainText);
    box.setInformativeText(informative);
    MessageBox::exec(box);
}

void Klient::fieldWritten(const QModelIndex& index)
{
    // The chosen row is the active client: its record, name and timeline follow the edit
    // (a new client's folder is known only once it has a name).
    QItemSelectionModel* selection = ui->tableView->selectionModel();
    // Only an edit to the selected row changes the active client's name label and timeline.
    if (selection && selection->isRowSelected(index.row(), QModelIndex())) {
        refreshKlient(index);
        listTimelineAndShowLast();
    }
    // Columns 2 and 3 hold the first name and the surname, which decide the client's folder.
    if (index.column() == 2 || index.column() == 3)
        warnOfNameProblems(index.row());
}

void Klient::writeFailed()
{
    // The model has put the row back to what the file holds, and made it the active client again.
    const ClientDatabase::WriteFailure failure = ClientDatabase::writeFailure(model->database(), model->lastError());
    tell(tr("The client database could not be written: %1. The change was not saved; the table shows what the file "
            "holds.\n\n%2")
             .arg(failure.cause, failure.help),
         QDir::toNativeSeparators(ClientDatabase::path()));
}

// Up to three boxes may appear one after another: a name too long for a folder, a name the drive
// refuses, and a folder shared with another client of the same name. A row outside the client list
// shows nothing.
void Klient::warnOfNameProblems(int row)
{
    const QList<KlientStruct> clients = allClients();
    if (row < 0 || row >= clients.size())
        return;
    // The name stays as typed; the user decides how to shorten it.
    const int excess = ClientFiles::nameExcess(clients.at(row));
    // The %n form picks singular or plural; an excess of 3 asks to shorten the name by 3
    // characters.
    if (excess > 0)
        tell(tr("This client's name is too long for a folder on this disk, so nothing can be kept for the client: "
                "analyses, prints, texts and pictures would not be saved.\n\nShorten the first name or the "
                "surname by %n character(s).",
                nullptr, excess));
    const QString refused = ClientFolder::nameTheDriveRefuses(ClientFolder::folderName(clients.at(row)));
    if (!refused.isEmpty())
        tell(tr("This client's name cannot be a folder's name on the drive of the data folder, so nothing can be "
                "kept for the client: analyses, prints, texts and pictures would not be saved.\n\nRename the client."),
             refused);
    // An empty list means no other row shares this client's folder.
    if (ClientDatabase::sharingFolder(clients, clients.at(row), row).isEmpty())
        return;
    tell(tr("Another client has the same name and so shares this client's folder. Their timelines, analyses and "
            "profile pictures show together, and prints from this folder leave out the address.\n\nGive one of "
            "them a different name to keep them apart."),
         ClientFolder::folderName(clients.at(row)));
}

// Returns the row of the first client whose value in the column starts with the text, or -1 when
// there is none or no model. The model fetches up to that row, so the view can select and scroll
// to a row beyond those already loaded.
int Klient::findFirstStartingWith(int column, const QString& text) const
{
    if (!model)
        return -1;
    const int row = ClientDatabase::firstStartingWith(allClients(), column, text);
    if (row >= 0)
        model->fetchUpTo(row);
    return row;
}

void Klient::selectAndShowClient(int row)
{
    // The view lays out the rows just fetched only later; until then it cannot scroll past
    // the rows it knew before.
    ui->tableView->doItemsLayout();
    // Selecting the row runs tableViewSelectionChanged once connectForm has wired it.
    ui->tableView->selectRow(row);
    ui->tableView->scrollTo(model->index(row, 0));
}

void Klient::tableViewSelectionChanged(QItemSelection select, QItemSelection deselect)
{
    qDebug() << "tableViewSelectionChanged rein" << select;
    // Only a real selection asks about the preview text; a bare deselection goes through without
    // asking.
    if (!select.isEmpty() && !previewTextKeptOrSaved()) {
        // Cancel keeps the client whose text is being edited.
        QItemSelectionModel* selection = ui->tableView->selectionModel();
        const QSignalBlocker blocker(selection);
        selection->select(deselect, QItemSelectionModel::ClearAndSelect);
        if (!deselect.indexes().isEmpty())
            selection->setCurrentIndex(deselect.indexes().first(), QItemSelectionModel::NoUpdate);
        return;
    }
    // The first selected index gives the new active client's row. The timeline is listed again
    // even when only a deselection happened, for the unchanged active client.
    if (!select.indexes().isEmpty())
        refreshKlient(select.indexes().first());
    listTimelineAndShowLast();
}

void Klient::refreshKlient(QModelIndex index)
{
    // An invalid index or a missing model leaves everything as it was, including the previews.
    if (!index.isValid() || !model)
        return;
    // The previous client's timeline, tables and picture are cleared first, so nothing of theirs
    // stays in sight while the new client loads.
    timelineModel->clear();
    ui->tableWidget_destination->clearContents();
    ui->tableWidget_target->clearContents();
    ui->stackedWidget->setCurrentIndex(0);
    showDefaultClientPicture();

    QStringList values;
    // Columns 0 to 9 are read in table order as displayed text, and fromValues builds the active
    // client from them.
    for (int column = 0; column < 10; ++column)
        values.append(model->index(index.row(), column).data(Qt::DisplayRole).toString());
    KlientAktuellCamera = ClientDatabase::fromValues(values);

    // Tells the connected receivers that the active client has changed.
    emit klientAnCamera();
    setNameToLabel();
    loadClientPictureFromDisc();
}

// Sets the active client without reading a row from the table.
void Klient::makeActive(const KlientStruct& klient)
{
    KlientAktuellCamera = klient;
    emit klientAnCamera();
}

void Klient::setNameToLabel()
{
    // A salutation S, surname N and first name V give "S N, V"; empty parts leave their blanks and
    // comma.
    nameText = KlientAktuellCamera.anrede + QLatin1Char(' ') + KlientAktuellCamera.nachname + QStringLiteral(", ")
               + KlientAktuellCamera.vorname;
    showElidedName();
}

void Klient::showElidedName()
{
    QLabel* label = ui->label_nameActualClient;
    // The name is cut on the right to the label's inner width. A name that is cut keeps its full
    // text in the tooltip.
    const QString shown = label->fontMetrics().elidedText(nameText, Qt::ElideRight, label->contentsRect().width());
    label->setText(shown);
    label->setToolTip(shown == nameText ? QString() : nameText);
}

// Appends one client. Column 0 gets the next number, every other column an empty string, and then
// the given fields override their columns. Returns the new model row, or -1 when the insert is
// refused.
int Klient::appendClient(const QList<QPair<int, QString>>& fields, const char* failure)
{
    const KlientStruct before = KlientAktuellCamera;
    QSqlRecord record = model->record();
    record.setValue(0, ClientDatabase::nextNumber(model->database(), model->tableName()));
    for (int column = 1; column < record.count(); ++column)
        record.setValue(column, QString(QLatin1String("")));
    for (const QPair<int, QString>& field : fields)
        record.setValue(field.first, field.second);
    // Row -1 appends. The failure is read first, while lastError still describes the refused
    // insert, and only then is the model reverted.
    if (!model->insertRecord(-1, record)) {
        qWarning() << failure << model->lastError().text();
        const ClientDatabase::WriteFailure refusal =
            ClientDatabase::writeFailure(model->database(), model->lastError());
        model->revertAll();
        // Filling the refused row made it the active client for a moment.
        makeActive(before);
        setNameToLabel();
        tell(tr("The client database could not be written: %1. The client was not added.\n\n%2")
                 .arg(refusal.cause, refusal.help),
             QDir::toNativeSeparators(ClientDatabase::path()));
        return -1;
    }
    // The model put the new row after the rows it had fetched, which is not its place in
    // the file when more rows were still to fetch: read the table again so that every row
    // stands where the file has it.
    model->select();
    // The new client is taken to be the last row of the table; with 12 clients it is row 11.
    const int row = allClients().size() - 1;
    model->fetchUpTo(row);
    return row;
}

void Klient::on_pushButton_2_clicked()
{
    // Ignored without a model or in a read-only register, even if a button is still reachable.
    if (!model || registerReadOnly)
        return;
    const int row = appendClient({}, "Adding a client failed:");
    if (row < 0)
        return;
    selectAndShowClient(row);
    // A new client has empty names, and its name checks run against those.
    warnOfNameProblems(row);
}

void Klient::addClientAnonymScan()
{
    // Adds the anonymous client "Scan Anonym"; nothing more happens when the insert fails.
    if (!model
        || appendClient({{2, QStringLiteral("Scan")}, {3, QStringLiteral("Anonym")}},
                        "Adding the anonymous client failed:")
               < 0)
        return;
    // The picture is stored in the folder of whichever client is active after the insert.
    saveClientPictureToDisc(QPixmap(QLatin1String(unknownPersonPicture)));
}

void Klient::on_pushButton_NoClient_clicked()
{
    if (!previewTextKeptOrSaved())
        return;
    // The last client in clientsList with the surname Anonym becomes active; when none matches,
    // the active client stays as it was.
    for (const KlientStruct& klient : qAsConst(clientsList)) {
        if (klient.nachname == QLatin1String("Anonym"))
            KlientAktuellCamera = klient;
    }
    emit klientAnCamera();
    createTableWidgetTimeLine();
    setNameToLabel();

    // Selecting the Scan row also runs tableViewSelectionChanged, which makes that row's client
    // active.
    const int row = findFirstStartingWith(2, QStringLiteral("Scan"));
    if (row >= 0)
        selectAndShowClient(row);
}

void Klient::on_pushButton_3_clicked()
{
    if (!model || registerReadOnly)
        return;
    QMessageBox box(QMessageBox::NoIcon, QString(), tr("Really delete this client?"),
                    QMessageBox::Ok | QMessageBox::Cancel);
    box.setInformativeText(tr("This is not reversable. "));
    box.setDefaultButton(QMessageBox::Cancel);
    // Cancel is the default, so Enter alone deletes nothing.
    if (MessageBox::exec(box) != QMessageBox::Ok)
        return;

    QModelIndexList rows = ui->tableView->selectionModel() ? ui->tableView->selectionModel()->selectedRows()
                                                           : QModelIndexList();
    // From the bottom up, so the rows still to delete keep their numbers.
    std::sort(rows.begin(), rows.end(), [](const QModelIndex& a, const QModelIndex& b) { return a.row() > b.row(); });
    bool activeDeleted = false;
    std::optional<ClientDatabase::WriteFailure> refused;
    for (const QModelIndex& index : qAsConst(rows)) {
        // Whether the row is the active client is decided before the row is removed.
        const bool active =
            ClientDatabase::sameClient(ClientDatabase::fromRecord(model->record(index.row())), KlientAktuellCamera);
        qDebug() << "row deleted: " << index.row();
        if (!model->removeRow(index.row())) {
            qWarning() << "Deleting a client failed:" << model->lastError().text();
            // Only the first refusal is kept for the box; the remaining rows are still tried.
            if (!refused)
                refused = ClientDatabase::writeFailure(model->database(), model->lastError());
            continue;
        }
        activeDeleted = activeDeleted || active;
    }
    // The model reads the table again, so its rows match the database after removals that
    // succeeded and ones that were refused.
    model->select();
    if (refused)
        tell(tr("The client database could not be written: %1. The client was not deleted.\n\n%2")
                 .arg(refused->cause, refused->help),
             QDir::toNativeSeparators(ClientDatabase::path()));

    // The client that was worked for is gone; the anonymous client takes its place.
    if (activeDeleted) {
        const int row = findFirstStartingWith(2, QStringLiteral("Scan"));
        // Without a Scan row, the built-in anonymous client becomes active.
        makeActive(row >= 0 ? ClientDatabase::fromRecord(model->record(row)) : ClientDatabase::anonymous());
        setNameToLabel();
        listTimelineAndShowLast();
    }
}

void Klient::on_pushButton_useThisClient_clicked()
{
    close();
}

void Klient::closeEvent(QCloseEvent* event)
{
    // Cancel on either question keeps the register and everything in it.
    if (!previewTextKeptOrSaved() || !lettersClosed()) {
        event->ignore();
        return;
    }
    event->accept();
    emit closeSignalKlient();
}

// Returns true when there is nothing to ask: no embedded editor, an unchanged text, or no file
// behind it. Save writes HTML for .html or .htm files (a file ending in .HTM counts too) and plain
// text for any other file. A failed write returns false, like Cancel, so the caller keeps its
// state.
bool Klient::previewTextKeptOrSaved()
{
    if (!embeddedEditor)
        return true;
    QTextDocument* document = embeddedEditor->textArea()->document();
    const QString file = embeddedEditor->currentFileName();
    if (!document->isModified() || file.isEmpty())
        return true;
    QMessageBox box(QMessageBox::Warning, QString(),
                    tr("The text in the preview has been changed.\nDo you want to save your changes?"),
                    QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel);
    box.setTextFormat(Qt::PlainText);
    box.setInformativeText(QFileInfo(file).fileName());
    box.setDefaultButton(QMessageBox::Save);
    switch (MessageBox::exec(box)) {
    case QMessageBox::Save: {
        const QString suffix = QFileInfo(file).suffix().toLower();
        const bool html = suffix == QLatin1String("html") || suffix == QLatin1String("htm");
        const QByteArray bytes = html ? document->toHtml("utf-8").toUtf8() : document->toPlainText().toUtf8();
        QString error;
        // A file of the client's timeline: the owner's alone, as every save of the preview's editor writes it.
        if (!CheckedWrite::saveFile(file, bytes, &error, CheckedWrite::privatePermissions)) {
            qWarning() << "Saving the preview text failed:" << file << error;
            tell(tr("The text could not be saved; it is still in the preview."), QDir::toNativeSeparators(file));
            // The modified flag stays set, so the next change of selection asks again.
            return false;
        }
        document->setModified(false);
        return true;
    }
    case QMessageBox::Discard:
        // Discard only clears the flag; the editor still shows the changed text until another file
        // loads.
        document->setModified(false);
        return true;
    default:
        return false;
    }
}

// Asks each visible letter that is a direct child of this dialog to close, and stops at the first
// one that refuses. Editors opened by openFileInEditor have no parent and are not asked.
bool Klient::lettersClosed()
{
    const QList<TextEdit*> letters = findChildren<TextEdit*>(QString(), Qt::FindDirectChildrenOnly);
    for (TextEdit* letter : letters) {
        if (letter != embeddedEditor && letter->isVisible() && !letter->close())
            return false;
    }
    return true;
}

// Every key is swallowed, so Escape and Enter do not close or accept the dialog through QDialog's
// key handling.
void Klient::keyPressEvent(QKeyEvent*)
{
}

bool Klient::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Resize) {
        // The name is elided again and the client columns are fitted again whenever their widgets
        // change size.
        if (watched == ui->label_nameActualClient)
            showElidedName();
        else if (watched == ui->tableView->viewport())
            fitClientColumns();
    }
    // The embedded preview is part of this window; it is never closed on its own. The editor
    // also sends events while it is destroyed, when it is no longer a TextEdit: its type is
    // asked first, before the guarded pointer is compared.
    if (event->type() == QEvent::Close) {
        // A close of the embedded editor is swallowed, so it stays in the preview stack.
        const auto* editor = qobject_cast<TextEdit*>(watched);
        if (editor && editor == embeddedEditor) {
            event->ignore();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

QString Klient::clientFolder() const
{
    // The folder is derived from the active client's record, so it changes when the active client
    // changes.
    return ClientFolder::path(KlientAktuellCamera);
}

// --- the timeline

void Klient::createClientFolder()
{
    const QString folder = clientFolder();
    // An existing folder is left as it is. Callers check afterwards whether a folder is really
    // there.
    if (QDir(folder).exists())
        return;
    QString error;
    if (DataFolder::makeFolder(folder, &error)) {
        qDebug() << folder << "erfolgreich";
        return;
    }
    qWarning() << "The client folder could not be made:" << folder << error;
    tell(tr("The client's folder could not be made: %1\n\nNothing can be kept for this client until it can be "
            "made.")
             .arg(SystemErrorText::translated(error)),
         QDir::toNativeSeparators(folder));
}

void Klient::setupTimelineView()
{
    QTableView* timeline = ui->tableWidget_timeLineFiles;
    timelineModel = new TimelineModel(this);
    // The delegate is a child of the view and goes with it.
    auto* delegate = new TimelineDelegate(timeline);
    timeline->setModel(timelineModel);
    timeline->setItemDelegate(delegate);
    timeline->setSortingEnabled(false);
    timeline->setMouseTracking(true);
    timeline->horizontalHeader()->hide();
    timeline->verticalHeader()->hide();
    timeline->setEditTriggers(QAbstractItemView::NoEditTriggers);
    timeline->setSelectionBehavior(QAbstractItemView::SelectRows);
    timeline->setSelectionMode(QAbstractItemView::SingleSelection);
    // Long labels of external files keep their beginning and their end, on their one line:
    // wrapped at the blank they would show only "Extern: ...".
    timeline->setWordWrap(false);
    timeline->setTextElideMode(Qt::ElideMiddle);
    timeline->horizontalHeader()->setSectionResizeMode(TimelineModel::LabelColumn, QHeaderView::Stretch);
    // The sort-key column stays in the model but is hidden from view.
    timeline->setColumnHidden(TimelineModel::SortKeyColumn, true);
    timeline->setColumnWidth(TimelineModel::SendColumn, 30);
    timeline->setColumnWidth(TimelineModel::PrintColumn, 30);
    connect(delegate, &TimelineDelegate::sendClicked, this, &Klient::on_directSendingClicked);
    // The print click first shows the row's preview, then opens its letter.
    connect(delegate, &TimelineDelegate::printClicked, this, [this](const QString& path) {
        itemSelectionChangedTableWidgetTimeLine();
        on_printClicked(path);
    });
}

void Klient::createTableWidgetTimeLine()
{
    qDebug() << "XXXXXX createTableWidgetTimeLine aufgerufen";
    QTableView* timeline = ui->tableWidget_timeLineFiles;
    // The model and both preview tables are emptied before the folder is read, so a cancelled load
    // never shows the previous client's entries.
    timelineModel->clear();
    ui->tableWidget_destination->setRowCount(0);
    ui->tableWidget_target->setRowCount(0);
    ui->stackedWidget->setCurrentIndex(0);

    const QString folder = clientFolder();
    const QFileInfoList files = Timeline::listing(folder);

    // The register may be closed while the progress lets events through.
    QPointer<Klient> self(this);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Restores the cursor on every return, including the early ones.
    const auto restoreCursor = qScopeGuard([] { QApplication::restoreOverrideCursor(); });
    QPointer<QProgressDialog> progress =
        new QProgressDialog(tr("Please wait...\nLoading files..."), tr("Abort Loading"), 0, files.size(), this);
    // Gone with the listing: a box only deleted later would wait on its timer and show
    // itself in the next wait of the register (a question, a chooser), over it.
    const auto dropProgress = qScopeGuard([&progress] { delete progress; });
    progress->setWindowModality(Qt::WindowModal);
    // The box appears only when loading takes longer than half a second.
    progress->setMinimumDuration(500);

    QList<Timeline::TimelineEntry> entries;
    entries.reserve(files.size());
    QElapsedTimer sinceUpdate;
    sinceUpdate.start();
    for (int i = 0; i < files.size(); ++i) {
        // The progress lets events through; often enough to keep the window answering.
        if (sinceUpdate.elapsed() >= 50) {
            progress->setValue(i);
            if (!self)
                return;
            if (progress->wasCanceled())
                break;
            sinceUpdate.restart();
        }
        entries.append(Timeline::entry(folder, files.at(i)));
    }
    progress->setValue(files.size());
    if (!self)
        return;

    // One sort and one reset, however many files there are.
    timelineModel->setEntries(Timeline::sorted(entries));
    // Scrolls to the last rows of the sorted list.
    timeline->scrollToBottom();
    for (int column : {TimelineModel::DateColumn, TimelineModel::SendColumn, TimelineModel::PrintColumn})
        timeline->resizeColumnToContents(column);
    qDebug() << "YYYYYYY createTableWidgetTimeLine Beendet";
}

void Klient::listTimelineAndShowLast()
{
    createTableWidgetTimeLine();
    // With single selection by rows, making the last row current also selects it, which shows its
    // preview through the selection handler.
    const int last = timelineModel->rowCount() - 1;
    if (last >= 0)
        ui->tableWidget_timeLineFiles->setCurrentIndex(timelineModel->index(last, TimelineModel::DateColumn));
    // The profile picture is loaded again for the client whose timeline was just listed.
    loadClientPictureFromDisc();
}

void Klient::popupAtCursor(QMenu* menu)
{
    const QPoint cursor = QCursor::pos();
    QScreen* screen = QGuiApplication::screenAt(cursor);
    // The screen's top-left is subtracted from the cursor; on a screen at (1920, 0), a cursor at
    // (2000, 300) opens the menu at (80, 300).
    const QPoint origin = screen ? screen->geometry().topLeft() : QPoint();
    menu->exec(cursor - origin);
}

void Klient::on_pushButton_addSomethingToTimeline_clicked()
{
    createClientFolder();
    // Without a folder there is nowhere to put an entry, so no menu opens.
    if (!QFileInfo(clientFolder()).isDir())
        return;
    QMenu menu(this);
    QFont font = menu.font();
    font.setPixelSize(10);
    menu.setFont(font);
    // The blank entries above and below only pad the menu.
    menu.addAction(QStringLiteral(" "));
    // The actions wait for choosers and the camera; queued, they run once this menu is
    // gone, so the register can be closed during their waits without taking the menu
    // from under them.
    connect(menu.addAction(tr("Add text")), &QAction::triggered, this, &Klient::on_addTextToTimelineTriggered,
            Qt::QueuedConnection);
    connect(menu.addAction(tr("Add picture from camera")), &QAction::triggered, this,
            &Klient::on_addPictureToTimeLineTriggered, Qt::QueuedConnection);
    connect(menu.addAction(tr("Load picture")), &QAction::triggered, this, &Klient::on_addPicturefromDiskToTimeLine,
            Qt::QueuedConnection);
    connect(menu.addAction(tr("Add external file")), &QAction::triggered, this,
            &Klient::on_addExternalFileToTimeLineTriggered, Qt::QueuedConnection);
    menu.addAction(QStringLiteral(" "));
    menu.setStyleSheet(QStringLiteral("QMenu::item:selected {background-color: rgb(221, 190, 169);}"));
    popupAtCursor(&menu);
}

void Klient::on_addTextToTimelineTriggered()
{
    // The chooser deletes itself when closed. The connection's context is the chooser, so the
    // connection ends with it.
    auto* chooser = new DateTimeChooser(nullptr);
    chooser->setAttribute(Qt::WA_DeleteOnClose);
    // The text is made in the folder it was asked for, even when the register closes while
    // the chooser waits.
    const QString folder = clientFolder();
    const QPointer<Klient> self(this);
    connect(chooser, &DateTimeChooser::dateAndTimeChoosen, chooser,
            [self, folder](const QDateTime& dateTime) { addTextToTimeline(self, folder, dateTime); });
}

void Klient::on_calendarClicked(QDateTime dateTime)
{
    addTextToTimeline(this, clientFolder(), dateTime);
}

void Klient::addTextToTimeline(QPointer<Klient> self, const QString& folder, const QDateTime& dateTime)
{
    QString error;
    // An empty path means the file was not made; the reason comes back in error.
    const QString path = ClientFiles::createTextFile(folder, dateTime, &error);
    if (path.isEmpty()) {
        qWarning() << "Couldn't open editor file." << error;
        MessageBox::warning(nullptr, QString(),
                            tr("The text could not be created in the client's folder: %1\n\nCheck that the folder "
                               "can be written.")
                                .arg(SystemErrorText::translated(error)));
        return;
    }
    openFileInEditor(self, path);
}

void Klient::textEditGeschlossen()
{
    listTimelineAndShowLast();
}

void Klient::openFileInEditor(QPointer<Klient> self, const QString& path)
{
    auto* editor = new TextEdit(nullptr);
    // The text belongs to the client's timeline: what is saved or printed of it is the owner's alone.
    editor->setFilePermissions(CheckedWrite::privatePermissions);
    if (self)
        connect(editor, &TextEdit::closeSignalTextEdit, self.data(), &Klient::textEditGeschlossen);
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    // Half the width and two thirds of the height of the primary screen, centred on it; a
    // 1920x1080 screen gives 960x720.
    editor->resize(screen.width() / 2, screen.height() * 2 / 3);
    editor->move(screen.center() - editor->rect().center());
    editor->loadFile(path);
    editor->show();
}

void Klient::openLetterInEditor(QTextDocument* document)
{
    // The editor is a child of this dialog, so lettersClosed asks it before the register closes.
    auto* editor = new TextEdit(this);
    // The letter holds the client's address and data: what is saved of it is the owner's alone.
    editor->setFilePermissions(CheckedWrite::privatePermissions);
    // The editor's text area owns the letter, so it goes with the editor.
    document->setParent(editor->textArea());
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    editor->resize(screen.width() / 2, screen.height() * 2 / 3);
    editor->move(screen.center() - editor->rect().center());
    editor->setDocument(document);
    // Only what the user types into the letter is asked about when it closes.
    document->setModified(false);
    editor->show();
}

void Klient::on_addPictureToTimeLineTriggered()
{
    // The folder is taken before the capture, so a client changed while the camera is open does
    // not change where the picture goes.
    QPointer<Klient> self(this);
    // The picture belongs to the client that was active when it was asked for.
    const QString folder = clientFolder();
    // A null picture means nothing was captured, and nothing is filed.
    const QImage picture = Camera_02::bildAufnehmen();
    if (picture.isNull())
        return;
    addPictureToTimeline(self, folder, picture);
}

void Klient::on_addPicturefromDiskToTimeLine()
{
    const QString folder = clientFolder();
    const QString file = FileDialog::getOpenFileName(
        this, tr("Open File"), QStandardPaths::writableLocation(QStandardPaths::PicturesLocation),
        tr("Images (*.png *.xpm *.jpg)"));
    if (file.isEmpty())
        return;
    QString error;
    const QImage picture = ClientFiles::readPicture(file, QSize(), &error);
    if (picture.isNull()) {
        qWarning() << "Couldn't open picture file." << file << error;
        MessageBox::warning(nullptr, QString(), tr("Kelv could not read a picture from this file."));
        return;
    }
    // Here the dialog is passed as it is; it becomes a QPointer only inside addPictureToTimeline.
    addPictureToTimeline(this, folder, picture);
}

void Klient::addPictureToTimeline(QPointer<Klient> self, const QString& folder, const QImage& picture)
{
    // The picture is shown before the date is asked for, so the user can see it while choosing.
    if (self)
        self->showPictureInStackedWidget(picture);
    const QDateTime dateTime = chooseDateTime();
    // An invalid date means the choice was cancelled, and nothing is saved.
    if (!dateTime.isValid())
        return;
    // Filed even when the register was closed meanwhile: the picture was taken for this folder.
    QString error;
    const bool saved = ClientFiles::saveImage(folder, picture, dateTime, &error);
    if (!saved) {
        qWarning() << "Couldn't open editor file." << error;
        MessageBox::warning(nullptr, QString(),
                            tr("The picture could not be saved in the client's folder: %1\n\nCheck that the folder "
                               "can be written.")
                                .arg(SystemErrorText::translated(error)));
    }
    // The timeline is listed again only while the register still exists.
    if (self)
        self->listTimelineAndShowLast();
}

QDateTime Klient::giveMeAnDateTime()
{
    return chooseDateTime();
}

// Returns an invalid QDateTime when nothing was chosen or the chooser was deleted during the wait.
// The QPointer keeps a deleted chooser from being read or deleted again.
QDateTime Klient::chooseDateTime()
{
    QPointer<DateTimeChooser> chooser = new DateTimeChooser(nullptr);
    const bool chosen = chooser->waitForChoice();
    QDateTime dateTime;
    if (chooser) {
        if (chosen)
            dateTime = chooser->dateTime;
        delete chooser;
    }
    return dateTime;
}

void Klient::saveImageToDisk(QImage img, QDateTime dateTime)
{
    QString error;
    // The picture goes into the folder of the client active when this is called.
    if (!ClientFiles::saveImage(clientFolder(), img, dateTime, &error)) {
        qWarning() << "Couldn't open editor file." << error;
        MessageBox::warning(this, QString(),
                            tr("The picture could not be saved in the client's folder: %1\n\nCheck that the folder "
                               "can be written.")
                                .arg(SystemErrorText::translated(error)));
    }
}

void Klient::on_addExternalFileToTimeLineTriggered()
{
    const QString folder = clientFolder();
    // No start folder and no filter: any file may be chosen.
    const QString file = FileDialog::getOpenFileName(nullptr, QString(), QString(), QString());
    qDebug() << "filePath" << file;
    if (file.isEmpty())
        return;
    QPointer<Klient> self(this);
    const QDateTime dateTime = chooseDateTime();
    if (!dateTime.isValid())
        return;
    // The copy's outcome and its reason come back together; a failure is shown, and the timeline
    // is listed again either way.
    const ClientFiles::CopyResult copy = ClientFiles::copyExternalFile(file, folder, dateTime);
    if (!copy.ok) {
        QMessageBox box(QMessageBox::NoIcon, QString(), tr("Copy failed"), QMessageBox::Ok);
        box.setInformativeText(tr("Kelv could not copy the file. ") + SystemErrorText::translated(copy.reason));
        box.setDefaultButton(QMessageBox::Ok);
        MessageBox::exec(box);
    }
    if (self)
        self->listTimelineAndShowLast();
}

void Klient::on_pushButton_minusTimeline_clicked()
{
    // An empty path means no timeline row is selected.
    const QString path = currentTimelinePath();
    if (path.isEmpty())
        return;
    // A folder is not what "Delete this file?" asks about; it is left to the file manager.
    if (ClientFiles::isRealFolder(path)) {
        MessageBox::information(nullptr, QString(),
                                tr("This entry is a folder. Kelv deletes only files; remove the folder in the file manager."));
        // The list is read again, so the timeline matches the disk even though nothing was
        // deleted.
        createTableWidgetTimeLine();
        return;
    }
    QMessageBox box(QMessageBox::NoIcon, QString(), tr("Delete this file?"), QMessageBox::Ok | QMessageBox::Cancel);
    box.setInformativeText(tr("This is not reversable. "));
    // Cancel is the default, so Enter alone deletes nothing.
    box.setDefaultButton(QMessageBox::Cancel);
    QPointer<Klient> self(this);
    const bool confirmed = MessageBox::exec(box) == QMessageBox::Ok;
    // Removal happens after the question whatever became of the window meanwhile.
    QString reason;
    // Only an outcome other than Removed shows the failure box; Cancel shows nothing.
    if (confirmed && ClientFiles::removeEntry(path, &reason) != ClientFiles::RemoveOutcome::Removed) {
        // The reason apart after the text: a refusal names the folder or link in the way.
        QMessageBox failed(QMessageBox::NoIcon, QString(),
                           tr("Deleting file failed") + (reason.isEmpty() ? QString() : QStringLiteral("\n\n") + reason),
                           QMessageBox::Ok);
        failed.setInformativeText(tr("Kelv was not able to delete this file."));
        failed.setDefaultButton(QMessageBox::Ok);
        MessageBox::exec(failed);
    }
    if (self)
        createTableWidgetTimeLine();
}

void Klient::on_pushButton_openClientsFolderExtern_clicked()
{
    createClientFolder();
    if (!QFileInfo(clientFolder()).isDir())
        return;
    // The folder is handed to the desktop's file manager; false means nothing could open it.
    if (!QDesktopServices::openUrl(QUrl::fromLocalFile(clientFolder())))
        MessageBox::warning(nullptr, QString(),
                            tr("No file manager was found to show the client's folder:\n%1").arg(clientFolder()));
}

void Klient::on_pushButton_loadExternDocument_clicked()
{
    const QString path = currentTimelinePath();
    if (path.isEmpty())
        return;
    if (!QDesktopServices::openUrl(QUrl::fromLocalFile(path)))
        MessageBox::warning(nullptr, QString(),
                            tr("No program was found to open this file:\n%1").arg(QFileInfo(path).fileName()));
}

QString Klient::currentTimelinePath() const
{
    QTableView* timeline = ui->tableWidget_timeLineFiles;
    const QModelIndex current = timeline->currentIndex();
    // A current index can remain after its row was deselected. Both are needed, so nothing is
    // acted on without a visible selection.
    if (!current.isValid() || !timeline->selectionModel()->hasSelection())
        return QString();
    return timelineModel->path(current.row());
}

// --- the previews

void Klient::setupPreviewTables()
{
    // Both tables get the same four columns: a hidden check column, picture, text that takes the
    // free width, and rate.
    for (QTableWidget* table : {ui->tableWidget_destination, ui->tableWidget_target}) {
        table->setColumnCount(4);
        table->setHorizontalHeaderLabels({QString(), tr("Picture"), tr("Text"), tr("Rate")});
        table->horizontalHeader()->hide();
        table->verticalHeader()->hide();
        table->setColumnWidth(0, 30);
        table->setColumnHidden(0, true);
        table->setColumnWidth(1, 60);
        table->setColumnWidth(2, 100);
        table->setColumnWidth(3, 60);
        table->horizontalHeader()->setSectionResizeMode(2, QHeaderView::Stretch);
        table->setRowCount(0);
        table->setWordWrap(true);
    }
}

// The editor is made on the first call and reused after that. It is inserted at index 1 of the
// preview stack, and its close events go through eventFilter.
TextEdit* Klient::previewEditor()
{
    if (!embeddedEditor) {
        embeddedEditor = new TextEdit(nullptr);
        embeddedEditor->setObjectName(QStringLiteral("textEditVorschau"));
        // It shows the client's own files: what is saved or printed of them is the owner's alone.
        embeddedEditor->setFilePermissions(CheckedWrite::privatePermissions);
        embeddedEditor->installEventFilter(this);
        ui->stackedWidget->insertWidget(1, embeddedEditor);
        embeddedEditor->show();
    }
    return embeddedEditor;
}

void Klient::itemSelectionChangedTableWidgetTimeLine()
{
    qDebug() << "itemSelectionChangedTableWidgetTimeLine rein";
    // Without a current row there is nothing to preview, and the tables keep their content.
    const QModelIndex current = ui->tableWidget_timeLineFiles->currentIndex();
    if (!current.isValid()) {
        qDebug() << "no Item";
        return;
    }
    ui->tableWidget_destination->setRowCount(0);
    ui->tableWidget_target->setRowCount(0);
    const QString path = timelineModel->path(current.row());
    qDebug() << "path from Item" << path;
    handleTypesTimeLine(path);
}

void Klient::handleTypesTimeLine(QString path)
{
    // Timeline::preview decides the kind from the path, and each kind has its own preview page.
    switch (Timeline::preview(path)) {
    case Timeline::Preview::Analysis:
        handleType_Analyse_Vorschau(path);
        break;
    case Timeline::Preview::Send:
        handleType_SendVorschau(path);
        break;
    case Timeline::Preview::Text:
        handleType_TextVorschau(path);
        break;
    case Timeline::Preview::Picture:
        handleType_pictureVorschau(path);
        break;
    case Timeline::Preview::Unknown:
        handleType_Unknown_Vorschau(path);
        break;
    }
}

// Reads a timeline file's first tables into the preview tables. An unreadable or empty file leaves
// page 0 showing, and in the unreadable case the old rows stay. With focus, the focus rows are
// appended to the target table after the target rows.
void Klient::loadTimelinePreviewTable(const QString& path, bool withFocus)
{
    ui->stackedWidget->setCurrentIndex(0);
    bool opened = false;
    const QJsonObject document = TimelineFile::read(path, &opened);
    if (!opened) {
        qDebug() << (withFocus ? "Couldn't open save timeline file." : "Couldn't open send timeline file.") << path;
        return;
    }
    if (document.isEmpty())
        return;
    const QJsonObject tables = TimelineFile::firstTables(document);
    ui->tableWidget_destination->setRowCount(0);
    ui->tableWidget_target->setRowCount(0);
    fillTables_Destination_Target(QStringLiteral("destination"),
                                  tables.value(QStringLiteral("destination")).toObject());
    fillTables_Destination_Target(QStringLiteral("target"), tables.value(QStringLiteral("target")).toObject());
    if (withFocus)
        fillTables_Destination_Target(QStringLiteral("target"), tables.value(QStringLiteral("focus")).toObject());
}

void Klient::handleType_Analyse_Vorschau(QString path)
{
    qDebug() << "handleType_Analyse_Vorschau rein";
    loadTimelinePreviewTable(path, true);
}

void Klient::handleType_SendVorschau(QString path)
{
    loadTimelinePreviewTable(path, false);
}

void Klient::fillTables_Destination_Target(QString tableToLoad, QJsonObject object)
{
    // Any name other than "target" fills the destination table.
    QTableWidget* table =
        tableToLoad == QLatin1String("target") ? ui->tableWidget_target : ui->tableWidget_destination;
    const QList<TimelineFile::Row> rows = TimelineFile::rows(object);
    for (const TimelineFile::Row& row : rows)
        addCompleteLineToTable(tableToLoad, Qt::Checked, QPixmap::fromImage(row.picture),
                               TimelineFile::previewText(row), row.rate);
    // Rows are fitted to their widgets once all of them are in.
    table->resizeRowsToContents();
}

// Appends one row of cell widgets: a checkbox in the hidden column, the picture as a flat 60x60
// button, a text box and a rate label. A 120x60 picture is scaled to 60x30; a null one shows the
// default picture.
void Klient::addCompleteLineToTable(QString table, Qt::CheckState checkState, QPixmap pixmap, QString text,
                                    QString rate)
{
    QTableWidget* widget = table == QLatin1String("target") ? ui->tableWidget_target : ui->tableWidget_destination;
    const int row = widget->rowCount();
    widget->insertRow(row);

    auto* checkBox = new QCheckBox;
    checkBox->setCheckState(checkState);
    widget->setCellWidget(row, 0, centredCell(checkBox, 0));

    auto* pictureButton = new QPushButton;
    pictureButton->setFlat(true);
    pictureButton->setFixedSize(60, 60);
    pictureButton->setStyleSheet(QStringLiteral("background-color: rgba(255,255,255,0);border: 0px;"));
    pictureButton->setIconSize(QSize(60, 60));
    const QPixmap shown = pixmap.isNull() ? QPixmap(QLatin1String(defaultPicture))
                                          : pixmap.scaled(60, 60, Qt::KeepAspectRatio, Qt::FastTransformation);
    pictureButton->setIcon(QIcon(shown));
    QWidget* pictureCell = centredCell(pictureButton, 0);
    pictureCell->setStyleSheet(QStringLiteral("background-color: transparent; border:0; "));
    widget->setCellWidget(row, 1, pictureCell);

    auto* textBox = new QTextEdit;
    textBox->setAcceptRichText(true);
    // Set as plain text, so markup in the text shows literally.
    textBox->setPlainText(text);
    textBox->setPlaceholderText(tr("Text..."));
    textBox->setFont(QFont(QStringLiteral("Roboto"), 10));
    textBox->setMaximumHeight(60);
    textBox->setContentsMargins(6, 6, 6, 6);
    textBox->setStyleSheet(QStringLiteral("background: transparent;"));
    textBox->viewport()->setAutoFillBackground(false);
    textBox->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::MinimumExpanding);
    QWidget* textCell = centredCell(textBox, 6);
    textCell->setStyleSheet(QStringLiteral("background-color: transparent; border:0; "));
    widget->setCellWidget(row, 2, textCell);

    auto* rateLabel = new QLabel(rate);
    rateLabel->setFont(QFont(QStringLiteral("Roboto"), 10));
    rateLabel->setMaximumHeight(60);
    rateLabel->setContentsMargins(6, 6, 6, 6);
    widget->setCellWidget(row, 3, rateLabel);
    // A rate is a number the user reads: its column grows to show it whole.
    if (widget->columnWidth(3) < rateLabel->sizeHint().width())
        widget->setColumnWidth(3, rateLabel->sizeHint().width());

    widget->setRowHeight(row, 60);
    // The row starts at 60 pixels and then fits its widgets.
    widget->resizeRowToContents(row);
}

void Klient::handleType_TextVorschau(QString path)
{
    qDebug() << "Pfad für vorschau dokument:" << path;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        qWarning() << "Couldn't open editor file." << path << file.errorString();
        return;
    }
    // Prints are OpenDocument packages, which the editor cannot read; they open outside.
    if (file.peek(4) == QByteArray("PK\x03\x04", 4)) {
        handleType_Unknown_Vorschau(path);
        return;
    }
    // Closed before the editor opens the file again.
    file.close();
    TextEdit* editor = previewEditor();
    // A text the editor cannot load leaves the preview stack where it was.
    if (!editor->loadFile(path)) {
        qWarning() << "Couldn't open editor file.";
        return;
    }
    ui->stackedWidget->setCurrentWidget(editor);
}

void Klient::handleType_pictureVorschau(QString path)
{
    QLabel* label = ui->label_pictureVorschauTimeLine;
    // Decoded no larger than the screen: a camera picture may be far larger than the preview
    // can ever be.
    QString error;
    // The picture is decoded no larger than largestShown; a failure leaves a message in the label
    // in place of the picture.
    const QImage picture = ClientFiles::readPicture(path, largestShown(), &error);
    qDebug() << "foto handleType_pictureVorschau empfangen: " << picture.size() << label->width() << label->height();
    if (!picture.isNull()) {
        showScaled(label, QPixmap::fromImage(picture));
    } else {
        qWarning() << "Couldn't open picture file." << path << error;
        label->setText(tr("This picture cannot be shown."));
    }
    // Page 4 holds the picture label and is shown even when the picture could not be read.
    ui->stackedWidget->setCurrentIndex(4);
}

void Klient::showPictureInStackedWidget(QImage img)
{
    QLabel* label = ui->label_pictureVorschauTimeLine;
    qDebug() << "foto showPictureInStackedWidget empfangen: " << img.size() << label->width() << label->height();
    showScaled(label, QPixmap::fromImage(img));
    ui->stackedWidget->setCurrentIndex(4);
}

void Klient::handleType_Unknown_Vorschau(QString path)
{
    ui->label_nameExternDocument->setText(QFileInfo(path).fileName());
    // Page 3 names the file, which the load button opens outside.
    ui->stackedWidget->setCurrentIndex(3);
}

// --- the profile picture

QSize Klient::largestShown() const
{
    // The screen's size in device pixels; 1920x1080 at a ratio of 2 gives 3840x2160.
    return screen()->size() * screen()->devicePixelRatio();
}

void Klient::showScaled(QLabel* label, const QPixmap& pixmap)
{
    // The picture labels draw the picture as large as they are, keeping its proportions, at
    // whatever size the layout gives them now or later: a page of the preview stack not yet
    // shown has no size of its own to scale to. Only what no screen can show is left out.
    const QSize largest = largestShown();
    // Only a picture larger than the screen in either dimension is scaled down; a smaller one is
    // kept as it is.
    if (pixmap.width() > largest.width() || pixmap.height() > largest.height())
        label->setPixmap(pixmap.scaled(largest, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    else
        label->setPixmap(pixmap);
}

void Klient::showDefaultClientPicture()
{
    showScaled(ui->label_fotoClient, QPixmap(QLatin1String(defaultPicture)));
}

void Klient::saveClientPictureToDisc(QPixmap pixmap)
{
    const QString folder = clientFolder();
    QString error;
    // On failure the user is told, and the label is reloaded from the disk, so it shows the
    // picture the client really keeps.
    if (ClientFiles::saveProfilePicture(folder, pixmap.toImage(), &error))
        return;
    qDebug() << "Couldn't save client picture file." << ClientFiles::profilePicturePath(folder);
    tellPictureNotSaved(this, folder, error);
    loadClientPictureFromDisc();
}

void Klient::tellPictureNotSaved(QWidget* parent, const QString& folder, const QString& error)
{
    QMessageBox box(QMessageBox::NoIcon, QString(),
                    tr("The profile picture could not be saved; the client keeps the picture it had."), QMessageBox::Ok,
                    parent);
    box.setTextFormat(Qt::PlainText);
    // The informative text gives the native path of the profile picture, then the error.
    box.setInformativeText(QDir::toNativeSeparators(ClientFiles::profilePicturePath(folder)) + QStringLiteral("\n\n")
                           + error);
    MessageBox::exec(box);
}

void Klient::loadClientPictureFromDisc()
{
    // With both names empty the label is left as it is.
    if (KlientAktuellCamera.nachname.isEmpty() && KlientAktuellCamera.vorname.isEmpty())
        return;
    const QImage picture = ClientFiles::loadProfilePicture(clientFolder());
    if (!picture.isNull()) {
        showScaled(ui->label_fotoClient, QPixmap::fromImage(picture));
        return;
    }
    // A missing or unreadable picture falls back to the default.
    qWarning() << "Couldn't open picture file.";
    showDefaultClientPicture();
}

void Klient::on_pushButton_addClientPicture_clicked()
{
    QMenu menu(this);
    QFont font = menu.font();
    font.setPixelSize(10);
    menu.setFont(font);
    connect(menu.addAction(tr("Load picture")), &QAction::triggered, this, &Klient::on_pictureFromDiscActionTriggered);
    connect(menu.addAction(tr("Picture from camera")), &QAction::triggered, this,
            &Klient::on_pictureFromCameraTriggered);
    menu.setStyleSheet(QStringLiteral("QMenu::item:selected {        background-color: rgb(221, 190, 169);    }"));
    popupAtCursor(&menu);
}

void Klient::on_pictureFromDiscActionTriggered()
{
    const QString file = FileDialog::getOpenFileName(
        this, tr("Open File"), QStandardPaths::writableLocation(QStandardPaths::PicturesLocation),
        tr("Images (*.png *.xpm *.jpg)"));
    // A cancelled or unreadable choice keeps the picture the client has.
    if (file.isEmpty())
        return;
    // Cancel and unreadable files return before the label is touched.
    const QPixmap picture(file);
    if (picture.isNull()) {
        qWarning() << "Couldn't open picture file." << file;
        tell(tr("This file cannot be read as a picture. The profile picture stays as it was."),
             QDir::toNativeSeparators(file));
        return;
    }
    ui->label_fotoClient->clear();
    showScaled(ui->label_fotoClient, picture);
    // The picture is shown first. If saving fails, saveClientPictureToDisc reloads the one on
    // disk.
    saveClientPictureToDisc(picture);
}

void Klient::on_pictureFromCameraTriggered()
{
    // The client the picture is for is kept, so a later change of active client does not redirect
    // it.
    clientOfCameraPicture = KlientAktuellCamera;
    auto* window = new Camera_02(nullptr);
    window->show();
    // The capture window outlives a register closed meanwhile; its picture is then still
    // stored for the client it was taken for.
    const KlientStruct klient = KlientAktuellCamera;
    QPointer<Klient> self(this);
    // With the dialog gone, the captured client's folder still receives the picture, and a failure
    // is shown with no parent.
    connect(window, &Camera_02::camera_02HatBildFertig, window, [self, klient](QImage img) {
        if (self)
            self->empfangeFertigesBildVonCamera(img);
        else if (!img.isNull()) {
            QString error;
            if (!ClientFiles::saveProfilePicture(ClientFolder::path(klient), img, &error))
                tellPictureNotSaved(nullptr, ClientFolder::path(klient), error);
        }
    });
    // The camera window closes and deletes itself after its first finished picture.
    connect(window, &Camera_02::camera_02HatBildFertig, window, &QWidget::close);
    connect(window, &Camera_02::camera_02HatBildFertig, window, &QObject::deleteLater);
}

void Klient::empfangeFertigesBildVonCamera(QImage img)
{
    qDebug() << "bild empfangen: " << img.size();
    if (img.isNull())
        return;
    // The picture is the profile of the client it was taken for, even when another
    // client was chosen while the camera was open.
    const QString folder = ClientFolder::path(clientOfCameraPicture);
    QString error;
    if (!ClientFiles::saveProfilePicture(folder, img, &error)) {
        qDebug() << "Couldn't save client picture file." << ClientFiles::profilePicturePath(folder);
        tellPictureNotSaved(this, folder, error);
        return;
    }
    // The label shows the new picture only while its client is still the active one.
    if (folder == clientFolder()) {
        ui->label_fotoClient->clear();
        showScaled(ui->label_fotoClient, QPixmap::fromImage(img));
    }
}

void Klient::on_pushButton_removeClientPicture_clicked()
{
    QMessageBox box(QMessageBox::NoIcon, QString(), tr("Delete this picture?"), QMessageBox::Ok | QMessageBox::Cancel);
    box.setInformativeText(tr("This is not reversable. "));
    box.setDefaultButton(QMessageBox::Cancel);
    // Cancel is the default, so Enter alone deletes nothing.
    if (MessageBox::exec(box) != QMessageBox::Ok)
        return;
    QString reason;
    if (ClientFiles::removeProfilePicture(clientFolder(), &reason) == ClientFiles::ProfileRemoval::Failed) {
        const QString path = ClientFiles::profilePicturePath(clientFolder());
        qWarning().noquote() << "Couldn't remove file." << path << reason;
        QString text = tr("The profile picture could not be removed; the client keeps it:\n%1\n\n%2")
                           .arg(QDir::toNativeSeparators(path), SystemErrorText::translated(reason));
        const int code = SystemErrorText::codeOf(reason);
        // For access errors, the box adds how to get access to the folder.
        if (code == EACCES || code == EPERM)
            text += QStringLiteral("\n\n")
                    + tr("Please give yourself access to the client's folder (in its properties in the file manager).");
        MessageBox::warning(this, tr("Picture not removed"), text);
        // The picture stays in sight, as it stays in the folder, also where the folder cannot be read.
        return;
    }
    showDefaultClientPicture();
}

// --- print and send

void Klient::on_directSendingClicked(const QString& path)
{
    qDebug() << "fileName empfangen nach Click" << path;
    // The path is passed on to whichever receiver opens it for sending.
    emit bitteDokumentInSendenOeffnen(path);
}

void Klient::on_printClicked(const QString& path)
{
    qDebug() << "path empfangen nach printClick" << path;
    bool opened = false;
    // The file is read into an object, which the letter is built from.
    const QJsonObject document = TimelineFile::read(path, &opened);
    if (!opened)
        qWarning() << "Couldn't open save file.";
    // Clients of the same name share one folder, so the file may be another client's:
    // its letter then carries only the name they share, never one client's address
    // beside another client's document.
    KlientStruct addressee = KlientAktuellCamera;
    const QList<KlientStruct> clients = allClients();
    const QList<int> sharing = ClientDatabase::sharingFolder(clients, KlientAktuellCamera);
    // Another row with this folder that is not the active client means the folder is shared.
    const bool shared = std::any_of(sharing.cbegin(), sharing.cend(), [&clients](int row) {
        return !ClientDatabase::sameClient(clients.at(row), KlientAktuellCamera);
    });
    if (shared) {
        // A shared folder gets a fresh record holding only the names, so no address or birthday
        // goes into the letter.
        addressee = KlientStruct();
        addressee.vorname = KlientAktuellCamera.vorname;
        addressee.nachname = KlientAktuellCamera.nachname;
    }
    auto* letter = new QTextDocument;
    ClientLetter::build(letter, path, document, addressee);
    // The letter is opened in a child editor, which then owns it.
    openLetterInEditor(letter);
    if (shared)
        tell(tr("Another client has the same name and shares this folder, so this document may belong to either of "
                "them. The letter leaves out the address and the birthday."),
             ClientFolder::folderName(KlientAktuellCamera));
}
