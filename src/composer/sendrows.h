#pragma once

#include "composer/zeilenform.h"

#include <QList>
#include <QModelIndex>
#include <QPixmap>

class QTableWidget;
class QTableWidgetItem;

// The rows of the composer tables and the load area's previews, held as table items and
// drawn by SendRowDelegate: column 0 the check box, 1 the picture, 2 the text, 3 the rate
// with its random and delete buttons.
namespace SendRows {

enum Column { CheckColumn = 0, PictureColumn = 1, TextColumn = 2, RateColumn = 3 };

enum Role {
    // On the picture item: the row's own picture as a QPixmap.
    PictureRole = Qt::UserRole + 1,
    // On the picture item: the encoded bytes of the row's own picture, decoded when shown.
    PictureDataRole,
    // On the picture item: a PictureState.
    PictureStateRole,
    // On the check item: true once the row's delete button was used in a preview.
    DeletedRole,
};

enum PictureState {
    // No picture of its own: the row shows the emblem and is stored without a picture.
    EmblemPicture = 0,
    OwnPicture = 1,
    // The user removed the picture: the row shows none and is stored without one.
    RemovedPicture = 2,
};

// The small round emblem of rows without a picture of their own.
QPixmap emblem();

// Appends `rows` at the end of `table` in one pass: sorting and updates stay off until all
// are in. A row's rate follows its text; a null picture without data shows the emblem.
void appendRows(QTableWidget* table, const QList<ZeilenForm>& rows);

// Gives the row of `pictureItem` a picture of its own; a null picture removes it.
void setPicture(QTableWidgetItem* pictureItem, const QPixmap& picture);

// The picture a row shows, at most `bound` large: its own (decoded once and kept in the
// pixmap cache when it came as bytes), the emblem, or null when removed.
QPixmap shownPicture(const QModelIndex& pictureIndex, const QSize& bound);

// True for a table whose rows are SendRows (its check column holds checkable items).
bool holdsRow(const QTableWidget* table, int row);
bool isChecked(const QTableWidget* table, int row);
void setChecked(QTableWidget* table, int row, bool checked);
bool isDeleted(const QTableWidget* table, int row);
// Leaves a preview row in place but out of every take-over: unchecked, no buttons.
void markDeleted(QTableWidget* table, int row);

// One row as a record. `decodePictures` decodes a picture kept as bytes into `picture`
// (scaled down to fit 800 x 800, never up); without it only `pictureData` carries it.
ZeilenForm readRow(const QTableWidget* table, int row, bool decodePictures);

// The text rate of every row whose text changed; connected to the table's itemChanged.
void followText(QTableWidget* table, QTableWidgetItem* changed);

} // namespace SendRows
