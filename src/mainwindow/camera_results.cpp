// The result table of the main window: rows, intensity bars, filter, checks, details and web search.
#include "mainwindow/camera.h"
#include "ui_camera.h"

#include "analysis/resulttable.h"
#include "analysis/resulttabledelegate.h"
#include "app/clock.h"
#include "app/globals.h"
#include "app/themes.h"
#include "app/messagebox.h"

#include <QDebug>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMediaRecorder>
#include <QScreen>
#include <QSet>
#include <QTableWidgetItem>
#include <QTimer>

namespace {

// Creates a centred cell item on the heap; the caller hands it to the table with setItem, and the
// table then owns it.
QTableWidgetItem* textItem(const QString& text)
{
    auto* item = new QTableWidgetItem(text);
    item->setTextAlignment(Qt::AlignCenter);
    return item;
}

} // namespace

// The delegate is parented to the table, so it is deleted with it. A click on a levels cell is
// passed to on_ebenenPictureClicked with the item found at the clicked row and column.
void Camera::setupResultTable()
{
    QTableWidget* table = ui->tableWidgetResult;
    resultDelegate = new ResultTableDelegate(table);
    table->setItemDelegate(resultDelegate);
    connect(resultDelegate, &ResultTableDelegate::ebenenClicked, this, [this](const QModelIndex& index) {
        on_ebenenPictureClicked(ui->tableWidgetResult->item(index.row(), index.column()));
    });
}

// Fills only the rows from the table's current row count up to the end of resultList. Appending to
// resultList and calling again adds just the new rows, and calling it after setRowCount(0)
// rebuilds every row. For example, with 5 rows shown and 8 results, only rows 5 to 7 are filled.
void Camera::createTableViewResult()
{
    QTableWidget* table = ui->tableWidgetResult;
    // The transparent table, headers and corner come with the table's own sheet of the theme
    // (refreshBackground), not from a sheet on the main window: that reached every child window
    // (the global search's header turned into a black bar), and once the window has a sheet, Qt
    // gives the children of its styled areas the application's font in place of the window's (the
    // menu bar's titles grew after the first analysis).
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setWordWrap(true);

    // One repaint for the whole build instead of one per cell.
    table->setUpdatesEnabled(false);
    // k is read before setRowCount changes the count, so it marks the first new row.
    const int k = table->rowCount();
    // One sixth of the table's width at build time. A 600 px table gives 100 px each to the bar,
    // intensity and levels columns.
    const int w6 = table->width() / 6;
    table->setRowCount(resultList.size());
    table->setColumnCount(ResultTable::AnzahlSpalten);
    table->horizontalHeader()->hide();
    table->verticalHeader()->hide();
    table->horizontalHeader()->setSectionResizeMode(ResultTable::SpalteName, QHeaderView::Stretch);
    // Columns 0 to 3 are made narrow; 1, 2 and 3 are then hidden as well.
    for (int column : {0, 1, 2, 3})
        table->setColumnWidth(column, 10);
    table->setColumnWidth(ResultTable::SpalteBild, 60);
    for (int column : {ResultTable::SpalteBalken, ResultTable::SpalteIntensitaet, ResultTable::SpalteEbenen})
        table->setColumnWidth(column, w6);
    // Hidden columns still hold their items. The intensity text is hidden because the bar shows
    // it, and SpalteZeile keeps each row's index into resultList as text.
    for (int column : {1, 2, 3, int(ResultTable::SpalteIntensitaet), int(ResultTable::SpalteZeile), 10})
        table->setColumnHidden(column, true);

    const bool keinSystem = lastUsedEbenenSystem == tr("No system");
    const QVariant system = QVariant::fromValue(aktuellesEbenenSystem);
    const QString hakenTip = tr("Select result.");
    for (int r = k; r < resultList.size(); ++r) {
        const DatenbankForm& e = resultList.at(r);
        // Separator rows get no check box, bar or levels cell, only the picture, name, intensity
        // text and row index.
        const bool trenner = ResultTable::istTrenner(e);
        if (!trenner)
            table->setItem(r, ResultTable::SpalteHaken, ResultTable::hakenItem(hakenTip));
        // Rows without a picture leave the picture cell empty.
        if (!e.picture.isNull()) {
            // The row scales the picture when it is first shown.
            auto* bild = new QTableWidgetItem;
            bild->setData(Qt::DecorationRole, QVariant::fromValue(e.picture));
            table->setItem(r, ResultTable::SpalteBild, bild);
        }

        auto* name = new QTableWidgetItem(e.text);
        name->setToolTip(ResultTable::namensToolTip(e));
        table->setItem(r, ResultTable::SpalteName, name);
        if (!trenner)
            createProgressIntensityPlusMinus(r);
        // An intensity of 0 or below shows as empty text rather than a number.
        table->setItem(r, ResultTable::SpalteIntensitaet,
                       textItem(e.intensity > 0 ? QString::number(e.intensity) : QString()));

        if (!trenner) {
            // Without a level system the cell stays empty; with one it shows the levels bar
            // of the system in use now, also when another system is chosen later.
            auto* ebenen = new QTableWidgetItem;
            // The index role lets the delegate and the click handlers map the cell back to its
            // entry in resultList.
            ebenen->setData(ResultTable::ResultListIndexRolle, r);
            if (!keinSystem) {
                // The level shares are stored even when the row is hidden, so the levels bar can
                // be drawn without looking the entry up again.
                ebenen->setData(ResultTable::EbenenProzenteRolle, QVariant::fromValue(e.ebenenProzente));
                ebenen->setData(ResultTable::EbenenSystemRolle, system);
            }
            table->setItem(r, ResultTable::SpalteEbenen, ebenen);
        }
        table->setItem(r, ResultTable::SpalteZeile, new QTableWidgetItem(QString::number(r)));
    }

    // The databases of the newest run show their colours, the same as their bars; each
    // database is coloured once.
    clearColorListWidget();
    // The loop stops at the first separator after k, so only the databases of the newest run are
    // coloured. The set calls chunkColor_plus once per database name: rows A, A, B, separator
    // colour A at its first row and then B.
    changeDatabaseItems([&] {
        QSet<QString> gefaerbt;
        for (int r = k; r < resultList.size() && !ResultTable::istTrenner(resultList.at(r)); ++r) {
            if (!gefaerbt.contains(resultList.at(r).datenbankName)) {
                gefaerbt.insert(resultList.at(r).datenbankName);
                chunkColor_plus(r);
            }
        }
    });

    // The legend is drawn only when a level system is in use, for the system current at build
    // time.
    if (!keinSystem)
        legendeErzeugen(aktuellesEbenenSystem);

    // Only the new rows are measured: the older ones keep their height, and a table of
    // thousands of rows is not measured again for every run.
    for (int r = k; r < table->rowCount(); ++r)
        table->resizeRowToContents(r);
    // Turning updates back on triggers the single repaint, and scrolling to the bottom shows the
    // newest rows.
    table->setUpdatesEnabled(true);
    table->scrollToBottom();
}

