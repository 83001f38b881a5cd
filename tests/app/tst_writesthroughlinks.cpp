// Every writer that replaces a file by a new one follows a link to the file at the end of
// its chain and writes that file; the links stay links. A link that leads to no file is
// refused with a reason. A file its owner made read-only, named or at the end of a chain,
// stays as it was, unless the writer keeps it whole under an archive name first.
#include "readonlypaths.h"
#include "syncserverfixture.h"
#include "testenvironment.h"

#include "app/checkedwrite.h"
#include "app/settingsfile.h"
#include "databases/numberdatabase.h"
#include "documents/documentfile.h"
#include "databases/spreadsheettransfer.h"
#include "sync/transferqueue.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextDocument>

#include <functional>
#include <memory>

#include <sys/stat.h>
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
    // Keeps the file it replaces under an archive name.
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

Writer document()
{
    return {[](const QString& path, const QString& text, QString* error) {
                QTextDocument document;
                document.setPlainText(text);
                return DocumentFile::save(&document, path, "plaintext", error);
            },
            [](const QString& path) { return QString::fromUtf8(KelvTest::readFileBytes(path)).trimmed(); }};
}

Writer downloadWithoutArchive()
{
    return {[](const QString& path, const QString& text, QString* error) {
                QStringList problems;
                const bool stored = TransferQueue::storeDownload(path, text.toUtf8(), QString(), QString(), problems);
                *error = problems.join(QLatin1Char('\n'));
                return stored;
            },
            [](const QString& path) { return QString::fromUtf8(KelvTest::readFileBytes(path)); }};
}

QList<QPair<const char*, Writer>> writers()
{
    return {{"checked write", checkedWrite()},
            {"settings file", settingsFile()},
            {"download", download()},
            {"download without archive", downloadWithoutArchive()},
            {"number database", numberDatabase()},
            {"workbook import", workbookImport()},
            {"document", document()}};
}

// How the path the user names reaches the real file.
enum class Shape {
    PlainFile,
    // A file its owner made read-only, named itself or at the end of a link.
    ReadOnlyFile,
    LinkToReadOnly,
    OneLink,
    Chain,
    Dangling,
    // Links that never reach a file: a link to itself, a to b to a, and x to y to z to y.
    CircleOfOne,
    CircleOfTwo,
    CircleBehindALink,
    // A link in a folder closed to the writer.
    UnreadableHop,
};

