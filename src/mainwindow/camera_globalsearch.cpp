// The main window's side of the global search.
#include "mainwindow/camera.h"

#include "databases/globalesuche.h"

#include <QDebug>

void Camera::on_pushButton_globalSearch_clicked()
{
    // The search is a child of the main window. When it reports being closed, the list widget is
    // rebuilt and the search is deleted later, after its own signal has finished.
    auto* search = new GlobaleSuche(this);
    connect(search, &GlobaleSuche::signalInSearch_doAnalysisInCamera, this,
            &Camera::slotInCamera_doAnalysisForGlobalSearch);
    connect(search, &GlobaleSuche::signalInSearch_UebernahmeInMainWindow, this,
            &Camera::slotInCamera_uebernehmeResultateVonSearch);
    connect(search, &GlobaleSuche::signalInSearch_UebernahmeZuSendebereich, this,
            &Camera::slotInCamera_uebernehmeResultateVonSearchFuerSendebereich);
    connect(search, &GlobaleSuche::signalInSearch_searchClosed, this, [this, search] {
        createListWidget();
        search->deleteLater();
    });
    connect(search, &QObject::destroyed, this, [] { qDebug() << "GlobaleSuche object destroyed!"; });

    search->setWindowModality(Qt::WindowModal);
    // The size is capped at 90% of the main window. A window of 1200 by 800 gives a cap of 1080 by
    // 720, and showMaximized then grows the search only up to that cap.
    search->setMaximumSize(int(width() * 0.9), int(height() * 0.9));
    search->showMaximized();
}