// Packs the intensity, the current range, the plus/minus mode and the database's chunk colour into
// a Balken under BalkenRolle for the delegate to paint. The values are taken when the row is
// built, so a later change of intensityRange reaches a row only when it is rebuilt.
void Camera::createProgressIntensityPlusMinus(int i)
{
    const DatenbankForm& e = resultList.at(i);
    ResultTable::Balken balken;
    balken.intensity = e.intensity;
    balken.range = intensityRange;
    balken.plusMinus = intensityIsPlusMinus;
    balken.fill = ResultTable::chunkFarbe(aktuelleColorPaletteResultate.colors, e.datenbankIndex);
    auto* item = new QTableWidgetItem;
    item->setData(ResultTable::BalkenRolle, QVariant::fromValue(balken));
    ui->tableWidgetResult->setItem(i, ResultTable::SpalteBalken, item);
}

// The database entry in listWidget_2 is coloured only when the palette has colours. The chunk
// style is returned in every case, though createTableViewResult ignores it.
QString Camera::chunkColor_plus(int i)
{
    const QList<QColor>& palette = aktuelleColorPaletteResultate.colors;
    const DatenbankForm& e = resultList.at(i);
    if (!palette.isEmpty())
        ResultTable::faerbeDatenbank(ui->listWidget_2, e.datenbankName,
                                     ResultTable::datenbankFarbe(palette, e.datenbankIndex));
    return ResultTable::chunkStyle(palette, e.datenbankIndex);
}

void Camera::intensitaetsSliderChanged(int intensitaet)
{
    // The loop is limited to the smaller of the list and the table, so resultList.at() is never
    // read past its end.
    const int rows = qMin(resultList.size(), ui->tableWidgetResult->rowCount());
    // A row is hidden when its intensity is below the slider value. With the slider at 40, a row
    // at 35 is hidden and a row at 40 stays visible.
    for (int i = 0; i < rows; ++i)
        ui->tableWidgetResult->setRowHidden(i, resultList.at(i).intensity < intensitaet);
}

// Only the fully checked and unchecked states act; a partly checked state (1) is ignored. Rows
// hidden by the intensity filter keep their check.
void Camera::on_checkBox_selectAllResults_stateChanged(int arg1)
{
    qDebug() << "arg1" << arg1;
    if (arg1 != Qt::Unchecked && arg1 != Qt::Checked)
        return;
    QTableWidget* table = ui->tableWidgetResult;
    for (int r = 0; r < table->rowCount(); ++r) {
        if (!table->isRowHidden(r))
            ResultTable::setzeHaken(table, r, arg1 == Qt::Checked);
    }
}

