// The broadcast half of the composer window: starting and storing broadcasts, the list
// of stored broadcasts with their status rows, the preview of the selected broadcast,
// its animations and progress dialogs, stop, delete and printing.

#include "composer/senden.h"
#include "ui_senden.h"

#include "app/cachedpixmap.h"
#include "app/checkedwrite.h"
#include "app/clock.h"
#include "app/globals.h"
#include "app/messagebox.h"
#include "app/themes.h"
#include "app/trackedwindows.h"
#include "broadcasts/broadcastfile.h"
#include "broadcasts/broadcastprint.h"
#include "broadcasts/fadingpicturelabel.h"
#include "broadcasts/sendungslistedelegate.h"
#include "broadcasts/sendungstabellenobjekt.h"
#include "broadcasts/sendungszeile.h"
#include "broadcasts/staffelsendung.h"
#include "clients/clientdatabase.h"
#include "composer/sendprojectfile.h"
#include "composer/sendrows.h"
#include "composer/sendtablepage.h"
#include "documents/textedit.h"

#include <QApplication>
#include <QDebug>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QJsonDocument>
#include <QLabel>
#include <QMessageBox>
#include <QPainter>
#include <QPointer>
#include <QProgressBar>
#include <QProgressDialog>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QStyle>
#include <QTableWidget>
#include <QTextDocument>
#include <QTimeLine>
#include <QTimer>

namespace {

const QString restPicture = QStringLiteral(":/Kelv_mobil_circle_02_1024_1024_grauKelv_2.png");

// The resting picture is large: it is read once, and being the same picture each time, its
// copy scaled for the label is found again too.
QPixmap restPixmap()
{
    return CachedPixmap::load(restPicture);
}

QString colourName(const QColor& colour)
{
    return colour.name(QColor::HexRgb).toLower();
}

// The column of the list of broadcasts that takes the width the others leave.
const int nameColumn = SendungsListeDelegate::NameColumn;

// Takes up to `amount` from the widths, from each the same share of what it has above its least
// width; returns what it took.
int giveUpRoom(QVector<int>& widths, const QVector<int>& least, int amount)
{
    int slack = 0;
    for (int column = 0; column < widths.size(); ++column)
        slack += qMax(0, widths.at(column) - least.at(column));
    const int taken = qBound(0, amount, slack);
    if (taken == 0)
        return 0;
    int slackSoFar = 0;
    int takenSoFar = 0;
    for (int column = 0; column < widths.size(); ++column) {
        slackSoFar += qMax(0, widths.at(column) - least.at(column));
        // Summed before rounding, so that the shares add up to what is taken.
        const int upToHere = int(qint64(taken) * slackSoFar / slack);
        widths[column] -= upToHere - takenSoFar;
        takenSoFar = upToHere;
    }
    return taken;
}

} // namespace

// The part of the constructor that belongs to the broadcast runs: the animation labels
// on the send-table page, the time lines and timers of the animations and the
// connections of the send button and of the client-copy deletion.
void Senden::setUpBroadcastRuns()
{
    // The rows' status objects are drawn by the list, never shown: they live outside the
    // window, so that showing, polishing or grabbing the window never walks through them.
    statusObjekte = new QWidget;
    labelAnimationText = new QLabel(this);
    labelAnimationText->setWordWrap(true);
    labelAnimationText->setTextFormat(Qt::PlainText);
    labelAnimationText->setAlignment(Qt::AlignCenter);
    labelAnimationText->setFont(QFont(QStringLiteral("Roboto"), 10));
    labelAnimationPicture = new FadingPictureLabel(this);
    labelAnimationPicture->setAlignment(Qt::AlignCenter);
    labelAnimationPicture->setFont(QFont(QStringLiteral("Roboto"), 10));
    // The page keeps its own light ground whatever the system's colours: its texts follow the
    // ground, not the palette, so that they stay readable under a dark system theme.
    ensurePolished();
    pageTextColour = Themes::textColourOn(palette().color(QPalette::Window));
    const QString pageText = QStringLiteral("color: %1;").arg(pageTextColour.name());
    for (QLabel* label : std::initializer_list<QLabel*>{labelAnimationText, labelAnimationPicture})
        label->setStyleSheet(QStringLiteral("background-color: rgba(255, 255, 255, 0);") + pageText);
    ui->label_statusSendenProgress->setStyleSheet(pageText);
    ui->label_progressBar->setStyleSheet(pageText);
    // As wide as the widest percentage it shows: beside a long status text (the English one) the
    // layout would otherwise squeeze it to the form's 30 px and cut "28 %".
    QLabel* percent = ui->label_progressBar;
    percent->ensurePolished();
    const QMargins margins = percent->contentsMargins();
    const int widest = SendTablePage::widestPercentLabel(percent->fontMetrics()) + margins.left() + margins.right()
                       + 2 * percent->margin();
    percent->setMinimumWidth(qMax(percent->minimumWidth(), widest));
    ui->widget_basisAnimation->setContentsMargins(6, 6, 6, 6);
    for (QTableWidget* preview : {ui->tableWidget_destination_Tabelle, ui->tableWidget_target_Tabelle}) {
        preview->setItemDelegate(new SendTablePage::PreviewDelegate(preview));
        preview->verticalHeader()->setDefaultSectionSize(SendTablePage::previewRowHeight);
    }
    // Status cells and buttons of the list are drawn, not widgets: a row costs what its texts cost.
    QTableWidget* liste = ui->tableWidget_sendeTabelle;
    auto* listDelegate = new SendungsListeDelegate(liste);
    for (int column : {int(SendungsListeDelegate::NameColumn), int(SendungsListeDelegate::StatusColumn),
                       int(SendungsListeDelegate::TakeOverColumn), int(SendungsListeDelegate::PrintColumn),
                       int(SendungsListeDelegate::StopColumn), int(SendungsListeDelegate::DeleteColumn)})
        liste->setItemDelegateForColumn(column, listDelegate);
    liste->verticalHeader()->setDefaultSectionSize(SendungsListeDelegate::rowHeight());
    // The window's style sheet leaves the list's viewport see-through, so that each spinner
    // frame would repaint the whole window behind it; the viewport fills its own ground
    // (the style sheet's colour, polished into its palette above) instead.
    liste->viewport()->setAutoFillBackground(true);
    // So do the preview tables: every preview row the animation walks over would otherwise
    // repaint the window, its tab widget and the page behind them.
    for (QTableWidget* preview : {ui->tableWidget_destination_Tabelle, ui->tableWidget_target_Tabelle})
        preview->viewport()->setAutoFillBackground(true);
    connect(listDelegate, &SendungsListeDelegate::buttonClicked, this, &Senden::listButtonClicked);

    // The text lies over the picture, both over the whole area. The area places them itself
    // (see eventFilter) rather than through a layout: a new text would otherwise ask the page
    // for a new layout, and the tab widget around it repaints itself whole for every one.
    labelAnimationText->setParent(ui->widget_basisAnimation);
    labelAnimationPicture->setParent(ui->widget_basisAnimation);
    labelAnimationText->raise();
    ui->widget_basisAnimation->installEventFilter(this);
    ui->widget_basisAnimation->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);

    auto makeTimeLine = [this](int duration, int from, int to, void (Senden::*frame)(int)) {
        auto* line = new QTimeLine(duration, this);
        line->setFrameRange(from, to);
        connect(line, &QTimeLine::frameChanged, this, frame);
        return line;
    };
    timeLineFadeIn = makeTimeLine(490, 0, 100, &Senden::labelFadeFrame);
    timeLineFadeHold = makeTimeLine(1500, 100, 100, &Senden::labelFadeFrame);
    timeLineFadeOut = makeTimeLine(490, 100, 0, &Senden::labelFadeFrame);
    connect(timeLineFadeIn, &QTimeLine::finished, timeLineFadeHold, &QTimeLine::start);
    connect(timeLineFadeHold, &QTimeLine::finished, timeLineFadeOut, &QTimeLine::start);
    timeLineFieldIn = makeTimeLine(50, 0, 100, &Senden::fieldFadeFrame);
    timeLineFieldHold = makeTimeLine(200, 100, 100, &Senden::fieldFadeFrame);
    timeLineFieldOut = makeTimeLine(50, 100, 0, &Senden::fieldFadeFrame);
    connect(timeLineFieldIn, &QTimeLine::finished, timeLineFieldHold, &QTimeLine::start);
    connect(timeLineFieldHold, &QTimeLine::finished, timeLineFieldOut, &QTimeLine::start);

    timerAnimationLabels = new QTimer(this);
    connect(timerAnimationLabels, &QTimer::timeout, this, &Senden::animationLabels);
    timerFieldAnimation = new QTimer(this);
    connect(timerFieldAnimation, &QTimer::timeout, this, &Senden::animationStaffelSendungInMorphogeneticField);
    fieldColor = QColor(QStringLiteral("#f07167"));

    connect(ui->pushButtonSend, &QPushButton::clicked, this, &Senden::on_pushButtonSend_clicked);
    connect(this, &Senden::signal_deleteFileInClientAreaVonSendenAus, this, &Senden::slot_deleteFileInCLientArea);
}

