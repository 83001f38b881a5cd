// The main window's documents: result print, invoice, print settings and the editor they open.
#include "mainwindow/camera.h"
#include "ui_camera.h"

#include "analysis/resulttable.h"
#include "app/checkedwrite.h"
#include "app/clientfolder.h"
#include "app/datafolder.h"
#include "app/clock.h"
#include "app/globals.h"
#include "app/messagebox.h"
#include "app/systemerrortext.h"
#include "clients/clientfiles.h"
#include "documents/customdialog.h"
#include "documents/documentprint.h"
#include "documents/print_setup.h"
#include "documents/printtemplates.h"
#include "documents/textedit.h"
#include "documents/texttemplate.h"

#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImageReader>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTextDocument>

namespace {

// A loader that keeps its previous text when the template cannot be read.
void loadInto(QString& target, QLatin1String fileName)
{
    const TextTemplate::Text text = TextTemplate::read(fileName);
    if (text.found)
        target = text.html();
}

// A damaged template is left out of a print rather than printed as garbage; the user
// learns once per print which files to save anew.
void reportDamagedTemplates(QWidget* parent, const QStringList& fileNames)
{
    QStringList paths = TextTemplate::damaged(fileNames);
    if (paths.isEmpty())
        return;
    for (QString& path : paths)
        path = QDir::toNativeSeparators(path);
    qWarning() << "damaged print templates left out:" << paths;
    MessageBox::warning(parent, QCoreApplication::translate("Camera", "Info"),
                        QCoreApplication::translate("Camera",
                                                    "These print templates are damaged and were left out:\n%1\n"
                                                    "Save them anew in the print settings.")
                            .arg(paths.join(QLatin1Char('\n'))));
}

// Writes a print or invoice and says so when that fails. A written document counts as saved,
// so that its editor asks about saving only after a change; one that could not be written
// stays modified. False when the editor that waits for the document was closed meanwhile
// (closing the program's windows closes it too); the document is then gone with it.
bool writeForEditor(QWidget* parent, TextEdit* editor, QTextDocument* document, const QString& path,
                    const QByteArray& format)
{
    QString error;
    const bool written = DocumentPrint::write(document, path, format, &error);
    const QString nativePath = QDir::toNativeSeparators(path);
    if (written) {
        document->setModified(false);
        qDebug() << QStringLiteral("Wrote \"%1\"").arg(nativePath);
        return true;
    }
    qDebug() << QStringLiteral("Could not write to file \"%1\"").arg(nativePath) << error;
    const QPointer<TextEdit> guard(editor);
    MessageBox::warning(parent, QCoreApplication::translate("Camera", "Info"),
                        QCoreApplication::translate("Camera", "Could not write to file \"%1\":\n%2")
                            .arg(nativePath, SystemErrorText::translated(error)));
    if (guard)
        return true;
    delete document;
    return false;
}

} // namespace

void Camera::createDocumentConnections()
{
    connect(ui->actionPrint, &QAction::triggered, this, &Camera::on_actionPrint_triggered);
    connect(ui->pushButton_printSelectedResults, &QPushButton::clicked, this,
            &Camera::on_pushButton_printSelectedResults_clicked);
    connect(ui->actionInvoice, &QAction::triggered, this, &Camera::on_actionInvoice_triggered);
    connect(ui->actionPrint_Settings, &QAction::triggered, this, &Camera::on_actionPrint_Settings_triggered);
}

QString Camera::loadHeader()
{
    return TextTemplate::read(PrintTemplates::header).html();
}

QString Camera::loadUeberschrift()
{
    return TextTemplate::read(PrintTemplates::title).html();
}

void Camera::loadBottom()
{
    loadInto(bottomText, PrintTemplates::bottom);
}

void Camera::loadHeaderInvoice()
{
    loadInto(headerInvoiceText, PrintTemplates::headerInvoice);
}

void Camera::loadUeberschriftInvoice()
{
    loadInto(ueberschriftInvoiceText, PrintTemplates::titleInvoice);
}

void Camera::loadBodyInvoice()
{
    loadInto(bodyInvoiceText, PrintTemplates::bodyInvoice);
}

void Camera::loadBottomInvoice()
{
    loadInto(bottomInvoiceText, PrintTemplates::bottomInvoice);
}

QPixmap Camera::loadLogo()
{
    // A logo stored before it was kept at its print width is decoded only as wide as it prints.
    QImageReader reader(TextTemplate::path(PrintTemplates::logo));
    const QSize size = reader.size();
    if (size.isValid() && size.width() > widthLogoPrint && widthLogoPrint > 0)
        reader.setScaledSize(QSize(widthLogoPrint, qMax(1, int(qint64(size.height()) * widthLogoPrint / size.width()))));
    return QPixmap::fromImage(reader.read());
}

void Camera::client4Print()
{
    clientAddress4Print = DocumentPrint::clientAddress(KlientAktuellCamera);
    client4PrintString = clientAddress4Print;
}

