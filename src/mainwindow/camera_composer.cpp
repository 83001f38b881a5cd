// The main window's side of the broadcast composer: the one composer it keeps, the
// devices register, and the hand-over of checked results.
#include "mainwindow/camera.h"

#include "ui_camera.h"

#include "app/globals.h"
#include "composer/externdevices.h"
#include "composer/clientrows.h"
#include "composer/handover.h"
#include "composer/senden.h"
#include "documents/customdialog.h"

#include <QDebug>

// Both pushButton_3 and pushButton_sendSelectedResults end in the same hand-over path, since the
// second slot only calls the first.
void Camera::connectComposer()
{
    connect(ui->pushButton_inputOutput, &QPushButton::clicked, this, &Camera::on_pushButton_inputOutput_clicked);
    connect(ui->pushButton_3, &QPushButton::clicked, this, &Camera::on_pushButton_3_clicked);
    connect(ui->pushButton_sendSelectedResults, &QPushButton::clicked, this,
            &Camera::on_pushButton_sendSelectedResults_clicked);
}

// Makes a composer and records it both as the current one and in sendenListe. Its close request
// ends every composer through sendenGeschlossen, and its requests to stop or restart the main
// camera go to pauseCamera and resumeCamera.
void Camera::starteSenden()
{
    auto* senden = new Senden;
    aktuellesSenden = senden;
    sendenListe.append(senden);
    connect(senden, &Senden::closeSignalSenden, this, &Camera::sendenGeschlossen);
    connect(senden, &Senden::bitteHauptCameraAusschalten, this, &Camera::pauseCamera);
    connect(senden, &Senden::bitteHauptCameraEinschalten, this, &Camera::resumeCamera);
}

