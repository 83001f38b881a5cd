/*
 * Wraps a QProgressDialog that starts as a busy indicator (range 0 to 0) and hands out a callback
 * which long runs call with done and total, learning from its answer whether to go on.
 */
#include "editorprogress.h"

#include <QProgressDialog>

EditorProgress::EditorProgress(QWidget* parent, const QString& label, const QString& cancelText)
    : dialog(new QProgressDialog(label, cancelText, 0, 0, parent))
{
    dialog->setWindowModality(Qt::WindowModal);
    // Stays hidden for runs shorter than 50 milliseconds; with auto close and auto reset off,
    // reaching the maximum leaves the dialog as it is until this object is destroyed.
    dialog->setMinimumDuration(50);
    dialog->setAutoClose(false);
    dialog->setAutoReset(false);
    dialog->setValue(0);
}

EditorProgress::~EditorProgress()
{
    delete dialog;
}

ProgressCallback EditorProgress::callback()
{
    // The callback captures this, so it must not be called after the EditorProgress is destroyed.
    return [this](int done, int total) {
        // The first call with a real total turns the busy indicator into a bar, and a changing
        // total is followed.
        if (dialog->maximum() != total)
            dialog->setMaximum(total);
        // A window-modal dialog processes events here, which delivers a press on cancel.
        dialog->setValue(done);
        return !dialog->wasCanceled();
    };
}
