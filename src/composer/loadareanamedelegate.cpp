/*
 * Draws a load-area file name without its shared ending, each "___"-separated part on its own
 * line, while the item's own text stays whole.
 */
#include "composer/loadareanamedelegate.h"

LoadAreaNameDelegate::LoadAreaNameDelegate(const QString& ending, QObject* parent)
    : QStyledItemDelegate(parent)
    , m_ending(ending)
{
}

QString LoadAreaNameDelegate::shownName(const QString& fileName, const QString& ending)
{
    QString name = fileName;
    // With the ending ".json", "a___b.json" shows "a" above "b", and a name that is only ".json"
    // stays as it is.
    if (name.size() > ending.size() && name.endsWith(ending, Qt::CaseInsensitive))
        name.chop(ending.size());
    return name.split(QLatin1String("___"), Qt::SkipEmptyParts).join(QChar::LineSeparator);
}

QString LoadAreaNameDelegate::displayText(const QVariant& value, const QLocale& locale) const
{
    return shownName(QStyledItemDelegate::displayText(value, locale), m_ending);
}
