/*
 * Drives the program's printing paths: the main window's result print and invoice, the client
 * register's letter and texts, the composer's broadcast print, and an editor opened on its own.
 * One CameraFixture window serves all tests. initTestCase fixes the clock and writes header,
 * footer, title, invoice templates and a logo into the Templates folder. init makes a known client
 * active, and cleanup closes the tracked print editor so the next test may open one. Tests then
 * check the editor's text, the files written into client folders, PDFs made by export or by a
 * QPrinter, file permissions, and the message boxes the test environment records.
 */
#include "documentsupport.h"
#include "testenvironment.h"
#include "camerafixture.h"
#include "creationmask.h"
#include "obstructedtarget.h"
#include "otheruser.h"
#include "readonlypaths.h"

#include "analysis/resulttable.h"
#include "mainwindow/camera.h"
#include "app/clientfolder.h"
#include "app/clock.h"
#include "app/datafolder.h"
#include "app/globals.h"
#include "app/systemerrortext.h"
#include "clients/clientfiles.h"
#include "clients/klient.h"
#include "composer/senden.h"
#include "documents/customdialog.h"
#include "documents/documentprint.h"
#include "documents/print_setup.h"
#include "documents/printtemplates.h"
#include "documents/textedit.h"
#include "ui_camera.h"
#include "ui_print_setup.h"

#include <QAction>
#include <QDialogButtonBox>
#include <QDir>
#include <QPainter>
#include <QPointer>
#include <QPrinter>
#include <QPushButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSettings>
#include <QTableWidget>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>

#include <cerrno>
#include <memory>

namespace {

// One result row with a solid 64 pixel picture and fixed level percentages. The database name's
// stem, without its suffix, is what the print shows in brackets, as "(Organe_Test)" in
// resultPrintAsPdf.
DatenbankForm result(const QString& text, int intensity, const QString& beschreibung, const QString& fokus)
{
    DatenbankForm e;
    e.text = text;
    e.intensity = intensity;
    e.datenbankName = QStringLiteral("Organe_Test.pro");
    e.beschreibung = beschreibung;
    e.sendeText = QStringLiteral("NULL");
    e.column4 = QStringLiteral("NULL");
    e.column5 = QStringLiteral("NULL");
    e.fokusText = fokus;
    e.ebenenProzente = {40, 30, 20, 10, 0};
    QImage picture(64, 64, QImage::Format_ARGB32);
    picture.fill(Qt::darkGreen);
    e.picture = QPixmap::fromImage(picture);
    return e;
}

// A row whose text is a single blank; it is added last to resultList and never ticked.
DatenbankForm spacer()
{
    DatenbankForm e;
    e.text = QStringLiteral(" ");
    return e;
}

// QVERIFY returns only from this helper, so a failed open is reported while the calling test
// carries on.
void writeTemplate(const QString& name, const QByteArray& bytes)
{
    QFile file(DataFolder::subFolder(QStringLiteral("Templates")) + QLatin1Char('/') + name);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

// Wraps a fragment as a complete UTF-8 HTML document, the form the .html templates are given.
QByteArray html(const char* body)
{
    return QByteArray("<!DOCTYPE HTML><html><head><meta charset=\"utf-8\"></head><body>") + body
           + QByteArray("</body></html>");
}

QStringList filesEndingIn(const QString& folder, const QString& ending)
{
    // Sorted by name, so a one-file result compares exactly with a one-element list.
    return QDir(folder).entryList({QLatin1Char('*') + ending}, QDir::Files, QDir::Name);
}

// pdftotext keeps the layout; runs of blanks between words do not matter here.
QString simplified(const QString& text)
{
    return text.simplified();
}

} // namespace

class TestPrinting : public QObject
{
    Q_OBJECT

private:
    KelvTest::CameraFixture fixture;
    Camera* camera = nullptr;
    // The clock's fixed time. Print and invoice file names take their
    // year_month_day___hour_minute_second stem from it, and timeline text opens at it.
    const QDateTime printTime{QDate(2026, 3, 5), QTime(14, 7, 9)};

    QTableWidget* table() const { return camera->ui->tableWidgetResult; }
    // True when the row's tick box is set; printed rows are expected to be unticked afterwards.
    bool checked(int row) const { return ResultTable::istAngehakt(table(), row); }
    // Follows KlientAktuellCamera, so it changes whenever a test makes another client active.
    QString clientFolder() const { return ClientFolder::path(KlientAktuellCamera); }

    // Starts from an empty record so fields such as nummer set by an earlier test do not carry
    // over. The surname in init holds markup characters, so tests can see that names are printed
    // as text.
    void setClient(const QString& vorname, const QString& nachname)
    {
        KlientAktuellCamera = KlientStruct();
        KlientAktuellCamera.anrede = QStringLiteral("Frau");
        KlientAktuellCamera.vorname = vorname;
        KlientAktuellCamera.nachname = nachname;
        KlientAktuellCamera.geburtsdatum = QStringLiteral("12.04.1980");
        KlientAktuellCamera.strasse = QStringLiteral("Lindenweg 7");
        KlientAktuellCamera.postleitzahl = QStringLiteral("79100");
        KlientAktuellCamera.wohnort = QStringLiteral("Freiburg");
    }

    // Three results; the first and the third are ticked.
    void showResults()
    {
        // Row 1 has NULL description and focus and stays unticked; it must never appear in a
        // print.
        resultList = {result(QStringLiteral("Leber & Galle"), 7, QStringLiteral("Entlastung <stärken>"),
                             QStringLiteral("Verdauung")),
                      result(QStringLiteral("Milz"), 3, QStringLiteral("NULL"), QStringLiteral("NULL")),
                      result(QStringLiteral("Niere"), 5, QStringLiteral("NULL"), QStringLiteral("Wasserhaushalt")),
                      spacer()};
        // Rebuilds the result table from resultList, so resultList must be set first.
        camera->createTableViewResult();
        ResultTable::setzeHaken(table(), 0, true);
        ResultTable::setzeHaken(table(), 2, true);
    }

    // Confirms the newest component chooser, unticking the given components first.
    void confirmChooser(const QStringList& untick = {})
    {
        // The last match is the newest chooser. OK only hides a chooser, so earlier ones may still
        // be children of the camera.
        const QList<CustomDialog*> dialogs = camera->findChildren<CustomDialog*>();
        QVERIFY(!dialogs.isEmpty());
        CustomDialog* dialog = dialogs.last();
        QCOMPARE(dialog->parent(), camera);
        auto* list = dialog->findChild<QListWidget*>();
        for (const QString& name : untick)
            list->findItems(name, Qt::MatchExactly).first()->setCheckState(Qt::Unchecked);
        dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
    }

