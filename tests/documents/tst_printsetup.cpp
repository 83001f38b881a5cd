/*
 * Tests the print settings window and the TextTemplate reader against a Templates folder in the
 * data folder, which init rebuilds from resource copies before each test. Tests drive the window
 * through the widgets of its form. They then check the files left in the folder, the width carried
 * by signal_saveWidthLogoInCameraSettings, and the boxes and file dialogs that MessageBox and
 * FileDialog record as shown. Answers for those boxes are queued beforehand. Failed writes are
 * provoked by putting a folder where a template file is expected, or by the read-only helpers.
 */
#include "documentsupport.h"
#include "readonlypaths.h"
#include "testenvironment.h"

#include "app/datafolder.h"
#include "app/systemerrortext.h"
#include "documents/print_setup.h"
#include "documents/texttemplate.h"
#include "ui_print_setup.h"

#include <QPointer>
#include <QSignalSpy>

#include <cerrno>
#include <memory>

namespace {

// Joins with '/' regardless of platform, so any path compared against message text is first passed
// through QDir::toNativeSeparators.
QString templatePath(const QString& name)
{
    return DataFolder::subFolder(QStringLiteral("Templates")) + QLatin1Char('/') + name;
}

// QVERIFY here only returns from this helper, so a failed open does not stop the calling test;
// Truncate drops any earlier contents.
void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

// A missing or unreadable file yields an empty array, the same as an empty file.
QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Writes a solid image of the requested size under the test home, outside Templates, so it can
// serve as the file a dialog hands back; the format follows the file name's extension.
QString picture(const QString& name, int width, int height)
{
    const QString path = KelvTest::homePath() + QLatin1Char('/') + name;
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    image.save(path);
    return path;
}

// The seven templates that init restores and that a save is expected to write again.
const QStringList textTemplates = {
    QStringLiteral("Briefkopf_Header.html"),         QStringLiteral("BriefFuss_Bottom.html"),
    QStringLiteral("Ueberschrift.txt"),              QStringLiteral("Briefkopf_Header_Invoice.html"),
    QStringLiteral("BriefFuss_Bottom_Invoice.html"), QStringLiteral("Ueberschrift_Invoice.txt"),
    QStringLiteral("Body_Invoice.html")};

} // namespace