// --- starting and storing

void Senden::on_pushButtonSend_clicked()
{
    if (ui->tableWidgetResult->rowCount() + ui->tableWidget_target->rowCount() == 0) {
        MessageBox::show(nullptr, QMessageBox::NoIcon, QString(),
                         tr("Nothing to broadcast!\n\nPlease fill the tables with content."));
        return;
    }
    auto* dialog = new StaffelSendung(nullptr);
    connect(dialog, &StaffelSendung::signalSendung, this, &Senden::slot_SendenGewaehltInStaffel);
    dialog->setProjekt(saveProjectJson());
    dialog->setWindowModality(Qt::ApplicationModal);
    dialog->show();
}

void Senden::slot_SendenGewaehltInStaffel(QJsonObject daten, QString name, QString typ)
{
    QJsonObject project = saveProjectJson();
    project.insert(QStringLiteral("sendeDaten"), daten);
    // Both files or none: a broadcast whose client copy fails is not started at all.
    if (!saveJsonToDiskWithClientCopy(name, QJsonDocument(project)))
        return;

    ui->tableWidgetResult->setRowCount(0);
    ui->tableWidget_target->setRowCount(0);
    ui->pushButton_2->setText(tr("Total\nRate"));
    ui->tabWidget_Senden->setCurrentIndex(1);

    addSendungToActiveList(loadSendeDatenFromFile(name + QStringLiteral(".json")));

    if (animationsZeilen.size() == 1) {
        AnimationsZeile rest;
        rest.table = ui->tableWidget_sendeTabelle;
        rest.picture = restPixmap();
        rest.row = 0;
        // Belongs to no table; the window releases it with the record list.
        rest.textItem = new QTableWidgetItem;
        ownedAnimationItems.append(QSharedPointer<QTableWidgetItem>(rest.textItem));
        animationsZeilen.append(rest);
    }

    if (typ == QLatin1String("Sofort-Sendung")) {
        fieldColor = QColor(QStringLiteral("#f07167"));
    } else if (typ == QLatin1String("Staffel-Sendung") || typ == QLatin1String("Dauer-Sendung")) {
        fieldColor = typ == QLatin1String("Staffel-Sendung") ? QColor(255, 155, 66) : QColor(173, 122, 153);
        progressPopupFieldLoading(name);
        timerFieldAnimation->start(320);
    } else if (typ == QLatin1String("Kopie")) {
        fieldColor = QColor(QStringLiteral("#5bc0eb"));
        copyAnimationProgressDialog(name);
        timerFieldAnimation->start(320);
    }
}

QJsonObject Senden::loadSendeDatenFromFile(QString fileName)
{
    return loadSendeDatenFromFolder(BroadcastFile::folder(), fileName);
}

QJsonObject Senden::loadSendeDatenFromFolder(const QString& folder, const QString& fileName)
{
    const QString path = folder + QLatin1Char('/') + fileName;
    BroadcastFile::Damage damage = BroadcastFile::Damage::None;
    QJsonObject whole = BroadcastFile::loadWithFileInfo(path, &damage);
    if (damage == BroadcastFile::Damage::None)
        return whole;
    // The list reads the damage when this object becomes its row; an unreadable file keeps
    // its path so that its row can name it.
    qWarning() << "Damaged broadcast file left as it is:" << path << int(damage);
    fileDamage.insert(path, damage);
    if (whole.isEmpty())
        whole.insert(QStringLiteral("sendeDaten"), QJsonObject{{QStringLiteral("fileName"), fileName},
                                                               {QStringLiteral("path"), path}});
    return whole;
}

void Senden::loadActiveSendungen()
{
    ui->tableWidget_sendeTabelle->setRowCount(0);
    // Looking up the documents folder reads the user's folder settings: once for the whole list.
    const QString folder = BroadcastFile::folder();
    if (!QDir(folder).exists())
        return;
    const QStringList files = BroadcastFile::listFiles();
    if (files.isEmpty())
        return;
    QProgressDialog progress(tr("Loading database..."), tr("Abort loading"), 0, files.size(), this);
    progress.setWindowModality(Qt::WindowModal);
    progress.setMinimumDuration(100);
    QTableWidget* liste = ui->tableWidget_sendeTabelle;
    liste->setUpdatesEnabled(false);
    fillingList = true;
    // The dialog handles events whenever its value is set: it is set a few times a second,
    // not for every file.
    QElapsedTimer loading;
    loading.start();
    qint64 nextProgress = 0;
    for (int i = 0; i < files.size(); ++i) {
        if (loading.elapsed() >= nextProgress) {
            progress.setValue(i);
            nextProgress = loading.elapsed() + 50;
        }
        if (progress.wasCanceled())
            break;
        addSendungToActiveList(loadSendeDatenFromFolder(folder, files.at(i)));
    }
    fillingList = false;
    progress.setValue(files.size());
    if (liste->rowCount() > 0)
        finishListRow();
    liste->setUpdatesEnabled(true);
}

// --- rewriting, stopping and deleting