    // Writes an invoice, or a print of the ticked results of showResults.
    void printOrInvoice(bool invoice)
    {
        if (invoice) {
            // The invoice opens its editor at once; the result print needs ticked results and a
            // confirmed chooser first.
            camera->on_actionInvoice_triggered();
            return;
        }
        showResults();
        camera->on_pushButton_printSelectedResults_clicked();
        confirmChooser();
    }

    // The first print editor the program tracks, or null when none is open.
    TextEdit* openEditor() const { return textEditListe.isEmpty() ? nullptr : textEditListe.first(); }

    // Opens a document in its editor the way the program does, by where `source` starts: the
    // result "print" or "invoice" of the main window, the "timeline print" (the letter),
    // "timeline text" or "text preview" of the client register, the "broadcast print" of
    // the composer. `opener` keeps the window the editor was opened from.
    TextEdit* openDocument(const QString& source, std::unique_ptr<QWidget>& opener)
    {
        if (source.startsWith(QLatin1String("print")) || source.startsWith(QLatin1String("invoice"))) {
            printOrInvoice(source.startsWith(QLatin1String("invoice")));
            return openEditor();
        }
        if (source.startsWith(QLatin1String("broadcast print"))) {
            // The record path is not created here. After this branch, the caller looks for a
            // visible top-level editor.
            auto senden = std::make_unique<Senden>();
            senden->printSendung(clientFolder() + QStringLiteral("/fehlt___KElV_Send.json"));
            // Moved into the caller's pointer, so the composer or register outlives this call and
            // is destroyed when the calling test returns.
            opener = std::move(senden);
        } else {
            opener = std::make_unique<Klient>();
            if (source.startsWith(QLatin1String("timeline print"))) {
                // The register's handlers are reached by name through the meta-object, with the
                // argument types they declare.
                QMetaObject::invokeMethod(opener.get(), "on_printClicked",
                                          Q_ARG(QString, clientFolder() + QStringLiteral("/fehlt.json")));
            } else if (source.startsWith(QLatin1String("timeline text"))) {
                QMetaObject::invokeMethod(opener.get(), "on_calendarClicked", Q_ARG(QDateTime, printTime));
            } else {
                const QString text = KelvTest::homePath() + QStringLiteral("/text.html");
                QFile file(text);
                // A failed write returns null, which the caller's QVERIFY(editor) then reports.
                if (!file.open(QIODevice::WriteOnly) || file.write("<p>Befund vom Morgen</p>") <= 0)
                    return nullptr;
                file.close();
                QMetaObject::invokeMethod(opener.get(), "handleType_TextVorschau", Q_ARG(QString, text));
                // The preview's editor sits in the register.
                return opener->findChild<TextEdit*>(QStringLiteral("textEditVorschau"));
            }
        }
        // Editors opened from the register or composer are top-level windows; the first visible
        // one is taken.
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (auto* editor = qobject_cast<TextEdit*>(widget); editor && editor->isVisible())
                return editor;
        }
        return nullptr;
    }

    static QAction* menuAction(TextEdit* editor, QLatin1String text)
    {
        for (QAction* a : editor->findChildren<QAction*>()) {
            if (a->text() == text)
                return a;
        }
        return nullptr;
    }

    // Saves through the editor's Save action (or the one named), naming `path` in the Save As
    // dialog; false when the editor has no such action.
    static bool saveThroughMenu(TextEdit* editor, const QString& path, QLatin1String action = QLatin1String("&Save"))
    {
        QAction* save = menuAction(editor, action);
        if (!save)
            return false;
        // The answer is queued before triggering, so the file dialog the action may open takes
        // this name.
        FileDialog::setNextFileName(path);
        save->trigger();
        return true;
    }

    QString exportThroughMenu(TextEdit* editor, const QString& name)
    {
        // Any earlier PDF of that name is removed first, so the text read afterwards can only come
        // from this export. The result is empty when the editor has no export action or the file
        // holds no text.
        const QString pdf = KelvTest::homePath() + QLatin1Char('/') + name;
        QFile::remove(pdf);
        FileDialog::setNextFileName(pdf);
        QAction* exportAction = menuAction(editor, QLatin1String("&Export PDF..."));
        if (!exportAction)
            return QString();
        exportAction->trigger();
        QString error;
        const QString text = KelvTest::pdfText(pdf, &error);
        if (!error.isEmpty())
            qWarning() << error;
        return simplified(text);
    }

    // Prints the editor's document into a PDF file, as the print dialog's "Print to File (PDF)"
    // leaves its printer; an earlier file of that name is first made readable by all.
    static QString printToFile(TextEdit* editor, const QString& name, bool overReadable)
    {
        const QString pdf = KelvTest::homePath() + QLatin1Char('/') + name;
        QFile::remove(pdf);
        // Leaves an empty file readable by group and others where the PDF will go, so the caller
        // can see whether printing over it resets those rights.
        if (overReadable) {
            QFile earlier(pdf);
            if (!earlier.open(QIODevice::WriteOnly) || !earlier.setPermissions(QFile::ReadOwner | QFile::WriteOwner
                                                                              | QFile::ReadGroup | QFile::ReadOther))
                return QString();
        }
        // The printer is set up directly, with no print dialog, and handed to the editor's
        // printDocument.
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        editor->printDocument(&printer);
        QString error;
        // Only warns, and returns the path either way; callers check the file themselves.
        if (KelvTest::pdfText(pdf, &error).isEmpty())
            qWarning() << "nothing printed to" << pdf << error;
        return pdf;
    }

    static void writeInvoiceTemplates()
    {
        // File names of the invoice's header, heading, body and footer templates;
        // builtInInvoiceIsOnePage's guard calls this again to bring them back.
        writeTemplate(QStringLiteral("Briefkopf_Header_Invoice.html"), html("<p>Rechnungskopf Sonnenweg</p>"));
        writeTemplate(QStringLiteral("Ueberschrift_Invoice.txt"), "Rechnung Nr: 42");
        writeTemplate(QStringLiteral("Body_Invoice.html"), html("<p>Sitzung am Morgen 80,00 EUR</p>"));
        writeTemplate(QStringLiteral("BriefFuss_Bottom_Invoice.html"), html("<p>Zahlbar innerhalb von zehn Tagen</p>"));
    }

