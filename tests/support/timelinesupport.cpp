#include "timelinesupport.h"

#include "clients/timelinedelegate.h"

#include <QTableView>
#include <QtTest>

namespace KelvTest {

void clickTimelineButton(QTableView* timeline, int row, int column)
{
    const QModelIndex cell = timeline->model()->index(row, column);
    timeline->scrollTo(cell);
    QTest::mouseClick(timeline->viewport(), Qt::LeftButton, Qt::NoModifier,
                      TimelineDelegate::buttonRect(timeline->visualRect(cell)).center());
}

QString timelineLabel(const QTableView* timeline, int row)
{
    return timeline->model()->index(row, 1).data().toString();
}

} // namespace KelvTest
