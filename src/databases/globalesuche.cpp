/*
 * Dialog for a search across all rate databases in the databases folder. On construction every
 * database is read once into globalDatabase, with a progress dialog that can be aborted. Each
 * search then runs over that list in memory and fills the results table, with searchResults kept
 * row for row in step with the table. Marked rows are taken out through createMarkedResultsList
 * and sent on by signal to the main window, the send area or an analysis, or written into a new or
 * an existing database by updateDatabase. updateDatabase leaves its outcome in lastFilled,
 * lastTotal, lastAborted and lastWriteError, which the callers read right after it returns.
 */
#include "globalesuche.h"
#include "ui_globalesuche.h"

#include "app/checkedwrite.h"
#include "app/failurereason.h"
#include "app/filedialog.h"
#include "app/inputdialog.h"
#include "app/messagebox.h"
#include "databases/cannotopenbox.h"
#include "databases/databaselist.h"
#include "databases/myheader.h"
#include "databases/ratedatabase.h"
#include "widgets/checkpicturedelegate.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QCursor>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QProgressBar>
#include <QProgressDialog>
#include <QPushButton>
#include <QScreen>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QVBoxLayout>

#include <algorithm>

namespace {

bool containsWord(const QString& field, const QString& word)
{
    // The search ignores case and matches anywhere in the field; an empty word is found in every
    // field.
    return field.contains(word, Qt::CaseInsensitive);
}

// A name must not reach outside the databases folder.
bool isPlainFileName(const QString& name)
{
    // Only forward and backward slashes are checked here.
    return !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\'));
}

// Texts are stored as empty, never as NULL, like every other writer of rate databases.
QString storedText(const QString& value)
{
    // For example, a record whose description was never set is written as '' and not as NULL.
    return value.isNull() ? QStringLiteral("") : value;
}

} // namespace

GlobaleSuche::GlobaleSuche(QWidget* parent) : QDialog(parent), ui(new Ui::GlobaleSuche)
{
    ui->setupUi(this);
    connect(ui->pushButton_starteSuche, &QPushButton::clicked, this, &GlobaleSuche::on_pushButton_starteSuche_clicked);
    connect(ui->lineEdit, &QLineEdit::returnPressed, this, &GlobaleSuche::on_lineEdit_returnPressed);
    connect(ui->pushButton_quit, &QPushButton::clicked, this, &GlobaleSuche::on_pushButton_quit_clicked);
    connect(ui->pushButton_markedResults, &QPushButton::clicked, this,
            &GlobaleSuche::on_pushButton_markedResults_clicked);
    // The whole folder is loaded here, before the table is set up, so building the dialog waits
    // for every database to be read.
    createGlobalDatabase();

    auto* header = new MyHeader(Qt::Horizontal, ui->tableWidget_resultatGlobaleSuche);
    // The header reports a click as 0 or 1, and checkOrUncheckAllResults turns that into checking
    // or unchecking all rows.
    connect(header, &MyHeader::mouseClick, this, &GlobaleSuche::checkOrUncheckAllResults);
    ui->tableWidget_resultatGlobaleSuche->setHorizontalHeader(header);
    header->setDefaultSectionSize(150);
    ui->tableWidget_resultatGlobaleSuche->setItemDelegate(
        new CheckPictureDelegate(ui->tableWidget_resultatGlobaleSuche, 0, 3, QSize(40, 40), 1));

    // Return in the search field starts the search through the field alone: a default
    // button would start it a second time.
    for (QPushButton* button : findChildren<QPushButton*>()) {
        button->setAutoDefault(false);
        button->setDefault(false);
    }
}

GlobaleSuche::~GlobaleSuche()
{
    delete ui;
}

void GlobaleSuche::createGlobalDatabase()
{
    globalDatabase = zusammenfuehrenDatenbankenSQL(DatabaseList::databaseFiles());
}