    void closeEditor()
    {
        // A QPointer turns null once the editor is deleted, which the checks below rely on.
        QPointer<TextEdit> editor = openEditor();
        if (!editor)
            return;
        // A changed document, or one that could not be written, is closed without saving.
        if (editor->textArea()->document()->isModified())
            MessageBox::setNextAnswer(QMessageBox::No);
        editor->close();
        // The editor is deleted through a deferred delete, so posted deletions are flushed before
        // checking that it is gone and no longer tracked.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!editor);
        QVERIFY(textEditListe.isEmpty());
    }

private slots:
    void initTestCase()
    {
        // English interface text and a 200 pixel logo width, which the month name in invoiceAsPdf
        // and the logo sizes in later tests expect.
        camera = fixture.setUp({{"aktuelleSprache", "english"}, {"widthLogoPrint", 200}});
        // Every file name and date the tests compare comes from this fixed time; cleanupTestCase
        // resets the clock.
        Clock::setCurrentDateTime(printTime);

        writeTemplate(QStringLiteral("Briefkopf_Header.html"), html("<p><b>Praxis Sonnenweg</b> Naturheilpraxis</p>"));
        writeTemplate(QStringLiteral("BriefFuss_Bottom.html"), html("<p>Mit freundlichen Gruessen aus dem Sonnenweg</p>"));
        // The title holds & and < so the print can be seen to show it as text, not markup.
        writeTemplate(QStringLiteral("Ueberschrift.txt"), "Befund & <Verlauf>");
        writeInvoiceTemplates();
        // Wider than the 200 pixel print width, so the print must shrink it, to 200 by 50.
        QImage logo(1000, 250, QImage::Format_RGB32);
        logo.fill(Qt::darkBlue);
        QVERIFY(logo.save(DataFolder::subFolder(QStringLiteral("Templates")) + QStringLiteral("/logoPrint.png")));
    }

    void cleanupTestCase()
    {
        closeEditor();
        fixture.tearDown();
        Clock::reset();
    }

    void init()
    {
        MessageBox::clearShown();
        // Each test starts with the same active client; some tests replace it.
        setClient(QStringLiteral("Lea"), QStringLiteral("Winter<b>"));
    }

    void cleanup() { closeEditor(); }

    void resultPrintAsPdf()
    {
        showResults();
        camera->on_pushButton_printSelectedResults_clicked();
        // No editor exists until the chooser is confirmed; the print waits for the chosen
        // components.
        QVERIFY(textEditListe.isEmpty());
        confirmChooser();

        TextEdit* editor = openEditor();
        QVERIFY(editor);
        QVERIFY(editor->isVisible());
        // The result print's editor is a child of the camera window, unlike the invoice's editor,
        // which invoiceAsPdf finds without a parent.
        QCOMPARE(editor->parent(), camera);

        const QStringList prints = filesEndingIn(clientFolder(), QStringLiteral("___KElV_Print.odf"));
        // Exactly one print file, its name stemmed from the fixed time.
        QCOMPARE(prints, QStringList{QStringLiteral("2026_03_05___14_07_09___KElV_Print.odf")});
        QFile odf(clientFolder() + QLatin1Char('/') + prints.first());
        QVERIFY(odf.open(QIODevice::ReadOnly));
        QCOMPARE(odf.read(2), QByteArray("PK")); // an OpenDocument package

        // Printed rows are unticked.
        QVERIFY(!checked(0));
        QVERIFY(!checked(2));

        // Client and result texts are text, not markup.
        const QString plain = editor->textArea()->toPlainText();
        // Heading pattern: title, "von", full name, "geb:" and birthday; the template's & and <
        // and the surname's markup appear literally.
        QVERIFY2(plain.contains(QStringLiteral("Befund & <Verlauf> von Lea Winter<b>, geb: 12.04.1980")), qPrintable(plain));
        QVERIFY(plain.contains(QStringLiteral("Entlastung <stärken>")));
        // The unticked row's result is left out.
        QVERIFY(!plain.contains(QStringLiteral("Milz")));

        KelvTest::saveScreenshot(editor, QStringLiteral("textedit_result_print"));

        const QString pdf = exportThroughMenu(editor, QStringLiteral("report.pdf"));
        QVERIFY2(!pdf.isEmpty(), "no PDF text");
        for (const QString& expected :
             {QStringLiteral("Praxis Sonnenweg Naturheilpraxis"), QStringLiteral("Frau"), QStringLiteral("Lea Winter<b>"),
              QStringLiteral("Lindenweg 7"), QStringLiteral("79100 Freiburg"), QStringLiteral("Befund & <Verlauf>"),
              QStringLiteral("Leber & Galle"), QStringLiteral("(Organe_Test)"), QStringLiteral("[7]"),
              QStringLiteral("Entlastung <stärken>"), QStringLiteral("Focus: Verdauung"), QStringLiteral("Niere"),
              QStringLiteral("[5]"), QStringLiteral("Focus: Wasserhaushalt"),
              QStringLiteral("Mit freundlichen Gruessen aus dem Sonnenweg")})
            QVERIFY2(pdf.contains(expected), qPrintable(expected + QStringLiteral(" missing in: ") + pdf));
        QVERIFY(!pdf.contains(QStringLiteral("Milz")));
        // Results keep the table's order in the print.
        QVERIFY(pdf.indexOf(QStringLiteral("Leber & Galle")) < pdf.indexOf(QStringLiteral("Niere")));
    }

    void chosenComponentsOnly()
    {
        showResults();
        camera->on_actionPrint_triggered();
        // Unticking Database, Focus text and Picture drops the bracketed database name, the focus
        // lines and each result's picture.
        confirmChooser({QStringLiteral("Database"), QStringLiteral("Focus text"), QStringLiteral("Picture")});
        TextEdit* editor = openEditor();
        QVERIFY(editor);
        const QString plain = editor->textArea()->toPlainText();
        QVERIFY(plain.contains(QStringLiteral("Leber & Galle")));
        QVERIFY(plain.contains(QStringLiteral("[7]")));
        QVERIFY(!plain.contains(QStringLiteral("Organe_Test")));
        QVERIFY(!plain.contains(QStringLiteral("Focus:")));
        // The logo is the only picture left, fitted to the print width.
        int images = 0;
        // Walks every fragment of every block and counts the fragments that are images.
        for (QTextBlock block = editor->textArea()->document()->begin(); block.isValid(); block = block.next()) {
            for (auto it = block.begin(); !it.atEnd(); ++it) {
                const QTextImageFormat image = it.fragment().charFormat().toImageFormat();
                if (image.isValid()) {
                    ++images;
                    const QImage shown = editor->textArea()->document()
                                             ->resource(QTextDocument::ImageResource, QUrl(image.name()))
                                             .value<QImage>();
                    // The 1000 pixel wide logo is fitted to widthLogoPrint, 200.
                    QCOMPARE(shown.width(), 200);
                }
            }
        }
        QCOMPARE(images, 1);
    }

