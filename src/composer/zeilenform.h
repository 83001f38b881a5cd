#pragma once

#include <QByteArray>
#include <QList>
#include <QMetaType>
#include <QPixmap>
#include <QString>

class QTableWidget;
class QTableWidgetItem;

// One row of a composer table or of a stored table. A row read from a table is
// checked (2), a row read from a file is unchecked (0).
struct ZeilenForm
{
    ZeilenForm() = default;
    ZeilenForm(int checkState, const QPixmap& picture, const QString& text, const QString& rate)
        : checkState(checkState)
        , picture(picture)
        , text(text)
        , rate(rate)
    {
    }

    int checkState = 0;
    QPixmap picture;
    QString text;
    QString rate;
    // The picture's encoded bytes as read from a file or database, not decoded yet; a
    // row keeps them so that showing and saving it need no decoding or encoding.
    QByteArray pictureData;
    // False when `picture` is only the emblem a row without a picture of its own shows;
    // such a row is stored without a picture.
    bool ownPicture = true;
};

// One preview row of the broadcast list, kept so that the row can be highlighted while
// its broadcast runs. The table owns the items.
struct AnimationsZeile
{
    QTableWidget* table = nullptr;
    QPixmap picture;
    // The picture as stored, until the animation first shows it.
    QByteArray pictureData;
    QString text;
    QString rate;
    QTableWidgetItem* pictureItem = nullptr;
    int row = 0;
    QTableWidgetItem* textItem = nullptr;
    QTableWidgetItem* rateItem = nullptr;
};

Q_DECLARE_METATYPE(ZeilenForm)