QList<DatenbankForm> GlobaleSuche::zusammenfuehrenDatenbankenSQL(QStringList databasesList)
{
    QList<DatenbankForm> records;
    const int count = databasesList.size();

    // Shown modelessly rather than with exec, so the loop below keeps control and drives the
    // events itself.
    auto* loading = new QDialog(this);
    loading->setModal(true);
    auto* layout = new QVBoxLayout(loading);
    layout->addWidget(new QLabel(QStringLiteral("Lade Datenbanken..."), loading));
    auto* bar = new QProgressBar(loading);
    bar->setRange(0, count);
    layout->addWidget(bar);
    auto* fileLabel = new QLabel(loading);
    layout->addWidget(fileLabel);
    auto* abortButton = new QPushButton(tr("Abort"), loading);
    layout->addWidget(abortButton);
    bool aborted = false;
    // The lambda captures the local aborted flag by reference; this is valid because the dialog is
    // deleted before the function returns.
    connect(abortButton, &QPushButton::clicked, loading, [&aborted, loading] {
        aborted = true;
        loading->close();
    });
    loading->show();

    const QString folder = DatabaseList::databasesFolder();
    // The position passed to readEntries advances for skipped search-result files and for every
    // status except Missing and CannotOpen, which continue before the increment. For example, if
    // the first file is missing, the second one gets position 0.
    int position = 0;
    for (int i = 0; i < count; ++i) {
        const QString name = databasesList.at(i);
        // The bar and label are set before the file is read, so "3 / 10" shows while the fourth
        // file is being read.
        bar->setValue(i);
        fileLabel->setText(QStringLiteral("%1 / %2\n\n%3").arg(i).arg(count).arg(name));
        // processEvents here is what lets the Abort click land; the flag is checked right after
        // it, so the file shown is not read once Abort was pressed.
        QCoreApplication::processEvents();
        if (aborted)
            break;
        // Databases built from search results would only repeat earlier hits.
        if (name.contains(QLatin1String("Globale_Suche"))) {
            ++position;
            continue;
        }
        // The same reader and checks as the analysis, so both leave out the same files.
        RateDatabase::ReadStatus status = RateDatabase::ReadStatus::Read;
        // Whatever readEntries returns is appended before the status is looked at; the switch
        // below only logs and decides whether the position advances.
        records.append(RateDatabase::readEntries(folder + QLatin1Char('/') + name, position, name,
                                                 RateDatabase::Fallbacks::PictureOnly, &status));
        switch (status) {
        case RateDatabase::ReadStatus::Missing:
        case RateDatabase::ReadStatus::CannotOpen:
            qDebug() << "Kann DB nicht öffnen" << name
                     << QSqlDatabase::database(QLatin1String(QSqlDatabase::defaultConnection), false).lastError().text();
            continue;
        case RateDatabase::ReadStatus::Empty:
            qDebug() << "Datenbank ist leer: " << name;
            break;
        case RateDatabase::ReadStatus::InUse:
            qWarning() << "Database left out, in use by another program:" << name;
            break;
        case RateDatabase::ReadStatus::WrongColumns:
        case RateDatabase::ReadStatus::Damaged:
            qWarning() << "Database left out, not a readable rate database:" << name;
            break;
        case RateDatabase::ReadStatus::Read:
            break;
        }
        ++position;
    }

    // The default connection is dropped once after all files are read, not after each one.
    QSqlDatabase::removeDatabase(QLatin1String(QSqlDatabase::defaultConnection));
    delete loading;
    return records;
}

void GlobaleSuche::on_pushButton_starteSuche_clicked()
{
    starteSuche();
}

void GlobaleSuche::on_lineEdit_returnPressed()
{
    starteSuche();
}

void GlobaleSuche::starteSuche()
{
    ui->label_status_bottom->clear();
    // The minimum of 3 counts the whole text, spaces included, so "a b" passes and is searched as
    // the two words "a" and "b".
    searchText = ui->lineEdit->text();
    if (searchText.isEmpty()) {
        MessageBox::information(this, tr("Global Search"), tr("Please, type a word for search."));
        return;
    }
    if (searchText.size() < 3) {
        MessageBox::information(this, tr("Global Search"), tr("The search should contain at least 3 characters."));
        return;
    }
    // Empty parts stay: they match every field.
    const QStringList words = searchText.split(QLatin1Char(' '));
    if (words.size() == 1)
        searchSingleWord(searchText);
    else
        searchMultipleWords(words);
}

QStringList GlobaleSuche::searchedFields(const DatenbankForm& record) const
{
    // With no box checked, the list is empty and no record can match, in either search mode.
    QStringList fields;
    if (ui->checkBox_datenbankEintrag->isChecked())
        fields << record.text;
    if (ui->checkBox_beschreibung->isChecked())
        fields << record.beschreibung;
    if (ui->checkBox_sendeText->isChecked())
        fields << record.sendeText;
    if (ui->checkBox_datenBankName->isChecked())
        fields << record.datenbankName;
    return fields;
}