    void anonymousClientReport()
    {
        // With this client name the heading has no "von" part and the address is left out, as the
        // checks below show.
        setClient(QStringLiteral("Scan"), QStringLiteral("Anonym"));
        showResults();
        camera->on_actionPrint_triggered();
        confirmChooser();
        const QString plain = openEditor()->textArea()->toPlainText();
        QVERIFY(plain.contains(QStringLiteral("Scan Anonym")));
        QVERIFY(!plain.contains(QStringLiteral(" von ")));
        QVERIFY(!plain.contains(QStringLiteral("Lindenweg")));
    }

    // A record of one of the clients the print tests use: Lea Winter<b>, her namesake Ida,
    // Max Sommer and Nora Fink.
    KlientStruct printClient(const QString& vorname)
    {
        // The two records with the markup surname keep setClient's street and birthday and differ
        // only by number. The other two get a different street and birthday, which the print test
        // checks never appear.
        if (vorname == QLatin1String("Ida") || vorname == QLatin1String("Lea")) {
            setClient(vorname, QStringLiteral("Winter<b>"));
            KlientAktuellCamera.nummer = vorname == QLatin1String("Ida") ? 9 : 3;
        } else {
            setClient(vorname, vorname == QLatin1String("Max") ? QStringLiteral("Sommer") : QStringLiteral("Fink"));
            KlientAktuellCamera.nummer = vorname == QLatin1String("Max") ? 5 : 7;
            KlientAktuellCamera.strasse = QStringLiteral("Eichenallee 3");
            KlientAktuellCamera.geburtsdatum = QStringLiteral("01.02.1970");
        }
        return KlientAktuellCamera;
    }

    // A print lands in the folder of the client whose results it carries, and so does every
    // later save from its editor, whoever is active by then; it names that client without the
    // address and the birthday the print leaves out, and makes no folder for anyone else.
    void printGoesWhereItsResultsBelong_data()
    {
        // A print of the active client alone carries the full name and birthday. A print of one
        // other client carries the name only and goes to that client's folder. With several owners
        // the heading has no name, and the print goes to Sessions unless the active client is one
        // of them.
        QTest::addColumn<QStringList>("owners"); // of the two ticked results
        QTest::addColumn<QString>("active");
        QTest::addColumn<QString>("heading");
        QTest::addColumn<QString>("folder"); // a client folder, or "Sessions"
        QTest::addColumn<QString>("boxNames"); // empty: no box

        const QString title = QStringLiteral("Befund & <Verlauf>");
        QTest::newRow("the active client's results")
            << QStringList{"Lea", "Lea"} << "Lea" << title + " von Lea Winter<b>, geb: 12.04.1980" << "Winter<b>_Lea"
            << QString();
        QTest::newRow("one other client's results")
            << QStringList{"Lea", "Lea"} << "Max" << title + " von Lea Winter<b>" << "Winter<b>_Lea"
            << "Lea Winter<b>";
        QTest::newRow("two other clients' results")
            << QStringList{"Lea", "Ida"} << "Max" << title << "Sessions" << "several clients";
        QTest::newRow("the active and another client's results")
            << QStringList{"Max", "Lea"} << "Max" << title << "Sommer_Max" << "several clients";
    }
    void printGoesWhereItsResultsBelong()
    {
        QFETCH(QStringList, owners);
        QFETCH(QString, active);
        QFETCH(QString, heading);
        QFETCH(QString, folder);
        QFETCH(QString, boxNames);

        const QString clients = DataFolder::subFolder(QStringLiteral("Clients"));
        const QString sessions = DataFolder::subFolder(QStringLiteral("Sessions"));
        // Both trees are emptied, so the folder checks at the end see only this print.
        QDir(clients).removeRecursively();
        QDir(sessions).removeRecursively();
        showResults();
        // printClient returns a copy of the record it makes active, so each ticked result keeps
        // its own owner; the last call makes `active` the current client.
        resultList[0].klient = printClient(owners.at(0));
        resultList[2].klient = printClient(owners.at(1));
        printClient(active);

        camera->on_actionPrint_triggered();
        confirmChooser();
        TextEdit* editor = openEditor();
        QVERIFY(editor);

        const QString plain = editor->textArea()->toPlainText();
        QString shownHeading;
        // The last line starting with "Befund" is taken as the shown heading.
        for (const QString& line : plain.split(QLatin1Char('\n'))) {
            if (line.startsWith(QStringLiteral("Befund")))
                shownHeading = line;
        }
        QCOMPARE(shownHeading, heading);
        // The address and birthday of a client whose results these are not never appear.
        const bool activesOwn = owners.count(active) == owners.size();
        QCOMPARE(plain.contains(QStringLiteral("Lindenweg")), activesOwn);
        for (const QString& never : {QStringLiteral("Eichenallee"), QStringLiteral("01.02.1970")})
            QVERIFY2(!plain.contains(never), qPrintable(never + QStringLiteral(" in: ") + plain));

        // Turns the row's folder name into a path: Sessions itself, or a folder under Clients.
        const QString printFolder = folder == QLatin1String("Sessions") ? sessions : clients + QLatin1Char('/') + folder;
        QCOMPARE(filesEndingIn(printFolder, QStringLiteral("___KElV_Print.odf")),
                 QStringList{QStringLiteral("2026_03_05___14_07_09___KElV_Print.odf")});

        const QList<MessageBox::Shown> shown = MessageBox::shown();
        // A box is shown only when the results are not all the active client's; it names the
        // owners and the folder.
        QCOMPARE(shown.size(), boxNames.isEmpty() ? 0 : 1);
        if (!boxNames.isEmpty()) {
            QVERIFY2(shown.first().text.contains(boxNames), qPrintable(shown.first().text));
            QVERIFY2(shown.first().text.contains(QDir::toNativeSeparators(printFolder)), qPrintable(shown.first().text));
            QVERIFY(shown.first().text.contains(QStringLiteral("leaves out the address and the birthday")));
        }

        // Another client becomes active; a save from the editor still goes where the print went.
        printClient(QStringLiteral("Nora"));
        const QString saved = KelvTest::homePath() + QStringLiteral("/befund.odt");
        QFile::remove(saved);
        // The save lands both where the user named it and in the folder the print went to.
        QVERIFY(saveThroughMenu(editor, saved));
        QVERIFY(QFile::exists(saved));
        QVERIFY(QFile::exists(printFolder + QStringLiteral("/befund.odt")));

        // No folder is made for a client the print is not about.
        const QStringList expectedFolders = folder == QLatin1String("Sessions") ? QStringList() : QStringList{folder};
        // Only the print's own client folder may exist under Clients, and none for a Sessions
        // print.
        QCOMPARE(QDir(clients).entryList(QDir::Dirs | QDir::NoDotAndDotDot), expectedFolders);
    }

