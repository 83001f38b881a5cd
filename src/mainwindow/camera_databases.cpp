// The main window's list of rate databases and its selection templates.
#include "mainwindow/camera.h"
#include "ui_camera.h"

#include "app/globals.h"
#include "app/inputdialog.h"
#include "app/datafolder.h"
#include "app/datafoldernotice.h"
#include "app/failurereason.h"
#include "app/messagebox.h"
#include "databases/databaselist.h"
#include "databases/databaseselectiontemplates.h"
#include "databases/ratedatabase.h"

#include <QCursor>
#include <QDebug>
#include <QDir>
#include <QGuiApplication>
#include <QListWidget>
#include <QMenu>
#include <QScreen>
#include <QSet>

namespace {

// A damaged template file is never overwritten in silence: say where it went, or that nothing was written,
// and why.
void reportDamagedTemplateFile(QWidget* parent, DatabaseSelectionTemplates::WriteResult result, const QString& keptAs,
                               const QString& reason)
{
    // Only these three results show a message; any other result from store or remove shows
    // nothing.
    if (result == DatabaseSelectionTemplates::WriteResult::WrittenDamagedKept) {
        MessageBox::warning(parent, Camera::tr("Info"),
                            Camera::tr("The file of the database templates could not be read.\n\n"
                                       "It was kept as \"%1\" and a new file was started.")
                                .arg(QDir::toNativeSeparators(keptAs)));
    } else if (result == DatabaseSelectionTemplates::WriteResult::RefusedDamaged) {
        MessageBox::warning(parent, Camera::tr("Info"),
                            Camera::tr("The file of the database templates could not be read and could not be "
                                       "kept aside.\n\nNothing was changed, so that the existing templates are "
                                       "not lost."));
    } else if (result == DatabaseSelectionTemplates::WriteResult::WriteFailed
               && !DataFolder::reportReadOnly(parent, Camera::tr("the database templates"))) {
        // Reached only when DataFolder::reportReadOnly returned false. The failure reason is
        // appended to the message naming the templates file.
        MessageBox::warning(parent, Camera::tr("Info"),
                            FailureReason::addedTo(Camera::tr("The database templates could not be saved to\n%1\n\n"
                                                              "The file there was left as it was.")
                                                       .arg(QDir::toNativeSeparators(
                                                           DatabaseSelectionTemplates::filePath())),
                                                   reason));
    }
}

} // namespace

// Refills the list from the database files and keeps the full name list in myDatabasesList, which
// the filter works from. A name handed over by the global search is checked once and then
// forgotten, so later refills leave it unchecked.
void Camera::createListWidget()
{
    ui->listWidget_2->clear();
    myDatabasesList = DatabaseList::databaseFiles();
    addItemsToListWidget(myDatabasesList);

    if (datenbankVonGlobalerSuche.isEmpty())
        return;
    for (int row = 0; row < ui->listWidget_2->count(); ++row) {
        QListWidgetItem* item = ui->listWidget_2->item(row);
        if (item->text() == datenbankVonGlobalerSuche)
            item->setCheckState(Qt::Checked);
    }
    datenbankVonGlobalerSuche.clear();
}

// Adding goes through changeDatabaseItems, so datenbankAuswahl is read again once after all items
// are in.
void Camera::addItemsToListWidget(QStringList list)
{
    changeDatabaseItems(
        [&] { DatabaseList::addItems(ui->listWidget_2, list, DatabaseList::itemTextColour(actualSkin, fontColor)); });
}

// highlightChecked runs only when changeQuietly returns true.
void Camera::changeDatabaseItems(const std::function<void()>& change)
{
    // The selection is read from the whole list: once after the change, not once per item.
    if (DatabaseList::changeQuietly(ui->listWidget_2, change))
        highlightChecked(nullptr);
}

void Camera::createConnections()
{
    // itemChanged refreshes the selection on every single check change. The bulk changes in this
    // file go through changeQuietly instead.
    connect(ui->listWidget_2, &QListWidget::itemChanged, this, &Camera::highlightChecked);
    connect(ui->listWidget_2, &QListWidget::itemDoubleClicked, this, &Camera::listWidget_02_itemDoubleClicked);
}