void GlobaleSuche::searchSingleWord(QString searchString)
{
    searchResults.clear();
    QList<DatenbankForm> hits;
    for (const DatenbankForm& record : qAsConst(globalDatabase)) {
        const QStringList fields = searchedFields(record);
        if (std::any_of(fields.cbegin(), fields.cend(),
                        [&searchString](const QString& field) { return containsWord(field, searchString); }))
            hits.append(record);
    }
    setTableWidgetResults(hits);
}

void GlobaleSuche::searchMultipleWords(QStringList searchList)
{
    searchResults.clear();
    QList<DatenbankForm> hits;
    for (const DatenbankForm& record : qAsConst(globalDatabase)) {
        const QStringList fields = searchedFields(record);
        // Each word has to be found in at least one field; the fields may differ.
        const bool hit = std::all_of(searchList.cbegin(), searchList.cend(), [&fields](const QString& word) {
            return std::any_of(fields.cbegin(), fields.cend(),
                               [&word](const QString& field) { return containsWord(field, word); });
        });
        if (hit)
            hits.append(record);
    }
    setTableWidgetResults(hits);
}

void GlobaleSuche::setTableWidgetResults(QList<DatenbankForm> list)
{
    // searchResults takes the same order as the table rows, which createMarkedResultsList relies
    // on to map a checked row back to its record.
    searchResults = list;
    QTableWidget* table = ui->tableWidget_resultatGlobaleSuche;
    // The whole table is filled before it is drawn once.
    table->setUpdatesEnabled(false);
    // Dropping all rows first discards every item of the previous search before the new rows are
    // made.
    table->setRowCount(0);
    ui->label_status_bottom->setText(QString::number(list.size()) + QLatin1Char(' ') + tr("results"));

    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setWordWrap(true);
    // Every row is 40 high from the start; sizing rows one by one costs a pass over all rows each.
    table->verticalHeader()->setDefaultSectionSize(40);
    table->setRowCount(list.size());
    table->verticalHeader()->setVisible(false);
    table->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    // Three columns each take 30 percent of the table's width at the time of this search; column 1
    // then stretches to fill the rest.
    const int wide = int(table->width() * 0.3);
    table->setColumnWidth(0, 15);
    table->setColumnWidth(1, wide);
    table->setColumnWidth(2, wide);
    table->setColumnWidth(3, 50);
    table->setColumnWidth(4, wide);

    const QString selectTip = tr("Select result.");
    for (int row = 0; row < list.size(); ++row) {
        const DatenbankForm& record = list.at(row);

        auto* checkItem = new QTableWidgetItem;
        checkItem->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        checkItem->setCheckState(Qt::Unchecked);
        checkItem->setToolTip(selectTip);
        table->setItem(row, 0, checkItem);

        const QString databaseTip =
            QStringList{record.datenbankName, record.beschreibung, record.sendeText}.join(QLatin1Char('\n'));
        auto* textItem = new QTableWidgetItem(record.text);
        textItem->setToolTip(record.text + QLatin1Char('\n') + databaseTip);
        table->setItem(row, 1, textItem);
        auto* nameItem = new QTableWidgetItem(record.datenbankName);
        nameItem->setToolTip(databaseTip);
        table->setItem(row, 2, nameItem);

        // The delegate scales a picture when its row is first shown, once per picture: the
        // entries of a database share its group picture.
        if (!record.picture.isNull()) {
            auto* pictureItem = new QTableWidgetItem;
            pictureItem->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
            pictureItem->setData(Qt::DecorationRole, QVariant::fromValue(record.picture));
            table->setItem(row, 3, pictureItem);
        }

        auto* descriptionItem = new QTableWidgetItem(record.beschreibung);
        descriptionItem->setToolTip(databaseTip);
        table->setItem(row, 4, descriptionItem);
    }
    table->setUpdatesEnabled(true);
}

void GlobaleSuche::checkOrUncheckAllResults(int arg1)
{
    qDebug() << "arg1" << arg1;
    // Values other than 0 and 1 are ignored: 0 checks every row and 1 unchecks every row.
    if (arg1 != 0 && arg1 != 1)
        return;
    QTableWidget* table = ui->tableWidget_resultatGlobaleSuche;
    table->setUpdatesEnabled(false);
    for (int row = 0; row < table->rowCount(); ++row) {
        if (QTableWidgetItem* item = checkItemOf(row))
            item->setCheckState(arg1 == 0 ? Qt::Checked : Qt::Unchecked);
    }
    table->setUpdatesEnabled(true);
}