    void invoiceAsPdf()
    {
        camera->on_actionInvoice_triggered();
        TextEdit* editor = openEditor();
        QVERIFY(editor);
        // The invoice editor has no parent, unlike the result print's.
        QVERIFY(!editor->parent());
        // Fresh from the writer, the invoice counts as unchanged, so closing it asks nothing.
        QVERIFY(!editor->textArea()->document()->isModified());

        // The invoice keeps its name ending .odf but holds HTML, as the client timeline expects.
        const QStringList invoices = filesEndingIn(clientFolder(), QStringLiteral("___KElV_Invoice.odf"));
        QCOMPARE(invoices, QStringList{QStringLiteral("2026_03_05___14_07_09___KElV_Invoice.odf")});
        QFile file(clientFolder() + QLatin1Char('/') + invoices.first());
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        QVERIFY(bytes.startsWith("<!DOCTYPE HTML"));
        QVERIFY(bytes.contains("Winter&lt;b&gt;"));
        // The address is HTML: markup in the name escaped, lines joined by <br>.
        QCOMPARE(camera->clientAddress4Print,
                 QStringLiteral("Frau<br>  Lea Winter&lt;b&gt;<br>  Lindenweg 7<br><br>  79100 Freiburg"));

        const QString pdf = exportThroughMenu(editor, QStringLiteral("invoice.pdf"));
        // The month is named in the language chosen for the interface.
        const QString date = QLocale(QLocale::English, QLocale::UnitedStates)
                                 .toString(printTime, QStringLiteral("dd-MMMM-yyyy"));
        for (const QString& expected :
             {QStringLiteral("Rechnungskopf Sonnenweg"), QStringLiteral("Lea Winter<b>"), QStringLiteral("Lindenweg 7"),
              QStringLiteral("79100 Freiburg"), QStringLiteral("Rechnung Nr: 42 vom ") + date,
              QStringLiteral("Sitzung am Morgen 80,00 EUR"), QStringLiteral("Zahlbar innerhalb von zehn Tagen")})
            QVERIFY2(pdf.contains(expected), qPrintable(expected + QStringLiteral(" missing in: ") + pdf));
    }

    // The invoice as the program comes with it, which has no logo, is one page on either paper a
    // printer is likely to hold, its bank details included.
    void builtInInvoiceIsOnePage_data()
    {
        QTest::addColumn<QPageSize>("paper");
        QTest::newRow("A4") << QPageSize(QPageSize::A4);
        QTest::newRow("Letter") << QPageSize(QPageSize::Letter);
    }
    void builtInInvoiceIsOnePage()
    {
        QFETCH(QPageSize, paper);
        // Moving the logo aside lets the built-in invoice print without one. The scope guard
        // restores the test templates and the logo on every way out, failures included.
        const QString logo = DataFolder::subFolder(QStringLiteral("Templates")) + QLatin1Char('/') + PrintTemplates::logo;
        QVERIFY(QFile::rename(logo, logo + QStringLiteral(".aside")));
        const auto ownTemplates = qScopeGuard([&logo] {
            writeInvoiceTemplates();
            QFile::rename(logo + QStringLiteral(".aside"), logo);
        });
        for (const QLatin1String name : {PrintTemplates::headerInvoice, PrintTemplates::titleInvoice,
                                         PrintTemplates::bodyInvoice, PrintTemplates::bottomInvoice}) {
            // The built-in templates come from the program's Qt resources and are written over the
            // test's own.
            QFile builtIn(QStringLiteral(":/Templates/") + name);
            QVERIFY(builtIn.open(QIODevice::ReadOnly));
            writeTemplate(name, builtIn.readAll());
        }
        camera->on_actionInvoice_triggered();
        TextEdit* editor = openEditor();
        QVERIFY(editor);

        const QString pdf = KelvTest::homePath() + QStringLiteral("/invoice.pdf");
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setPageSize(paper);
        printer.setOutputFileName(pdf);
        editor->printDocument(&printer);
        QString error;
        const QString text = KelvTest::pdfText(pdf, &error);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        // pdftotext ends every page with a form feed.
        QVERIFY2(text.count(QLatin1Char('\f')) == 1, qPrintable(QStringLiteral("not one page:\n") + text));
        const QString page = simplified(text);
        // These lines must all be found in the one page's text.
        for (const QString& expected : {QStringLiteral("Gesamtbetrag: 100,00 €"), QStringLiteral("Bankverbindung: Musterbank"),
                                        QStringLiteral("BIC: MUSTDEXXXXX")})
            QVERIFY2(page.contains(expected), qPrintable(expected + QStringLiteral(" missing in: ") + page));
    }

    // Fonts draw letter pairs such as "tt", "ti", "fi" and "fl" as one glyph; every PDF the program
    // writes keeps them as the letters they are, so its words can be found and copied.
    void printedWordsCanBeFound_data()
    {
        QTest::addColumn<QString>("writer");
        // One row per writer, so every kind of PDF the program makes is checked.
        for (const char* writer : {"print", "invoice", "timeline print", "timeline text", "text preview",
                                   "broadcast print", "editor of its own"})
            QTest::newRow(writer) << QString::fromLatin1(writer);
    }
    void printedWordsCanBeFound()
    {
        QFETCH(QString, writer);
        std::unique_ptr<QWidget> opener;
        std::unique_ptr<TextEdit> ownEditor;
        QPointer<TextEdit> editor;
        if (writer == QLatin1String("editor of its own")) {
            ownEditor = std::make_unique<TextEdit>();
            editor = ownEditor.get();
        } else {
            editor = openDocument(writer, opener);
        }
        QVERIFY(editor);
        const QStringList words{QStringLiteral("Violett"), QStringLiteral("Notiz"), QStringLiteral("Pfirsich"),
                                QStringLiteral("Auflage")};
        // The words go into a new block at the document's end, after whatever the document already
        // holds.
        QTextCursor end(editor->textArea()->document());
        end.movePosition(QTextCursor::End);
        end.insertBlock();
        end.insertText(words.join(QLatin1Char(' ')));

        QString error;
        // The printed PDF is read here, before exportThroughMenu removes and rewrites the same
        // file name.
        const QString printed = KelvTest::pdfText(printToFile(editor, QStringLiteral("words.pdf"), false), &error);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        for (const QString& text : {exportThroughMenu(editor, QStringLiteral("words.pdf")), simplified(printed)}) {
            for (const QString& word : words)
                QVERIFY2(text.contains(word), qPrintable(word + QStringLiteral(" missing in: ") + text));
        }
        const bool printEditor = writer == QLatin1String("print") || writer == QLatin1String("invoice");
        // Print editors are closed by cleanup and the own editor by its unique_ptr; other
        // top-level editors are deleted here.
        if (!printEditor && !ownEditor && editor->isWindow())
            delete editor.data();
    }

