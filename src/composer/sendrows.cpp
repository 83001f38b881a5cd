/*
 * Keeps each row's state on its table items rather than in a separate model: appendRows turns
 * ZeilenForm records into items, readRow turns them back, and the check and picture items carry
 * extra data roles that the other functions read and write. A picture is held on the picture item
 * as encoded bytes, as a pixmap, or only as a state saying emblem or removed. setPicture,
 * shownPicture and readRow each check these in a fixed order. Once rows exist, followText keeps
 * the rate column in step with the text.
 */
#include "composer/sendrows.h"

#include "app/cachedpixmap.h"
#include "composer/textrate.h"

#include <QBuffer>
#include <QImageReader>
#include <QPixmapCache>
#include <QSignalBlocker>
#include <QTableWidget>

namespace SendRows {

namespace {

const QString emblemResource = QStringLiteral(":/Kelv_mobil_circle_02_200_200_Vorschau.png");
const QSize storedBound(800, 800);

// Only shrinks: a picture already inside the bound comes back unchanged, so small pictures are
// never enlarged; e.g. 1600 x 1200 fitted into 800 x 800 gives 800 x 600.
QPixmap fitWithin(const QPixmap& picture, const QSize& bound)
{
    if (picture.width() <= bound.width() && picture.height() <= bound.height())
        return picture;
    return picture.scaled(bound, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

Qt::ItemFlags checkFlags()
{
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable;
}

} // namespace

QPixmap emblem()
{
    return CachedPixmap::load(emblemResource);
}

void appendRows(QTableWidget* table, const QList<ZeilenForm>& rows)
{
    if (rows.isEmpty())
        return;
    // The sorting state is restored at the end. With sorting on, each setItem could move the row
    // being filled, so the later items of the same record would land in another row.
    const bool sorting = table->isSortingEnabled();
    table->setSortingEnabled(false);
    table->setUpdatesEnabled(false);
    {
        // The rates are set here; nobody needs to hear of each new item.
        const QSignalBlocker blocker(table);
        const QFont textFont(QStringLiteral("Roboto"), 11);
        int row = table->rowCount();
        // The row count grows once for the whole batch, and row starts at the old count so the new
        // rows follow the existing ones.
        table->setRowCount(row + rows.size());
        for (const ZeilenForm& zeile : rows) {
            auto* check = new QTableWidgetItem;
            check->setFlags(checkFlags());
            check->setCheckState(Qt::CheckState(zeile.checkState));
            table->setItem(row, CheckColumn, check);

            auto* picture = new QTableWidgetItem;
            picture->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
            // Bytes take precedence over a pixmap, and a pixmap counts only when the record marks
            // it as its own. A record read from a row in the RemovedPicture state has neither, so
            // here it gets the emblem.
            if (!zeile.pictureData.isEmpty()) {
                picture->setData(PictureDataRole, zeile.pictureData);
                picture->setData(PictureStateRole, OwnPicture);
            } else if (!zeile.picture.isNull() && zeile.ownPicture) {
                picture->setData(PictureRole, zeile.picture);
                picture->setData(PictureStateRole, OwnPicture);
            } else {
                picture->setData(PictureStateRole, EmblemPicture);
            }
            table->setItem(row, PictureColumn, picture);

            auto* text = new QTableWidgetItem(zeile.text);
            text->setFont(textFont);
            table->setItem(row, TextColumn, text);

            // Computed directly because the signal blocker keeps followText from hearing of the
            // new text.
            auto* rate = new QTableWidgetItem(calculateRateText(zeile.text));
            rate->setFont(textFont);
            rate->setTextAlignment(Qt::AlignHCenter | Qt::AlignTop);
            table->setItem(row, RateColumn, rate);
            ++row;
        }
    }
    table->setUpdatesEnabled(true);
    table->setSortingEnabled(sorting);
}

void setPicture(QTableWidgetItem* pictureItem, const QPixmap& picture)
{
    if (!pictureItem)
        return;
    // The old bytes are dropped first: readRow prefers bytes over the pixmap, so leaving them
    // would bring back the previous picture when the row is read.
    pictureItem->setData(PictureDataRole, QVariant());
    pictureItem->setData(PictureRole, picture.isNull() ? QVariant() : QVariant(picture));
    pictureItem->setData(PictureStateRole, picture.isNull() ? RemovedPicture : OwnPicture);
}

QPixmap shownPicture(const QModelIndex& pictureIndex, const QSize& bound)
{
    // The state is checked before any picture data, so a removed or emblem row ignores whatever
    // data its item still holds.
    const int state = pictureIndex.data(PictureStateRole).toInt();
    if (state == RemovedPicture)
        return QPixmap();
    if (state == EmblemPicture)
        return emblem();
    // A row's own pixmap comes back at its stored size, not limited to bound; the caller scales it
    // into its target.
    const QPixmap own = pictureIndex.data(PictureRole).value<QPixmap>();
    if (!own.isNull())
        return own;
    const QByteArray data = pictureIndex.data(PictureDataRole).toByteArray();
    // The cache key combines the bytes' hash, their length and the bound, so the same picture
    // shown at two sizes gets two entries.
    const QString key = QStringLiteral("kelv-sendrow-%1-%2-%3x%4")
                            .arg(qHash(data), 0, 16)
                            .arg(data.size())
                            .arg(bound.width())
                            .arg(bound.height());
    QPixmap shown;
    if (QPixmapCache::find(key, &shown))
        return shown;
    QBuffer buffer;
    buffer.setData(data);
    buffer.open(QIODevice::ReadOnly);
    // Decoded at the size it is shown, so that large pictures cost little.
    QImageReader reader(&buffer);
    const QSize size = reader.size();
    // The scaled size is set before reading so the image is decoded straight at the smaller size;
    // e.g. 1200 x 900 with a 60 x 60 bound is read as 60 x 45. When the reader cannot tell the
    // size, the picture is decoded at full size.
    if (size.isValid() && (size.width() > bound.width() || size.height() > bound.height()))
        reader.setScaledSize(size.scaled(bound, Qt::KeepAspectRatio));
    shown = QPixmap::fromImage(reader.read());
    // A failed decode gives a null pixmap that is not cached, so decoding is tried again on the
    // next paint.
    if (!shown.isNull())
        QPixmapCache::insert(key, shown);
    return shown;
}

bool holdsRow(const QTableWidget* table, int row)
{
    const QTableWidgetItem* check = table->item(row, CheckColumn);
    // markDeleted takes away the checkable flag, so a deleted row no longer counts here.
    return check && check->flags().testFlag(Qt::ItemIsUserCheckable);
}

bool isChecked(const QTableWidget* table, int row)
{
    const QTableWidgetItem* check = table->item(row, CheckColumn);
    return check && check->checkState() == Qt::Checked;
}

void setChecked(QTableWidget* table, int row, bool checked)
{
    if (QTableWidgetItem* check = table->item(row, CheckColumn))
        check->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
}

bool isDeleted(const QTableWidget* table, int row)
{
    const QTableWidgetItem* check = table->item(row, CheckColumn);
    return check && check->data(DeletedRole).toBool();
}

void markDeleted(QTableWidget* table, int row)
{
    QTableWidgetItem* check = table->item(row, CheckColumn);
    if (!check)
        return;
    // The flags set next leave only Selectable, which also disables every other cell of the row.
    check->setCheckState(Qt::Unchecked);
    check->setData(DeletedRole, true);
    check->setFlags(Qt::ItemIsSelectable);
    // Relies on the column enum running from PictureColumn to RateColumn without gaps.
    for (int column = PictureColumn; column <= RateColumn; ++column) {
        if (QTableWidgetItem* item = table->item(row, column))
            item->setFlags(Qt::ItemIsSelectable);
    }
}

ZeilenForm readRow(const QTableWidget* table, int row, bool decodePictures)
{
    ZeilenForm zeile;
    // Every row read is marked checked, whatever its check item shows.
    zeile.checkState = Qt::Checked;
    if (const QTableWidgetItem* text = table->item(row, TextColumn))
        zeile.text = text->text();
    if (const QTableWidgetItem* rate = table->item(row, RateColumn))
        zeile.rate = rate->text();
    const QTableWidgetItem* picture = table->item(row, PictureColumn);
    if (!picture)
        return zeile;
    switch (picture->data(PictureStateRole).toInt()) {
    case EmblemPicture:
        // ownPicture false makes appendRows give such a record the emblem state again instead of
        // storing the emblem as the row's own picture.
        zeile.picture = emblem();
        zeile.ownPicture = false;
        break;
    case RemovedPicture:
        break;
    // Covers OwnPicture and any other stored value.
    default:
        zeile.pictureData = picture->data(PictureDataRole).toByteArray();
        // Without bytes the stored pixmap is fitted to 800 x 800. With bytes but no decoding,
        // picture stays null and only pictureData carries the picture.
        if (zeile.pictureData.isEmpty())
            zeile.picture = fitWithin(picture->data(PictureRole).value<QPixmap>(), storedBound);
        else if (decodePictures && zeile.picture.loadFromData(zeile.pictureData))
            zeile.picture = fitWithin(zeile.picture, storedBound);
        break;
    }
    return zeile;
}

void followText(QTableWidget* table, QTableWidgetItem* changed)
{
    // Setting the rate's text fires itemChanged again for the rate column, and this check ends
    // that second call at once.
    if (!changed || changed->column() != TextColumn)
        return;
    if (QTableWidgetItem* rate = table->item(changed->row(), RateColumn))
        rate->setText(calculateRateText(changed->text()));
}

} // namespace SendRows