QTableWidgetItem* GlobaleSuche::checkItemOf(int row) const
{
    QTableWidgetItem* item = ui->tableWidget_resultatGlobaleSuche->item(row, 0);
    // Only items that carry the user-checkable flag count as check boxes; other items and empty
    // cells give null.
    return item && (item->flags() & Qt::ItemIsUserCheckable) ? item : nullptr;
}

void GlobaleSuche::on_pushButton_quit_clicked()
{
    // Quit closes and then destroys the dialog once control returns to the event loop; reject
    // (e.g. Escape) only closes it, so the loaded databases stay in memory.
    close();
    deleteLater();
}

void GlobaleSuche::reject()
{
    close();
}

void GlobaleSuche::closeEvent(QCloseEvent* event)
{
    event->accept();
    // Every close is announced, whatever started it.
    emit signalInSearch_searchClosed();
}

QList<DatenbankForm> GlobaleSuche::createMarkedResultsList()
{
    QList<DatenbankForm> marked;
    QTableWidget* table = ui->tableWidget_resultatGlobaleSuche;
    // Bounded by both the table and searchResults, so a row without a record is never taken.
    for (int row = 0; row < table->rowCount() && row < searchResults.size(); ++row) {
        QTableWidgetItem* box = checkItemOf(row);
        if (!box || box->checkState() != Qt::Checked)
            continue;
        marked.append(searchResults.at(row));
        // Each taken row is unchecked, so a second call returns only rows marked since the first.
        box->setCheckState(Qt::Unchecked);
    }
    return marked;
}

void GlobaleSuche::on_pushButton_markedResults_clicked()
{
    QMenu menu(this);
    QFont menuFont = menu.font();
    menuFont.setPixelSize(14);
    menu.setFont(menuFont);
    menu.addAction(tr("Create a new database"), this, [this] { createNewDatabaseAndFill(); });
    menu.addAction(tr("Create a new database and do an analysis"), this, &GlobaleSuche::onAnalysisChoosen);
    menu.addAction(tr("Append to an existing database"), this, [this] { appendToExistingDatabase(); });
    menu.addAction(tr("Takeover to mainwindow (without analysis)"), this,
                   &GlobaleSuche::onTakeOverToMainWindowChoosen);
    menu.addAction(tr("Takeover to send"), this, &GlobaleSuche::onTakeOverToSend);
    // The dashed entry has no action and only separates the menu visually.
    menu.addAction(QStringLiteral("- - - - - - - - -"));

    const QPoint cursor = QCursor::pos();
    const QScreen* screen = QGuiApplication::screenAt(cursor);
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    const QRect geometry = screen->geometry();
    menu.exec(QPoint(cursor.x() - geometry.left() + 40, cursor.y() - geometry.top() - 100));
}

bool GlobaleSuche::askYesNo(const QString& text, const QString& informativeText)
{
    QMessageBox box;
    box.setText(text);
    box.setInformativeText(informativeText);
    box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
    box.setDefaultButton(QMessageBox::Yes);
    // Any answer other than No counts as yes.
    return MessageBox::exec(box) != QMessageBox::No;
}

void GlobaleSuche::onTakeOverToMainWindowChoosen()
{
    if (!askYesNo(tr("Takeover to mainwindow"), tr("Takeover the marked results to mainwindow?\n(without analysis)")))
        return;
    // The marked rows are taken out (and unchecked) only after the user agreed; after the signal,
    // the dialog is closed but not deleted.
    emit signalInSearch_UebernahmeInMainWindow(createMarkedResultsList());
    close();
}

void GlobaleSuche::onTakeOverToSend()
{
    if (!askYesNo(tr("Takeover to send area"), tr("Takeover the marked results to the send area?")))
        return;
    emit signalInSearch_UebernahmeZuSendebereich(createMarkedResultsList());
    close();
}

