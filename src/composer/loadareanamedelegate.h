#pragma once

#include <QStyledItemDelegate>

// Draws the file names of a list of the load area without the ending that all files of the list
// share (the tab names their kind), each part between the "___" that join a name's date, time
// and client on a line of its own. A name cut short to fit the narrow list would lose what
// tells its file from the others: the analyses of one day differ only in their time. The
// item's text, which the load area reads, stays the whole name.
class LoadAreaNameDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    LoadAreaNameDelegate(const QString& ending, QObject* parent);

    // `fileName` as drawn: without `ending` (ignoring case) unless that is all it is, its parts
    // on lines of their own.
    static QString shownName(const QString& fileName, const QString& ending);

    QString displayText(const QVariant& value, const QLocale& locale) const override;

private:
    QString m_ending;
};
