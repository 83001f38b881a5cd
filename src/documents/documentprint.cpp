/*
 * Builds the report and the invoice as QTextDocuments by inserting HTML pieces through one cursor
 * inside a single edit block, and decides whom a results print is addressed to and which folder it
 * goes into. addresseeFor compares the clients of the printed results with the active one through
 * sameOwner. buildReport then prints or leaves out the address through namesNoOne, clientAddress
 * and headingNames. Client and result texts pass through esc, while template HTML is inserted as
 * it is. write hands the finished document to DocumentFile::save with the private permissions.
 */
#include "documentprint.h"

#include "app/checkedwrite.h"
#include "app/clientfolder.h"
#include "app/datafolder.h"
#include "documents/documentfile.h"

#include <QLocale>

#include <algorithm>
#include <QTextCursor>
#include <QTextDocument>

namespace DocumentPrint {

namespace {

// A surname equal to this marks the anonymous client, whom namesNoOne treats as nobody.
const QString anonymous = QStringLiteral("Anonym");

QString esc(const QString& text)
{
    return text.toHtmlEscaped();
}

void insertLogo(QTextCursor& cursor, const QImage& logo, int widthLogo)
{
    // A null logo or a width of zero or below gives a null image and inserts nothing, so the
    // document then starts with the line break.
    const QImage fitted = fittedLogo(logo, widthLogo);
    if (!fitted.isNull())
        cursor.insertImage(fitted, QString());
}

} // namespace

QString stamp(const QDateTime& dateTime)
{
    // Zero-padded fields from year down to second, so file names built from it sort by time as
    // plain text.
    return dateTime.toString(QStringLiteral("yyyy_MM_dd___hh_mm_ss"));
}

QString reportFileName(const QDateTime& dateTime)
{
    return stamp(dateTime) + QStringLiteral("___KElV_Print.odf");
}

QString invoiceFileName(const QDateTime& dateTime)
{
    return stamp(dateTime) + QStringLiteral("___KElV_Invoice.odf");
}

QString clientAddress(const KlientStruct& client)
{
    return esc(client.anrede) + QStringLiteral("<br>  ") + esc(client.vorname) + QLatin1Char(' ') + esc(client.nachname)
           + QStringLiteral("<br>  ") + esc(client.strasse) + QStringLiteral("<br><br>  ") + esc(client.postleitzahl)
           + QLatin1Char(' ') + esc(client.wohnort);
}

// A logo wider than the print width shrinks to it; a narrower one keeps its size, as an
// enlarged picture would only print blurred.
QImage fittedLogo(const QImage& logo, int widthLogo)
{
    // A width of zero or below gives a null image, which insertLogo skips.
    if (logo.isNull() || widthLogo <= 0)
        return QImage();
    // With widthLogo 480, a 300-pixel-wide logo comes back unchanged, and a 960-pixel-wide one
    // shrinks to 480 wide at half its height.
    if (logo.width() <= widthLogo)
        return logo;
    return logo.scaledToWidth(widthLogo, Qt::SmoothTransformation);
}

namespace {

// One client, whatever was edited in the record since: the same folder, and the same number
// where both records have one (the default client set at start has none).
bool sameOwner(const KlientStruct& a, const KlientStruct& b)
{
    // Numbers decide only where both are set: a default client with number 0 matches any client
    // whose folder name is equal.
    if (a.nummer != 0 && b.nummer != 0 && a.nummer != b.nummer)
        return false;
    return ClientFolder::folderName(a) == ClientFolder::folderName(b);
}

} // namespace

Addressee addresseeFor(const QList<KlientStruct>& resultClients, const KlientStruct& active)
{
    // Starts as the active client in full with their folder. This stays when the list is empty or
    // when every result belongs to the active client.
    Addressee addressee;
    addressee.client = active;
    addressee.folder = ClientFolder::path(active);
    if (resultClients.isEmpty())
        return addressee;
    const KlientStruct& owner = resultClients.first();
    // Each result client is compared with the first; one mismatch means several owners.
    for (const KlientStruct& klient : resultClients) {
        if (!sameOwner(klient, owner)) {
            addressee.client = KlientStruct();
            addressee.addressLeftOut = true;
            addressee.oneClient = false;
            // Among them the active client keeps the print in their own folder, as a print of
            // their own results would be; otherwise no client's folder shows it.
            const bool activeAmongThem = std::any_of(resultClients.cbegin(), resultClients.cend(),
                                                     [&active](const KlientStruct& k) { return sameOwner(k, active); });
            if (!activeAmongThem)
                addressee.folder = DataFolder::subFolder(QStringLiteral("Sessions"));
            return addressee;
        }
    }
    if (sameOwner(owner, active))
        return addressee;
    // A single other owner gets only a number and names, so the letter never shows their address
    // or birthday, and the print goes to that owner's folder.
    addressee.client = KlientStruct();
    addressee.client.nummer = owner.nummer;
    addressee.client.vorname = owner.vorname;
    addressee.client.nachname = owner.nachname;
    addressee.addressLeftOut = true;
    addressee.folder = ClientFolder::path(owner);
    return addressee;
}

bool namesNoOne(const KlientStruct& client)
{
    // Both names empty counts too, as with the cleared record addresseeFor builds for several
    // clients.
    return client.nachname == anonymous || (client.nachname.isEmpty() && client.vorname.isEmpty());
}

QString headingNames(const KlientStruct& client)
{
    if (namesNoOne(client))
        return QString();
    QString names = QStringLiteral(" von ") + esc(client.vorname) + QLatin1Char(' ') + esc(client.nachname);
    // A label without its value would read as if the birthday had been lost.
    if (!client.geburtsdatum.isEmpty())
        names += QStringLiteral(", geb: ") + esc(client.geburtsdatum);
    return names;
}

QTextDocument* buildReport(const Report& report)
{
    auto* document = new QTextDocument;
    QTextCursor cursor(document);
    // One edit block makes the whole build a single undo step.
    cursor.beginEditBlock();

    insertLogo(cursor, report.logo, report.widthLogo);
    cursor.insertHtml(QStringLiteral("<br>"));
    cursor.insertHtml(report.headerHtml);

    const KlientStruct& client = report.client;
    // A letter for nobody in particular (results of several clients) names no one.
    const QString block = namesNoOne(client) ? esc(client.vorname) + QLatin1Char(' ') + esc(client.nachname)
                                            + QStringLiteral("<br>  ")
                                      : clientAddress(client);
    cursor.insertHtml(QStringLiteral("<font size='3'><br><br><br><br><br>") + block
                      + QStringLiteral("<br><br><br><br></font>"));

    cursor.insertHtml(QStringLiteral("<h2>") + report.titleHtml + headingNames(client) + QStringLiteral("</h2>")
                      + QStringLiteral("<br><br><br><br>"));

    const Components& c = report.components;
    for (const PrintRow& row : report.rows) {
        // Each picture is scaled to fit within 80 by 80 pixels keeping its aspect ratio; for
        // example 400 by 200 becomes 80 by 40.
        if (c.picture && !row.picture.isNull())
            cursor.insertImage(row.picture.scaled(80, 80, Qt::KeepAspectRatio, Qt::SmoothTransformation), QString());

        QString line = QStringLiteral("<strong> <font size='3'>&nbsp;&nbsp;&nbsp;&nbsp;");
        if (c.resultText)
            line += esc(row.resultName) + QStringLiteral("</font> </strong> ");
        // The database name loses its last four characters, so "Herbs.db3" gives "Herbs"; qMin
        // makes a name shorter than four characters come out empty instead of failing.
        if (c.database)
            line += QStringLiteral("<font size='3'>&nbsp;&nbsp;&nbsp;&nbsp;(") + esc(row.record.datenbankName.chopped(
                                                                                       qMin(4, row.record.datenbankName.size())))
                    + QStringLiteral(")");
        if (c.intensity)
            line += QStringLiteral("&nbsp;&nbsp;&nbsp;&nbsp;[") + QString::number(row.record.intensity)
                    + QStringLiteral("]") + QStringLiteral("</font> <br><br>");
        cursor.insertHtml(line);

        // A stored text "NULL" counts as no description and is not printed; the focus text below
        // is treated the same way.
        if (row.record.beschreibung != QLatin1String("NULL") && c.description)
            cursor.insertHtml(QStringLiteral("<BLOCKQUOTE><font size='3'><i>") + esc(row.record.beschreibung)
                              + QStringLiteral("<br><br>") + QStringLiteral("</i></font></BLOCKQUOTE>"));
        if (row.record.fokusText != QLatin1String("NULL") && c.focusText)
            cursor.insertHtml(QStringLiteral("<BLOCKQUOTE><font size='3'>Focus: ") + esc(row.record.fokusText)
                              + QStringLiteral("<br><br><br>") + QStringLiteral("</font></BLOCKQUOTE>"));
    }

    cursor.insertHtml(QStringLiteral("<font size='3'><br><br><br><br><br></font>"));
    cursor.insertHtml(report.bottomHtml);
    cursor.endEditBlock();
    return document;
}

QTextDocument* buildInvoice(const Invoice& invoice)
{
    auto* document = new QTextDocument;
    QTextCursor cursor(document);
    cursor.beginEditBlock();

    insertLogo(cursor, invoice.logo, invoice.widthLogo);
    cursor.insertHtml(QStringLiteral("<br>"));
    cursor.insertHtml(invoice.headerHtml);
    // The address goes in as HTML without escaping; the caller builds it, for example with
    // clientAddress.
    cursor.insertHtml(QStringLiteral("<font size='3'><br><br><br><br><br><br>") + invoice.addressHtml
                      + QStringLiteral("<br><br><br><br><br><br></font>"));
    // The month is named in the language the user chose.
    const QString date = QLocale().toString(invoice.date, QStringLiteral("dd-MMMM-yyyy"));
    // Only the date is escaped; the title template is already HTML.
    cursor.insertHtml(QStringLiteral("<h2>") + invoice.titleHtml + QStringLiteral(" vom ") + esc(date)
                      + QStringLiteral("</h2>") + QStringLiteral("<br><br><br><br>"));
    cursor.insertHtml(invoice.bodyHtml);
    cursor.insertHtml(QStringLiteral("<font size='3'><br><br><br><br><br><br><br></font>"));
    cursor.insertHtml(invoice.bottomHtml);
    cursor.endEditBlock();
    return document;
}

bool write(QTextDocument* document, const QString& path, const QByteArray& format, QString* error)
{
    // A print carries a client's address and results: it gets the access of the client's other files.
    return DocumentFile::save(document, path, format, error, CheckedWrite::privatePermissions);
}

} // namespace DocumentPrint