QString GlobaleSuche::buildNewDatabase(bool* filled)
{
    *filled = false;
    bool ok = false;
    const QString name =
        InputDialog::getText(this, tr("New database."), tr("Database name:"), QLineEdit::Normal,
                             QStringLiteral("Globale_Suche_") + ui->lineEdit->text(), &ok);
    if (!ok || name.isEmpty())
        return QString();
    if (!isPlainFileName(name)) {
        MessageBox::show(nullptr, QMessageBox::NoIcon, QString(),
                         tr("The name must not contain \"/\" or \"\\\".\n\nPlease choose another name."));
        return QString();
    }
    // The extension is always added to what was typed, and an existing file with that name is
    // refused before anything is created.
    const QString path = DatabaseList::databasesFolder() + QLatin1Char('/') + name + QStringLiteral(".pro");
    if (QFileInfo::exists(path)) {
        MessageBox::show(nullptr, QMessageBox::NoIcon, QString(), tr("File exists!\n\nPlease choose another name."));
        return QString();
    }
    QString reason;
    if (!DatabaseList::makeNewDatabase(path, &reason)) {
        qWarning() << "The new database could not be made:" << path << reason;
        CannotOpenBox::show(reason);
        return QString();
    }
    // The new file is opened for updateDatabase, which writes through the default connection; it
    // is closed again whatever the outcome.
    if (!RateDatabase::open(path)) {
        reason = QDir::toNativeSeparators(path) + QStringLiteral(": ") + RateDatabase::openFailureReason(path);
        qWarning() << "The new database could not be opened:" << reason;
        CannotOpenBox::show(reason);
        return QString();
    }
    *filled = updateDatabase(createMarkedResultsList());
    RateDatabase::close();
    // An aborted fill still counts as filled, so its partial database is kept; only a write
    // failure removes the file.
    if (!*filled) {
        // A database that holds only part of the marked results would pass for complete; one
        // that could not be removed is named as such.
        QString left;
        if (CheckedWrite::remove(path, &left)) {
            MessageBox::warning(this, tr("Global Search"),
                                tr("The new database \"%1\" could not be written and was not kept.\n\n%2")
                                    .arg(name, writeFailureText()));
        } else {
            qWarning() << "The unfinished database was left:" << path << left;
            MessageBox::warning(this, tr("Global Search"),
                                FailureReason::addedTo(tr("The new database \"%1\" could not be written, and it could "
                                                          "not be removed either: it holds only part of the marked "
                                                          "results.\n\n%2")
                                                           .arg(name, writeFailureText()),
                                                       left));
        }
        return QString();
    }
    // The name is returned without its extension; callers add ".pro" where they need the file.
    return name;
}

bool GlobaleSuche::createNewDatabaseAndFill()
{
    bool filled = false;
    if (buildNewDatabase(&filled).isEmpty())
        return false;
    // A non-empty name means the fill succeeded, so only abort or success remain to report.
    if (filled && lastAborted)
        MessageBox::show(nullptr, QMessageBox::NoIcon, QString(), abortedText());
    else if (filled)
        MessageBox::show(nullptr, QMessageBox::NoIcon, QString(), tr("New database created successfuly."));
    return true;
}

void GlobaleSuche::onAnalysisChoosen()
{
    if (!askYesNo(tr("Analysis"), tr("Do an analysis with the marked results?")))
        return;
    bool filled = false;
    // Asked for consent first, then built exactly as for a plain new database.
    const QString name = buildNewDatabase(&filled);
    if (name.isEmpty())
        return;
    // An analysis over part of the marked results would pass for one over all of them.
    if (lastAborted) {
        MessageBox::show(nullptr, QMessageBox::NoIcon, QString(), abortedText());
        return;
    }
    // The analysis gets the file name, not a path, inside the databases folder.
    emit signalInSearch_doAnalysisInCamera(name + QStringLiteral(".pro"));
    close();
}