QJsonObject Senden::readSendungJson(QString path)
{
    return BroadcastFile::read(path);
}

QJsonObject Senden::setSendungStatus(QJsonObject project, QString key, QString value)
{
    return BroadcastFile::withStatus(project, key, value, Clock::currentDateTime());
}

bool Senden::writeSendungJson(QString path, QJsonObject project)
{
    if (BroadcastFile::write(path, project))
        return true;
    showSaveFailed(path);
    return false;
}

void Senden::showSaveFailed(const QString& path)
{
    MessageBox::show(nullptr, QMessageBox::NoIcon, QString(),
                     tr("Couldn't save file!") + QStringLiteral("\n\n")
                         + tr("The broadcast file keeps its previous content:\n%1").arg(path));
}

void Senden::rewriteAsAborted(const QString& path)
{
    switch (BroadcastFile::markAborted(path, Clock::currentDateTime())) {
    case BroadcastFile::RewriteResult::Rewritten:
        break;
    case BroadcastFile::RewriteResult::Unreadable:
        MessageBox::warning(nullptr, QString(),
                            tr("The broadcast file could not be read and was left as it is:\n%1").arg(path));
        break;
    case BroadcastFile::RewriteResult::WriteFailed:
        showSaveFailed(path);
        break;
    }
}

void Senden::stopSendung(const QString& path, SendungsTabellenObjekt* objekt)
{
    QMessageBox box;
    box.setText(tr("Stop broadcasting?"));
    box.setInformativeText(tr("Stop this broadcast? You can't undo this."));
    box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
    box.setDefaultButton(QMessageBox::Yes);
    // The window, its row or both may go while a question or a failure waits for the user.
    QPointer<Senden> self(this);
    QPointer<SendungsTabellenObjekt> row(objekt);
    if (MessageBox::exec(box) != QMessageBox::Yes || !self)
        return;
    stopSendingProcess();
    rewriteAsAborted(path);
    if (!self)
        return;
    // The row is found again by its file: the list may have been sorted or shortened meanwhile.
    setListButtonEnabled(path, SendungsListeDelegate::StopColumn, false);
    if (row)
        row->stopDurchButtonInTabelle();
}

void Senden::setListButtonEnabled(const QString& path, int column, bool enabled)
{
    const int row = rowOfSendungFile(path);
    if (row < 0)
        return;
    if (QTableWidgetItem* item = ui->tableWidget_sendeTabelle->item(row, column))
        item->setData(SendungsListeDelegate::ButtonEnabledRole, enabled);
}

void Senden::deleteSendung(const QString& path, SendungsTabellenObjekt* objekt)
{
    const QString name = objekt ? objekt->nameSendung : QFileInfo(path).completeBaseName();
    QMessageBox box;
    box.setText(tr("Delete broadcast?"));
    box.setInformativeText(tr("\n\nDelete this broadcast? You can't undo this."));
    box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    box.button(QMessageBox::Yes)->setText(tr("Delete in broadcast area."));
    box.button(QMessageBox::No)->setText(tr("Delete in all areas:\nbroadcast & client area."));
    box.button(QMessageBox::Cancel)->setText(tr("Abort"));
    // The window, its row or both may go while a question or a failure waits for the user.
    QPointer<Senden> self(this);
    QPointer<SendungsTabellenObjekt> rowObjekt(objekt);
    const int answer = MessageBox::exec(box);
    if ((answer != QMessageBox::Yes && answer != QMessageBox::No) || !self)
        return;
    const bool everywhere = answer == QMessageBox::No;
    // The client copy is found before the broadcast file goes: by its content, as it may lie in
    // the folder of another client than the one active now; where the file is gone already, in
    // the active client's folder, if it is this broadcast's.
    if (everywhere)
        clientCopiesToDelete.insert(name, BroadcastFile::clientCopyToDelete(path, name,
                                                                            rowObjekt ? rowObjekt->zeitErstellung
                                                                                      : QDateTime(),
                                                                            KlientAktuellCamera));

    stopSendingProcess();
    setListButtonEnabled(path, SendungsListeDelegate::DeleteColumn, false);
    if (rowObjekt)
        rowObjekt->stopDurchButtonInTabelle();
    deleteSendungFile(path);
    if (everywhere && self)
        emit signal_deleteFileInClientAreaVonSendenAus(name);
    if (!self)
        return;
    const int row = rowOfSendungFile(path);
    if (row >= 0)
        ui->tableWidget_sendeTabelle->removeRow(row);
    if (rowObjekt)
        rowObjekt->deleteLater();
    // The preview was cleared for the deletion; a row still selected shows its broadcast again.
    showSelectedSendung();
}

void Senden::showDeleteFailed(const QString& path, const QString& reason)
{
    QMessageBox box;
    // The reason after the file, apart: a refusal names the folder or link in the way.
    box.setText(tr("Deleting file failed\n") + path + (reason.isEmpty() ? QString() : QStringLiteral("\n\n") + reason));
    box.setInformativeText(tr("Kelv was not able to delete this file."));
    box.setStandardButtons(QMessageBox::Ok);
    box.setDefaultButton(QMessageBox::Ok);
    MessageBox::exec(box);
}

void Senden::deleteSendungFile(QString path)
{
    QString reason;
    if (!CheckedWrite::remove(path, &reason))
        showDeleteFailed(path, reason);
}

void Senden::slot_deleteFileInCLientArea(QString name)
{
    qDebug() << "in slot_deleteFileInCLientArea" << name;
    const BroadcastFile::ClientCopy copy = clientCopiesToDelete.take(name);
    const QString& path = copy.path;
    if (path.isEmpty()) {
        qDebug() << "in slot_deleteFileInCLientArea Deleting file failed";
        showDeleteFailed(BroadcastFile::clientCopyFileName(name), copy.why);
        return;
    }
    QString reason;
    if (CheckedWrite::remove(path, &reason)) {
        qDebug() << "in slot_deleteFileInCLientArea Deleting file success";
        return;
    }
    qDebug() << "in slot_deleteFileInCLientArea Deleting file failed";
    showDeleteFailed(path, reason);
}

// --- the list of broadcasts

void Senden::addSendungToActiveList(QJsonObject project)
{
    const SendungsZeile zeile = SendungsZeile::fromFile(project);
    if (fileDamage.take(zeile.path) != BroadcastFile::Damage::None) {
        addDamagedRow(zeile);
        return;
    }
    addSendungRow(zeile);
}

