#pragma once

#include <QPixmap>
#include <QString>

class QTableWidget;
class QTableWidgetItem;
class QWidget;

// One preview row of the send-table page as the broadcast animations see it.
// A plain value: it owns none of the objects it points to.
struct AnimationsZeile
{
    QTableWidget* table = nullptr;
    QPixmap picture;
    QString text;
    QString rate;
    QWidget* pictureCell = nullptr;
    int row = 0;
    QTableWidgetItem* textItem = nullptr;
    QWidget* rateCell = nullptr;
};
