// The composer's send button: the broadcast type dialog for the composed project.
#include "composer/senden.h"
#include "ui_senden.h"

#include "app/messagebox.h"
#include "broadcasts/staffelsendung.h"

#include <QTableWidget>

void Senden::on_pushButtonSend_clicked()
{
    if (ui->tableWidgetResult->rowCount() + ui->tableWidget_target->rowCount() == 0) {
        MessageBox::show(this, QMessageBox::NoIcon, QString(),
                         tr("Nothing to broadcast!\n\nPlease fill the tables with content."));
        return;
    }
    // A new dialog for every press; it deletes itself when it closes.
    auto* dialog = new StaffelSendung(nullptr);
    dialog->setProjekt(saveProjectJson());
    dialog->setWindowModality(Qt::ApplicationModal);
    dialog->show();
}
