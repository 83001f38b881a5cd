#pragma once

#include <QString>

#include <functional>

class QProgressDialog;
class QWidget;

// Told how far a long run has come (done of total); answers false once the user aborted it.
using ProgressCallback = std::function<bool(int done, int total)>;

// A window-modal progress dialog over a long run on the interface thread. It only
// appears when the run lasts longer than a moment, and keeps the window responsive
// so that its cancel button can be pressed.
class EditorProgress
{
public:
    EditorProgress(QWidget* parent, const QString& label, const QString& cancelText);
    ~EditorProgress();
    EditorProgress(const EditorProgress&) = delete;
    EditorProgress& operator=(const EditorProgress&) = delete;

    ProgressCallback callback();

private:
    QProgressDialog* dialog;
};
