#include "filedialog.h"

#include <QFileDialog>

namespace {
bool testMode = false;
QList<QString> queuedFileNames;
QList<FileDialog::Shown> shownDialogs;
} // namespace

QString FileDialog::getOpenFileName(QWidget* parent, const QString& caption, const QString& dir,
                                    const QString& filter)
{
    if (testMode || !queuedFileNames.isEmpty()) {
        shownDialogs.append({caption, dir, filter});
        // An unanswered dialog in test mode counts as cancelled.
        return queuedFileNames.isEmpty() ? QString() : queuedFileNames.takeFirst();
    }
    return QFileDialog::getOpenFileName(parent, caption, dir, filter);
}

QString FileDialog::getSaveFileName(QWidget* parent, const QString& caption, const QString& dir,
                                    const QString& filter)
{
    if (testMode || !queuedFileNames.isEmpty()) {
        shownDialogs.append({caption, dir, filter});
        return queuedFileNames.isEmpty() ? QString() : queuedFileNames.takeFirst();
    }
    return QFileDialog::getSaveFileName(parent, caption, dir, filter);
}

void FileDialog::setTestMode(bool on)
{
    testMode = on;
}

void FileDialog::setNextFileName(const QString& fileName)
{
    queuedFileNames.append(fileName);
}

QList<FileDialog::Shown> FileDialog::shown()
{
    return shownDialogs;
}

void FileDialog::clearShown()
{
    shownDialogs.clear();
}