int Senden::appendListRow(const QStringList& texts, const QString& path)
{
    QTableWidget* liste = ui->tableWidget_sendeTabelle;
    // Rows are sorted after they are complete; items put in while sorting is on would move.
    if (liste->isSortingEnabled())
        liste->setSortingEnabled(false);
    const int row = liste->rowCount();
    liste->insertRow(row);
    static const int columns[] = {0, 1, 2, 3, 4, 6, 7};
    for (int i = 0; i < texts.size(); ++i) {
        auto* item = new QTableWidgetItem(texts.at(i));
        item->setForeground(pageTextColour);
        item->setData(Qt::UserRole, path);
        item->setTextAlignment(columns[i] == nameColumn ? Qt::AlignLeading | Qt::AlignVCenter : Qt::AlignCenter);
        // The cell of a long name shows only the part that tells it apart; its tip gives it whole.
        if (columns[i] == nameColumn)
            item->setToolTip(texts.at(i));
        item->setFlags(item->flags() & ~Qt::ItemIsEditable);
        liste->setItem(row, columns[i], item);
    }
    // The status cell and the button cells are drawn by the list's delegate from their items.
    for (int column : {int(SendungsListeDelegate::StatusColumn), int(SendungsListeDelegate::TakeOverColumn),
                       int(SendungsListeDelegate::PrintColumn), int(SendungsListeDelegate::StopColumn),
                       int(SendungsListeDelegate::DeleteColumn)}) {
        auto* item = new QTableWidgetItem;
        item->setData(Qt::UserRole, path);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        liste->setItem(row, column, item);
    }
    return row;
}

void Senden::finishListRow()
{
    // A window that opens fills the whole list first and sorts it once.
    if (fillingList)
        return;
    QTableWidget* liste = ui->tableWidget_sendeTabelle;
    liste->sortItems(1, Qt::DescendingOrder);
    measureListColumns();
    liste->scrollToTop();
    liste->selectRow(0);
}

void Senden::measureListColumns()
{
    QTableWidget* liste = ui->tableWidget_sendeTabelle;
    QHeaderView* header = liste->horizontalHeader();
    // Texts are read, never guessed at: a text column is at least as wide as its widest text
    // with the margins the style draws around it, the grid line and a pixel for the fractions
    // of the glyphs' advances. Every header reads whole; a status shows its text on two lines
    // beside its spinner, and the buttons show as the delegate draws them.
    const QFontMetrics metrics(liste->font());
    const int gridLine = liste->showGrid() ? 1 : 0;
    const int margins = 2 * (liste->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, liste) + 1)
        + gridLine + 1;
    // A share grows up to a hundred.
    static const QRegularExpression share(QStringLiteral("\\d+"));
    listLeastWidths.fill(0, liste->columnCount());
    for (int column = 0; column < liste->columnCount(); ++column) {
        if (liste->isColumnHidden(column))
            continue;
        int least = header->sectionSizeHint(column);
        if (column == SendungsListeDelegate::StatusColumn) {
            for (int row = 0; row < liste->rowCount(); ++row) {
                if (const SendungsTabellenObjekt* objekt = sendungsObjekt(row)) {
                    const QString text = objekt->shownText().replace(share, QStringLiteral("100"));
                    least = qMax(least, SendungsListeDelegate::statusWidthFor(text) + gridLine);
                }
            }
        } else if (SendungsListeDelegate::isButtonColumn(column)) {
            // Every button is drawn alike.
            if (liste->rowCount() > 0)
                least = qMax(least, liste->itemDelegateForColumn(column)
                                            ->sizeHint(QStyleOptionViewItem(), liste->model()->index(0, column))
                                            .width()
                                        + gridLine);
        } else if (column != nameColumn) {
            for (int row = 0; row < liste->rowCount(); ++row) {
                if (const QTableWidgetItem* item = liste->item(row, column))
                    least = qMax(least, metrics.horizontalAdvance(item->text()) + margins);
            }
        }
        listLeastWidths[column] = least;
    }
    listNameFloor = header->sectionSizeHint(nameColumn);
    listLeastWidths[nameColumn] = qMax(listNameFloor, 12 * liste->fontMetrics().averageCharWidth());
    listStatusFloor = qMax(header->sectionSizeHint(SendungsListeDelegate::StatusColumn),
                           SendungsListeDelegate::statusWidthFor(QString()) + gridLine);
    fitListColumns();
}

int Senden::listWidthWanted() const
{
    int wanted = listLeastWidths.value(nameColumn);
    for (int column = 0; column < listLeastWidths.size(); ++column) {
        if (column != nameColumn && !ui->tableWidget_sendeTabelle->isColumnHidden(column))
            wanted += qMax(listColumnWidths[column], listLeastWidths.at(column));
    }
    return wanted;
}

void Senden::fitListColumns()
{
    QTableWidget* liste = ui->tableWidget_sendeTabelle;
    QHeaderView* header = liste->horizontalHeader();
    if (listLeastWidths.size() != liste->columnCount())
        return;
    const int status = SendungsListeDelegate::StatusColumn;
    QVector<int> widths(liste->columnCount(), 0);
    int others = 0;
    for (int column = 0; column < liste->columnCount(); ++column) {
        if (column != nameColumn && !liste->isColumnHidden(column)) {
            widths[column] = qMax(listColumnWidths[column], listLeastWidths.at(column));
            others += widths.at(column);
        }
    }
    // Where the list is narrower than its columns' designed widths, they give up room towards
    // their least widths, then the name down to its header, then the status down to its spinner,
    // so that every button of a row stays in sight.
    int shortage = others + listLeastWidths.at(nameColumn) - liste->viewport()->width();
    if (shortage > 0)
        shortage -= giveUpRoom(widths, listLeastWidths, shortage);
    if (shortage > 0)
        shortage -= qMin(shortage, listLeastWidths.at(nameColumn) - listNameFloor);
    if (shortage > 0) {
        const int given = qBound(0, shortage, widths.at(status) - listStatusFloor);
        widths[status] -= given;
        shortage -= given;
    }
    // Where even that leaves too little, every column keeps its least width and the list
    // scrolls sideways.
    if (shortage > 0)
        widths = listLeastWidths;
    for (int column = 0; column < liste->columnCount(); ++column) {
        if (column != nameColumn && !liste->isColumnHidden(column))
            liste->setColumnWidth(column, widths.at(column));
    }
    if (shortage > 0) {
        header->setSectionResizeMode(nameColumn, QHeaderView::Interactive);
        liste->setColumnWidth(nameColumn, listLeastWidths.at(nameColumn));
    } else {
        header->setSectionResizeMode(nameColumn, QHeaderView::Stretch);
    }
}

bool Senden::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == ui->tableWidget_sendeTabelle->viewport() && event->type() == QEvent::Resize)
        fitListColumns();
    if (watched == ui->widget_basisAnimation && event->type() == QEvent::Resize) {
        const QRect area = ui->widget_basisAnimation->contentsRect();
        labelAnimationText->setGeometry(area);
        labelAnimationPicture->setGeometry(area);
    }
    return QWidget::eventFilter(watched, event);
}

// A file of the broadcast folder that holds no readable broadcast: named as damaged, never
// rewritten, and without the take-over, print and stop of a stored broadcast.
void Senden::addDamagedRow(const SendungsZeile& zeile)
{
    QTableWidget* liste = ui->tableWidget_sendeTabelle;
    const QString name = QFileInfo(zeile.path).completeBaseName();
    const int row = appendListRow({QString(), QString(), name, QString(), QString(), QString(), QString()}, zeile.path);
    const QString why = tr("This file cannot be read as a broadcast. It was left as it is:\n%1").arg(zeile.path);
    liste->item(row, 2)->setToolTip(why);

    auto* objekt = new SendungsTabellenObjekt(statusObjekte);
    objekt->nameSendung = name;
    objekt->pathToJson = zeile.path;
    liste->item(row, SendungsListeDelegate::StatusColumn)->setToolTip(why);
    placeObjekt(row, objekt);
    objekt->showDamaged();
    addListButton(row, SendungsListeDelegate::DeleteColumn, QStringLiteral(":/trash.png"), QString());
    finishListRow();
}