class TestPrintSetup : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        MessageBox::clearShown();
        FileDialog::clearShown();
        const QString folder = DataFolder::subFolder(QStringLiteral("Templates"));
        QDir(folder).removeRecursively();
        QDir().mkpath(folder);
        for (const QString& name : textTemplates)
            QVERIFY(QFile::copy(QStringLiteral(":/Templates/") + name, templatePath(name)));
        // Files copied out of Qt resources keep read-only permissions, so owner write is granted;
        // without it, tests that rewrite or remove templates would fail for that reason instead.
        for (const QString& name : textTemplates)
            QFile::setPermissions(templatePath(name), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }

    void readingRule_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("isHtml");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("html");
        // Trailing spaces must survive reading unchanged.
        QTest::newRow("title") << QByteArray("Rechnung Nr:   ") << false << QStringLiteral("Rechnung Nr:   ")
                               << QStringLiteral("Rechnung Nr:   ");
        // The length 9 keeps the NUL and the D in the array; the text ends before the NUL, and
        // html() escapes & to &amp; and turns the newline into <br>.
        QTest::newRow("plain stops at NUL") << QByteArray("A & B\nC\0D", 9) << false << QStringLiteral("A & B\nC")
                                            << QStringLiteral("A &amp; B<br>C");
        // The two UTF-8 bytes must decode to the single character ß, and for HTML input html()
        // returns the text unchanged.
        QTest::newRow("utf-8 meta") << QByteArray("<html><head><meta charset=\"utf-8\"></head><body>Fu\xc3\x9f</body></html>")
                                    << true
                                    << QStringLiteral("<html><head><meta charset=\"utf-8\"></head><body>Fuß</body></html>")
                                    << QStringLiteral("<html><head><meta charset=\"utf-8\"></head><body>Fuß</body></html>");
    }
    void readingRule()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, isHtml);
        QFETCH(QString, text);
        QFETCH(QString, html);
        // The name ends in .txt, yet the third row must be read as HTML, so the HTML decision
        // follows the content.
        writeFile(templatePath(QStringLiteral("probe.txt")), bytes);
        const TextTemplate::Text read = TextTemplate::read(QStringLiteral("probe.txt"));
        QVERIFY(read.found);
        QCOMPARE(read.isHtml, isHtml);
        QCOMPARE(read.text, text);
        QCOMPARE(read.html(), html);
        // An unknown name reports not found rather than an empty text.
        QVERIFY(!TextTemplate::read(QStringLiteral("missing.txt")).found);
    }

    void damagedTemplateNamedOnOpening()
    {
        // Fourteen bytes that are not text, embedded NULs included, replace the body template.
        writeFile(templatePath(QStringLiteral("Body_Invoice.html")), QByteArray("PK\x03\x04\x14\x00garbage", 14));
        Print_Setup window(nullptr, 480);
        // Exactly one box must name the damage and the native path, and only the damaged body
        // stays empty while the other templates still load.
        QCOMPARE(MessageBox::shown().size(), 1);
        QVERIFY(MessageBox::shown().first().text.contains(QStringLiteral("damaged")));
        QVERIFY(MessageBox::shown().first().text.contains(
            QDir::toNativeSeparators(templatePath(QStringLiteral("Body_Invoice.html")))));
        QVERIFY(window.form()->textEdit_body->toPlainText().isEmpty());
        QVERIFY(!window.form()->textEdit_Kopf->toPlainText().isEmpty());
    }

    void opensWithTemplatesAndWidth()
    {
        // The second constructor argument sets the pixel width spin box, whose range runs from 10
        // to 9999.
        Print_Setup window(nullptr, 300);
        Ui::Print_Setup* ui = window.form();
        QCOMPARE(window.windowTitle(), QStringLiteral("Print Settings"));
        QCOMPARE(ui->spinBox_pixelWidth->value(), 300);
        QCOMPARE(ui->spinBox_pixelWidth->minimum(), 10);
        QCOMPARE(ui->spinBox_pixelWidth->maximum(), 9999);
        QCOMPARE(ui->textEdit_Ueberschrift->toPlainText(), QStringLiteral("Radionische Analyse"));
        QCOMPARE(ui->textEdit_Ueberschrift_2->toPlainText(), QStringLiteral("Rechnung Nr:   "));
        QVERIFY(!ui->textEdit_Kopf->toPlainText().isEmpty());
        QVERIFY(!ui->textEdit_body->toPlainText().isEmpty());
        // init left no logoPrint.png, so no header picture is shown.
        QVERIFY(ui->label_headerPicture->pixmap(Qt::ReturnByValue).isNull());
        KelvTest::saveScreenshot(&window, QStringLiteral("print_settings"));
    }

    void saveWritesEveryTemplateAndWidth()
    {
        Print_Setup window(nullptr, 480);
        QSignalSpy width(&window, &Print_Setup::signal_saveWidthLogoInCameraSettings);
        Ui::Print_Setup* ui = window.form();
        ui->textEdit_Ueberschrift->setPlainText(QStringLiteral("Befund"));
        ui->textEdit_Fuss_2->setHtml(QStringLiteral("<p>Danke für Ihr Vertrauen</p>"));
        // All templates are deleted before saving, so their existence afterwards proves the save
        // writes each of them, not just the edited ones.
        for (const QString& name : textTemplates)
            QFile::remove(templatePath(name));
        ui->spinBox_pixelWidth->setValue(320);
        window.show();
        ui->pushButton_saveFuss->click();

        for (const QString& name : textTemplates)
            QVERIFY2(QFile::exists(templatePath(name)), qPrintable(name));
        // The plain title is stored as its raw bytes, with no trailing newline.
        QCOMPARE(readAll(templatePath(QStringLiteral("Ueberschrift.txt"))), QByteArray("Befund"));
        const TextTemplate::Text footer = TextTemplate::read(QStringLiteral("BriefFuss_Bottom_Invoice.html"));
        QVERIFY(footer.isHtml);
        QVERIFY(footer.text.contains(QStringLiteral("Danke für Ihr Vertrauen")));
        // One emission carries the spin box value, here 320.
        QCOMPARE(width.size(), 1);
        QCOMPARE(width.first().at(0).toInt(), 320);
        // With no logo loaded, the save creates none.
        QVERIFY(!QFile::exists(templatePath(QStringLiteral("logoPrint.png"))));
        // A save without failures hides the window and shows no box.
        QVERIFY(!window.isVisible());
        QVERIFY(MessageBox::shown().isEmpty());
    }

    // The logo is stored at the width it prints at, never above its own.
    void logoStoredAtPrintWidth()
    {
        Print_Setup window(nullptr, 480);
        // 1200 by 300 loaded at width 480 is shown as 480 by 120; setting 240 rescales it to 240
        // by 60, which is what is saved.
        FileDialog::setNextFileName(picture(QStringLiteral("big.png"), 1200, 300));
        window.form()->pushButton_insertLogo->click();
        QCOMPARE(FileDialog::shown().first().caption, QStringLiteral("Open File"));
        QCOMPARE(FileDialog::shown().first().filter, QStringLiteral("Images (*.png *.xpm *.jpg)"));
        QCOMPARE(window.form()->label_headerPicture->pixmap(Qt::ReturnByValue).width(), 480);
        window.form()->spinBox_pixelWidth->setValue(240);
        QCOMPARE(window.form()->label_headerPicture->pixmap(Qt::ReturnByValue).width(), 240);
        window.form()->pushButton_saveFuss->click();
        QCOMPARE(QImage(templatePath(QStringLiteral("logoPrint.png"))).size(), QSize(240, 60));

        // Opened again at a smaller width, the stored logo shrinks once more.
        Print_Setup again(nullptr, 120);
        // The stored 240 by 60 logo is scaled to the new width, and the save writes 120 by 30,
        // keeping the ratio of 4 to 1.
        QVERIFY(again.form()->label_headerPicture->pixmap(Qt::ReturnByValue).width() <= 120);
        again.form()->pushButton_saveFuss->click();
        QCOMPARE(QImage(templatePath(QStringLiteral("logoPrint.png"))).size(), QSize(120, 30));
    }

    void logoNeverStoredLarger_data()
    {
        QTest::addColumn<QSize>("loaded");
        QTest::addColumn<int>("width");
        QTest::addColumn<QSize>("stored");
        // 2400 by 1800 at width 480 keeps the ratio of 4 to 3 and gives 480 by 360; the other two
        // rows show that a logo never grows and is unchanged at exactly the width.
        QTest::newRow("large logo shrinks") << QSize(2400, 1800) << 480 << QSize(480, 360);
        QTest::newRow("narrow logo keeps its size") << QSize(300, 100) << 480 << QSize(300, 100);
        QTest::newRow("exactly the width") << QSize(480, 160) << 480 << QSize(480, 160);
    }
    void logoNeverStoredLarger()
    {
        QFETCH(QSize, loaded);
        QFETCH(int, width);
        QFETCH(QSize, stored);
        Print_Setup window(nullptr, width);
        FileDialog::setNextFileName(picture(QStringLiteral("logo.png"), loaded.width(), loaded.height()));
        window.form()->pushButton_insertLogo->click();
        QCOMPARE(window.form()->label_headerPicture->pixmap(Qt::ReturnByValue).size(), stored);
        window.form()->pushButton_saveFuss->click();
        QCOMPARE(QImage(templatePath(QStringLiteral("logoPrint.png"))).size(), stored);
    }

    void removeLogoThenSaveRemovesIt()
    {
        // A logo already in place is loaded when the window opens.
        QVERIFY(QImage(picture(QStringLiteral("old.png"), 400, 100)).save(templatePath(QStringLiteral("logoPrint.png"))));
        Print_Setup window(nullptr, 480);
        QVERIFY(!window.form()->label_headerPicture->pixmap(Qt::ReturnByValue).isNull());
        window.form()->pushButton_removeLogo->click();
        QVERIFY(window.form()->label_headerPicture->pixmap(Qt::ReturnByValue).isNull());
        window.form()->pushButton_saveFuss->click();
        // Removing only clears the label; the file itself goes with the save.
        QVERIFY(!QFile::exists(templatePath(QStringLiteral("logoPrint.png"))));
    }

    void cancelledLoadKeepsLogo()
    {
        QVERIFY(QImage(picture(QStringLiteral("kept.png"), 400, 100)).save(templatePath(QStringLiteral("logoPrint.png"))));
        Print_Setup window(nullptr, 480);
        window.form()->pushButton_insertLogo->click(); // no answer queued: cancelled
        // The logo loaded on opening is still held: 400 by 100 at width 200 becomes 200 by 50.
        window.form()->spinBox_pixelWidth->setValue(200);
        QCOMPARE(window.form()->label_headerPicture->pixmap(Qt::ReturnByValue).width(), 200);
        window.form()->pushButton_saveFuss->click();
        QCOMPARE(QImage(templatePath(QStringLiteral("logoPrint.png"))).size(), QSize(200, 50));
    }

    // A folder in place of a file makes that one write fail, and a file its owner made read-only
    // earlier is not replaced; the others are still written. The cause that all share is said once,
    // and differing ones each beside its file.
    void writeFailuresAreReported_data()
    {
        QTest::addColumn<bool>("titleReadOnly");
        QTest::newRow("one cause") << false;
        QTest::newRow("two causes") << true;
    }
    void writeFailuresAreReported()
    {
        QFETCH(bool, titleReadOnly);
        // The title is either replaced by a folder, giving the same cause as the body, or kept as
        // a read-only file whose refusal text differs.
        const QString title = templatePath(QStringLiteral("Ueberschrift.txt"));
        std::unique_ptr<KelvTest::FileMadeReadOnlyEarlier> readOnly;
        if (titleReadOnly) {
            readOnly = std::make_unique<KelvTest::FileMadeReadOnlyEarlier>(title, QByteArrayLiteral("Titel"));
            // Stops the test with the helper's reason if the read-only state could not be set up.
            QVERIFY2(readOnly->holds(), qPrintable(readOnly->reason()));
        } else {
            QFile::remove(title);
            QDir().mkpath(title);
        }
        // In both rows the body template is a folder, so it fails with the error for a directory.
        QFile::remove(templatePath(QStringLiteral("Body_Invoice.html")));
        QDir().mkpath(templatePath(QStringLiteral("Body_Invoice.html")));
        Print_Setup window(nullptr, 480);
        QSignalSpy width(&window, &Print_Setup::signal_saveWidthLogoInCameraSettings);
        window.show();
        // The edit makes the window dirty, so a failed save must leave it open with the change.
        window.form()->textEdit_Ueberschrift->insertPlainText(QStringLiteral("Befund "));
        window.form()->pushButton_saveFuss->click();
        // Said once, naming both in their folder, as the warning of a failure; the window stays
        // open with the edits.
        const QList<MessageBox::Shown> shown = MessageBox::shown();
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown.at(0).icon, QMessageBox::Warning);
        QCOMPARE(shown.at(0).title, QStringLiteral("Print Settings"));
        const QString folder = QDir::toNativeSeparators(DataFolder::subFolder(QStringLiteral("Templates")));
        const QString isAFolder = SystemErrorText::forCode(EISDIR);
        // readOnly is dereferenced only in the branch where titleReadOnly created it; in the
        // shared case the names are listed bare with one Reason line.
        QCOMPARE(shown.at(0).text,
                 titleReadOnly ? QStringLiteral("These files in the folder\n%1\ncould not be written:\n"
                                                "Body_Invoice.html: %2\nUeberschrift.txt: %3")
                                     .arg(folder, isAFolder, readOnly->refusal())
                               : QStringLiteral("These files in the folder\n%1\ncould not be written:\n"
                                                "Body_Invoice.html\nUeberschrift.txt\n\nReason: %2")
                                     .arg(folder, isAFolder));
        // The width signal is still sent once, even though some files failed.
        QCOMPARE(width.size(), 1);
        QVERIFY(window.isVisible());
        QVERIFY(window.form()->textEdit_Ueberschrift->toPlainText().startsWith(QStringLiteral("Befund ")));
        QVERIFY(window.hasUnsavedChanges());
        // Files that could be written still are.
        QVERIFY(QFile::exists(templatePath(QStringLiteral("Briefkopf_Header.html"))));
    }

    // A single file that could not be written is told in the print settings' own words, and a
    // logo that stays is told as not removed, alone or among files not written.
    void failureSaysWhatFailed_data()
    {
        QTest::addColumn<QString>("failure");
        QTest::newRow("one file not written") << QStringLiteral("written");
        QTest::newRow("logo not removed") << QStringLiteral("removed");
        QTest::newRow("logo not removed, files not written") << QStringLiteral("both");
    }
    void failureSaysWhatFailed()
    {
        QFETCH(QString, failure);
        const QString logo = templatePath(QStringLiteral("logoPrint.png"));
        const QString body = templatePath(QStringLiteral("Body_Invoice.html"));
        // Stays empty in the "written" row; otherwise it restricts a path and restores it when
        // reset or destroyed.
        std::unique_ptr<KelvTest::ReadOnlyPaths> readOnly;
        if (failure == QLatin1String("written")) {
            QFile::remove(body);
            // The body becomes a folder, so writing it fails with the error for a directory.
            QDir().mkpath(body);
        } else if (failure == QLatin1String("removed")) {
            // A folder in the logo's place that holds what cannot be removed.
            const QString inner = logo + QStringLiteral("/kept");
            // The nested folder is made read-only, so deleting the logo's folder fails.
            QVERIFY(QDir().mkpath(inner));
            writeFile(inner + QStringLiteral("/note.txt"), "kept");
            readOnly = std::make_unique<KelvTest::ReadOnlyPaths>(QStringList{inner});
        } else {
            // The "both" row starts from a real logo, which is removed before the folder is
            // restricted.
            QVERIFY(QImage(picture(QStringLiteral("old.png"), 400, 100)).save(logo));
        }
        Print_Setup window(nullptr, 480);
        // Only the save's box counts; a logo's place that holds no picture is named on opening.
        MessageBox::clearShown();
        window.form()->pushButton_removeLogo->click();
        if (failure == QLatin1String("both"))
            readOnly = std::make_unique<KelvTest::ReadOnlyPaths>(QStringList{DataFolder::subFolder(QStringLiteral("Templates"))});
        if (readOnly && !readOnly->holds())
            QSKIP(qPrintable(readOnly->reason()));
        window.form()->pushButton_saveFuss->click();
        // Lifted right after the save, so the restriction covers only the save.
        readOnly.reset();

        const QList<MessageBox::Shown> shown = MessageBox::shown();
        QCOMPARE(shown.size(), 1);
        const QString text = shown.first().text;
        if (failure == QLatin1String("written")) {
            // A single failed file gets the full native path and one Reason line.
            QCOMPARE(text, QStringLiteral("Could not write to file \"%1\"\n\nReason: %2")
                               .arg(QDir::toNativeSeparators(body), SystemErrorText::forCode(EISDIR)));
        } else if (failure == QLatin1String("removed")) {
            QVERIFY2(text.startsWith(QStringLiteral("Could not remove the file \"%1\"\n\nReason: ")
                                         .arg(QDir::toNativeSeparators(logo))),
                     qPrintable(text));
            // The logo's place must remain after the failed removal.
            QVERIFY(QFileInfo::exists(logo));
        } else {
            const QString folder = QDir::toNativeSeparators(DataFolder::subFolder(QStringLiteral("Templates")));
            QVERIFY2(text.startsWith(QStringLiteral("These files in the folder\n%1\ncould not be written or removed:\n")
                                         .arg(folder)),
                     qPrintable(text));
            // The logo is marked as not removed among the files not written.
            QVERIFY2(text.contains(QStringLiteral("\nlogoPrint.png (not removed)")), qPrintable(text));
            QVERIFY(QFileInfo::exists(logo));
        }
    }

    // Closing with unsaved edits asks; Cancel keeps the window and its edits, No drops
    // them, Yes saves, and a save that fails keeps the window open.
    void closingWithUnsavedChanges_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("saveFails");
        QTest::addColumn<bool>("closes");
        QTest::newRow("cancel") << int(QMessageBox::Cancel) << false << false;
        QTest::newRow("no") << int(QMessageBox::No) << false << true;
        QTest::newRow("yes") << int(QMessageBox::Yes) << false << true;
        QTest::newRow("yes, save fails") << int(QMessageBox::Yes) << true << false;
    }
    void closingWithUnsavedChanges()
    {
        QFETCH(int, answer);
        QFETCH(bool, saveFails);
        QFETCH(bool, closes);
        const QString title = templatePath(QStringLiteral("Ueberschrift.txt"));
        // Kept so the rows that do not save can prove the file is untouched.
        const QByteArray before = readAll(title);
        if (saveFails) {
            QFile::remove(templatePath(QStringLiteral("Body_Invoice.html")));
            // A body folder makes the save triggered by Yes fail in the last row.
            QDir().mkpath(templatePath(QStringLiteral("Body_Invoice.html")));
        }
        // Created on the heap with WA_DeleteOnClose, and watched by a QPointer that becomes null
        // once the deferred delete runs.
        auto* window = new Print_Setup(nullptr, 480);
        window->setAttribute(Qt::WA_DeleteOnClose);
        QPointer<Print_Setup> guard(window);
        window->show();
        QVERIFY(!window->hasUnsavedChanges());
        window->form()->textEdit_Ueberschrift->insertPlainText(QStringLiteral("Befund "));

        // Queues the answer for the unsaved-changes question that close() is expected to ask.
        MessageBox::setNextAnswer(MessageBox::Button(answer));
        // close() returns false whenever the close is refused, including a Yes whose save fails.
        QCOMPARE(window->close(), closes);
        QCOMPARE(MessageBox::shown().first().text,
                 QStringLiteral("The print settings have been modified.\nDo you want to save your changes?"));
        // A save that fails still writes every file it can.
        QCOMPARE(readAll(title).startsWith("Befund "), answer == QMessageBox::Yes);
        // On No or Cancel the title file keeps its earlier bytes.
        if (answer != QMessageBox::Yes)
            QCOMPARE(readAll(title), before);
        // WA_DeleteOnClose only posts a deferred delete, so it is processed here before checking
        // the guard.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(guard.isNull(), closes);
        // A window that stayed open keeps the edit and is deleted here.
        if (guard) {
            QVERIFY(window->form()->textEdit_Ueberschrift->toPlainText().startsWith(QStringLiteral("Befund ")));
            delete window;
        }
    }

    void closingUnchangedAsksNothing()
    {
        auto* window = new Print_Setup(nullptr, 480);
        window->setAttribute(Qt::WA_DeleteOnClose);
        QPointer<Print_Setup> guard(window);
        window->show();
        // With no edits the window closes without a box and is deleted.
        QVERIFY(window->close());
        QVERIFY(MessageBox::shown().isEmpty());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!guard);
    }

    // Closed while its file dialog waits, the window stays until the dialog is done.
    void closeWhileLogoDialogWaits()
    {
        auto* window = new Print_Setup(nullptr, 480);
        window->setAttribute(Qt::WA_DeleteOnClose);
        QPointer<Print_Setup> guard(window);
        window->show();
        bool closed = true;
        // The close attempt runs while the next modal dialog is open, and its result is recorded.
        KelvTest::whileNextModalWaits([&] { closed = window->close(); });
        // Test mode is off for this one click so that a real modal dialog opens, then turned back
        // on for later tests.
        FileDialog::setTestMode(false);
        window->form()->pushButton_insertLogo->click();
        FileDialog::setTestMode(true);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(guard);
        // The close during the dialog was refused, and the window survived the deferred deletes.
        QVERIFY(!closed);
        // Once the dialog is done, closing succeeds and deletes the window.
        QVERIFY(window->close());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!guard);
    }
};

KELV_TEST_MAIN(TestPrintSetup)
#include "tst_printsetup.moc"