namespace {

// Only a minimised composer changes its state: it keeps its own size and position, not the
// main window's maximised state.
void bringToFront(Senden* senden)
{
    // Only the minimised bit is cleared and the active bit added, so a maximised or full-screen
    // flag that the composer already had stays as it was.
    senden->setWindowState((senden->windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
    senden->show();
    senden->raise();
    senden->activateWindow();
}

} // namespace

// A composer is made only when the list is empty, so later openings reuse the existing one. The
// directive is passed on each opening, so the composer always gets the current customDirective.
void Camera::openSendenWindow()
{
    if (sendenListe.isEmpty())
        starteSenden();
    bringToFront(sendenListe.first());
    aktuellesSenden->setCustomDirective(customDirective);
}

// Reached from a client register's document request. Like openSendenWindow it shows
// aktuellesSenden and passes the directive, then asks that composer to open the document at path.
void Camera::oeffneKlientenDokumentInSenden(QString path)
{
    qDebug() << "oeffneKlientenDokumentInSenden, übergebe an senden" << path;
    if (sendenListe.isEmpty())
        starteSenden();
    qDebug() << "oeffneKlientenDokumentInSenden, nach opensenden" << path;
    bringToFront(aktuellesSenden);
    aktuellesSenden->setCustomDirective(customDirective);
    qDebug() << "oeffneKlientenDokumentInSenden, nach window zeugs" << path;
    aktuellesSenden->openKlientDocument(path);
    qDebug() << "oeffneKlientenDokumentInSenden, nach openKlientDocument" << path;
}

// The list is copied and emptied before any close, so a close that comes back into this slot finds
// nothing left to do. Each composer is deleted later by the event loop, and aktuellesSenden is
// cleared when it is among them. New files in the sync center are looked for afterwards.
void Camera::sendenGeschlossen()
{
    const QList<Senden*> open = sendenListe;
    sendenListe.clear();
    for (Senden* senden : open) {
        senden->close();
        senden->deleteLater();
        if (aktuellesSenden == senden)
            aktuellesSenden = nullptr;
    }
    checkForNewFilesInSyncCenter();
}

// Each press makes a new devices window that deletes itself when closed. Its requests stop and
// restart the main camera.
void Camera::on_pushButton_inputOutput_clicked()
{
    auto* devices = new ExternDevices;
    devices->setAttribute(Qt::WA_DeleteOnClose);
    connect(devices, &ExternDevices::bitteHauptCameraAusschalten, this, &Camera::pauseCamera);
    connect(devices, &ExternDevices::bitteHauptCameraEinschalten, this, &Camera::resumeCamera);
    devices->show();
}

void Camera::on_pushButton_3_clicked()
{
    // Counting the ticked rows runs before sendeListe is tested.
    tableWidgetHakenZaehlen();
    // A composer made here is not yet shown. It appears through openSendenWindow, either just
    // below when nothing is to be sent, or once the component dialog is confirmed.
    if (sendenListe.isEmpty())
        starteSenden();
    else
        openSendenWindow();
    if (sendeListe.isEmpty()) {
        openSendenWindow();
        return;
    }
    sendResultsToSendObject();
}

void Camera::on_pushButton_sendSelectedResults_clicked()
{
    on_pushButton_3_clicked();
}

void Camera::sendResultsToSendObject()
{
    auto* dialog = new CustomDialog(this);
    // Each press makes its own dialog; it goes once closed instead of staying hidden.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    // Qt calls these slots in the order they were connected, so the composer is shown before the
    // results are handed to it.
    connect(dialog, &CustomDialog::signal_listComponentsForPrint, this, &Camera::openSendenWindow);
    connect(dialog, &CustomDialog::signal_listComponentsForPrint, this, &Camera::processSendResultsToSendObject);
    dialog->createListWidget(handOverComponentTexts());
    dialog->createButtonBox();
    dialog->createLayout();
    dialog->createConnections();
    dialog->show();
}

// The labels are used both as the dialog's rows and as the list that HandOver::fromDialog matches
// the chosen texts against, so both uses read this one list.
QStringList Camera::handOverComponentTexts()
{
    return {tr("Picture"), tr("Result text"), tr("Send text"), tr("Description"), tr("Focus text"),
            tr("Clients last picture + name")};
}

// Each entry of sendeListe becomes an unchecked "destination" row, with its picture and text cut
// down to the chosen components. A "target" row, marked "Rate", holds the client's text and the
// last camera picture. It is added only when that component was chosen and there is a picture or a
// text.
void Camera::processSendResultsToSendObject(QStringList dialogList)
{
    // If every composer was closed in the meantime, this makes and shows one, so that
    // aktuellesSenden is set before the loop uses it.
    if (!aktuellesSenden)
        openSendenWindow();
    const HandOver::Components components = HandOver::fromDialog(dialogList, handOverComponentTexts());
    for (const DatenbankForm& result : qAsConst(sendeListe)) {
        aktuellesSenden->addCompleteLineToTable(QStringLiteral("destination"), Qt::Unchecked,
                                                HandOver::destinationPicture(result, components),
                                                HandOver::destinationText(result, components), QString());
    }
    const QString clientText = ClientRows::text(KlientAktuellCamera);
    const QPixmap clientPicture = QPixmap::fromImage(letztesBildVonCamera);
    if (clientPicture.isNull() && clientText.isEmpty())
        return;
    if (components.has(HandOver::ClientPictureAndName))
        aktuellesSenden->addCompleteLineToTable(QStringLiteral("target"), Qt::Unchecked, clientPicture, clientText,
                                                QStringLiteral("Rate"));
}

// Search results skip the component dialog. Each result becomes a destination row with its own
// picture and its search result text.
void Camera::slotInCamera_uebernehmeResultateVonSearchFuerSendebereich(QList<DatenbankForm> list)
{
    openSendenWindow();
    for (const DatenbankForm& result : list) {
        qDebug() << "2send" << result.text;
        aktuellesSenden->addCompleteLineToTable(QStringLiteral("destination"), Qt::Unchecked, result.picture,
                                                HandOver::searchResultText(result), QString());
    }
}
