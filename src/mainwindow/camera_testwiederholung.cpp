// The main window's side of repeated analyses: opening the one window and taking it down.
#include "mainwindow/camera.h"

#include "analysis/testwiederholung.h"
#include "app/globals.h"

void Camera::on_pushButton_Testwiederholung_clicked()
{
    // A list that is not empty means the window is already open, so a further click opens no
    // second one.
    if (!testWiederholungListe.isEmpty())
        return;

    // The window has no parent; it lives until slotWhenTestwiederholungClosed closes it, schedules
    // its deletion and empties the list, which lets the next click open a new one.
    auto* window = new TestWiederholung(nullptr);
    testWiederholungListe.append(window);
    window->show();
    connect(window, &TestWiederholung::signalTestWiederholungAnCamera, this, &Camera::slotCameraEmpfaengtTestWiederholen);
    connect(window, &TestWiederholung::signalToIndicateThatTestwiederholungIsClosing, this,
            &Camera::slotWhenTestwiederholungClosed);
    connect(this, &Camera::signalWhenProcessTestWiederholungFinished, window,
            &TestWiederholung::slotWhenProcessWiederholungInCameraFinished);
}

void Camera::slotWhenTestwiederholungClosed()
{
    for (TestWiederholung* window : qAsConst(testWiederholungListe)) {
        window->close();
        window->deleteLater();
    }
    testWiederholungListe.clear();
    createListWidget();
    refreshBackground();
}
