#include "databaselist.h"

#include "app/checkedwrite.h"
#include "app/datafolder.h"
#include "app/themes.h"
#include "databases/ratedatabase.h"

#include <QDebug>
#include <QDir>
#include <QListWidget>
#include <QRegExp>
#include <QSignalBlocker>

namespace DatabaseList {

QString databasesFolder()
{
    return DataFolder::subFolder(QStringLiteral("Databases"));
}

bool makeNewDatabase(const QString& path, QString* reason)
{
    if (!DataFolder::makeFolder(databasesFolder(), reason) || !CheckedWrite::saveNewFile(path, QByteArray(), reason))
        return false;
    if (RateDatabase::fill(path, QStringLiteral("table1"), RateRow::adminPlaceholders(), {}, reason))
        return true;
    QString left;
    if (!CheckedWrite::remove(path, &left))
        qWarning() << "The unfinished new database was left:" << path << left;
    return false;
}

QStringList databaseFiles()
{
    // QDir's defaults: name filters ignore case, sorted by name without regard to case.
    return QDir(databasesFolder(), QStringLiteral("*.pro")).entryList();
}

QColor itemTextColour(const QString& skin, const QColor& customFontColour)
{
    if (skin == QLatin1String("KelvDark"))
        return QColor(221, 220, 218);
    return Themes::textColour(skin, customFontColour);
}

void addItems(QListWidget* list, const QStringList& names, const QColor& textColour)
{
    list->addItems(names);
    for (int row = 0; row < list->count(); ++row) {
        QListWidgetItem* item = list->item(row);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setForeground(textColour);
        item->setCheckState(Qt::Unchecked);
    }
}

namespace {

qint64 readItems = 0;

} // namespace

QStringList checkedTexts(const QListWidget* list)
{
    QStringList texts;
    readItems += list->count();
    for (int row = 0; row < list->count(); ++row) {
        const QListWidgetItem* item = list->item(row);
        if (item->checkState() == Qt::Checked)
            texts << item->text();
    }
    return texts;
}

qint64 itemsRead()
{
    return readItems;
}

bool changeQuietly(QListWidget* list, const std::function<void()>& change)
{
    // The list reports an item change for every change its model reports; the model keeps
    // reporting to the view, which so still shows every change.
    bool changed = false;
    const QMetaObject::Connection counting =
        QObject::connect(list->model(), &QAbstractItemModel::dataChanged, list, [&changed] { changed = true; });
    {
        const QSignalBlocker quiet(list);
        change();
    }
    QObject::disconnect(counting);
    return changed;
}

void setAllCheckStates(QListWidget* list, Qt::CheckState state)
{
    for (int row = 0; row < list->count(); ++row)
        list->item(row)->setCheckState(state);
}

void clearBackgrounds(QListWidget* list)
{
    for (int row = 0; row < list->count(); ++row) {
        QListWidgetItem* item = list->item(row);
        item->setData(Qt::BackgroundRole, QVariant());
        const QVariant themeForeground = item->data(ThemeForegroundRole);
        if (themeForeground.isValid()) {
            item->setData(Qt::ForegroundRole, themeForeground);
            item->setData(ThemeForegroundRole, QVariant());
        }
    }
}

QStringList filter(const QStringList& names, const QString& pattern)
{
    const QRegExp wildcard(pattern, Qt::CaseInsensitive, QRegExp::Wildcard);
    QStringList matches;
    for (const QString& name : names) {
        if (name.contains(wildcard))
            matches << name;
    }
    return matches;
}

QString filterStyleSheet(const QString& pattern, bool anyMatch)
{
    // An empty filter looks as it did before anything was typed: the field's own ground under
    // the theme, where a transparent one would let the hint vanish on a dark picture.
    if (anyMatch && pattern.isEmpty())
        return QString();
    return Themes::filledFieldStyle(anyMatch ? QColor(0x92, 0xE9, 0xFC) : QColor(0xF7, 0x97, 0x97));
}

} // namespace DatabaseList
