// Rows from clients, extern devices and the directive, and the send text templates of
// every row.
#include "composer/senden.h"

#include "ui_senden.h"

#include "app/clientfolder.h"
#include "app/globals.h"
#include "app/inputdialog.h"
#include "app/messagebox.h"
#include "clients/clientdatabase.h"
#include "composer/clientrows.h"
#include "composer/devicesfile.h"
#include "composer/externdevicesvorschau.h"
#include "composer/sendetexttemplates.h"
#include "composer/sendrowdelegate.h"
#include "composer/sendrows.h"

#include <QDebug>
#include <QMenu>
#include <QTableWidget>
#include <QTextEdit>

// Reads the client database and returns one entry per client, built as nachname, a comma and a
// space, then vorname. On a read problem it fills `problem` (when one is given) and returns an
// empty list. When no clients are found it also returns an empty list.
QStringList Senden::clients4Menu(QString* problem)
{
    const ClientDatabase::Clients clients = ClientDatabase::readClients();
    if (clients.problem != ClientDatabase::Problem::None) {
        // The menu then shows no clients; the list keeps those read before.
        if (problem)
            *problem = ClientDatabase::problemText(clients.problem, clients.why);
        return QStringList();
    }
    // When no clients are found, clientsList is also left as it was, because the return comes
    // before the assignment.
    if (!clients.found)
        return QStringList();
    // clientsList is replaced only here, after a clean read, so entry i of the returned list
    // stands for clientsList[i].
    clientsList = clients.list;
    QStringList entries;
    for (const KlientStruct& klient : clientsList)
        entries.append(klient.nachname + QStringLiteral(", ") + klient.vorname);
    return entries;
}

// Adds one unchecked row for the client to the table named `table`. The row carries the client's
// profile picture and the text that ClientRows::text builds from the client.
void Senden::on_clientChoosenToLoad_Senden(KlientStruct klient, QString table)
{
    ZeilenForm zeile;
    zeile.checkState = Qt::Unchecked;
    zeile.picture = loadClientProfilPicture(klient);
    // A client without a profile picture shows the emblem and is stored without a picture.
    zeile.ownPicture = zeile.picture.cacheKey() != SendRows::emblem().cacheKey();
    zeile.text = ClientRows::text(klient);
    addRowsToTable(table, {zeile});
}

// Loads Profil_Picture.png from the client's folder. On any load failure, such as a missing file
// or an unreadable format, it warns and returns SendRows::emblem() in place of a null pixmap.
QPixmap Senden::loadClientProfilPicture(KlientStruct klient)
{
    QPixmap picture;
    if (!picture.load(ClientFolder::path(klient) + QStringLiteral("/Profil_Picture.png"))) {
        qWarning("Couldn't open picture file.");
        return SendRows::emblem();
    }
    return picture;
}

void Senden::on_addDevices_clicked(QString table)
{
    // Each device adds a name, even an empty one, so this list is empty only when the device file
    // yields no devices at all.
    if (getStringListDevicesFromJsonSave(getDevicesStructList()).isEmpty()) {
        MessageBox::information(nullptr, QString(),
                                tr("No extern devices created.\n\nGoto main screen for the devices editor."));
        return;
    }
    // The chooser has no parent and deletes itself when closed. It is given the table name, and
    // the slot takes the target table from the signal.
    auto* chooser = new ExternDevicesVorschau;
    chooser->setAttribute(Qt::WA_DeleteOnClose);
    chooser->targetTable = table;
    connect(chooser, &ExternDevicesVorschau::signalSendChoosenDevicesToSenden, this,
            &Senden::slotGetChoosenDevicesFromVorschauTarget);
    chooser->show();
}

QList<SingleDeviceStruct> Senden::getDevicesStructList()
{
    return DevicesFile::read();
}

// Returns one name per device, in list order.
QStringList Senden::getStringListDevicesFromJsonSave(QList<SingleDeviceStruct> devList)
{
    QStringList names;
    for (const SingleDeviceStruct& device : devList)
        names.append(device.name);
    return names;
}

// Turns each chosen device into a checked row that shows the device's picture and name. All the
// rows are then added in a single addRowsToTable call.
void Senden::slotGetChoosenDevicesFromVorschauTarget(QList<SingleDeviceStruct> deviceList, QString table)
{
    QList<ZeilenForm> rows;
    for (const SingleDeviceStruct& device : deviceList) {
        ZeilenForm zeile;
        zeile.checkState = Qt::Checked;
        zeile.picture = device.picture;
        zeile.text = device.name;
        rows.append(zeile);
    }
    addRowsToTable(table, rows);
}

void Senden::on_addDirective_clicked(QString table)
{
    addCompleteLineToTable(table, Qt::Checked, QPixmap(QStringLiteral(":/schild(4).png")), customDirective, QString());
}