    // The editor of a document the program made (a print, an invoice, a letter) asks about
    // saving only after a change: nothing it shows is lost when it closes untouched.
    void editorAsksOnlyAfterAChange_data()
    {
        QTest::addColumn<QString>("source");
        QTest::addColumn<bool>("changed");
        for (const char* source : {"print", "invoice", "timeline print", "broadcast print"}) {
            // Each source is tried untouched and changed.
            QTest::addRow("%s, untouched", source) << source << false;
            QTest::addRow("%s, changed", source) << source << true;
        }
    }
    void editorAsksOnlyAfterAChange()
    {
        QFETCH(QString, source);
        QFETCH(bool, changed);
        std::unique_ptr<QWidget> opener;
        QPointer<TextEdit> editor = openDocument(source, opener);
        QVERIFY(editor);
        // What opening told (the register installs its client table on first use) asks nothing.
        MessageBox::clearShown();
        QVERIFY(!editor->isWindowModified());
        if (changed) {
            editor->textArea()->textCursor().insertText(QStringLiteral("Nachtrag"));
            // The window marks the change and offers to take it back.
            QVERIFY(editor->isWindowModified());
            // The Undo action is found by its menu text.
            QVERIFY(menuAction(editor, QLatin1String("&Undo"))->isEnabled());
            // Cancel keeps a changed editor open.
            MessageBox::setNextAnswer(QMessageBox::Cancel);
        }
        // The untouched editor closes and is deleted. The changed one asks once, and the queued
        // Cancel keeps it alive.
        editor->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

        const QList<MessageBox::Shown> shown = MessageBox::shown();
        QCOMPARE(shown.size(), changed ? 1 : 0);
        if (changed)
            QVERIFY(shown.first().text.startsWith(QStringLiteral("The document has been modified.")));
        QCOMPARE(editor.isNull(), !changed);
        // What cleanup does not close goes with this row.
        if (editor && editor->isWindow() && !textEditListe.contains(editor))
            delete editor.data();
    }

    void refusedWhileEditorOpen()
    {
        camera->on_actionInvoice_triggered();
        TextEdit* first = openEditor();
        QVERIFY(first);
        // The chooser count before the refused calls. Neither print nor invoice nor processPrint
        // may add a chooser or a second tracked editor while one is open.
        const int choosers = camera->findChildren<CustomDialog*>().size();
        camera->on_actionPrint_triggered();
        QCOMPARE(camera->findChildren<CustomDialog*>().size(), choosers);
        camera->on_actionInvoice_triggered();
        camera->processPrint({QStringLiteral("Result Text")});
        QCOMPARE(textEditListe, QList<TextEdit*>{first});

        // An editor opened elsewhere does not count.
        closeEditor();
        // A standalone editor that is not tracked does not block a new invoice.
        TextEdit elsewhere;
        camera->on_actionInvoice_triggered();
        QVERIFY(openEditor());
    }

    void writeFailureIsReported()
    {
        // A file in place of the client folder makes every write into it fail.
        setClient(QStringLiteral("Ohne"), QStringLiteral("Ordner"));
        // A plain file at the client folder's path makes creating that folder, and any write into
        // it, fail.
        QDir().mkpath(DataFolder::subFolder(QStringLiteral("Clients")));
        QFile blocker(clientFolder());
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        camera->on_actionInvoice_triggered();
        QVERIFY(openEditor());
        const QList<MessageBox::Shown> shown = MessageBox::shown();
        QCOMPARE(shown.size(), 1);
        QVERIFY(shown.first().text.startsWith(QStringLiteral("Could not write to file")));
        // Removed so later tests can make the folder again.
        QFile::remove(clientFolder());
    }

    // The box of a failed print says why, in the user's words for the system's reason.
    void writeFailureNamesItsReason_data()
    {
        QTest::addColumn<bool>("invoice");
        QTest::addColumn<bool>("nameTooLong");
        QTest::addColumn<int>("reason");

        QTest::newRow("result print, file in place of the folder") << false << false << ENOTDIR;
        QTest::newRow("invoice, file in place of the folder") << true << false << ENOTDIR;
        QTest::newRow("result print, name too long for a folder") << false << true << ENAMETOOLONG;
        QTest::newRow("invoice, name too long for a folder") << true << true << ENAMETOOLONG;
    }

