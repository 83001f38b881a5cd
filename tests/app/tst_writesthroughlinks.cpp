// Every writer that replaces a file by a new one follows a link to the file at the end of
// its chain and writes that file; the links stay links. A link that leads to no file is
// refused with a reason, and a read-only file at the end of a chain stays as it was.
#include "readonlypaths.h"
#include "syncserverfixture.h"
#include "testenvironment.h"

#include "app/checkedwrite.h"
#include "databases/numberdatabase.h"
#include "databases/spreadsheettransfer.h"
#include "sync/transferqueue.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <functional>
#include <memory>

#include <unistd.h>

namespace {

QStringList folderEntries(const QString& folder)
{
    // System lists links that lead nowhere.
    QStringList entries =
        QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    entries.sort();
    return entries;
}

QString lastDatabaseEntry(const QString& path)
{
    const QList<QVariantList> rows =
        KelvTest::queryRows(path, QStringLiteral("SELECT column1 FROM main ORDER BY rowid DESC LIMIT 1"));
    return rows.isEmpty() ? QString() : rows.first().value(0).toString();
}

// The name a download keeps the replaced file under, beside the name it was asked to write.
QString archiveOf(const QString& path)
{
    return path + QStringLiteral(".archive_local_1");
}

// Writes `text` through the path the user named; reads back what a file holds.
struct Writer
{
    std::function<bool(const QString& path, const QString& text, QString* error)> write;
    std::function<QString(const QString& path)> read;
    bool archives = false;
};

Writer checkedWrite()
{
    return {[](const QString& path, const QString& text, QString* error) {
                return CheckedWrite::saveFile(path, text.toUtf8(), error);
            },
            [](const QString& path) { return QString::fromUtf8(KelvTest::readFileBytes(path)); }};
}

Writer settingsFile()
{
    return {[](const QString& path, const QString& text, QString* error) {
                CheckedWrite::SettingsFile file(path);
                file.settings().setValue(QStringLiteral("Camera/text"), text);
                return file.commit(error);
            },
            [](const QString& path) {
                const QRegularExpressionMatch match =
                    QRegularExpression(QStringLiteral("^text=(.*)$"), QRegularExpression::MultilineOption)
                        .match(QString::fromUtf8(KelvTest::readFileBytes(path)));
                return match.captured(1);
            }};
}

Writer download()
{
    return {[](const QString& path, const QString& text, QString* error) {
                QStringList problems;
                const bool stored =
                    TransferQueue::storeDownload(path, text.toUtf8(), archiveOf(path), QString(), problems);
                *error = problems.join(QLatin1Char('\n'));
                return stored;
            },
            [](const QString& path) { return QString::fromUtf8(KelvTest::readFileBytes(path)); }, true};
}

Writer numberDatabase()
{
    return {[](const QString& path, const QString& text, QString* error) {
                return NumberDatabase::write(QFileInfo(path).absolutePath(), QFileInfo(path).fileName(), {text}, {},
                                             error)
                       == NumberDatabase::WriteResult::Written;
            },
            lastDatabaseEntry};
}

Writer workbookImport()
{
    return {[](const QString& path, const QString& text, QString* error) {
                const SpreadsheetTransfer::Result result =
                    SpreadsheetTransfer::importIntoDatabase({{text, QStringLiteral("Beschreibung")}}, path);
                if (result != SpreadsheetTransfer::Result::Done)
                    *error = QStringLiteral("import refused");
                return result == SpreadsheetTransfer::Result::Done;
            },
            lastDatabaseEntry};
}

// How the path the user names reaches the real file.
enum class Shape { PlainFile, OneLink, Chain, Dangling, LinkToReadOnly };

} // namespace

Q_DECLARE_METATYPE(Writer)
Q_DECLARE_METATYPE(Shape)

class TestWritesThroughLinks : public QObject
{
    Q_OBJECT

private slots:
    void init() { KelvTest::clearHome(); }