void Senden::addSendungRow(const SendungsZeile& zeile)
{
    const QString& path = zeile.path;
    const int row = appendListRow({zeile.erstelltText, zeile.sortKey, zeile.name, zeile.startText, zeile.endeText,
                                   zeile.typ, zeile.intensitaetText},
                                  path);

    auto* objekt = new SendungsTabellenObjekt(statusObjekte);
    // The row's file, not its name, says which row speaks: two files may hold one name.
    connect(objekt, &SendungsTabellenObjekt::signalStarteAnimationInTabelle, this,
            [this, path] { slot_starteAnimationInTabelle(path); });
    connect(objekt, &SendungsTabellenObjekt::signalStoppeAnimationInTabelle, this,
            [this, path] { slot_stoppeAnimationInTabelle(path); });
    connect(objekt, &SendungsTabellenObjekt::signal_aktualisiereProgressBar, this,
            [this, path](const QString&, int minimum, int maximum, int value) {
                slot_aktualisiereProgress(path, minimum, maximum, value);
            });
    // The object knows its cell wherever sorting moves the row.
    connect(objekt, &SendungsTabellenObjekt::signal_disableStopButtonInTabelle, this, [this, objekt] {
        disableListButton(objekt->listenZelle(), SendungsListeDelegate::StopColumn);
    });
    connect(objekt, &SendungsTabellenObjekt::signal_setTextInTabelleFirstPageLabel, this,
            [this, path](const QString& text) { setTextInFirstPageLabel(text, path); });
    // The times as the row's texts read them; the date-times were parsed once already.
    objekt->nameSendung = zeile.name;
    objekt->startSendung = zeile.start;
    objekt->zeitErstellung = SendungsZeile::asColumnReads(zeile.erstellt);
    objekt->endeSendung = zeile.ende;
    objekt->pathToJson = path;
    objekt->labelText->setText(zeile.status);
    objekt->status = zeile.status;
    objekt->typ = zeile.typ;
    objekt->zeitplanText = zeile.zeitplanText;
    placeObjekt(row, objekt);

    addListButton(row, SendungsListeDelegate::TakeOverColumn, QStringLiteral(":/antenna.png"),
                  tr("open data in send area"));
    addListButton(row, SendungsListeDelegate::PrintColumn, QStringLiteral(":/printer(1).png"), tr("print data"));
    addListButton(row, SendungsListeDelegate::StopColumn, QStringLiteral(":/stop-button.png"), QString());
    addListButton(row, SendungsListeDelegate::DeleteColumn, QStringLiteral(":/trash.png"), QString());

    objekt->checkMyStatus();
    finishListRow();
}

void Senden::placeObjekt(int row, SendungsTabellenObjekt* objekt)
{
    QTableWidget* liste = ui->tableWidget_sendeTabelle;
    liste->item(row, SendungsListeDelegate::StatusColumn)
        ->setData(SendungsListeDelegate::ObjektRole, QVariant::fromValue<QObject*>(objekt));
    const QPersistentModelIndex index = liste->model()->index(row, SendungsListeDelegate::StatusColumn);
    objekt->zeigeInListe(liste, index);
    if (auto* delegate = qobject_cast<SendungsListeDelegate*>(
            liste->itemDelegateForColumn(SendungsListeDelegate::StatusColumn)))
        connect(objekt, &SendungsTabellenObjekt::spinnerTurned, delegate, &SendungsListeDelegate::updateSpinner);
    // A row that outlives its object draws as a plain cell.
    connect(objekt, &QObject::destroyed, liste, [liste, index] {
        if (index.isValid())
            liste->model()->setData(index, QVariant(), SendungsListeDelegate::ObjektRole);
    });
}

void Senden::addListButton(int row, int column, const QString& icon, const QString& toolTip)
{
    QTableWidgetItem* item = ui->tableWidget_sendeTabelle->item(row, column);
    item->setData(SendungsListeDelegate::ButtonIconRole, icon);
    item->setData(SendungsListeDelegate::ButtonEnabledRole, true);
    if (!toolTip.isEmpty())
        item->setToolTip(toolTip);
}

void Senden::disableListButton(const QModelIndex& rowCell, int column)
{
    if (!rowCell.isValid())
        return;
    if (QTableWidgetItem* item = ui->tableWidget_sendeTabelle->item(rowCell.row(), column))
        item->setData(SendungsListeDelegate::ButtonEnabledRole, false);
}

void Senden::listButtonClicked(const QPersistentModelIndex& index)
{
    const QString path = index.data(Qt::UserRole).toString();
    SendungsTabellenObjekt* objekt = SendungsListeDelegate::objektOf(index);
    switch (index.column()) {
    case SendungsListeDelegate::TakeOverColumn: {
        // The take-over reads the row's file from the object that asks, as the row's button carried it.
        QObject button;
        button.setProperty("fileNameString", path);
        on_openDataInSendArea_clicked(&button);
        break;
    }
    case SendungsListeDelegate::PrintColumn:
        qDebug() << "PrintButton gedrückt" << (objekt ? objekt->nameSendung : QString());
        printSendung(path);
        break;
    case SendungsListeDelegate::StopColumn:
        stopSendung(path, objekt);
        break;
    case SendungsListeDelegate::DeleteColumn:
        deleteSendung(path, objekt);
        break;
    default:
        break;
    }
}

SendungsTabellenObjekt* Senden::sendungsObjekt(int row) const
{
    return SendungsListeDelegate::objektOf(
        ui->tableWidget_sendeTabelle->model()->index(row, SendungsListeDelegate::StatusColumn));
}

bool Senden::hasListButton(int row, int column) const
{
    return SendungsListeDelegate::hasButton(ui->tableWidget_sendeTabelle->model()->index(row, column));
}

bool Senden::isListButtonEnabled(int row, int column) const
{
    return SendungsListeDelegate::isButtonEnabled(ui->tableWidget_sendeTabelle->model()->index(row, column));
}

bool Senden::hasActiveLiveBroadcast() const
{
    // The list's rows, and any other status object the window holds.
    const QList<SendungsTabellenObjekt*> objekte
        = statusObjekte->findChildren<SendungsTabellenObjekt*>() + findChildren<SendungsTabellenObjekt*>();
    for (const SendungsTabellenObjekt* objekt : objekte) {
        if (objekt->active && (objekt->typ == QLatin1String("Sofort-Sendung") || objekt->typ == QLatin1String("Kopie")))
            return true;
    }
    return false;
}