// Removes the access to a folder while it lives, for root as well.
class ClosedFolder
{
public:
    explicit ClosedFolder(const QString& folder)
        : m_folder(folder)
    {
        QFile::setPermissions(m_folder, QFileDevice::Permissions());
    }
    // Whether the folder is closed indeed: what lies in it cannot even be looked at.
    bool holds() const
    {
        struct stat status;
        return ::lstat(QFile::encodeName(m_folder + QStringLiteral("/.")).constData(), &status) != 0;
    }
    ~ClosedFolder()
    {
        QFile::setPermissions(m_folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }
    ClosedFolder(const ClosedFolder&) = delete;
    ClosedFolder& operator=(const ClosedFolder&) = delete;

private:
    QString m_folder;
    KelvTest::WithoutAccessOverride m_noOverride;
};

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
        const QList<QPair<const char*, Shape>> shapes{{"plain file", Shape::PlainFile},
                                                      {"read-only file", Shape::ReadOnlyFile},
                                                      {"one link", Shape::OneLink},
                                                      {"chain of two links", Shape::Chain},
                                                      {"dangling link", Shape::Dangling},
                                                      {"link to a read-only file", Shape::LinkToReadOnly},
                                                      {"link to itself", Shape::CircleOfOne},
                                                      {"two links in a circle", Shape::CircleOfTwo},
                                                      {"circle behind a link", Shape::CircleBehindALink},
                                                      {"link in a closed folder", Shape::UnreadableHop}};
        for (const auto& writer : writers()) {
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
        const auto relativeLink = [](const char* target, const QString& link) {
            return ::symlink(target, QFile::encodeName(link).constData()) == 0;
        };

        QString error;
        const bool readOnly = shape == Shape::ReadOnlyFile || shape == Shape::LinkToReadOnly;
        const QString target = shape == Shape::PlainFile || shape == Shape::ReadOnlyFile ? named : real;
        const bool reachesAFile = shape == Shape::PlainFile || shape == Shape::OneLink || shape == Shape::Chain
                                  || readOnly || shape == Shape::UnreadableHop;
        if (reachesAFile)
            QVERIFY2(writer.write(target, QStringLiteral("alt"), &error), qPrintable(error));
        // The links that must stay links.
        QStringList links{named};
        switch (shape) {
        case Shape::PlainFile:
        case Shape::ReadOnlyFile:
            links.clear();
            break;
        case Shape::OneLink:
        case Shape::LinkToReadOnly:
        case Shape::Dangling:
            QVERIFY(QFile::link(real, named));
            break;
        case Shape::Chain:
        case Shape::UnreadableHop:
            // A relative link in the middle is read from the link's own folder.
            QVERIFY(QFile::link(middle, named));
            QVERIFY(relativeLink("../store/Echt.pro", middle));
            links << middle;
            break;
        case Shape::CircleOfOne:
            QVERIFY(relativeLink("Eintrag.pro", named));
            break;
        case Shape::CircleOfTwo:
            QVERIFY(QFile::link(middle, named));
            QVERIFY(relativeLink("../named/Eintrag.pro", middle));
            links << middle;
            break;
        case Shape::CircleBehindALink:
            QVERIFY(QFile::link(middle, named));
            QVERIFY(relativeLink("../store/Echt.pro", middle));
            QVERIFY(relativeLink("../middle/Mitte.pro", real));
            links << middle << real;
            break;
        }
        // The owner's choice binds root too: a rename needs the right to write the folder only.
        const QFileDevice::Permissions readOnlyAccess =
            QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther;
        if (readOnly)
            QVERIFY(QFile::setPermissions(target, readOnlyAccess));
        const QStringList entriesBefore = folderEntries(root.filePath(QStringLiteral("named")))
                                          + folderEntries(root.filePath(QStringLiteral("middle")))
                                          + folderEntries(root.filePath(QStringLiteral("store")));

        bool written = false;
        error.clear();
        {
            std::unique_ptr<ClosedFolder> closed;
            if (shape == Shape::UnreadableHop)
                closed = std::make_unique<ClosedFolder>(root.filePath(QStringLiteral("middle")));
            if (closed && !closed->holds())
                QSKIP("the folder stays open to this process");
            written = writer.write(named, QStringLiteral("neu"), &error);
        }

        const bool mustWrite = shape == Shape::PlainFile || shape == Shape::OneLink || shape == Shape::Chain
                               || (readOnly && writer.archives);
        QCOMPARE(written, mustWrite);
        if (!written)
            QVERIFY(!error.isEmpty());
        // A read-only file is named as the file it is; any other refusal names the path given.
        if (!mustWrite)
            QVERIFY2(error.contains(QDir::toNativeSeparators(readOnly ? target : named))
                         || error == QLatin1String("import refused"),
                     qPrintable(error));
        if (readOnly && !written)
            QCOMPARE(QFile::permissions(target) & 0x7077, readOnlyAccess);
        // The links are as they were, and the file at the end of the chain holds the write.
        for (const QString& link : qAsConst(links))
            QVERIFY2(QFileInfo(link).isSymLink(), qPrintable(link));
        if (reachesAFile)
            QCOMPARE(writer.read(target), mustWrite ? QStringLiteral("neu") : QStringLiteral("alt"));
        else if (!links.contains(real))
            QVERIFY(!QFileInfo::exists(real));

        // The replaced file is kept whole, as a file of its own, never as a link.
        QStringList entriesAfter = entriesBefore;
        if (writer.archives && written) {
            const QString archive = archiveOf(named);
            QVERIFY(!QFileInfo(archive).isSymLink());
            QCOMPARE(writer.read(archive), QStringLiteral("alt"));
            if (readOnly)
                QCOMPARE(QFile::permissions(archive) & 0x7077, readOnlyAccess);
            entriesAfter << QFileInfo(archive).fileName();
        }
        // Nothing else was left: no temporary file, no plain file beside a link.
        QStringList entries = folderEntries(root.filePath(QStringLiteral("named")))
                              + folderEntries(root.filePath(QStringLiteral("middle")))
                              + folderEntries(root.filePath(QStringLiteral("store")));
        entries.sort();
        entriesAfter.sort();
        QCOMPARE(entries, entriesAfter);
    }
};

KELV_TEST_MAIN(TestWritesThroughLinks)
#include "tst_writesthroughlinks.moc"