// The item is ignored because the whole selection is rebuilt from every checked text. That is why
// callers may pass nullptr.
void Camera::highlightChecked(QListWidgetItem*)
{
    datenbankAuswahl = DatabaseList::checkedTexts(ui->listWidget_2);
}

void Camera::clearSelection()
{
    changeDatabaseItems([this] { DatabaseList::setAllCheckStates(ui->listWidget_2, Qt::Unchecked); });
}

// The list is rebuilt from myDatabasesList rather than from the shown items, so removing
// characters brings names back. The filter field's style gets both the text and whether anything
// matched.
void Camera::on_lineEdit_listWidgetDatenbanken_textChanged(QString arg1)
{
    const QStringList matches = DatabaseList::filter(myDatabasesList, arg1);
    ui->listWidget_2->clear();
    addItemsToListWidget(matches);
    styleDatabaseFilter(DatabaseList::filterStyleSheet(arg1, !matches.isEmpty()));
}

void Camera::on_pushButton_selectAllCategories_clicked()
{
    datenbankAuswahl.clear();
    // This calls changeQuietly directly, because the reread inside changeDatabaseItems depends on
    // its return value; the reread below happens in every case.
    DatabaseList::changeQuietly(ui->listWidget_2,
                                [this] { DatabaseList::setAllCheckStates(ui->listWidget_2, Qt::Checked); });
    // Read even when every item was checked already, where no item changes: the selection is
    // then all of them, not the emptied one.
    highlightChecked(nullptr);
    clearColorListWidget();
}

void Camera::on_clearSelectionButton_clicked()
{
    // The selection is emptied first. When nothing was checked and no reread follows, the emptied
    // selection is already correct.
    datenbankAuswahl.clear();
    changeDatabaseItems([this] { DatabaseList::setAllCheckStates(ui->listWidget_2, Qt::Unchecked); });
    clearColorListWidget();
}

void Camera::on_listWidget_2_clicked(QModelIndex index)
{
    clearColorListWidget();
    // The path is the databases folder plus the item text. For example, an item "Herbs" gives
    // databasesFolder() + "/Herbs". Description and picture are read from it separately.
    const QString path = DatabaseList::databasesFolder() + QLatin1Char('/') + index.data().toString();
    showDatabaseBeschreibungInMainWindow(path);
    showDatabasePictureInMainwindow(path);
}

void Camera::showDatabaseBeschreibungInMainWindow(QString path)
{
    QString description;
    // On a failed read the text browsers keep their old contents.
    if (!RateDatabase::readDescription(path, &description)) {
        MessageBox::information(this, tr("KElV"), tr("Database empty.\n\nPlease choose another."));
        return;
    }
    ui->textBrowser->clear();
    ui->textBrowserLink->clear();
    ui->textBrowser->setText(description);
}

void Camera::showDatabasePictureInMainwindow(QString path)
{
    QPixmap picture;
    if (!RateDatabase::readGroupPicture(path, &picture)) {
        MessageBox::information(this, tr("KElV"), tr("Database empty.\n\nPlease choose another."));
        return;
    }
    // A database without a group picture shows the bundled default image. Scaling keeps the aspect
    // ratio within the label's current size.
    if (picture.isNull())
        picture.load(QStringLiteral(":/Kelv_mobil_circle_02_1024_1024_grauKelv_4.png"));
    ui->label_picture->setPixmap(
        picture.scaled(ui->label_picture->size(), Qt::KeepAspectRatio, Qt::FastTransformation));
}

// Rebuilds the list, then checks every item whose text equals databaseName and scrolls to it. The
// user is told, and the name is kept for the next refill.
void Camera::slotInCamera_doAnalysisForGlobalSearch(QString databaseName)
{
    if (!ui->listWidget_2) {
        qCritical() << "listWidget_2 is not initialized!";
        return;
    }
    createListWidget();
    for (int row = 0; row < ui->listWidget_2->count(); ++row) {
        QListWidgetItem* item = ui->listWidget_2->item(row);
        if (item->text() == databaseName) {
            item->setCheckState(Qt::Checked);
            ui->listWidget_2->scrollToItem(item);
        }
    }
    MessageBox::show(nullptr, QMessageBox::NoIcon, QString(),
                     tr("The database from search results is choosen.\n\nYou can choose also other databases. \n"
                        "Configure your test and start with the Analysis-Button."));
    // The search closes right after this; the refill that follows its close checks it again.
    datenbankVonGlobalerSuche = databaseName;
}

