/*
 * Drives the client register's timeline as a user does and fingerprints a folder tree. Clicks aim
 * at the button rectangle the timeline delegate computes inside a cell. checksums gives sorted
 * lines of relative path and SHA-256, so two trees can be compared.
 */
#include "timelinesupport.h"

#include "clients/timelinedelegate.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTableView>
#include <QtTest>

namespace KelvTest {

void clickTimelineButton(QTableView* timeline, int row, int column)
{
    const QModelIndex cell = timeline->model()->index(row, column);
    // The cell is scrolled into view first, so its visual rectangle lies inside the viewport and
    // the click lands on it.
    timeline->scrollTo(cell);
    QTest::mouseClick(timeline->viewport(), Qt::LeftButton, Qt::NoModifier,
                      TimelineDelegate::buttonRect(timeline->visualRect(cell)).center());
}

QString timelineLabel(const QTableView* timeline, int row)
{
    return timeline->model()->index(row, 1).data().toString();
}

QStringList checksums(const QString& root)
{
    QStringList sums;
    QDirIterator it(root, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile file(path);
        file.open(QIODevice::ReadOnly);
        sums << QDir(root).relativeFilePath(path) + QLatin1Char(' ')
                    + QString::fromLatin1(QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256).toHex());
    }
    // Sorted so that the order in which the iterator walks the tree does not matter.
    sums.sort();
    return sums;
}

} // namespace KelvTest
