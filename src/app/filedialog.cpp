#include "filedialog.h"

#include <QFileDialog>

namespace {
QList<QString> queuedFileNames;
QList<FileDialog::Shown> shownDialogs;
} // namespace

QString FileDialog::getOpenFileName(QWidget* parent, const QString& caption, const QString& dir,
                                    const QString& filter)
{
    if (!queuedFileNames.isEmpty()) {
        shownDialogs.append({caption, dir, filter});
        return queuedFileNames.takeFirst();
    }
    return QFileDialog::getOpenFileName(parent, caption, dir, filter);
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