// The template names are read once from the file. They feed both the load entries and the delete
// submenu, with a save entry between them.
void Camera::on_pushButton_openTemplateMenu_clicked()
{
    QMenu menu(this);
    QFont menuFont = menu.font();
    menuFont.setPixelSize(12);
    menu.setFont(menuFont);
    clearColorListWidget();

    const QStringList names = DatabaseSelectionTemplates::names(loadTemplateJSONObject());
    for (const QString& name : names)
        menu.addAction(name, this, [this, name] { on_templateChoosenToLoad(name); });
    // The separator is an ordinary action with no slot, so choosing it does nothing.
    menu.addAction(QStringLiteral("- - - - - - - - -"));
    menu.addAction(tr("Save template"), this, [this] { on_saveTemplateTriggered(); });
    QMenu* deleteMenu = menu.addMenu(QStringLiteral("Delete template"));
    for (const QString& name : names)
        deleteMenu->addAction(name, this, [this, name] { on_deleteTemplateTriggered(name); });

    const QPoint cursor = QCursor::pos();
    const QScreen* screen = QGuiApplication::screenAt(cursor);
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    // On a screen whose top-left is (0,0), a cursor at (800,400) places the menu at (650,400), 150
    // pixels to the left of the cursor.
    menu.exec(cursor - screen->geometry().topLeft() - QPoint(150, 0));
}

QJsonObject Camera::loadTemplateJSONObject()
{
    return DatabaseSelectionTemplates::load();
}

void Camera::on_saveTemplateTriggered()
{
    // The checked names are taken before the name dialog opens. The home folder's name is offered
    // as the default, and cancelling or giving an empty name stores nothing.
    const QStringList checked = DatabaseList::checkedTexts(ui->listWidget_2);
    bool ok = false;
    const QString name = InputDialog::getText(this, tr("Name of template"), tr("Please name the DB selection:"),
                                              QLineEdit::Normal, QDir::home().dirName(), &ok);
    if (!ok || name.isEmpty())
        return;

    QString keptAs;
    QString reason;
    // store fills keptAs and reason as needed for the report that follows.
    const auto result = DatabaseSelectionTemplates::store(name, checked, &keptAs, &reason);
    reportDamagedTemplateFile(this, result, keptAs, reason);
}

void Camera::on_templateChoosenToLoad(QString string)
{
    qDebug() << "in on_templateChoosenToLoad, mit " << string;
    const QJsonObject selection = loadTemplateJSONObject().value(string).toObject();
    const QStringList keys = selection.keys();
    qDebug() << selection << keys;
    // A template without names changes nothing; else an item is checked exactly when it names it.
    if (keys.isEmpty())
        return;
    // The template's values are the database names; its keys only enumerate them. A set merges
    // duplicates, and names that are not in the list are simply never matched.
    QSet<QString> names;
    for (const QString& key : keys)
        names.insert(selection.value(key).toString());
    changeDatabaseItems([&] {
        for (int row = 0; row < ui->listWidget_2->count(); ++row) {
            QListWidgetItem* item = ui->listWidget_2->item(row);
            item->setCheckState(names.contains(item->text()) ? Qt::Checked : Qt::Unchecked);
        }
    });
}

void Camera::on_deleteTemplateTriggered(QString string)
{
    qDebug() << "in on_deleteTemplateTriggered, mit " << string;
    QString keptAs;
    QString reason;
    // Deleting a template uses the same damaged-file report as saving one.
    const auto result = DatabaseSelectionTemplates::remove(string, &keptAs, &reason);
    reportDamagedTemplateFile(this, result, keptAs, reason);
}
