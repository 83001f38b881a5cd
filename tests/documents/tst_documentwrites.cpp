/*
 * Checks that writers of user documents never lose the old file when a write is cut short, and
 * that each save format is picked and written correctly. The main test places known old content at
 * the target and imposes a file size limit below the new document's size. One writer then saves
 * under that limit. The test compares the target's bytes and the folder's file list with what was
 * there before, and looks for the failure where that writer reports it. The other tests write
 * small documents with enough room, check each format's leading bytes, and check that an unknown
 * format writes nothing.
 */
#include "robustnesssupport.h"
#include "testenvironment.h"

#include "app/datafolder.h"
#include "documents/documentfile.h"
#include "documents/documentprint.h"
#include "documents/print_setup.h"
#include "documents/printtemplates.h"
#include "documents/textedit.h"
#include "documents/texttemplate.h"
#include "ui_print_setup.h"

#include <QAction>
#include <QDir>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTextDocument>
#include <QTextEdit>

namespace {

// Room for the old file, not for the new one.
constexpr qint64 diskRoom = 8192;

// Old content for every writer but the logo; it fits well inside diskRoom, so only the new, longer
// content meets the limit.
const QByteArray oldBytes = "<html><body><p>Die alte Fassung, die bleiben muss.</p></body></html>";

QByteArray readAll(const QString& path)
{
    QFile file(path);
    // Gives an empty array when the file cannot be opened, so a vanished target never equals
    // non-empty old content.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    // QVERIFY and QCOMPARE return from this helper only; the calling test goes on after a failed
    // write.
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(bytes), bytes.size());
}

// Far more text than the disk has room for, also packed (OpenDocument files are zipped).
QString longText()
{
    QString text;
    // 4000 random base-36 numbers of up to 13 characters each, roughly 50000 characters in all.
    // Every eighth separator (i divisible by 8) is a line break. The random digits leave zip
    // compression little to gain.
    for (int i = 0; i < 4000; ++i)
        text += QString::number(QRandomGenerator::global()->generate64(), 36) + QLatin1Char(i % 8 ? ' ' : '\n');
    return text;
}

QTextDocument* longDocument(QObject* parent)
{
    auto* document = new QTextDocument(parent);
    document->setPlainText(longText());
    return document;
}

// A picture that PNG cannot pack small.
QString noisePicture(const QString& path, int side)
{
    QImage image(side, side, QImage::Format_RGB32);
    for (int y = 0; y < side; ++y) {
        auto* line = reinterpret_cast<quint32*>(image.scanLine(y));
        for (int x = 0; x < side; ++x)
            line[x] = QRandomGenerator::global()->generate() | 0xff000000u;
    }
    image.save(path);
    return path;
}

QStringList filesIn(const QString& folder)
{
    // Hidden and system entries are listed too, so a leftover temporary file shows even when
    // hidden; sorting by name lets two lists compare directly.
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
}

} // namespace

class TestDocumentWrites : public QObject
{
    Q_OBJECT

private slots:
    // Clears recorded message boxes and file dialogs so each test and row sees only its own.
    void init()
    {
        MessageBox::clearShown();
        FileDialog::clearShown();
    }

