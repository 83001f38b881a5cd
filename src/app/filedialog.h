#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class QWidget;

// Every file dialog of the program goes through this class, so tests can answer
// a dialog before it is shown.
class FileDialog
{
public:
    // Like QFileDialog::getOpenFileName: the chosen file, or an empty text when cancelled.
    static QString getOpenFileName(QWidget* parent, const QString& caption, const QString& dir,
                                   const QString& filter);
    // Like QFileDialog::getSaveFileName: the chosen file, or an empty text when cancelled.
    static QString getSaveFileName(QWidget* parent, const QString& caption, const QString& dir,
                                   const QString& filter);

    enum class Mode { Open, Save };
    // A dialog offering the given types by MIME type, in that order, starting in `dir` (the
    // working folder when empty). Open asks for one existing file; Save appends defaultSuffix
    // to a name typed without one. Returns the chosen file, or an empty text when cancelled.
    static QString getFileNameForMimeTypes(QWidget* parent, const QString& caption, Mode mode,
                                           const QStringList& mimeTypes, const QString& defaultSuffix = QString(),
                                           const QString& dir = QString());

    // --- for tests
    struct Shown
    {
        QString caption;
        QString dir;
        QString filter;
    };
    // In test mode no dialog is shown: a call takes the next queued name, or acts as Cancel.
    static void setTestMode(bool on);
    // The next call returns this file name without showing a dialog; an empty name acts as Cancel.
    static void setNextFileName(const QString& fileName);
    static QList<Shown> shown();
    static void clearShown();
};