// Rebuilds sendeListe from the checked rows in the order angehakteZeilen gives, and unchecks each
// row. A second call with no new checks therefore leaves the list empty.
void Camera::tableWidgetHakenZaehlen()
{
    sendeListe.clear();
    QTableWidget* table = ui->tableWidgetResult;
    for (int r : ResultTable::angehakteZeilen(table)) {
        // A checked row beyond the end of resultList is unchecked but not sent.
        if (r < resultList.size())
            sendeListe.append(resultList.at(r));
        ResultTable::setzeHaken(table, r, false);
    }
}

// Cancel is the default button, so pressing Enter does not delete.
void Camera::on_pushButton_clearResults_clicked()
{
    const MessageBox::Button answer =
        MessageBox::warning(this, tr("KElV"), tr("Delete the result list") + QStringLiteral("\n\n") + tr("Really delete?")
                                                  + QLatin1Char('\n'),
                            QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Cancel);
    if (answer != QMessageBox::Ok)
        return;
    // Setting the row count to 0 makes the next createTableViewResult start building from row 0.
    ui->tableWidgetResult->setRowCount(0);
    resultList.clear();
    ui->textBrowser->clear();
    ui->textBrowserLink->clear();
    ui->checkBox_selectAllResults->setChecked(false);
    clearColorListWidget();
}

// Removes the current row's entry, if there is one, and then rebuilds the whole table from row 0.
// Row indices, colours and heights are all derived again. With no current row (-1), the table is
// only rebuilt.
void Camera::keyDeletePressed()
{
    const int r = ui->tableWidgetResult->currentRow();
    qDebug() << "current Row" << r;
    if (r >= 0 && r < resultList.size())
        resultList.removeAt(r);
    for (const DatenbankForm& e : qAsConst(resultList))
        qDebug() << "resultlist" << resultList.size() << e.text;
    ui->tableWidgetResult->setRowCount(0);
    createTableViewResult();
}

void Camera::keyPressEvent(QKeyEvent* event)
{
    // One press deletes at most one entry.
    if (event->isAutoRepeat())
        return;
    switch (event->key()) {
    case Qt::Key_Delete:
        keyDeletePressed();
        event->accept();
        return;
    // The camera's focus key starts focusing and locking. The capture key takes a still image in
    // still mode, and otherwise starts or stops recording.
    case Qt::Key_CameraFocus:
        if (camera())
            camera()->searchAndLock();
        event->accept();
        return;
    case Qt::Key_Camera:
        if (camera() && camera()->captureMode() == QCamera::CaptureStillImage) {
            takeImage();
        } else if (mediaRecorder()) {
            if (mediaRecorder()->state() == QMediaRecorder::RecordingState)
                stop();
            else
                record();
        }
        event->accept();
        return;
    default:
        // Keys not handled here go to QMainWindow so the usual shortcuts keep working.
        QMainWindow::keyPressEvent(event);
    }
}

void Camera::on_itemSelectionChanged_tableResult()
{
    QTableWidget* table = ui->tableWidgetResult;
    const QList<QTableWidgetItem*> selected = table->selectedItems();
    if (selected.isEmpty())
        return;
    // Only the first selected item counts. The current cell is set to it so that currentRow, which
    // the Delete key and the web search button read, matches the selection.
    const int row = selected.first()->row();
    const int column = selected.first()->column();
    table->setCurrentCell(row, column);
    QTableWidgetItem* ebenen = table->item(row, ResultTable::SpalteEbenen);
    // The levels view is opened only for cells that carry a system, which rows built without one
    // lack.
    if (ebenen && ebenen->data(ResultTable::EbenenSystemRolle).isValid())
        on_ebenenPictureClicked(ebenen);
    beschreibungInTabelle(row, column);
    bildInTabelleResult(row, column);
}

// The bounds check guards against rows with no entry in resultList; the column is not used.
void Camera::beschreibungInTabelle(int row, int)
{
    if (row < 0 || row >= resultList.size())
        return;
    const DatenbankForm& e = resultList.at(row);
    ui->textBrowser->setPlainText(ResultTable::beschreibung(e));
    ui->textBrowserLink->setOpenExternalLinks(true);
    ui->textBrowserLink->setHtml(ResultTable::linkHtml(e));
}

// The picture is scaled to the label's size with its aspect ratio kept, and the built-in resource
// image is used for entries with no picture.
void Camera::bildInTabelleResult(int row, int)
{
    if (row < 0 || row >= resultList.size())
        return;
    const QSize size = ui->label_picture->size();
    QPixmap bild = resultList.at(row).picture;
    if (bild.isNull())
        bild.load(QStringLiteral(":/Kelv_mobil_circle_02_1024_1024_grauKelv_4.png"));
    ui->label_picture->setPixmap(bild.scaled(size, Qt::KeepAspectRatio, Qt::FastTransformation));
}