// Builds the template popup for one text cell. It holds one action per stored template that
// inserts that template into the cell, a divider entry, "Save template" for the cell's current
// text, and a submenu with one delete action per name. The index is persistent, so the lambdas
// still reach the right cell if rows move while the menu is open.
QMenu* Senden::buildTemplateMenu(const QPersistentModelIndex& textCell)
{
    const QJsonObject templates = loadTemplateJSONObjectSenden();
    auto* menu = new QMenu(this);
    QFont menuFont = menu->font();
    menuFont.setPixelSize(11);
    menu->setFont(menuFont);
    // QJsonObject keeps its keys sorted, so both lists show the template names in alphabetical
    // order.
    for (auto it = templates.constBegin(); it != templates.constEnd(); ++it) {
        const QString name = it.key();
        menu->addAction(name, this, [this, name, textCell] { on_templateChoosenToLoadSenden(name, textCell); });
    }
    // An action with no slot serves only as a visual divider; choosing it does nothing.
    menu->addAction(QStringLiteral("- - - - - - - - -"));
    menu->addAction(tr("Save template"), this,
                    [this, textCell] { on_saveTemplateTriggeredSenden(textCell.data(Qt::EditRole).toString()); });
    QMenu* deleteMenu = menu->addMenu(QStringLiteral("Delete template"));
    for (auto it = templates.constBegin(); it != templates.constEnd(); ++it) {
        const QString name = it.key();
        deleteMenu->addAction(name, this, [this, name] { on_deleteTemplateTriggeredSenden(name); });
    }
    return menu;
}

void Senden::templateEditorButtonClicked(const QPersistentModelIndex& textCell)
{
    QMenu* menu = buildTemplateMenu(textCell);
    // exec blocks until the menu closes, and the menu opens 150 pixels left of menuPosition(). The
    // menu is released through deleteLater rather than deleted at once.
    menu->exec(menuPosition() - QPoint(150, 0));
    menu->deleteLater();
}

QJsonObject Senden::loadTemplateJSONObjectSenden()
{
    return SendeTextTemplates::load();
}

// Returns the QTextEdit open on textCell, opening one when needed. This works only for the text
// column of a table whose delegate is a SendRowDelegate. If no editor is open on the cell, the
// cell is made current and the view is asked to edit it, which runs createEditor and records the
// edit, so the second lookup finds it. The result is null when editing does not start, for example
// on a deleted row.
QTextEdit* Senden::textEditorOf(const QPersistentModelIndex& textCell)
{
    QTableWidget* table = tableOfIndex(textCell);
    if (!table || textCell.column() != SendRows::TextColumn)
        return nullptr;
    auto* delegate = qobject_cast<SendRowDelegate*>(table->itemDelegate());
    if (!delegate)
        return nullptr;
    if (QTextEdit* edit = delegate->openTextEditor(textCell))
        return edit;
    table->setCurrentIndex(textCell);
    table->edit(textCell);
    return delegate->openTextEditor(textCell);
}

void Senden::on_templateChoosenToLoadSenden(QString string, const QPersistentModelIndex& textCell)
{
    const QString text = loadTemplateJSONObjectSenden().value(string).toString();
    if (QTextEdit* edit = textEditorOf(textCell)) {
        // The template goes in at the cursor, where the user was typing. The edit commits each
        // change to the table itself.
        edit->textCursor().insertText(text);
        return;
    }
    // A table that is not shown opens no editor: the template goes to the end of the text.
    if (QTableWidget* table = tableOfIndex(textCell)) {
        if (QTableWidgetItem* item = table->item(textCell.row(), textCell.column()))
            item->setText(item->text() + text);
    }
}

void Senden::on_saveTemplateTriggeredSenden(QString text)
{
    bool ok = false;
    // The first 100 characters of the text are offered as the default name.
    const QString name = InputDialog::getText(this, tr("Name of template"), tr("Name the template"),
                                              QLineEdit::Normal, text.left(100), &ok);
    // A cancelled dialog or an empty name stores nothing. A name that already exists replaces that
    // template.
    if (!ok || name.isEmpty())
        return;
    if (!SendeTextTemplates::store(name, text))
        MessageBox::information(nullptr, QString(),
                                tr("The templates could not be read or written.\n\nThe template was not saved."));
}

void Senden::on_deleteTemplateTriggeredSenden(QString string)
{
    qDebug() << "in on_deleteTemplateTriggered, mit " << string;
    // Removing a name that is not stored still rewrites the file and counts as success. Only a
    // file that cannot be read or written shows the message.
    if (!SendeTextTemplates::remove(string))
        MessageBox::information(nullptr, QString(),
                                tr("The templates could not be read or written.\n\nThe template was not deleted."));
}