    // Every writer of the documents a user keeps, with the disk full halfway: the old file
    // stays byte for byte, no temporary file is left, and the failure is reported.
    void cutShortWriteKeepsOldFile_data()
    {
        QTest::addColumn<QString>("writer");
        QTest::newRow("text editor save") << "editor";
        QTest::newRow("PDF export") << "pdf";
        QTest::newRow("result print") << "print";
        QTest::newRow("invoice") << "invoice";
        QTest::newRow("print template") << "template";
        QTest::newRow("logo") << "logo";
    }
    void cutShortWriteKeepsOldFile()
    {
        QFETCH(QString, writer);
        // Each writer gets a freshly emptied folder, so the final listing holds only this row's
        // files.
        const QString folder = KelvTest::homePath() + QStringLiteral("/writes_") + writer;
        QDir(folder).removeRecursively();
        QVERIFY(QDir().mkpath(folder));
        const QString templates = DataFolder::subFolder(QStringLiteral("Templates"));
        QVERIFY(QDir().mkpath(templates));

        QString target;
        if (writer == QLatin1String("template"))
            target = TextTemplate::path(PrintTemplates::header);
        else if (writer == QLatin1String("logo"))
            target = TextTemplate::path(PrintTemplates::logo);
        else if (writer == QLatin1String("pdf"))
            target = folder + QStringLiteral("/export.pdf");
        else
            target = folder + QStringLiteral("/dokument.html");
        // Template and logo rows save through the print setup window, which writes into the
        // Templates folder; every named template gets short content first, so that folder holds a
        // known set of files.
        if (writer == QLatin1String("template") || writer == QLatin1String("logo")) {
            for (QLatin1String name : {PrintTemplates::header, PrintTemplates::bottom, PrintTemplates::title,
                                       PrintTemplates::headerInvoice, PrintTemplates::titleInvoice,
                                       PrintTemplates::bodyInvoice, PrintTemplates::bottomInvoice})
                writeFile(TextTemplate::path(name), "kurz");
        }
        QByteArray before = oldBytes;
        // The old logo is a small valid PNG; `before` is read back after saving because the
        // encoder decides its bytes.
        if (writer == QLatin1String("logo")) {
            QImage small(40, 20, QImage::Format_RGB32);
            small.fill(Qt::darkRed);
            QVERIFY(small.save(target, "PNG"));
            before = readAll(target);
        } else {
            writeFile(target, before);
        }
        // The folder whose listing must not change; for template and logo rows this is the
        // Templates folder, not `folder`.
        const QString watched = QFileInfo(target).absolutePath();
        const QStringList filesBefore = filesIn(watched);

        bool reported = false;
        if (writer == QLatin1String("editor")) {
            TextEdit editor(nullptr);
            // Loading the old file makes it the editor's current file, so Save writes over it
            // without asking for a name.
            QVERIFY(editor.loadFile(target));
            QSignalSpy saved(&editor, &TextEdit::successfulSave);
            editor.textArea()->insertPlainText(longText());
            {
                // The limit holds only inside this block, so it applies only to the triggered
                // save.
                KelvTest::FileSizeLimit fullDisk(diskRoom);
                for (QAction* a : editor.findChildren<QAction*>()) {
                    if (a->text() == QLatin1String("&Save"))
                        a->trigger();
                }
            }
            // A failed save emits no successfulSave, leaves the document marked modified, and
            // names the file in the status bar.
            reported = saved.isEmpty() && editor.textArea()->document()->isModified()
                       && editor.statusBar()->currentMessage()
                              == QStringLiteral("Could not write to file \"%1\"").arg(target);
        } else if (writer == QLatin1String("pdf")) {
            TextEdit editor(nullptr);
            editor.textArea()->setPlainText(longText());
            QString error;
            // Lives until the end of this branch, which covers the exportPdf call.
            KelvTest::FileSizeLimit fullDisk(diskRoom);
            reported = !editor.exportPdf(target, &error) && !error.isEmpty();
        } else if (writer == QLatin1String("print") || writer == QLatin1String("invoice")) {
            QTextDocument* document = longDocument(this);
            QString error;
            KelvTest::FileSizeLimit fullDisk(diskRoom);
            // The result print is written as OpenDocument and the invoice as HTML, the formats the
            // printing tests find in the client folder.
            reported = !DocumentPrint::write(document, target, writer == QLatin1String("print") ? "odf" : "html", &error)
                       && !error.isEmpty();
        } else {
            Print_Setup window(nullptr, 480);
            window.show();
            if (writer == QLatin1String("template")) {
                window.form()->textEdit_Kopf->insertPlainText(longText());
            } else {
                // The oversized noise picture becomes the file dialog's next answer, so the
                // insert-logo button loads it.
                FileDialog::setNextFileName(noisePicture(folder + QStringLiteral("/gross.png"), 400));
                window.form()->pushButton_insertLogo->click();
            }
            {
                KelvTest::FileSizeLimit fullDisk(diskRoom);
                window.form()->pushButton_saveFuss->click();
            }
            // Said once, naming the file; the window stays with the edits.
            reported = MessageBox::shown().size() == 1
                       && MessageBox::shown().first().text.contains(QDir::toNativeSeparators(target))
                       && window.isVisible() && window.hasUnsavedChanges();
        }

        // All three checks come after the writer has finished: old bytes intact, no file added or
        // removed, failure reported.
        QCOMPARE(readAll(target), before);
        QCOMPARE(filesIn(watched), filesBefore);
        QVERIFY(reported);
    }

    // With room enough, each format lands whole and reads back.
    void documentFileWritesByFormat_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("format");
        QTest::addColumn<QByteArray>("start");
        // PK starts a zip package, which is how OpenDocument text is stored. a.HTML shows the
        // suffix match ignores case. A text file starts with the document's own words.
        QTest::newRow("odt by suffix") << "a.odt" << QByteArray() << QByteArray("PK");
        QTest::newRow("html by suffix") << "a.HTML" << QByteArray() << QByteArray("<!DOCTYPE HTML");
        QTest::newRow("text by suffix") << "a.txt" << QByteArray() << QByteArray("Gruß");
        QTest::newRow("odf named") << "a.odf" << QByteArray("odf") << QByteArray("PK");
        // A named format wins over the suffix: the .odf file receives HTML.
        QTest::newRow("html in an .odf file") << "b.odf" << QByteArray("html") << QByteArray("<!DOCTYPE HTML");
    }
    void documentFileWritesByFormat()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, format);
        QFETCH(QByteArray, start);
        QTextDocument document;
        document.setPlainText(QStringLiteral("Gruß"));
        const QString path = KelvTest::homePath() + QLatin1Char('/') + name;
        QString error;
        // An empty format means the format is chosen from the file's suffix.
        QVERIFY2(DocumentFile::save(&document, path, format, &error), qPrintable(error));
        QVERIFY(readAll(path).startsWith(start));
        QFile::remove(path);
    }

    void unknownFormatWritesNothing()
    {
        QTextDocument document;
        document.setPlainText(QStringLiteral("x"));
        const QString path = KelvTest::homePath() + QStringLiteral("/brief.doc");
        writeFile(path, oldBytes);
        QString error;
        // With no format named and a .doc suffix, save must fail, give a reason and leave the old
        // bytes.
        QVERIFY(!DocumentFile::save(&document, path, QByteArray(), &error));
        QVERIFY(!error.isEmpty());
        QCOMPARE(readAll(path), oldBytes);
    }
};

KELV_TEST_MAIN(TestDocumentWrites)
#include "tst_documentwrites.moc"
