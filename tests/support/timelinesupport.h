#pragma once

#include <QString>
#include <QStringList>

class QTableView;

// Reaches the client register's timeline the way a user does.
namespace KelvTest {

// Clicks the send (column 3) or print (column 4) button of a timeline row.
void clickTimelineButton(QTableView* timeline, int row, int column);

// The label a timeline row shows.
QString timelineLabel(const QTableView* timeline, int row);

// Name and SHA-256 of every file below `root`, sorted; links are not followed.
QStringList checksums(const QString& root);

} // namespace KelvTest