void Camera::on_pushButton_printSelectedResults_clicked()
{
    on_actionPrint_triggered();
}

void Camera::on_actionPrint_triggered()
{
    if (!textEditListe.isEmpty())
        return;
    auto* dialog = new CustomDialog(this);
    connect(dialog, &CustomDialog::signal_listComponentsForPrint, this, &Camera::processPrint);
    dialog->createListWidget({tr("Picture"), tr("Result Text"), tr("Database"), tr("Intensity"), tr("Description"),
                              tr("Focus text")});
    dialog->createButtonBox();
    dialog->createLayout();
    dialog->createConnections();
    dialog->show();
}

TextEdit* Camera::newPrintEditor(QWidget* parent, const QString& folder)
{
    auto* editor = new TextEdit(parent);
    // The print holds personal data: its saves are the owner's alone, like the print itself.
    editor->setFilePermissions(CheckedWrite::privatePermissions);
    textEditListe.append(editor);
    connect(editor, &TextEdit::closeSignalTextEdit, this, &Camera::textEditGeschlossen);
    // Every save goes where the print went, whoever is the active client by then.
    connect(editor, &TextEdit::successfulSave, this, [this, folder](const QString& fileName, QTextDocument* dokument) {
        saveDocumentFromTextedit(fileName, dokument, folder);
    });
    // The list never keeps an editor that is gone, whoever deleted it.
    connect(editor, &QObject::destroyed, this, [editor] { textEditListe.removeAll(editor); });
    return editor;
}

void Camera::openPrintEditor(TextEdit* editor, QTextDocument* document)
{
    // The editor shows the document but does not own it; it goes with the editor.
    document->setParent(editor);
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    const int w = screen.width() / 2;
    const int h = screen.height() * 2 / 3;
    editor->resize(w, h);
    editor->move(screen.left() + (screen.width() - w) / 2, screen.top() + (screen.height() - h) / 2);
    editor->setDocument(document);
    editor->show();
}

void Camera::processPrint(QStringList list)
{
    if (!textEditListe.isEmpty())
        return;
    reportDamagedTemplates(this, {PrintTemplates::header, PrintTemplates::title, PrintTemplates::bottom});

    const QDateTime now = Clock::currentDateTime();

    DocumentPrint::Report report;
    report.logo = loadLogo().toImage();
    report.widthLogo = widthLogoPrint;
    report.headerHtml = loadHeader();
    report.titleHtml = loadUeberschrift();
    report.client = KlientAktuellCamera;
    report.components.picture = list.contains(tr("Picture"));
    report.components.resultText = list.contains(tr("Result Text"));
    report.components.database = list.contains(tr("Database"));
    report.components.intensity = list.contains(tr("Intensity"));
    report.components.description = list.contains(tr("Description"));
    report.components.focusText = list.contains(tr("Focus text"));

    QTableWidget* table = ui->tableWidgetResult;
    QList<KlientStruct> owners;
    for (int r : ResultTable::angehakteZeilen(table)) {
        const QTableWidgetItem* zeile = table->item(r, ResultTable::SpalteZeile);
        const int index = zeile ? zeile->text().toInt() : -1;
        if (index < 0 || index >= resultList.size())
            continue;
        const KlientStruct& owner = resultList.at(index).klient;
        const bool ownerKnown = !owner.vorname.isEmpty() || !owner.nachname.isEmpty();
        owners.append(ownerKnown ? owner : KlientAktuellCamera);
        DocumentPrint::PrintRow row;
        row.record = resultList.at(index);
        if (const QTableWidgetItem* name = table->item(r, ResultTable::SpalteName))
            row.resultName = name->text();
        if (const QTableWidgetItem* bild = table->item(r, ResultTable::SpalteBild))
            row.picture = ResultTable::zeilenBild(bild->data(Qt::DecorationRole).value<QPixmap>()).toImage();
        report.rows.append(row);
        ResultTable::setzeHaken(table, r, false);
    }

    // Results analysed for another client are printed for that client, into that client's
    // folder, and never under the active client's address; no folder is made for a client
    // the print is not about.
    const DocumentPrint::Addressee addressee = DocumentPrint::addresseeFor(owners, KlientAktuellCamera);
    report.client = addressee.client;
    // The save of the report tells the user when the folder could not be made.
    QString folderError;
    if (!DataFolder::makeFolder(addressee.folder, &folderError))
        qWarning() << "The client folder could not be made:" << addressee.folder << folderError;
    const QString path = addressee.folder + QLatin1Char('/') + DocumentPrint::reportFileName(now);
    TextEdit* editor = newPrintEditor(this, addressee.folder);

    loadBottom();
    report.bottomHtml = bottomText;
    QTextDocument* document = DocumentPrint::buildReport(report);

    if (!writeForEditor(this, editor, document, path, "odf"))
        return;
    if (addressee.addressLeftOut) {
        const QPointer<TextEdit> guard(editor);
        const QString folder = QDir::toNativeSeparators(addressee.folder);
        MessageBox::information(
            this, tr("Info"),
            addressee.oneClient
                ? tr("The printed results were analysed for %1, not for the active client. The print leaves out "
                     "the address and the birthday. It is saved in the folder of %1, and whenever you save it from "
                     "the editor, a copy goes there too:\n%2")
                      .arg(addressee.client.vorname + QLatin1Char(' ') + addressee.client.nachname, folder)
                : addressee.folder == ClientFolder::path(KlientAktuellCamera)
                ? tr("The printed results were analysed for several clients. The print names none of them and "
                     "leaves out the address and the birthday. It is saved in the active client's folder, and "
                     "whenever you save it from the editor, a copy goes there too:\n%1")
                      .arg(folder)
                : tr("The printed results were analysed for several clients. The print names none of them and "
                     "leaves out the address and the birthday. So that no client's folder holds another client's "
                     "results, it is saved beside the session logs, and whenever you save it from the editor, a "
                     "copy goes there too:\n%1")
                      .arg(folder));
        if (!guard) {
            delete document;
            return;
        }
    }
    openPrintEditor(editor, document);
}

