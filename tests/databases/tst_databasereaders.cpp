// A rate database that a connection of the program holds (the editor's view that has not fetched
// all its rows) keeps that connection's locks whatever else in the program reads the file: the
// system would drop them as soon as any other descriptor of the file closes.
#include "testenvironment.h"
#include "datafixtures.h"

#include "app/datafolder.h"
#include "sync/syncfile.h"
#include "databases/editordatabase.h"
#include "sync/transferqueue.h"

#include <QDir>
#include <QFile>

namespace {

// Each value selects one code path that reads the database file while this program holds a read
// transaction on it.
enum class Reader { LookForDamage, Copy, TimeStamp, Upload };

QByteArray bytesOf(const QString& file)
{
    // Gives an empty array when the file cannot be opened, so a failed read shows up as a
    // mismatch.
    QFile read(file);
    return read.open(QIODevice::ReadOnly) ? read.readAll() : QByteArray();
}

} // namespace

// Needed so Reader can serve as a QTest data column.
Q_DECLARE_METATYPE(Reader)

class TestDatabaseReaders : public QObject
{
    Q_OBJECT

private slots:
    // Each row starts from an empty home, so the Databases folder and file are made again.
    void cleanup() { KelvTest::clearHome(); }

    void readersKeepTheLocksOfThisProgram_data()
    {
        QTest::addColumn<Reader>("reader");
        QTest::newRow("the editor's look for damage") << Reader::LookForDamage;
        QTest::newRow("the editor's copy") << Reader::Copy;
        QTest::newRow("the editor's time stamp") << Reader::TimeStamp;
        QTest::newRow("an upload") << Reader::Upload;
    }
    void readersKeepTheLocksOfThisProgram()
    {
        QFETCH(Reader, reader);
        const QString folder = DataFolder::subFolder(QStringLiteral("Databases"));
        const QString file = folder + QStringLiteral("/Farben.pro");
        QVERIFY(QDir().mkpath(folder));
        QVERIFY(KelvTest::writeRateDatabase(file, QStringLiteral("Farben"),
                                            {{QStringLiteral("Farben"), QStringLiteral("Die Grundfarben")},
                                             {QStringLiteral("Rot"), QStringLiteral("warm")},
                                             {QStringLiteral("Blau"), QStringLiteral("kalt")}}));
        // Read before the transaction begins, as the reference for the copy and upload rows.
        const QByteArray bytes = bytesOf(file);
        {
            // While this object lives, another program's write must be refused, both before and
            // after the reader runs.
            const KelvTest::ReadTransaction reading(file);
            QVERIFY(reading.holds());
            QCOMPARE(KelvTest::anotherProgramWrites(file), KelvTest::OtherWrite::Refused);

            QString destination;
            QString reason;
            SyncFile upload;
            upload.path = file;
            switch (reader) {
            case Reader::LookForDamage:
                QVERIFY(!EditorDatabase::looksDamaged(file));
                break;
            case Reader::Copy:
                QCOMPARE(EditorDatabase::copy(file, QStringLiteral("Kopie"), &destination, &reason),
                         EditorDatabase::CopyResult::Copied);
                QVERIFY(bytesOf(destination) == bytes);
                break;
            case Reader::TimeStamp:
                QVERIFY(EditorDatabase::touch(file));
                break;
            case Reader::Upload:
                QVERIFY(TransferQueue::readForUpload(upload, file));
                QVERIFY(upload.data == bytes);
                break;
            }
            // Checked after the reader has done its work: the lock of the transaction must still
            // hold.
            QCOMPARE(KelvTest::anotherProgramWrites(file), KelvTest::OtherWrite::Refused);
        }
        // Leaving the scope ends the transaction, and the write then goes through. This shows the
        // refusals came from that transaction's lock.
        QCOMPARE(KelvTest::anotherProgramWrites(file), KelvTest::OtherWrite::Written);
    }
};

KELV_TEST_MAIN(TestDatabaseReaders)
#include "tst_databasereaders.moc"
