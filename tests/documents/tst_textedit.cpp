/*
 * Qt Test cases drive a TextEdit window through its menu actions, which are found by their visible
 * text, and check the files it writes, its title, its status bar and the dialogs that MessageBox
 * and FileDialog record. Dialog answers and file names are queued before an action is triggered,
 * and init clears the records so each case counts only its own dialogs. All files live under the
 * test home folder. Obstacles such as a read-only target or a full disk come from
 * ObstructedTarget, whose obstruct() result must stay alive while the action runs.
 */
#include "creationmask.h"
#include "documentsupport.h"
#include "obstructedtarget.h"
#include "otheruser.h"
#include "readonlypaths.h"
#include "robustnesssupport.h"
#include "testenvironment.h"

#include "app/checkedwrite.h"
#include "app/systemerrortext.h"

#include "documents/documentfile.h"
#include "documents/textedit.h"
#include "documents/texttemplate.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QPointer>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QStatusBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>
#include <QTextList>
#include <QTranslator>

#include <cerrno>
#include <memory>

namespace {

using KelvTest::Obstacle;

// Finds a menu action by its exact text, mnemonic ampersand included, so "&Save" matches but
// "Save" does not; returns nullptr when no child action has that text.
QAction* action(TextEdit* editor, const QString& text)
{
    for (QAction* a : editor->findChildren<QAction*>()) {
        if (a->text() == text)
            return a;
    }
    return nullptr;
}

QString home(const QString& name)
{
    // Builds a path inside the test home folder, so no case writes outside it.
    return KelvTest::homePath() + QLatin1Char('/') + name;
}

QByteArray readAll(const QString& path)
{
    QFile file(path);
    // An unreadable or missing file yields an empty array, which the callers compare against the
    // expected bytes.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    // A QVERIFY failure here returns only from this helper; the calling case carries on and fails
    // on its own later checks.
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

// Inserts at the cursor as typing does, so that the document becomes modified.
void type(TextEdit* editor, const QString& text)
{
    // The text goes in through the text area rather than into the document directly, so the undo
    // stack, the modified flag and the editor's actions all see the change.
    editor->textArea()->insertPlainText(text);
}

// The rows of a print or an export that cannot land.
void addObstacleRows()
{
    // Each row is shared by the print and export cases, which add their own success row before
    // these.
    QTest::newRow("over a file made read-only earlier") << Obstacle::ReadOnly;
    QTest::newRow("into a folder of client data of another user's") << Obstacle::OtherUsersFolder;
    QTest::newRow("disk full") << Obstacle::FullDisk;
}

} // namespace

class TestTextEdit : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        // Both test dialogs keep what they showed across cases, so each case starts from empty
        // records.
        MessageBox::clearShown();
        FileDialog::clearShown();
    }

    void freshWindow()
    {
        TextEdit editor(nullptr);
        // An untitled editor shows a default name with the "[*]" marker, which Qt shows only while
        // the window is modified.
        QCOMPARE(editor.windowTitle(), QStringLiteral("untitled.txt[*] - ") + QGuiApplication::applicationDisplayName());
        QVERIFY(!editor.isWindowModified());
        QVERIFY(editor.currentFileName().isEmpty());
        // Cut stays disabled with nothing selected; a single typed character is then enough to
        // enable Save and Undo.
        QVERIFY(!action(&editor, QStringLiteral("Cu&t"))->isEnabled());
        type(&editor, QStringLiteral("x"));
        QVERIFY(editor.isWindowModified());
        QVERIFY(action(&editor, QStringLiteral("&Save"))->isEnabled());
        QVERIFY(action(&editor, QStringLiteral("&Undo"))->isEnabled());
    }

    void saveBySuffix_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("written");
        QTest::addColumn<QByteArray>("start");
        QTest::newRow("html") << "letter.html" << true << QByteArray("<!DOCTYPE HTML");
        QTest::newRow("txt") << "letter.txt" << true << QByteArray("Brief an Jürgen");
        // OpenDocument text is a zip archive, so the file starts with the zip signature "PK".
        QTest::newRow("odt") << "letter.odt" << true << QByteArray("PK");
        // A name without a suffix is saved as OpenDocument, and the file lands under the name with
        // ".odt" added.
        QTest::newRow("no suffix gets odt") << "letter" << true << QByteArray("PK");
        // These two rows expect nothing written: a suffix the editor does not save and a folder
        // that does not exist.
        QTest::newRow("doc") << "letter.doc" << false << QByteArray();
        QTest::newRow("unwritable folder") << "missing/letter.txt" << false << QByteArray();
    }
    void saveBySuffix()
    {
        QFETCH(QString, name);
        QFETCH(bool, written);
        QFETCH(QByteArray, start);
        TextEdit editor(nullptr);
        // The spy records each successfulSave emission with its arguments: the path written and
        // the document.
        QSignalSpy saved(&editor, &TextEdit::successfulSave);
        type(&editor, QStringLiteral("Brief an Jürgen"));
        const QString path = home(name);
        FileDialog::setNextFileName(path);
        // An untitled document has no file, so Save shows the Save As dialog, which returns the
        // queued path.
        action(&editor, QStringLiteral("&Save"))->trigger();
        QCOMPARE(FileDialog::shown().size(), 1);
        QCOMPARE(FileDialog::shown().first().caption, QStringLiteral("Save as..."));

        // Example: "letter" has an empty suffix and becomes ".../letter.odt"; "letter.txt" stays
        // as it is.
        const QString finalPath = QFileInfo(path).suffix().isEmpty() ? path + QStringLiteral(".odt") : path;
        if (written) {
            QVERIFY(readAll(finalPath).startsWith(start));
            QCOMPARE(saved.size(), 1);
            QCOMPARE(saved.first().at(0).toString(), finalPath);
            // The signal carries the text area's own document, not a copy.
            QCOMPARE(saved.first().at(1).value<QTextDocument*>(), editor.textArea()->document());
            QVERIFY(!editor.isWindowModified());
            // After a save the status bar names the full path and the title switches to the file's
            // name.
            QCOMPARE(editor.statusBar()->currentMessage(), QStringLiteral("Wrote \"%1\"").arg(finalPath));
            QCOMPARE(editor.windowTitle(),
                     QFileInfo(finalPath).fileName() + QStringLiteral("[*] - ") + QGuiApplication::applicationDisplayName());
        } else {
            QVERIFY(!QFile::exists(finalPath));
            QCOMPARE(saved.size(), 0);
            // A failed save leaves both the document and the window marked modified, so the
            // changes are still offered for saving on close.
            QVERIFY(editor.textArea()->document()->isModified());
            QVERIFY(editor.isWindowModified());
            QCOMPARE(editor.statusBar()->currentMessage(),
                     QStringLiteral("Could not write to file \"%1\"").arg(finalPath));
        }
        // Removing the file keeps rows from seeing each other's output.
        QFile::remove(finalPath);
    }

    void handedOverDocumentAsksForName()
    {
        TextEdit editor(nullptr);
        QTextDocument document;
        document.setPlainText(QStringLiteral("Bericht"));
        // A document handed over from outside has no file name, so the later Save asks for one.
        editor.setDocument(&document);
        QCOMPARE(editor.textArea()->document(), &document);
        action(&editor, QStringLiteral("&Save"))->trigger();
        QCOMPARE(FileDialog::shown().size(), 1);
        // The editor does not take the handed-over document as a child.
        QCOMPARE(document.parent(), nullptr);
    }

    // The file dialogs start beside the document's file, or in the user's documents for a
    // document without one, never in the program's working folder.
    void dialogsStartInADocumentFolder_data()
    {
        QTest::addColumn<QString>("actionText");
        QTest::newRow("save as") << QStringLiteral("Save &As...");
        QTest::newRow("open") << QStringLiteral("&Open...");
        QTest::newRow("pdf") << QStringLiteral("&Export PDF...");
    }
    void dialogsStartInADocumentFolder()
    {
        QFETCH(QString, actionText);
        const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        // The documents folder must lie inside the test home, so the case never looks at a real
        // user's folders.
        QVERIFY(documents.startsWith(KelvTest::homePath()));
        {
            // The inner block destroys this editor before the second half, so its dialog is not
            // counted there.
            TextEdit editor(nullptr);
            QTextDocument document;
            editor.setDocument(&document);
            QAction* a = action(&editor, actionText);
            QVERIFY(a);
            a->trigger();
            QCOMPARE(FileDialog::shown().size(), 1);
            QCOMPARE(FileDialog::shown().first().dir, documents);
        }
        // Only the second half's dialog should be on record when its count is checked.
        FileDialog::clearShown();
        const QString folder = home(QStringLiteral("briefe"));
        QVERIFY(QDir().mkpath(folder));
        writeFile(folder + QStringLiteral("/brief.html"), "<p>Brief</p>");
        TextEdit editor(nullptr);
        // Once a file is loaded, every dialog starts in that file's folder instead of the
        // documents folder.
        QVERIFY(editor.loadFile(folder + QStringLiteral("/brief.html")));
        action(&editor, actionText)->trigger();
        QCOMPARE(FileDialog::shown().size(), 1);
        QCOMPARE(FileDialog::shown().first().dir, folder);
    }

    void loadFile_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<bool>("isHtml");
        QTest::newRow("utf-8 html with meta charset")
            << QByteArray("<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\"></head>"
                          "<body><p>Gr\xc3\xbc\xc3\x9f" "e</p></body></html>")
            << QStringLiteral("Grüße") << true;
        // The explicit length keeps the NUL and the bytes after it in the array, which a plain C
        // string would cut off; the expected text stops at the NUL.
        QTest::newRow("plain text up to NUL") << QByteArray("Zeile eins\nZeile zwei\0Rest", 25)
                                               << QStringLiteral("Zeile eins\nZeile zwei") << false;
        // The same bytes without HTML markup are decoded with the local 8-bit codec, so the
        // expected string is built the same way.
        QTest::newRow("plain text in the local encoding")
            << QByteArray("Gr\xc3\xbc\xc3\x9f" "e") << QString::fromLocal8Bit("Gr\xc3\xbc\xc3\x9f" "e") << false;
        QTest::newRow("html without charset is Latin-1") << QByteArray("<b>Gr\xfc\xdf" "e</b>")
                                                         << QStringLiteral("Grüße") << true;
        const QString wide = QStringLiteral("Grüße");
        // The FF FE mark is followed by the string's raw UTF-16 code units in the host's byte
        // order, two bytes per unit.
        QTest::newRow("plain text with a UTF-16 byte-order mark")
            << QByteArray("\xff\xfe", 2) + QByteArray(reinterpret_cast<const char*>(wide.utf16()), wide.size() * 2)
            << wide << false;
    }
    void loadFile()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, shown);
        QFETCH(bool, isHtml);
        const QString path = home(QStringLiteral("loaded.txt"));
        writeFile(path, bytes);

        // The HTML decision is checked on the decoder itself, separately from what the editor
        // shows.
        QCOMPARE(TextTemplate::decode(bytes).isHtml, isHtml);
        TextEdit editor(nullptr);
        QVERIFY(editor.loadFile(path));
        QCOMPARE(editor.textArea()->toPlainText(), shown);
        QCOMPARE(editor.currentFileName(), path);
        QVERIFY(!editor.isWindowModified());
        // A freshly loaded file leaves the window unmodified and puts the file's name in the
        // title.
        QCOMPARE(editor.windowTitle(), QStringLiteral("loaded.txt[*] - ") + QGuiApplication::applicationDisplayName());
    }

    // What the editor cannot read is neither shown nor ever written over.
    void openRefusesWhatItCannotRead_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("OpenDocument text") << "brief.odt";
        QTest::newRow("picture") << "bild.png";
    }
    void openRefusesWhatItCannotRead()
    {
        QFETCH(QString, name);
        const QString path = home(name);
        if (name.endsWith(QLatin1String(".odt"))) {
            QTextDocument letter;
            // The long run of x's gives the OpenDocument file real content beyond a short header.
            letter.setPlainText(QStringLiteral("Sehr geehrte Frau Berg, ") + QString(600, QLatin1Char('x')));
            QVERIFY(DocumentFile::save(&letter, path));
        } else {
            QImage picture(32, 32, QImage::Format_RGB32);
            picture.fill(Qt::darkGreen);
            QVERIFY(picture.save(path));
        }
        // The file's bytes are kept to prove later that neither Open nor Save changes them.
        const QByteArray bytes = readAll(path);

        const QString mine = home(QStringLiteral("meins.html"));
        writeFile(mine, "<p>meins</p>");
        TextEdit editor(nullptr);
        // A readable document is loaded first, so the case can check that the refused open leaves
        // it in place.
        QVERIFY(editor.loadFile(mine));
        FileDialog::setNextFileName(path);
        action(&editor, QStringLiteral("&Open..."))->trigger();
        // The Open dialog's filter does not offer OpenDocument files.
        QVERIFY(!FileDialog::shown().first().filter.contains(QStringLiteral("opendocument")));
        QCOMPARE(MessageBox::shown().size(), 1);
        // The warning names the refused file.
        QVERIFY(MessageBox::shown().first().text.contains(name));
        QCOMPARE(editor.textArea()->toPlainText(), QStringLiteral("meins"));
        QCOMPARE(editor.currentFileName(), mine);

        // Saving afterwards writes the shown document to its own file only.
        type(&editor, QStringLiteral("neu "));
        action(&editor, QStringLiteral("&Save"))->trigger();
        // Save writes to the loaded file, not to the last file picked in the Open dialog.
        QCOMPARE(readAll(path), bytes);
        // A direct load of the unreadable file also fails and leaves the file untouched.
        QVERIFY(!editor.loadFile(path));
        QCOMPARE(readAll(path), bytes);
    }

    // A close that arrives while the window's own dialog waits is refused; the window
    // outlives the dialog and closes normally afterwards.
    void closeWhileDialogWaits_data()
    {
        QTest::addColumn<QString>("actionText");
        QTest::newRow("about box") << "About";
        QTest::newRow("colour dialog") << "&Color...";
    }
    void closeWhileDialogWaits()
    {
        QFETCH(QString, actionText);
        auto* editor = new TextEdit(nullptr);
        // The QPointer turns null once the editor is deleted, which shows whether a close has
        // actually destroyed the window.
        QPointer<TextEdit> guard(editor);
        editor->show();
        bool closed = true;
        // The callback tries to close the editor while the next modal dialog waits; its result is
        // kept for the check below.
        KelvTest::whileNextModalWaits([&] { closed = editor->close(); });
        // Test mode is switched off so the real dialog runs modally, which lets the close arrive
        // while it waits; it is switched back on at once for the rest of the run.
        MessageBox::setTestMode(false);
        ColorDialog::setTestMode(false);
        action(editor, actionText)->trigger();
        MessageBox::setTestMode(true);
        ColorDialog::setTestMode(true);
        // Deferred deletes do not run without an event loop, so they are delivered here; the
        // editor must still exist afterwards.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(guard);
        QVERIFY(!closed);
        // Once the dialog is gone, an unmodified editor closes, and delivering the deferred delete
        // destroys it.
        QVERIFY(editor->close());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!guard);
    }

    void loadMissingFileChangesNothing()
    {
        TextEdit editor(nullptr);
        type(&editor, QStringLiteral("bleibt"));
        // A missing file leaves the typed text, the empty file name and the modified flag exactly
        // as they were.
        QVERIFY(!editor.loadFile(home(QStringLiteral("gibt-es-nicht.html"))));
        QCOMPARE(editor.textArea()->toPlainText(), QStringLiteral("bleibt"));
        QVERIFY(editor.currentFileName().isEmpty());
        QVERIFY(editor.isWindowModified());
    }

    // New and Open replace the document only after the save question.
    void replacingAsksFirst_data()
    {
        QTest::addColumn<QString>("actionText");
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("replaced");
        QTest::newRow("new, cancel") << "&New" << int(QMessageBox::Cancel) << false;
        // No discards the changes and replaces the document; Cancel keeps everything.
        QTest::newRow("new, no") << "&New" << int(QMessageBox::No) << true;
        QTest::newRow("open, cancel") << "&Open..." << int(QMessageBox::Cancel) << false;
        QTest::newRow("open, no") << "&Open..." << int(QMessageBox::No) << true;
    }
    void replacingAsksFirst()
    {
        QFETCH(QString, actionText);
        QFETCH(int, answer);
        QFETCH(bool, replaced);
        const QString other = home(QStringLiteral("other.txt"));
        writeFile(other, "anderer Text");

        TextEdit editor(nullptr);
        type(&editor, QStringLiteral("ungespeichert"));
        const bool opens = actionText == QLatin1String("&Open...");
        MessageBox::setNextAnswer(MessageBox::Button(answer));
        // Only an Open that goes ahead reaches the file dialog, so only then is a file name
        // queued.
        if (replaced && opens)
            FileDialog::setNextFileName(other);
        action(&editor, actionText)->trigger();
        QCOMPARE(MessageBox::shown().size(), 1);
        QCOMPARE(MessageBox::shown().first().text,
                 QStringLiteral("The document has been modified.\nDo you want to save your changes?"));
        QCOMPARE(editor.textArea()->toPlainText().contains(QStringLiteral("ungespeichert")), !replaced);
        // A cancelled Open never shows its file dialog, and New never shows one.
        QCOMPARE(FileDialog::shown().size(), replaced && opens ? 1 : 0);
        if (replaced && opens)
            QCOMPARE(editor.textArea()->toPlainText(), QStringLiteral("anderer Text"));
    }

    void closingAsksAndSavesAs()
    {
        const QString path = home(QStringLiteral("close.txt"));
        writeFile(path, "alt");
        auto* editor = new TextEdit(nullptr);
        QPointer<TextEdit> guard(editor);
        QSignalSpy closed(editor, &TextEdit::closeSignalTextEdit);
        QVERIFY(editor->loadFile(path));
        // The text is typed at the start of the loaded "alt", so the document reads "neu alt".
        type(editor, QStringLiteral("neu "));

        // Yes always shows Save As; cancelling it keeps the window open and modified.
        MessageBox::setNextAnswer(QMessageBox::Yes);
        // No file name is queued, so the Save As dialog yields none; the close is refused and no
        // close signal is sent.
        QVERIFY(!editor->close());
        QCOMPARE(FileDialog::shown().size(), 1);
        QCOMPARE(closed.size(), 0);
        QVERIFY(editor->isWindowModified());

        const QString saved = home(QStringLiteral("close-as.txt"));
        MessageBox::setNextAnswer(QMessageBox::Yes);
        FileDialog::setNextFileName(saved);
        // With a name queued, Yes saves to the new file, the close goes through and the signal
        // fires once.
        QVERIFY(editor->close());
        QCOMPARE(closed.size(), 1);
        QCOMPARE(readAll(saved), QByteArray("neu alt"));
        // Delivering the deferred delete lets the guard show that a successful close destroys the
        // editor.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!guard);
    }

    void closingUnmodifiedClosesAtOnce()
    {
        auto* editor = new TextEdit(nullptr);
        QPointer<TextEdit> guard(editor);
        QSignalSpy closed(editor, &TextEdit::closeSignalTextEdit);
        editor->show();
        QVERIFY(editor->close());
        QCOMPARE(closed.size(), 1);
        // An unmodified document closes without the save question.
        QVERIFY(MessageBox::shown().isEmpty());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!guard);
    }

    void pdfExport_data()
    {
        QTest::addColumn<KelvTest::Obstacle>("obstacle");
        QTest::newRow("written") << Obstacle::None;
        QTest::newRow("folder missing") << Obstacle::MissingFolder;
        addObstacleRows();
    }
    void pdfExport()
    {
        QFETCH(KelvTest::Obstacle, obstacle);
        // Handing a folder to another user needs rights the test run may lack, so that row is
        // skipped then.
        if (obstacle == Obstacle::OtherUsersFolder && !KelvTest::mayGiveToOtherUser())
            QSKIP(KelvTest::needsRootToGiveAway);
        TextEdit editor(nullptr);
        type(&editor, QStringLiteral("PDF Inhalt"));
        KelvTest::ObstructedTarget target(obstacle, QStringLiteral("export.pdf"), "earlier export");
        // holds() reports whether the obstacle could be set up at all, and reason() says why not.
        QVERIFY2(target.holds(), qPrintable(target.reason()));
        FileDialog::setNextFileName(target.path());
        {
            // The obstruction lasts only as long as this value, so the export runs inside the
            // block while it stands.
            const auto obstructed = target.obstruct();
            action(&editor, QStringLiteral("&Export PDF..."))->trigger();
        }
        QCOMPARE(FileDialog::shown().first().caption, QStringLiteral("Export PDF"));
        if (obstacle == Obstacle::None) {
            // A written export starts with the PDF header, reports its path in the status bar and
            // shows no warning.
            QVERIFY(readAll(target.path()).startsWith("%PDF"));
            QCOMPARE(editor.statusBar()->currentMessage(), QStringLiteral("Exported \"%1\"").arg(target.path()));
            QVERIFY(MessageBox::shown().isEmpty());
            return;
        }
        // Every failed row reports in the status bar and also shows exactly one warning box.
        QCOMPARE(editor.statusBar()->currentMessage(), QStringLiteral("Could not export \"%1\"").arg(target.path()));
        QCOMPARE(MessageBox::shown().size(), 1);
        QCOMPARE(MessageBox::shown().first().icon, QMessageBox::Warning);
        if (obstacle == Obstacle::MissingFolder) {
            // A failed export into a missing folder does not create that folder.
            QVERIFY(!QFileInfo::exists(target.folder()));
            return;
        }
        // checkKept checks the target against the warning's text for the remaining obstacles.
        target.checkKept(MessageBox::shown().first().text);
    }

    // Printed into a file, the document lands as a save lands: whole, with the editor's access,
    // and nothing else beside it; a print that fails is shown and leaves the old file as it was.
    void printIntoAFile_data()
    {
        QTest::addColumn<KelvTest::Obstacle>("obstacle");
        QTest::newRow("printed") << Obstacle::None;
        QTest::newRow("disk full midway") << Obstacle::FullMidway;
        addObstacleRows();
    }
    void printIntoAFile()
    {
        QFETCH(KelvTest::Obstacle, obstacle);
        if (obstacle == Obstacle::OtherUsersFolder && !KelvTest::mayGiveToOtherUser())
            QSKIP(KelvTest::needsRootToGiveAway);
        const QString name = QStringLiteral("Befund.pdf");
        KelvTest::ObstructedTarget target(obstacle, name, "earlier print");
        QVERIFY2(target.holds(), qPrintable(target.reason()));
        TextEdit editor(nullptr);
        // The editor's chosen permissions are also meant to apply to printed files, as checked
        // below.
        editor.setFilePermissions(CheckedWrite::privatePermissions);
        // Two hundred lines make a document of several pages; the check below looks for the last
        // line, so a cut-off file fails.
        for (int line = 0; line < 200; ++line)
            type(&editor, QStringLiteral("Befund, Zeile %1\n").arg(line));
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(target.path());

        {
            const auto obstructed = target.obstruct();
            editor.printDocument(&printer);
        }

        // The printer's output name stays the target path, whatever happens during the print.
        QCOMPARE(printer.outputFileName(), target.path());
        if (obstacle != Obstacle::None) {
            QCOMPARE(MessageBox::shown().size(), 1);
            QCOMPARE(MessageBox::shown().first().icon, QMessageBox::Warning);
            target.checkKept(MessageBox::shown().first().text);
            return;
        }
        // Hidden entries are listed too, so a leftover temporary file next to the print fails the
        // check.
        QCOMPARE(QDir(target.folder()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 QStringList{name});
        QString error;
        QVERIFY2(KelvTest::pdfText(target.path(), &error).contains(QStringLiteral("Befund, Zeile 199")),
                 qPrintable(error));
        // The private permissions are expected to give the file owner-only read and write, 0600.
        QCOMPARE(KelvTest::accessOf(target.path()), 0600);
        QVERIFY(MessageBox::shown().isEmpty());
    }

    // A print or an export that fails names the file and says why, both in the window's language.
    void failureSaysWhyInTheWindowsLanguage_data()
    {
        QTest::addColumn<bool>("exported");
        QTest::addColumn<Obstacle>("obstacle");
        // Each obstacle is run both by the export slot and by a direct print.
        for (const bool exported : {false, true}) {
            const char* way = exported ? "export" : "print";
            QTest::addRow("%s, disk full", way) << exported << Obstacle::FullDisk;
            QTest::addRow("%s, disk full midway", way) << exported << Obstacle::FullMidway;
        }
    }
    void failureSaysWhyInTheWindowsLanguage()
    {
        QFETCH(bool, exported);
        QFETCH(Obstacle, obstacle);
        const KelvTest::ObstructedTarget target(obstacle, QStringLiteral("Befund.pdf"), "earlier print");
        QVERIFY2(target.holds(), qPrintable(target.reason()));
        // What failed, and after a blank line why.
        const auto tell = [&](QStringList* told) {
            MessageBox::clearShown();
            TextEdit editor(nullptr);
            for (int line = 0; line < 200; ++line)
                type(&editor, QStringLiteral("Befund, Zeile %1\n").arg(line));
            QPrinter printer(QPrinter::HighResolution);
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(target.path());
            FileDialog::setNextFileName(target.path());
            {
                const auto obstructed = target.obstruct();
                // The menu's words change with the language.
                if (exported)
                    QVERIFY(QMetaObject::invokeMethod(&editor, "filePrintPdf"));
                else
                    editor.printDocument(&printer);
            }
            QCOMPARE(MessageBox::shown().size(), 1);
            target.checkKept(MessageBox::shown().first().text);
            *told = MessageBox::shown().first().text.split(QStringLiteral("\n\n"));
        };
        QStringList english;
        tell(&english);
        // A failed check inside the lambda returns only from the lambda, so the failure flag stops
        // the case here.
        if (QTest::currentTestFailed())
            return;
        QTranslator german;
        QVERIFY(german.load(QStringLiteral(":/kelv_en.qm")));
        QVERIFY(QCoreApplication::installTranslator(&german));
        QStringList inGerman;
        tell(&inGerman);
        // The system's text for a full disk is read while the translator is still installed, so it
        // comes out in the same language as the second message.
        const QString fullInGerman = SystemErrorText::forCode(ENOSPC);
        // The translator is removed before any early return, so later cases run untranslated.
        QCoreApplication::removeTranslator(&german);
        if (QTest::currentTestFailed())
            return;

        QCOMPARE(english.size(), 2);
        QCOMPARE(inGerman.size(), 2);
        // The translated first part quotes the path with low and high quotation marks and native
        // separators.
        QVERIFY2(inGerman.first().contains(QStringLiteral("„%1“").arg(QDir::toNativeSeparators(target.path()))),
                 qPrintable(inGerman.first()));
        QVERIFY(inGerman.first() != english.first());
        QVERIFY2(inGerman.last() != english.last(), qPrintable(inGerman.last()));
        // Only the full-disk row compares the reason with the system text; the midway row checks
        // only that the reason is translated.
        if (obstacle == Obstacle::FullDisk)
            QCOMPARE(inGerman.last(), fullInGerman);
    }

    // The preview paints into pictures of its own: it writes no file, whatever file the printer names.
    void previewWritesNoFile()
    {
        const QString path = home(QStringLiteral("Vorschau.pdf"));
        // The file is removed first, so its absence afterwards shows the preview wrote nothing.
        QFile::remove(path);
        TextEdit editor(nullptr);
        editor.setFilePermissions(CheckedWrite::privatePermissions);
        type(&editor, QStringLiteral("Vorschau"));
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(path);
        QPrintPreviewWidget preview(&printer);
        // The preview asks for pages through paintRequested, which the editor answers with its own
        // print routine.
        connect(&preview, &QPrintPreviewWidget::paintRequested, &editor, &TextEdit::printDocument);

        preview.updatePreview();

        // A single word fits on one page.
        QCOMPARE(preview.pageCount(), 1);
        QVERIFY(!QFileInfo::exists(path));
        QVERIFY(MessageBox::shown().isEmpty());
    }

    void takeOverKeepsSelectionForEmptyText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        QTest::newRow("empty text") << QString() << QStringLiteral("Hallo schöne Welt");
        QTest::newRow("block") << QStringLiteral("liebe") << QStringLiteral("Hallo liebe Welt");
    }
    void takeOverKeepsSelectionForEmptyText()
    {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        TextEdit editor(nullptr);
        editor.textArea()->setPlainText(QStringLiteral("Hallo schöne Welt"));
        // The flag is cleared so that the check below sees only what inTextEditAendern changes.
        editor.textArea()->document()->setModified(false);
        QTextCursor cursor = editor.textArea()->textCursor();
        cursor.setPosition(6);
        // Positions 6 to 12 select "schöne", the six characters after "Hallo ".
        cursor.setPosition(12, QTextCursor::KeepAnchor);
        editor.textArea()->setTextCursor(cursor);
        editor.inTextEditAendern(text);
        QCOMPARE(editor.textArea()->toPlainText(), expected);
        // Empty text keeps the selection's text and leaves the document unmodified; other text
        // replaces it and marks the document modified.
        QCOMPARE(editor.textArea()->document()->isModified(), !text.isEmpty());
        QVERIFY(editor.isVisible());
    }

    void boldWholeWordAndFollowingText()
    {
        TextEdit editor(nullptr);
        editor.textArea()->setPlainText(QStringLiteral("eins zwei drei"));
        QTextCursor cursor = editor.textArea()->textCursor();
        // Position 7 lies inside "zwei", which covers positions 5 to 9, with no selection.
        cursor.setPosition(7);
        editor.textArea()->setTextCursor(cursor);
        action(&editor, QStringLiteral("&Bold"))->trigger();
        QTextCursor probe(editor.textArea()->document());
        probe.setPosition(6);
        // charFormat gives the format of the character before the position: at 6 that is the "z"
        // of "zwei", now bold, and at 3 it is a letter of "eins", which stays plain.
        QVERIFY(probe.charFormat().font().bold());
        probe.setPosition(3);
        QVERIFY(!probe.charFormat().font().bold());
        // The cursor's format is bold too, so text typed next is bold.
        QVERIFY(editor.textArea()->currentCharFormat().font().bold());
    }

    void sizeBox_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<qreal>("size");
        QTest::newRow("decimal") << "13.5" << 13.5;
        // Zero and a word are not applied; fontPointSize returns 0 when no size is set.
        QTest::newRow("zero ignored") << "0" << 0.0;
        QTest::newRow("word ignored") << "gross" << 0.0;
    }
    void sizeBox()
    {
        QFETCH(QString, typed);
        QFETCH(qreal, size);
        TextEdit editor(nullptr);
        editor.textArea()->setPlainText(QStringLiteral("Wort"));
        auto* box = editor.findChild<QComboBox*>(QStringLiteral("comboSize"));
        QVERIFY(box);
        box->setEditText(typed);
        // Return in the editable combo box applies the typed text.
        QTest::keyClick(box, Qt::Key_Return);
        QCOMPARE(editor.textArea()->currentCharFormat().fontPointSize(), size);
    }

    void listStyles()
    {
        TextEdit editor(nullptr);
        editor.textArea()->setPlainText(QStringLiteral("Punkt"));
        QTextBlockFormat indented;
        // The block is indented by two before the list is made, to show how the list takes over
        // the indent.
        indented.setIndent(2);
        editor.textArea()->textCursor().setBlockFormat(indented);
        // Style 4 turns the block into a decimal list; the list's indent becomes one more than the
        // block's old indent, 3, and the block's own indent goes back to 0.
        QVERIFY(QMetaObject::invokeMethod(&editor, "textStyle", Q_ARG(int, 4)));
        QTextList* list = editor.textArea()->textCursor().currentList();
        QVERIFY(list);
        QCOMPARE(list->format().style(), QTextListFormat::ListDecimal);
        QCOMPARE(list->format().indent(), 3);
        QCOMPARE(editor.textArea()->textCursor().blockFormat().indent(), 0);
        // Style 0 removes the block from the list again.
        QVERIFY(QMetaObject::invokeMethod(&editor, "textStyle", Q_ARG(int, 0)));
        QVERIFY(!editor.textArea()->textCursor().currentList());
    }
};

KELV_TEST_MAIN(TestTextEdit)
#include "tst_textedit.moc"