void Camera::on_actionInvoice_triggered()
{
    if (!textEditListe.isEmpty())
        return;
    reportDamagedTemplates(this, {PrintTemplates::headerInvoice, PrintTemplates::titleInvoice,
                                  PrintTemplates::bodyInvoice, PrintTemplates::bottomInvoice});
    const QString folder = getAndCreateClientFolder();
    TextEdit* editor = newPrintEditor(nullptr, folder);

    const QDateTime now = Clock::currentDateTime();
    const QString path = folder + QLatin1Char('/') + DocumentPrint::invoiceFileName(now);

    loadHeaderInvoice();
    client4Print();
    loadUeberschriftInvoice();
    loadBodyInvoice();
    loadBottomInvoice();

    DocumentPrint::Invoice invoice;
    qDebug() << "createInvoice widthLogoPrint" << widthLogoPrint;
    invoice.logo = loadLogo().toImage();
    invoice.widthLogo = widthLogoPrint;
    invoice.headerHtml = headerInvoiceText;
    invoice.addressHtml = clientAddress4Print;
    invoice.titleHtml = ueberschriftInvoiceText;
    invoice.bodyHtml = bodyInvoiceText;
    invoice.bottomHtml = bottomInvoiceText;
    invoice.date = now;
    QTextDocument* document = DocumentPrint::buildInvoice(invoice);

    // HTML in a file named .odf: the client timeline knows invoices by that name.
    if (!writeForEditor(this, editor, document, path, "html"))
        return;
    openPrintEditor(editor, document);
}

void Camera::on_actionPrint_Settings_triggered()
{
    auto* printSetup = new Print_Setup(nullptr, widthLogoPrint);
    connect(printSetup, &Print_Setup::signal_saveWidthLogoInCameraSettings, this,
            &Camera::slot_saveWidthLogoInSettings);
    // Nobody keeps the window once it is closed or saved.
    printSetup->setAttribute(Qt::WA_DeleteOnClose);
    printSetup->setWindowModality(Qt::ApplicationModal);
    printSetup->show();
}

void Camera::textEditGeschlossen()
{
    const QList<TextEdit*> editors = textEditListe;
    textEditListe.clear();
    for (TextEdit* editor : editors) {
        editor->close();
        editor->deleteLater();
    }
}

void Camera::saveDocumentFromTextedit(QString fileName, QTextDocument* dokument, QString folder)
{
    qDebug() << "filename from textedit" << fileName;
    if (fileName.isEmpty() || fileName.startsWith(QLatin1String(":/")))
        return;
    const QString copy = folder + QLatin1Char('/') + QFileInfo(fileName).fileName();
    QString error;
    ClientFiles::CopyOutcome outcome = ClientFiles::copyDocument(fileName, dokument, folder, false, &error);
    // Another file of this name in the client folder is replaced only when the user says so.
    if (outcome == ClientFiles::CopyOutcome::Exists) {
        // The editor, and its document with it, may be closed while the question waits.
        const QPointer<QTextDocument> document(dokument);
        if (MessageBox::question(this, tr("Info"),
                                 tr("The client's folder already holds a file \"%1\".\nReplace it with this document?")
                                     .arg(QFileInfo(fileName).fileName()),
                                 QMessageBox::Yes | QMessageBox::No, QMessageBox::No)
                != QMessageBox::Yes
            || !document)
            return;
        outcome = ClientFiles::copyDocument(fileName, document, folder, true, &error);
    }
    if (outcome == ClientFiles::CopyOutcome::Written) {
        qDebug() << "camera rechnung speichern geglückt";
    } else {
        qDebug() << "camera rechnung schreiben fehlgeschlagen";
        MessageBox::warning(this, tr("Info"),
                            tr("Could not write to file \"%1\":\n%2")
                                .arg(QDir::toNativeSeparators(copy), SystemErrorText::translated(error)));
    }
}