    void writeFailureNamesItsReason()
    {
        QFETCH(bool, invoice);
        QFETCH(bool, nameTooLong);
        QFETCH(int, reason);

        // A 300 character given name makes the folder name longer than one path component may be
        // on common file systems.
        setClient(nameTooLong ? QString(300, QLatin1Char('L')) : QStringLiteral("Ohne"), QStringLiteral("Ordner"));
        QDir().mkpath(DataFolder::subFolder(QStringLiteral("Clients")));
        QFile blocker(clientFolder());
        // Only the other rows get a file in place of the folder.
        if (!nameTooLong) {
            QVERIFY(blocker.open(QIODevice::WriteOnly));
            blocker.close();
        }
        printOrInvoice(invoice);
        QVERIFY(openEditor());
        // Removed before the checks, since a failed QCOMPARE returns at once and would leave the
        // file for later tests.
        QFile::remove(clientFolder());
        const QList<MessageBox::Shown> shown = MessageBox::shown();
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown.first().icon, QMessageBox::Warning);
        QVERIFY2(shown.first().text.startsWith(QStringLiteral("Could not write to file")), qPrintable(shown.first().text));
        // The box ends with the user's wording for the system error code.
        QVERIFY2(shown.first().text.endsWith(SystemErrorText::forCode(reason)), qPrintable(shown.first().text));
    }

    void savedEditorDocumentIsCopiedToClientFolder()
    {
        camera->on_actionInvoice_triggered();
        TextEdit* editor = openEditor();
        const QString elsewhere = KelvTest::homePath() + QStringLiteral("/brief.html");
        QVERIFY(saveThroughMenu(editor, elsewhere));
        QVERIFY(QFile::exists(elsewhere));
        // The save also puts a copy into the active client's folder.
        QVERIFY(QFile::exists(clientFolder() + QStringLiteral("/brief.html")));
    }

    // A print carries a client's address and results, a text of the timeline what was found.
    // Every file of them, whichever writer makes it, has the access of the client's other files.
    void printsHaveTheAccessOfClientFiles_data()
    {
        QTest::addColumn<QString>("writer");
        QTest::newRow("result print") << "print";
        QTest::newRow("invoice") << "invoice";
        QTest::newRow("result print saved from its editor") << "print saved";
        QTest::newRow("invoice saved from its editor") << "invoice saved";
        QTest::newRow("invoice saved again") << "invoice saved again";
        QTest::newRow("result print exported as PDF") << "print exported";
        QTest::newRow("timeline print saved from its editor") << "timeline print saved";
        QTest::newRow("broadcast print saved from its editor") << "broadcast print saved";
        QTest::newRow("result print printed to a file") << "print printed";
        QTest::newRow("result print printed over a file") << "print printed over";
        QTest::newRow("invoice printed to a file") << "invoice printed";
        QTest::newRow("timeline print printed to a file") << "timeline print printed";
        QTest::newRow("broadcast print printed to a file") << "broadcast print printed";
        QTest::newRow("timeline text saved as") << "timeline text saved";
        QTest::newRow("timeline text exported as PDF") << "timeline text exported";
        QTest::newRow("timeline text printed to a file") << "timeline text printed";
        QTest::newRow("timeline text printed over a file") << "timeline text printed over";
        QTest::newRow("text preview saved as") << "text preview saved";
        QTest::newRow("text preview printed to a file") << "text preview printed";
    }
    void printsHaveTheAccessOfClientFiles()
    {
        QFETCH(QString, writer);
        // A mask that takes nothing away: each file's access is the program's own choice.
        const KelvTest::CreationMask openMask(0);
        QImage picture(4, 4, QImage::Format_RGB32);
        picture.fill(Qt::red);
        // A picture saved the way client files are saved gives the reference permissions every
        // print file must match.
        QVERIFY(ClientFiles::saveImage(clientFolder(), picture, printTime));
        const QFile::Permissions clientFile = QFile::permissions(ClientFiles::picturePath(clientFolder(), printTime));

        const QString saved = KelvTest::homePath() + QStringLiteral("/brief.html");
        QFile::remove(saved);
        std::unique_ptr<QWidget> opener;
        const QPointer<TextEdit> editor = openDocument(writer, opener);
        QVERIFY(editor);
        QStringList written;
        // A print editor has already written its own file on opening, and that file is checked
        // too.
        const bool printEditor = writer.startsWith(QLatin1String("print")) || writer.startsWith(QLatin1String("invoice"));
        if (printEditor) {
            const QString ending = writer.startsWith(QLatin1String("invoice")) ? QStringLiteral("___KElV_Invoice.odf")
                                                                                : QStringLiteral("___KElV_Print.odf");
            written << clientFolder() + QLatin1Char('/') + filesEndingIn(clientFolder(), ending).value(0);
        }
        if (writer.endsWith(QLatin1String("saved")) || writer.endsWith(QLatin1String("saved again"))) {
            // Save As asks for a name even when the editor already has a file.
            QVERIFY(saveThroughMenu(editor, saved, QLatin1String("Save &As...")));
            written << saved;
            // A print saved anywhere is copied into the folder it went to.
            if (printEditor)
                written << clientFolder() + QStringLiteral("/brief.html");
        }
        if (writer.endsWith(QLatin1String("saved again"))) {
            // A later save over files that others can read leaves them the owner's alone.
            QVERIFY(QFile::setPermissions(saved, clientFile | QFile::ReadOther));
            QVERIFY(QFile::setPermissions(written.last(), clientFile | QFile::ReadOther));
            editor->textArea()->textCursor().insertText(QStringLiteral("Nachtrag"));
            QAction* save = menuAction(editor, QLatin1String("&Save"));
            QVERIFY(save);
            // Yes answers the question this save may ask.
            MessageBox::setNextAnswer(QMessageBox::Yes);
            save->trigger();
        }
        if (writer.endsWith(QLatin1String("exported"))) {
            QVERIFY(!exportThroughMenu(editor, QStringLiteral("print.pdf")).isEmpty());
            written << KelvTest::homePath() + QStringLiteral("/print.pdf");
        }
        if (writer.contains(QLatin1String("printed")))
            written << printToFile(editor, QStringLiteral("print.pdf"), writer.endsWith(QLatin1String("over")));
        for (const QString& file : qAsConst(written)) {
            QVERIFY2(QFileInfo::exists(file), qPrintable(file));
            // Every written file must carry exactly the client file's permissions.
            QCOMPARE(QFile::permissions(file), clientFile);
        }
        if (!printEditor && editor->isWindow())
            delete editor.data();
    }

    // A print file its owner made read-only is refused as a save over it is, by root too, and
    // also where its owner could give it back the right to write (as every owner can); so is a
    // print into a folder of client data of another user's. A print the disk has no room for
    // fails. Each time the old file stays whole, nothing is left beside it, and the box says why.
    void printThatCannotLandKeepsTheOldFile_data()
    {
        QTest::addColumn<QString>("writer");
        QTest::addColumn<KelvTest::Obstacle>("obstacle");
        QTest::addColumn<bool>("overrideKept");
        for (const char* writer : {"print", "invoice", "timeline print", "broadcast print", "timeline text",
                                   "text preview", "editor of its own"}) {
            QTest::addRow("%s, over a file made read-only earlier, as this user", writer)
                << writer << KelvTest::Obstacle::ReadOnly << true;
            QTest::addRow("%s, over a file made read-only earlier, without the power to pass permissions", writer)
                << writer << KelvTest::Obstacle::ReadOnly << false;
            QTest::addRow("%s, into a folder of client data of another user's", writer)
                << writer << KelvTest::Obstacle::OtherUsersFolder << true;
            QTest::addRow("%s, disk full", writer) << writer << KelvTest::Obstacle::FullDisk << true;
        }
    }
    void printThatCannotLandKeepsTheOldFile()
    {
        QFETCH(QString, writer);
        QFETCH(KelvTest::Obstacle, obstacle);
        QFETCH(bool, overrideKept);
        // Giving a folder to another user needs root, so these rows are skipped without it.
        if (obstacle == KelvTest::Obstacle::OtherUsersFolder && !KelvTest::mayGiveToOtherUser())
            QSKIP(KelvTest::needsRootToGiveAway);
        std::unique_ptr<QWidget> opener;
        std::unique_ptr<TextEdit> ownEditor;
        QPointer<TextEdit> editor;
        if (writer == QLatin1String("editor of its own")) {
            ownEditor = std::make_unique<TextEdit>();
            ownEditor->textArea()->setPlainText(QStringLiteral("Befund"));
            editor = ownEditor.get();
        } else {
            editor = openDocument(writer, opener);
        }
        QVERIFY(editor);
        const KelvTest::ObstructedTarget target(obstacle, QStringLiteral("Gedruckt früher.pdf"), "earlier print");
        // Stops the row when the obstacle could not be set up, naming why.
        QVERIFY2(target.holds(), qPrintable(target.reason()));
        MessageBox::clearShown();

        {
            // Taking away the power to override access lasts only for the print below.
            std::unique_ptr<KelvTest::WithoutAccessOverride> asOwnerOnly;
            if (!overrideKept)
                asOwnerOnly = std::make_unique<KelvTest::WithoutAccessOverride>();
            QPrinter printer(QPrinter::HighResolution);
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(target.path());
            // The obstacle holds while `obstructed` lives, to the end of this block, which covers
            // the print.
            const auto obstructed = target.obstruct();
            editor->printDocument(&printer);
        }

        const QList<MessageBox::Shown> shown = MessageBox::shown();
        // Exactly one warning. checkKept then checks that the old file is whole, nothing lies
        // beside it, and the text gives the reason.
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown.first().icon, QMessageBox::Warning);
        target.checkKept(shown.first().text);
        const bool printEditor = writer.startsWith(QLatin1String("print")) || writer.startsWith(QLatin1String("invoice"));
        if (!printEditor && !ownEditor && editor->isWindow())
            delete editor.data();
    }

    // A template that holds no text is named as damaged and left out, never printed as garbage.
    void damagedTemplateLeftOut()
    {
        const QString name = QStringLiteral("Briefkopf_Header_Invoice.html");
        const QString path = DataFolder::subFolder(QStringLiteral("Templates")) + QLatin1Char('/') + name;
        // The length is given, so all 20 bytes are taken as written; they carry a marker word the
        // printed text must not show.
        const QByteArray damaged = QByteArray("\x89PNG\r\n\x1a\n\x01\x02GARBAGE-MARKER\x03", 20);
        writeTemplate(name, damaged);
        camera->on_actionInvoice_triggered();
        TextEdit* editor = openEditor();
        QVERIFY(editor);
        QCOMPARE(MessageBox::shown().size(), 1);
        QVERIFY(MessageBox::shown().first().text.contains(QStringLiteral("damaged")));
        QVERIFY(MessageBox::shown().first().text.contains(QDir::toNativeSeparators(path)));
        QVERIFY(!editor->textArea()->toPlainText().contains(QStringLiteral("GARBAGE")));
        QVERIFY(editor->textArea()->toPlainText().contains(QStringLiteral("Sitzung am Morgen")));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // The damaged file is left as it was.
        QCOMPARE(file.readAll(), damaged);
        file.close();
        // A good header is written back for the tests that follow.
        writeTemplate(name, html("<p>Rechnungskopf Sonnenweg</p>"));
    }

    void logoNeverEnlarged_data()
    {
        QTest::addColumn<QSize>("logo");
        QTest::addColumn<int>("width");
        QTest::addColumn<QSize>("printed");
        // Width 1000 shrinks to 480, so height scales by 0.48: 250 becomes 120. A 300 pixel logo
        // stays 300 by 100.
        QTest::newRow("wider shrinks") << QSize(1000, 250) << 480 << QSize(480, 120);
        QTest::newRow("narrower keeps its size") << QSize(300, 100) << 480 << QSize(300, 100);
    }
    void logoNeverEnlarged()
    {
        QFETCH(QSize, logo);
        QFETCH(int, width);
        QFETCH(QSize, printed);
        QImage picture(logo, QImage::Format_RGB32);
        picture.fill(Qt::darkBlue);
        QCOMPARE(DocumentPrint::fittedLogo(picture, width).size(), printed);
    }

    // A large logo stored by an earlier version is decoded only as wide as it prints.
    void largeStoredLogoReadAtPrintWidth()
    {
        const QString path = DataFolder::subFolder(QStringLiteral("Templates")) + QStringLiteral("/logoPrint.png");
        // The current logo's bytes are kept so they can be written back at the end.
        const QByteArray kept = [&] {
            QFile file(path);
            return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
        }();
        QImage large(3000, 1500, QImage::Format_RGB32);
        large.fill(Qt::darkBlue);
        QVERIFY(large.save(path));
        // A 3000 by 1500 picture is read at widthLogoPrint, 200, so its height halves with it to
        // 100.
        QCOMPARE(camera->loadLogo().size(), QSize(200, 100));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        QCOMPARE(file.write(kept), kept.size());
    }

    void menuEntriesAreWired()
    {
        const int choosers = camera->findChildren<CustomDialog*>().size();
        // The menu action and the button each open a new chooser, which is closed at once.
        camera->ui->actionPrint->trigger();
        QCOMPARE(camera->findChildren<CustomDialog*>().size(), choosers + 1);
        camera->findChildren<CustomDialog*>().last()->close();
        camera->ui->pushButton_printSelectedResults->click();
        QCOMPARE(camera->findChildren<CustomDialog*>().size(), choosers + 2);
        camera->findChildren<CustomDialog*>().last()->close();

        camera->ui->actionInvoice->trigger();
        QVERIFY(openEditor());
        closeEditor();

        camera->ui->actionPrint_Settings->trigger();
        Print_Setup* settingsWindow = nullptr;
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (auto* p = qobject_cast<Print_Setup*>(w); p && p->isVisible())
                settingsWindow = p;
        }
        QVERIFY(settingsWindow);
        // The settings window blocks the whole application while open.
        QCOMPARE(settingsWindow->windowModality(), Qt::ApplicationModal);
        QCOMPARE(settingsWindow->form()->spinBox_pixelWidth->value(), camera->widthLogoPrint);
        QPointer<Print_Setup> guard(settingsWindow);
        settingsWindow->form()->spinBox_pixelWidth->setValue(350);
        // Saving applies the width to the camera window and the settings file, and the window
        // deletes itself later, which the guard turning null shows.
        settingsWindow->form()->pushButton_saveFuss->click();
        QCOMPARE(camera->widthLogoPrint, 350);
        QCOMPARE(QSettings(DataFolder::settingsFile(), QSettings::IniFormat).value(QStringLiteral("Camera/widthLogoPrint")).toInt(),
                 350);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!guard);
        // Back to 200 for the tests that follow.
        camera->widthLogoPrint = 200;
    }
};

KELV_TEST_MAIN(TestPrinting)
#include "tst_printing.moc"