    void writerFollowsTheWholeChain_data()
    {
        QTest::addColumn<Writer>("writer");
        QTest::addColumn<Shape>("shape");
        const QList<QPair<const char*, Writer>> writers{{"checked write", checkedWrite()},
                                                        {"settings file", settingsFile()},
                                                        {"download", download()},
                                                        {"number database", numberDatabase()},
                                                        {"workbook import", workbookImport()}};
        const QList<QPair<const char*, Shape>> shapes{{"plain file", Shape::PlainFile},
                                                      {"one link", Shape::OneLink},
                                                      {"chain of two links", Shape::Chain},
                                                      {"dangling link", Shape::Dangling},
                                                      {"link to a read-only file", Shape::LinkToReadOnly}};
        for (const auto& writer : writers) {
            for (const auto& shape : shapes)
                QTest::addRow("%s, %s", writer.first, shape.first) << writer.second << shape.second;
        }
    }
    void writerFollowsTheWholeChain()
    {
        QFETCH(Writer, writer);
        QFETCH(Shape, shape);
        // The named path, the link in the middle and the real file each in a folder of
        // their own: nothing the write makes may land beside a link.
        QTemporaryDir root(KelvTest::homePath() + QStringLiteral("/links-XXXXXX"));
        const QString named = root.filePath(QStringLiteral("named/Eintrag.pro"));
        const QString middle = root.filePath(QStringLiteral("middle/Mitte.pro"));
        const QString real = root.filePath(QStringLiteral("store/Echt.pro"));
        for (const QString& folder : {QStringLiteral("named"), QStringLiteral("middle"), QStringLiteral("store")})
            QVERIFY(QDir(root.path()).mkpath(folder));

        QString error;
        const QString target = shape == Shape::PlainFile ? named : real;
        if (shape != Shape::Dangling)
            QVERIFY2(writer.write(target, QStringLiteral("alt"), &error), qPrintable(error));
        switch (shape) {
        case Shape::PlainFile:
            break;
        case Shape::OneLink:
        case Shape::LinkToReadOnly:
        case Shape::Dangling:
            QVERIFY(QFile::link(real, named));
            break;
        case Shape::Chain:
            // A relative link in the middle is read from the link's own folder.
            QVERIFY(QFile::link(middle, named));
            QCOMPARE(::symlink("../store/Echt.pro", QFile::encodeName(middle).constData()), 0);
            break;
        }
        const QStringList entriesBefore = folderEntries(root.filePath(QStringLiteral("named")))
                                          + folderEntries(root.filePath(QStringLiteral("middle")))
                                          + folderEntries(root.filePath(QStringLiteral("store")));

        bool written = false;
        error.clear();
        {
            std::unique_ptr<KelvTest::ReadOnlyPaths> readOnly;
            if (shape == Shape::LinkToReadOnly)
                readOnly = std::make_unique<KelvTest::ReadOnlyPaths>(QStringList{real});
            written = writer.write(named, QStringLiteral("neu"), &error);
        }

        const bool mustWrite = shape != Shape::Dangling && shape != Shape::LinkToReadOnly;
        QCOMPARE(written, mustWrite);
        if (!written)
            QVERIFY(!error.isEmpty());
        if (shape == Shape::Dangling)
            QVERIFY(error.contains(QDir::toNativeSeparators(named)) || error == QLatin1String("import refused"));
        // The links are as they were, and the file at the end of the chain holds the write.
        QCOMPARE(QFileInfo(named).isSymLink(), shape != Shape::PlainFile);
        if (shape == Shape::Chain)
            QVERIFY(QFileInfo(middle).isSymLink());
        if (shape == Shape::Dangling)
            QVERIFY(!QFileInfo::exists(real));
        else
            QCOMPARE(writer.read(target), mustWrite ? QStringLiteral("neu") : QStringLiteral("alt"));

        // The replaced file is kept whole, as a file of its own, never as a link.
        QStringList entriesAfter = entriesBefore;
        if (writer.archives && written) {
            const QString archive = archiveOf(named);
            QVERIFY(!QFileInfo(archive).isSymLink());
            QCOMPARE(writer.read(archive), QStringLiteral("alt"));
            entriesAfter << QFileInfo(archive).fileName();
            entriesAfter.sort();
        }
        // Nothing else was left: no temporary file, no plain file beside a link.
        QStringList entries = folderEntries(root.filePath(QStringLiteral("named")))
                              + folderEntries(root.filePath(QStringLiteral("middle")))
                              + folderEntries(root.filePath(QStringLiteral("store")));
        entries.sort();
        QStringList expected = entriesAfter;
        expected.sort();
        QCOMPARE(entries, expected);
    }
};

KELV_TEST_MAIN(TestWritesThroughLinks)
#include "tst_writesthroughlinks.moc"
