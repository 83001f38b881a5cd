/*
 * Gives the active client's folder, making it and any missing parents first.
 */
#include "camera.h"

#include "app/clientfolder.h"
#include "app/globals.h"

#include <QDir>

QString Camera::getAndCreateClientFolder()
{
    const QString folder = ClientFolder::path(KlientAktuellCamera);
    QDir().mkpath(folder);
    return folder;
}
