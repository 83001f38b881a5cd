/*
 * Lets reads through QFile pass until m_after bytes have been delivered, then fails each further
 * read with EIO or truncates the file under the reader.
 */
#include "failingfile.h"

#include <cerrno>
#include <cstring>

#include <unistd.h>

namespace KelvTest {

FailingFile::FailingFile(const QString& name, qint64 after, Failure failure)
    : QFile(name)
    , m_after(after)
    , m_failure(failure)
{
}

qint64 FailingFile::readData(char* data, qint64 maxSize)
{
    if (m_delivered < m_after) {
        // A read that would cross the limit is shortened to end on it: with after 100 and 64-byte
        // reads, the second read returns 36.
        const qint64 read = QFile::readData(data, qMin(maxSize, m_after - m_delivered));
        m_delivered += qMax<qint64>(read, 0);
        return read;
    }
    if (m_failure == Failure::CutShort) {
        // After the cut, the read gets only what lies past the cut point, so the reader meets an
        // early end.
        if (::truncate(QFile::encodeName(fileName()).constData(), m_after) != 0)
            qFatal("The file could not be cut short: %s", std::strerror(errno));
        return QFile::readData(data, maxSize);
    }
    setErrorString(QString::fromLocal8Bit(std::strerror(EIO)));
    return -1;
}

} // namespace KelvTest
