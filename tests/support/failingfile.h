#pragma once

#include <QFile>

namespace KelvTest {

// A file whose reading goes wrong once `after` bytes have been read: each further read fails
// as a disk's input/output error makes it fail, or the file is cut short at that point while
// it is being read, as another program truncating it would.
class FailingFile : public QFile
{
public:
    enum class Failure { ReadError, CutShort };
    FailingFile(const QString& name, qint64 after, Failure failure);

protected:
    qint64 readData(char* data, qint64 maxSize) override;

private:
    qint64 m_after;
    Failure m_failure;
    // What has been read from the start of the file; the file is read from there straight on.
    qint64 m_delivered = 0;
};

} // namespace KelvTest