void Senden::setTextInFirstPageLabel(QString text, QString path)
{
    if (!isSendungFileSelected(path))
        return;
    QString s = tr("The broadcast has already been loaded into the radionic field and is active.\n\n\n");
    if (!text.isEmpty())
        s += QStringLiteral("Settings: \n\n") + text;
    else
        s += QStringLiteral("\n\n\n\n");
    const int size = qMin(fontSizeCalculation(s), 24);
    labelAnimationText->setFont(QFont(QStringLiteral("Roboto"), size));
    labelAnimationText->setText(s);
}

int Senden::fontSizeCalculation(QString text)
{
    return SendTablePage::fittingPointSize(text, labelAnimationText->size());
}

int Senden::rowOfSendungFile(const QString& path) const
{
    if (path.isEmpty())
        return -1;
    QTableWidget* liste = ui->tableWidget_sendeTabelle;
    for (int row = 0; row < liste->rowCount(); ++row) {
        const QTableWidgetItem* item = liste->item(row, 2);
        if (item && item->data(Qt::UserRole).toString() == path)
            return row;
    }
    return -1;
}

bool Senden::isSendungFileSelected(const QString& path) const
{
    // Every row asks once a second: the first selected cell is read without listing all of them.
    if (path.isEmpty())
        return false;
    const QItemSelection selection = ui->tableWidget_sendeTabelle->selectionModel()->selection();
    if (selection.isEmpty())
        return false;
    return selection.first().topLeft().data(Qt::UserRole).toString() == path;
}

void Senden::setPulseActive(bool on)
{
    pulseActive = on;
    if (on)
        pulseTimer->start();
    else
        pulseTimer->stop();
}

