#include "mainwindow/camera.h"

#include "app/clientfolder.h"
#include "app/datafolder.h"
#include "app/globals.h"
#include "app/trackedwindows.h"
#include "capture/deviceholds.h"
#include "clients/klient.h"

#include <QDebug>

#include <memory>

QString Camera::getAndCreateClientFolder()
{
    const QString folder = ClientFolder::path(KlientAktuellCamera);
    // What is then written into it tells the user when it could not be made.
    QString error;
    if (!DataFolder::makeFolder(folder, &error))
        qWarning() << "The client folder could not be made:" << folder << error;
    return folder;
}

void Camera::on_pushButton_klient_clicked()
{
    if (TrackedWindows::raiseListed(klientListe))
        return;
    auto* klient = new Klient(nullptr);
    klientListe.append(klient);
    connect(klient, &Klient::klientAnCamera, this, &Camera::klientWillInCamera);
    connect(klient, &Klient::closeSignalKlient, this, &Camera::klientGeschlossen);
    connect(klient, &Klient::bitteDokumentInSendenOeffnen, this, &Camera::oeffneKlientenDokumentInSenden);
    // The register holds the camera device while it is open, as its capture windows do: the
    // main camera stays stopped after each of their pictures and starts once the register and
    // every capture window have gone.
    auto hold = std::make_shared<DeviceHold>();
    connect(klient, &Klient::closeSignalKlient, this, [hold]() mutable { hold.reset(); });
    klient->setWindowModality(Qt::WindowModal);
}

void Camera::on_pushButton_chooseClientWithName_clicked()
{
    on_pushButton_klient_clicked();
}

void Camera::klientGeschlossen()
{
    const QList<Klient*> open = klientListe;
    klientListe.clear();
    for (Klient* klient : open) {
        klient->close();
        // The register may be closed while one of its waits runs (a capture window, a
        // date chooser, a question); it goes once that wait has returned.
        klient->deleteWhenIdle();
    }
}
