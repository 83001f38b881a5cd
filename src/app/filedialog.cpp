/*
 * Routes every file dialog through file-scope state so tests can answer it. Once test mode is on
 * or a name is queued, each call records its caption, folder and filter in shownDialogs. It then
 * returns the next queued name instead of opening a dialog. Names are taken first in, first out.
 * With none queued, a call returns an empty text, as Cancel would. Otherwise the matching
 * QFileDialog is shown.
 */
#include "filedialog.h"

#include <QFileDialog>
#include <QFileInfo>

namespace {
bool testMode = false;
QList<QString> queuedFileNames;
QList<FileDialog::Shown> shownDialogs;
} // namespace

QString FileDialog::getOpenFileName(QWidget* parent, const QString& caption, const QString& dir,
                                    const QString& filter)
{
    // A queued name is used even outside test mode, so one setNextFileName call is enough to
    // answer the next dialog.
    if (testMode || !queuedFileNames.isEmpty()) {
        shownDialogs.append({caption, dir, filter});
        // An unanswered dialog in test mode counts as cancelled.
        return queuedFileNames.isEmpty() ? QString() : queuedFileNames.takeFirst();
    }
    return QFileDialog::getOpenFileName(parent, caption, dir, filter);
}

QString FileDialog::getFileNameForMimeTypes(QWidget* parent, const QString& caption, Mode mode,
                                           const QStringList& mimeTypes, const QString& defaultSuffix,
                                           const QString& dir)
{
    if (testMode || !queuedFileNames.isEmpty()) {
        // The MIME types, joined by spaces, stand in the record's filter field.
        shownDialogs.append({caption, dir, mimeTypes.join(QLatin1Char(' '))});
        if (queuedFileNames.isEmpty())
            return QString();
        QString name = queuedFileNames.takeFirst();
        // Like the real dialog, a save name typed without a suffix gets the default one.
        if (mode == Mode::Save && !name.isEmpty() && !defaultSuffix.isEmpty() && QFileInfo(name).suffix().isEmpty())
            name += QLatin1Char('.') + defaultSuffix;
        return name;
    }
    QFileDialog dialog(parent, caption, dir);
    dialog.setAcceptMode(mode == Mode::Save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    if (mode == Mode::Open)
        dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setMimeTypeFilters(mimeTypes);
    if (!defaultSuffix.isEmpty())
        dialog.setDefaultSuffix(defaultSuffix);
    // Cancel, and an accept with no file selected, both give an empty text.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return dialog.selectedFiles().constFirst();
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
