/*
 * Handles Camera's client window. The buttons open at most one, and the camera stops while it is
 * open. On closing, the windows are closed and then the camera restarts, in the order of the
 * connections.
 */
#include "app/camera.h"

#include "app/clientfolder.h"
#include "app/globals.h"
#include "clients/klient.h"

#include <QDir>

QString Camera::getAndCreateClientFolder()
{
    const QString folder = ClientFolder::path(KlientAktuellCamera);
    // mkpath also makes any missing parent folders, and the path is returned whether or not they
    // were made.
    QDir().mkpath(folder);
    return folder;
}

void Camera::on_pushButton_klient_clicked()
{
    if (!klientListe.isEmpty()) {
        klientListe.first()->raise();
        klientListe.first()->activateWindow();
        return;
    }
    auto* klient = new Klient(nullptr);
    klientListe.append(klient);
    connect(klient, &Klient::klientAnCamera, this, &Camera::klientWillInCamera);
    connect(klient, &Klient::closeSignalKlient, this, &Camera::klientGeschlossen);
    connect(klient, &Klient::bitteDokumentInSendenOeffnen, this, &Camera::oeffneKlientenDokumentInSenden);
    connect(klient, &Klient::closeSignalKlient, this, &Camera::startCamera);
    klient->setWindowModality(Qt::WindowModal);
    stopCamera();
}

void Camera::on_pushButton_chooseClientWithName_clicked()
{
    on_pushButton_klient_clicked();
}

void Camera::klientGeschlossen()
{
    // The list is copied and emptied before the windows close, so if closing re-enters this slot
    // it finds nothing left to close.
    const QList<Klient*> open = klientListe;
    klientListe.clear();
    for (Klient* klient : open) {
        klient->close();
        klient->deleteLater();
    }
}