// suchAdresse builds the address from the configured engine and the name. An invalid address is
// only reported and nothing is opened. If the desktop cannot open the address, the message shows
// it so the user can open it by hand.
void Camera::openWebSearch(const QString& name)
{
    const QUrl url = ResultTable::suchAdresse(searchEngineUrl, name);
    if (!url.isValid()) {
        qWarning() << "The address of the search engine is not an http(s) address:" << searchEngineUrl;
        MessageBox::warning(this, tr("KElV"),
                            tr("The address of the search engine is not valid:\n%1").arg(searchEngineUrl));
        return;
    }
    if (!QDesktopServices::openUrl(url)) {
        qWarning() << "The web search could not be opened:" << url;
        MessageBox::warning(this, tr("KElV"),
                            tr("No web browser could be opened for the search.\nThe address is:\n%1")
                                .arg(url.toString()));
    }
}

// Only a double-click in the name column starts a search. A missing item yields an empty name,
// which is passed on.
void Camera::on_tableWidgetResult_doubleClicked(QModelIndex index)
{
    if (index.column() != ResultTable::SpalteName)
        return;
    const QTableWidgetItem* item = ui->tableWidgetResult->item(index.row(), ResultTable::SpalteName);
    const QString name = item ? item->text() : QString();
    qDebug() << "googleString: " << name;
    openWebSearch(name);
}

void Camera::on_googleButton_clicked()
{
    QTableWidget* table = ui->tableWidgetResult;
    const int row = table->currentRow();
    // The check needs a row, a selection and a current row. A cleared selection alone is enough to
    // show the hint.
    if (table->rowCount() == 0 || table->selectedItems().isEmpty() || row < 0) {
        MessageBox::show(nullptr, QMessageBox::NoIcon, QString(), tr("Please choose a result to google for."));
        return;
    }
    const QTableWidgetItem* item = table->item(row, ResultTable::SpalteName);
    const QString name = item ? item->text().trimmed() : QString();
    // Names that are empty or only spaces start no search; the untrimmed text is what gets passed
    // on.
    if (name.isEmpty())
        return;
    openWebSearch(item->text());
}

void Camera::on_pushButton_helpResultMode_clicked()
{
    // The box has no parent window and explains the three ways results are drawn from the selected
    // databases.
    MessageBox::show(
        nullptr, QMessageBox::NoIcon, QString(),
        tr("1. results from ALL selected databases [entries fairness].\n"
           "\n"
           "The set number of results will be obtained from all selected databases.\n"
           "All the information stored in the databases has the same meaning.\n"
           "Information from a small database has the same meaning as information from a large database. This leads "
           "to a preference of the larger databases in case of very different sizes of databases.\n"
           "\n"
           "2. results from EACH selected database\n"
           "\n"
           "The set number of results is determined from each selected database.\n"
           "e.g.: 10 results at the slider with 3 selected databases leads to 10 x 3 = 30 results.\n"
           "This mode is suitable for analyses where you surely need x results per database.\n"
           "Disadvantage: The number of results per database is forced. This way the user does not get information "
           "about weak, insignificant databases.\n"
           "\n"
           "3. results from ALL selected databases - databases fairness\n"
           "\n"
           "The Kelv system distributes all results to all selected databases. Regardless of their size. All "
           "databases have the same chance to get results. However, the distribution is not rigid as in 2.\n"
           "Advantage: Databases with few entries do not get lost in the large data mass of the large databases.\n"));
}

// Shows a frameless, always-on-top label sized to two thirds of the primary screen. It is hidden
// after the paced 4000 and deleted after the paced 4010, so deleteLater runs after the hide. The
// window is also its parent.
void Camera::popupLabel(QString text)
{
    auto* label = new QLabel(text, this, Qt::SplashScreen | Qt::WindowStaysOnTopHint | Qt::FramelessWindowHint);
    label->setFrameStyle(QFrame::Panel | QFrame::Raised);
    label->setAlignment(Qt::AlignCenter);
    const QSize screen = QGuiApplication::primaryScreen()->size();
    label->setFixedSize(int(screen.width() * 0.66), int(screen.height() * 0.66));
    QFont font(QStringLiteral("Roboto"), 24);
    font.setBold(true);
    label->setFont(font);
    label->setStyleSheet(colorStyleCentralwidget);
    label->show();
    QTimer::singleShot(Clock::paced(4000), label, &QLabel::hide);
    QTimer::singleShot(Clock::paced(4010), label, &QObject::deleteLater);
}

void Camera::slotInCamera_uebernehmeResultateVonSearch(QList<DatenbankForm> list)
{
    // Existing rows stay, and only the appended entries get new rows.
    resultList.append(list);
    createTableViewResult();
}