void Senden::updateSendenActive()
{
    if (!pulseActive)
        return;
    pulseOpacity += pulseRising ? 0.04 : -0.04;
    if (pulseOpacity < 0.06 || pulseOpacity > 0.94)
        pulseRising = !pulseRising;
    // The large emblem is scaled to the label once; each pulse step only fades that small copy.
    const QPixmap emblem = CachedPixmap::scaled(QStringLiteral(":/Kelv_mobil_circle_02_1024_1024_grauKelv.png"),
                                                ui->label_broadcast->size());
    QImage image(emblem.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setOpacity(pulseOpacity);
    painter.drawPixmap(0, 0, emblem);
    painter.end();
    ui->label_broadcast->setPixmap(QPixmap::fromImage(image));
}

// --- animations and progress dialogs

void Senden::slot_starteAnimationInTabelle(QString path)
{
    if (!isSendungFileSelected(path) || timerAnimationLabels->isActive())
        return;
    timerAnimationLabels->start(3000);
    ui->label_statusSendenProgress->setText(tr("transmission in progress..."));
}

void Senden::slot_stoppeAnimationInTabelle(QString path)
{
    if (!isSendungFileSelected(path))
        return;
    timerAnimationLabels->stop();
    stopSendingProcess();
    labelAnimationText->setText(QString());
    labelAnimationPicture->showPicture(pictureForLabel(restPixmap()));
}

void Senden::slot_aktualisiereProgress(QString path, int minimum, int maximum, int value)
{
    if (!isSendungFileSelected(path))
        return;
    ui->progressBar_Sendung->show();
    ui->progressBar_Sendung->setRange(minimum, maximum);
    ui->progressBar_Sendung->setValue(value);
    ui->label_progressBar->setText(SendTablePage::percentLabel(minimum, maximum, value));
}

void Senden::highlight(const AnimationsZeile& zeile, bool withRateCell)
{
    if (zeile.textItem)
        zeile.textItem->setBackground(QBrush(fieldColor, Qt::SolidPattern));
    if (withRateCell && zeile.rateItem)
        zeile.rateItem->setBackground(QBrush(fieldColor, Qt::SolidPattern));
    if (zeile.table && zeile.textItem && zeile.textItem->tableWidget() == zeile.table)
        zeile.table->scrollToItem(zeile.textItem);
    if (zeile.pictureItem)
        zeile.pictureItem->setBackground(QBrush(fieldColor, Qt::SolidPattern));
}

void Senden::unhighlight(const AnimationsZeile& zeile, bool withRateCell)
{
    if (zeile.textItem)
        zeile.textItem->setBackground(QBrush(Qt::transparent));
    if (zeile.pictureItem)
        zeile.pictureItem->setBackground(QBrush(Qt::transparent));
    if (withRateCell && zeile.rateItem)
        zeile.rateItem->setBackground(QBrush(Qt::transparent));
}

void Senden::animationLabels()
{
    qDebug("animationLabels() rein");
    if (animationsZeilen.isEmpty())
        return;
    if (indexAnimationLabels >= animationsZeilen.size())
        indexAnimationLabels = 0;
    const AnimationsZeile& zeile = animationsZeilen.at(indexAnimationLabels);
    labelAnimationText->setFont(QFont(QStringLiteral("Roboto"), 22));
    labelAnimationText->setText(zeile.text.left(120) + QLatin1Char('\n') + zeile.rate);
    highlight(zeile, true);
    const int previous = indexAnimationLabels == 0 ? animationsZeilen.size() - 1 : indexAnimationLabels - 1;
    // With a single record the previous record is this one, which is reset at once.
    unhighlight(animationsZeilen.at(previous), true);
    ++indexAnimationLabels;
    // A record without a picture has nothing to fade: its time lines would only wake the
    // program 25 times a second.
    if (animationPicture(indexAnimationLabels - 1).isNull()) {
        labelAnimationPicture->clearPicture();
        return;
    }
    timeLineFadeIn->start();
}

QPixmap Senden::pictureForLabel(const QPixmap& picture)
{
    // Each record's picture is scaled once to the label's size, not at every frame.
    const QSize size = labelAnimationPicture->size();
    if (size != labelPicturesSize) {
        labelPictures.clear();
        labelPicturesSize = size;
    }
    auto known = labelPictures.constFind(picture.cacheKey());
    if (known == labelPictures.constEnd())
        known = labelPictures.insert(picture.cacheKey(),
                                     picture.scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    return *known;
}

void Senden::showFadedPicture(const QPixmap& picture, int frame)
{
    if (picture.isNull()) {
        labelAnimationPicture->clearPicture();
        return;
    }
    labelAnimationPicture->showPicture(pictureForLabel(picture), frame / 100.0 * 0.6);
}

void Senden::labelFadeFrame(int frame)
{
    const int index = indexAnimationLabels - 1;
    if (index < 0 || index >= animationsZeilen.size())
        return;
    showFadedPicture(animationPicture(index), frame);
}

void Senden::fieldFadeFrame(int frame)
{
    if (indexFieldAnimation < 0 || indexFieldAnimation >= animationsZeilen.size())
        return;
    showFadedPicture(animationPicture(indexFieldAnimation), frame);
}

void Senden::animationStaffelSendungInMorphogeneticField()
{
    if (animationsZeilen.isEmpty())
        return;
    ++indexFieldAnimation;
    if (indexFieldAnimation >= animationsZeilen.size())
        indexFieldAnimation = 0;
    const QPixmap picture = animationPicture(indexFieldAnimation);
    const AnimationsZeile& zeile = animationsZeilen.at(indexFieldAnimation);
    labelAnimationText->setText((zeile.text + QLatin1Char('\n') + zeile.rate).left(120));
    labelAnimationText->setFont(QFont(QStringLiteral("Roboto"), 22));
    labelAnimationPicture->showPicture(picture.isNull() ? QPixmap() : pictureForLabel(picture));
    highlight(zeile, false);
    const int previous = indexFieldAnimation == 0 ? animationsZeilen.size() - 1 : indexFieldAnimation - 1;
    unhighlight(animationsZeilen.at(previous), false);
}

void Senden::openFieldDialog(bool copy, const QString& name)
{
    const QString firstText = copy
        ? tr("Copying process running.\nPlease wait...\nPlease do not turn off computer.")
        : tr("The broadcast is being installed as a radionic field.\nPlease wait...\nPlease do not turn off computer.");
    const QString tickText = copy
        ? tr("\nCopying process running.\n\nPlease wait...\n\nPlease do not turn off computer.\n\n")
        : tr("\nThe broadcast is being installed as a radionic field.\n\nPlease wait...\n\nPlease do not turn off computer.\n\n");
    const char* debugWord = copy ? "copyAnimationProgressDialog" : "progressPopupFieldLoading";
    const QString style = QStringLiteral("background: %1; color: white;").arg(colourName(fieldColor));

    // Window-modal: the dialog holds this window for its 30 seconds, not the whole program.
    auto* dialog = new QProgressDialog(firstText, tr("Abort"), 0, 30, this);
    dialog->setWindowModality(Qt::WindowModal);
    dialog->setFont(QFont(QStringLiteral("Roboto"), 16));
    dialog->setWindowTitle(copy ? tr("Copy...") : tr("Loading field..."));
    dialog->setMinimumDuration(100);
    dialog->setStyleSheet(style);
    dialog->setAutoClose(false);
    dialog->setAutoReset(false);
    auto* label = new QLabel(firstText, this);
    label->setFont(QFont(QStringLiteral("Roboto"), 16));
    label->setAlignment(Qt::AlignCenter);
    label->setStyleSheet(style);
    dialog->setLabel(label);
    if (copy) {
        progressDialogCopy = dialog;
        labelProgressCopy = label;
        fieldColor = QColor(QStringLiteral("#5bc0eb"));
    } else {
        progressDialogFieldLoading = dialog;
        labelProgressFieldLoading = label;
    }

    // A child of its dialog, so that both go together when the window closes.
    timerProgressDialog = new QTimer(dialog);
    QTimer* timer = timerProgressDialog;
    connect(timer, &QTimer::timeout, this, [this, dialog, label, timer, name, tickText, debugWord] {
        if (dialog->wasCanceled()) {
            timer->stop();
            dialog->close();
            on_abortLoadingField(name);
        }
        const int value = qMax(dialog->value(), -1) + 1;
        dialog->setValue(value);
        label->setText(tickText + QString::number(value * 100 / 30) + QLatin1Char('%'));
        if (value > 28) {
            qDebug() << debugWord << dialog;
            timer->stop();
            dialog->close();
            timerFieldAnimation->stop();
            stopAnimationFieldLoading(name);
            labelAnimationText->setFont(QFont(QStringLiteral("Roboto"), 10));
        }
    });
    timer->start(1000);
}

void Senden::progressPopupFieldLoading(QString name)
{
    openFieldDialog(false, name);
}

void Senden::copyAnimationProgressDialog(QString name)
{
    openFieldDialog(true, name);
}

void Senden::stopAnimationFieldLoading(QString name)
{
    // The dialog belongs to the broadcast just stored under this name.
    const QString path = BroadcastFile::pathForName(name);
    if (!isSendungFileSelected(path))
        return;
    timerFieldAnimation->stop();
    const int row = rowOfSendungFile(path);
    if (SendungsTabellenObjekt* objekt = sendungsObjekt(row))
        objekt->checkMyStatus();
    for (const AnimationsZeile& zeile : qAsConst(animationsZeilen)) {
        if (zeile.textItem)
            zeile.textItem->setBackground(QBrush(Qt::transparent));
        if (zeile.pictureItem)
            zeile.pictureItem->setBackground(QBrush(Qt::transparent));
    }
    labelAnimationText->setText(QString());
    labelAnimationPicture->clearPicture();
    showSelectedSendung();
}

void Senden::on_abortLoadingField(QString name)
{
    stopSendingProcess();
    // Only an existing broadcast file is rewritten; a name without one creates nothing.
    const QString path = BroadcastFile::pathForName(name);
    rewriteAsAborted(path);
    setListButtonEnabled(path, SendungsListeDelegate::StopColumn, false);
    if (SendungsTabellenObjekt* objekt = sendungsObjekt(rowOfSendungFile(path)))
        objekt->stopDurchButtonInTabelle();
    MessageBox::show(nullptr, QMessageBox::NoIcon, QString(), tr("Broadcast aborted."));
}

// --- the preview of the selected broadcast

void Senden::showSelectedSendung()
{
    const QList<QTableWidgetItem*> selected = ui->tableWidget_sendeTabelle->selectedItems();
    if (selected.isEmpty())
        return;
    const QString path = selected.first()->data(Qt::UserRole).toString();
    stopSendingProcess();
    showSendungTables(path);
    // A waiting or running broadcast shows its progress with its tables, not a status step
    // later, when the page would be laid out and painted a second time.
    SendungsTabellenObjekt* objekt = sendungsObjekt(rowOfSendungFile(path));
    if (objekt && objekt->isCheckingStatus())
        objekt->checkMyStatus();
}

void Senden::showSelectedSendungOfCell(int row, int column)
{
    if (column == 8)
        return;
    Q_UNUSED(row)
    showSelectedSendung();
}

void Senden::showSendungOfItem(QTableWidgetItem* item)
{
    stopSendingProcess();
    if (item)
        showSendungTables(item->data(Qt::UserRole).toString());
}

void Senden::showSendungTables(QString path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        qDebug() << "Couldn't open send file." << path;
        return;
    }
    const QJsonObject whole = QJsonDocument::fromJson(file.readAll()).object();
    if (whole.isEmpty())
        return;
    const QJsonObject entry = whole.value(whole.keys().first()).toObject();
    ui->tableWidget_destination_Tabelle->setRowCount(0);
    ui->tableWidget_target_Tabelle->setRowCount(0);
    fillVorschauTable(QStringLiteral("destination"), entry.value(QStringLiteral("destination")).toObject());
    fillVorschauTable(QStringLiteral("target"), entry.value(QStringLiteral("target")).toObject());
    ui->tableWidget_destination_Tabelle->resizeColumnsToContents();
    ui->tableWidget_target_Tabelle->resizeColumnsToContents();
}

void Senden::fillVorschauTable(QString tableName, QJsonObject table)
{
    QTableWidget* view = tableName == QLatin1String("target") ? ui->tableWidget_target_Tabelle
                                                              : ui->tableWidget_destination_Tabelle;
    if (table.isEmpty())
        return;
    // One pass with the view still: pictures stay encoded until their row is drawn.
    const bool sorting = view->isSortingEnabled();
    view->setSortingEnabled(false);
    view->setUpdatesEnabled(false);
    const QFont rateFont(QStringLiteral("Roboto"), 10);
    const QBrush transparent(Qt::transparent);
    int row = view->rowCount();
    view->setRowCount(row + table.size());
    animationsZeilen.reserve(animationsZeilen.size() + table.size());
    for (auto it = table.constBegin(); it != table.constEnd(); ++it, ++row) {
        const QJsonObject rowObject = it.value().toObject();
        const QByteArray pictureData
            = QByteArray::fromBase64(rowObject.value(QStringLiteral("picture")).toString().toLatin1());
        QString text = rowObject.value(QStringLiteral("text")).toString();
        if (text.isEmpty())
            text = QStringLiteral("-");
        const QString rate = rowObject.value(QStringLiteral("rate")).toString();

        auto* check = new QTableWidgetItem;
        check->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        check->setCheckState(Qt::Checked);
        view->setItem(row, SendRows::CheckColumn, check);

        auto* picture = new QTableWidgetItem;
        picture->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        picture->setBackground(transparent);
        if (pictureData.isEmpty()) {
            picture->setData(SendRows::PictureStateRole, SendRows::EmblemPicture);
        } else {
            picture->setData(SendRows::PictureDataRole, pictureData);
            picture->setData(SendRows::PictureStateRole, SendRows::OwnPicture);
        }
        view->setItem(row, SendRows::PictureColumn, picture);

        auto* textItem = new QTableWidgetItem(text);
        textItem->setTextAlignment(Qt::AlignCenter);
        textItem->setBackground(transparent);
        textItem->setForeground(pageTextColour);
        view->setItem(row, SendRows::TextColumn, textItem);

        auto* rateItem = new QTableWidgetItem(rate);
        rateItem->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        rateItem->setFont(rateFont);
        rateItem->setTextAlignment(Qt::AlignCenter);
        rateItem->setBackground(transparent);
        rateItem->setForeground(pageTextColour);
        view->setItem(row, SendRows::RateColumn, rateItem);

        AnimationsZeile zeile;
        zeile.table = view;
        zeile.pictureData = pictureData;
        zeile.text = text;
        zeile.rate = rate;
        zeile.row = row;
        zeile.pictureItem = picture;
        zeile.textItem = textItem;
        zeile.rateItem = rateItem;
        animationsZeilen.append(zeile);
    }
    view->setUpdatesEnabled(true);
    view->setSortingEnabled(sorting);
}

QPixmap Senden::animationPicture(int index)
{
    AnimationsZeile& zeile = animationsZeilen[index];
    if (zeile.picture.isNull() && !zeile.pictureData.isEmpty()) {
        if (!zeile.picture.loadFromData(zeile.pictureData))
            qWarning() << "A picture of the broadcast cannot be read; its row shows none.";
        zeile.pictureData.clear();
    }
    return zeile.picture;
}

void Senden::stopSendingProcess()
{
    qDebug("in stopSendingProcess rein");
    timerAnimationLabels->stop();
    ui->label_statusSendenProgress->setText(QString());
    ui->tableWidget_destination_Tabelle->setRowCount(0);
    ui->tableWidget_target_Tabelle->setRowCount(0);
    ui->progressBar_Sendung->reset();
    ui->progressBar_Sendung->hide();
    ui->label_progressBar->setText(QString());
    indexAnimationLabels = 0;
    indexFieldAnimation = 0;
    for (QTimeLine* line : {timeLineFadeIn, timeLineFadeHold, timeLineFadeOut, timeLineFieldIn, timeLineFieldHold,
                            timeLineFieldOut}) {
        if (line)
            line->stop();
    }
    animationsZeilen.clear();
    ownedAnimationItems.clear();
    labelPictures.clear();
    labelAnimationText->clear();
    labelAnimationPicture->clearPicture();
}

// --- printing

QString Senden::printInfoText(QJsonObject project)
{
    return BroadcastPrint::infoText(project);
}

QString Senden::printAddressBlock()
{
    return BroadcastPrint::addressText(KlientAktuellCamera);
}

QString Senden::readPrintHeader()
{
    return BroadcastPrint::readPrintHeader();
}

QString Senden::readPrintFooter()
{
    return BroadcastPrint::readPrintFooter();
}

void Senden::printSendung(const QString& path)
{
    const QJsonObject project = readSendungJson(path);
    QList<BroadcastPrint::Row> rows;
    for (const QList<ZeilenForm>& table : readZeilenListsFromSendung(project)) {
        for (const ZeilenForm& zeile : table)
            rows.append({zeile.picture, zeile.text, zeile.rate});
    }
    // The client copy tells for whom the broadcast was started; a letter never puts the active
    // client's address above another client's broadcast.
    const QString copy = BroadcastFile::findClientCopy(QFileInfo(path).completeBaseName(), project);
    const ClientDatabase::Clients clients = ClientDatabase::readClients();
    if (clients.problem != ClientDatabase::Problem::None)
        qWarning() << "The clients could not be read to find for whom the broadcast was started; the print names "
                      "the client only where the broadcast is the active client's:"
                   << clients.detail;
    const DocumentPrint::Addressee addressee = BroadcastPrint::addresseeFor(
        copy.isEmpty() ? QString() : QFileInfo(copy).absolutePath(), clients.list, KlientAktuellCamera);
    QTextDocument* document = BroadcastPrint::buildDocument(project, rows, addressee.client, tr("Broadcast"),
                                                            readPrintHeader(), readPrintFooter());
    auto* editor = new TextEdit(nullptr);
    // The letter holds the client's address and data: what is saved of it is the owner's alone.
    editor->setFilePermissions(CheckedWrite::privatePermissions);
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    editor->resize(screen.width() / 2, screen.height() * 2 / 3);
    editor->move(screen.width() / 2 - editor->width() / 2, screen.height() / 2 - editor->height() / 2);
    editor->setDocument(document);
    // The editor deletes itself when it closes; the letter goes with it.
    document->setParent(editor);
    // Only what the user types into the print is asked about when it closes.
    document->setModified(false);
    editor->show();
    if (addressee.addressLeftOut) {
        const KlientStruct& owner = addressee.client;
        const QPointer<TextEdit> guard(editor);
        // The box speaks of the print, so it stands over the editor; over the composer it would
        // bring the composer back in front of the editor when it closes.
        MessageBox::information(
            editor, tr("Info"),
            DocumentPrint::namesNoOne(owner)
                ? tr("This broadcast was started for another client (folder \"%1\"), not for the active client. "
                     "The print leaves out the address and the birthday.")
                      .arg(QFileInfo(addressee.folder).fileName())
                : tr("This broadcast was started for %1, not for the active client. The print leaves out the "
                     "address and the birthday.")
                      .arg(owner.vorname + QLatin1Char(' ') + owner.nachname));
        if (!guard)
            return;
    }
    // The print was asked for in the composer, which still has the focus: the editor takes it.
    TrackedWindows::bringToFront(editor, false);
}
