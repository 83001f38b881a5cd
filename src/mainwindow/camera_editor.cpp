// The main window's side of the database editor: one tracked editor window.
#include "mainwindow/camera.h"

#include "app/globals.h"
#include "app/trackedwindows.h"
#include "databases/editor.h"

// When raiseListed finds an editor from editorListe still open it returns true and no second
// Editor is made. Otherwise the new editor is put in the list before its signals are connected.
void Camera::on_pushButton_editor_clicked()
{
    if (TrackedWindows::raiseListed(editorListe))
        return;
    auto* editor = new Editor();
    editorListe.append(editor);
    editor->show();
    connect(editor, &Editor::aendereWasInCamera, this, &Camera::inCameraAendern);
    connect(editor, &Editor::bitteHauptCameraAusschalten, this, &Camera::pauseCamera);
    connect(editor, &Editor::bitteHauptCameraEinschalten, this, &Camera::resumeCamera);
}

void Camera::inCameraAendern()
{
    // The editor's windows are closed and deleted before the list widget, background and sync
    // check are rebuilt, so that no open editor can change what they read.
    TrackedWindows::closeAndDelete(editorListe);
    createListWidget();
    refreshBackground();
    checkForNewFilesInSyncCenter();
}