bool GlobaleSuche::appendToExistingDatabase()
{
    const QString path = FileDialog::getOpenFileName(this, tr("Open File"), DatabaseList::databasesFolder(),
                                                     tr("Projects (*.pro)"));
    if (path.isEmpty())
        return false;
    // The chosen file is opened as it is; a file the dialog returns that is not a rate database
    // fails either here or when the rows are prepared.
    if (!RateDatabase::open(path)) {
        const QString reason =
            QDir::toNativeSeparators(path) + QStringLiteral(": ") + RateDatabase::openFailureReason(path);
        qWarning() << "The database to append to could not be opened:" << reason;
        CannotOpenBox::show(reason);
        return false;
    }
    const bool filled = updateDatabase(createMarkedResultsList());
    RateDatabase::close();
    // Because the rows go in through one transaction, a write failure leaves the existing database
    // as it was, and the message says so.
    if (filled && lastAborted)
        MessageBox::show(nullptr, QMessageBox::NoIcon, QString(),
                         tr("Appending was aborted: %1 of the %2 marked results were added to \"%3\".")
                             .arg(lastFilled)
                             .arg(lastTotal)
                             .arg(QDir::toNativeSeparators(path)));
    else if (filled)
        MessageBox::show(nullptr, QMessageBox::NoIcon, QString(), tr("Successfully appended to database."));
    else
        MessageBox::warning(this, tr("Global Search"),
                            tr("The marked results could not be appended to \"%1\"; the database was left as it "
                               "was.\n\n%2")
                                .arg(QDir::toNativeSeparators(path), writeFailureText()));
    // True whenever the database could be opened, whether the rows were written or not.
    return true;
}

QString GlobaleSuche::writeFailureText() const
{
    return tr("The database could not be written: it may be read-only or locked by another program, or the disk "
              "may be full.");
}

QString GlobaleSuche::abortedText() const
{
    return tr("Building the database was aborted: the new database holds %1 of the %2 marked results.")
        .arg(lastFilled)
        .arg(lastTotal);
}

bool GlobaleSuche::updateDatabase(QList<DatenbankForm> markedResultsList)
{
    // All outcome fields are reset first, so the callers never read values left over from an
    // earlier run.
    lastWriteError.clear();
    lastFilled = 0;
    lastAborted = false;
    const int count = markedResultsList.size();
    lastTotal = count;
    QProgressDialog progress(tr("Fill the database..."), tr("Abort"), 0, count, this);
    progress.setWindowModality(Qt::WindowModal);
    // Shown through the dialog's own slot, so that every step lets Abort be pressed;
    // a dialog merely shown would take no events before its usual delay of seconds.
    QMetaObject::invokeMethod(&progress, "forceShow");
    // Nothing marked means nothing to write and no transaction, and counts as success.
    if (count == 0) {
        progress.setValue(count);
        return true;
    }

    // One transaction: a disk that fills up half-way leaves the database as it was.
    QSqlDatabase db = QSqlDatabase::database();
    // Every failure after the transaction has begun records the reason, rolls back, and sets the
    // bar to its maximum, which closes the dialog.
    const auto fail = [&](const QSqlError& error) {
        lastWriteError = error.text();
        qWarning() << "Insert into the database failed:" << lastWriteError;
        db.rollback();
        progress.setValue(count);
        return false;
    };
    if (!db.transaction())
        return fail(db.lastError());
    const QString table = RateDatabase::quotedIdentifier(RateDatabase::entriesTable(db));
    QSqlQuery query(db);
    // The statement names column1, column2, column3 and bilder directly, so the target table must
    // have all four; preparing fails otherwise.
    if (!query.prepare(QStringLiteral("INSERT INTO %1 (column1, column2, column3, bilder) "
                                      "VALUES (:column1, :column2, :column3, :bilder)")
                           .arg(table)))
        return fail(query.lastError());
    for (int i = 0; i < count; ++i) {
        // On a window-modal dialog, setValue processes events, and that is where a press on Abort
        // arrives before the check below.
        progress.setValue(i);
        progress.setLabelText(tr("%1 of %2").arg(i).arg(progress.maximum()));
        // Abort keeps the rows filled in so far.
        if (progress.wasCanceled()) {
            lastAborted = true;
            break;
        }
        const DatenbankForm& record = markedResultsList.at(i);
        query.bindValue(QStringLiteral(":column1"), storedText(record.text));
        query.bindValue(QStringLiteral(":column2"), storedText(record.beschreibung));
        query.bindValue(QStringLiteral(":column3"), storedText(record.sendeText));
        query.bindValue(QStringLiteral(":bilder"), record.picture.pngBytes());
        if (!query.exec())
            return fail(query.lastError());
        // Counted only after a successful insert, so lastFilled is always the number of rows in
        // the transaction.
        lastFilled = i + 1;
    }
    // A commit that fails rolls back everything, including the rows of an aborted run.
    if (!db.commit())
        return fail(db.lastError());
    progress.setValue(count);
    return true;
}
