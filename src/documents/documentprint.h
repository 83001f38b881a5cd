#pragma once

#include "app/klientstruct.h"
#include "app/datenbankform.h"

#include <QDateTime>
#include <QImage>
#include <QList>
#include <QString>

class QTextDocument;

// Assembles the result report and the invoice of the main window as rich-text documents.
// Templates come in as HTML (see TextTemplate); every text from a client or a result is
// escaped before it goes into the HTML around it.
namespace DocumentPrint {

// The parts of each printed result the user chose.
struct Components
{
    bool picture = true;
    bool resultText = true;
    bool database = true;
    bool intensity = true;
    bool description = true;
    bool focusText = true;
};

// One ticked row of the result table: its picture (null when the row has none), the name
// shown in the table and its record.
struct PrintRow
{
    QImage picture;
    QString resultName;
    DatenbankForm record;
};

struct Report
{
    QImage logo;
    int widthLogo = 480;
    QString headerHtml;
    QString titleHtml;
    QString bottomHtml;
    KlientStruct client;
    QList<PrintRow> rows;
    Components components;
};

struct Invoice
{
    QImage logo;
    int widthLogo = 480;
    QString headerHtml;
    QString addressHtml;
    QString titleHtml;
    QString bodyHtml;
    QString bottomHtml;
    QDateTime date;
};

// "yyyy_MM_dd___hh_mm_ss"
QString stamp(const QDateTime& dateTime);
// <stamp>___KElV_Print.odf
QString reportFileName(const QDateTime& dateTime);
// <stamp>___KElV_Invoice.odf; the file holds HTML, as the client timeline expects.
QString invoiceFileName(const QDateTime& dateTime);

// The client's address, HTML with each field escaped.
QString clientAddress(const KlientStruct& client);

// Whom a print of results is addressed to. Each printed result belongs to the client it was
// analysed for; a letter never puts one client's address above another client's results.
struct Addressee
{
    // The record the letter is built from: the active client in full, or when the results
    // belong to someone else only the name they belong to (no address, no birthday), or
    // nobody when they belong to several clients.
    KlientStruct client;
    // The results are not the active client's alone: the address was left out.
    bool addressLeftOut = false;
    // The results all belong to this one client (the active one or another).
    bool oneClient = true;
    // Where the print and every later save of it go: the folder of the client the results
    // belong to. A print of several clients' results goes into the active client's folder
    // when they are among them; otherwise into no client's folder, where it would show one
    // client another's results, but beside the session logs, which also cover every client
    // of a day.
    QString folder;
};
Addressee addresseeFor(const QList<KlientStruct>& resultClients, const KlientStruct& active);

// A letter addressed to nobody in particular: the anonymous client, or nobody named at all.
bool namesNoOne(const KlientStruct& client);
// What the heading of a letter says after its title: " von " and the client's name, then
// ", geb: " and the birthday when the record holds one; nothing for a letter that names no one.
// HTML, each field escaped.
QString headingNames(const KlientStruct& client);

// The logo fitted to the print width, keeping its aspect ratio and never enlarged; a null
// image stays null.
QImage fittedLogo(const QImage& logo, int widthLogo);

// The documents have no parent; the caller owns them.
QTextDocument* buildReport(const Report& report);
QTextDocument* buildInvoice(const Invoice& invoice);

// Writes with the document writer in the given format ("odf", "html") through the checked
// write, readable and writable by its owner only, as every client file; false, with the
// reason in *error, when that fails, and the file is then unchanged.
bool write(QTextDocument* document, const QString& path, const QByteArray& format, QString* error = nullptr);

} // namespace DocumentPrint
