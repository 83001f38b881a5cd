/*
 * Builds the printable letter for a stored broadcast as HTML put into a QTextDocument. The letter
 * holds, in order: the header template, the client's address, a heading, the request's details
 * from infoText, one numbered line per row (with its picture when it has one), and the footer
 * template. Every value taken from a file or a client record passes through escaped before it
 * enters the HTML. The templates are put in as they read. addresseeFor separately works out whom a
 * letter for a client's folder is addressed to.
 */
#include "broadcastprint.h"

#include "app/clientfolder.h"
#include "app/datafolder.h"
#include "broadcasts/sendedaten.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTextCodec>
#include <QTextCursor>
#include <QTextDocument>

namespace BroadcastPrint {

namespace {

QString escaped(const QString& text)
{
    return text.toHtmlEscaped();
}

QString weekdayText(const QJsonObject& request)
{
    // The days come in order Mo to So, each followed by a space, while So ends the line. For
    // example, with Mo and Fr set the text is "Mo Fr ".
    static const struct
    {
        const char* key;
        const char* text;
    } days[] = {
        {"checkBox_Mo", "Mo "}, {"checkBox_Di", "Di "}, {"checkBox_Mi", "Mi "}, {"checkBox_Do", "Do "},
        {"checkBox_Fr", "Fr "}, {"checkBox_Sa", "Sa "}, {"checkBox_So", "So<br>"},
    };
    QString text;
    for (const auto& day : days) {
        // A missing key reads as false.
        if (request.value(QLatin1String(day.key)).toBool())
            text += QLatin1String(day.text);
    }
    if (request.value(QStringLiteral("checkBox_24Stunden")).toBool())
        text += QStringLiteral("täglich 24h<br>");
    if (request.value(QStringLiteral("checkBox_taeglicherZeitraum")).toBool()) {
        text += QStringLiteral("Täglicher Zeitraum:<br><br>");
        text += escaped(request.value(QStringLiteral("taeglicheZeit_von")).toString()) + QStringLiteral("<br>");
        text += escaped(request.value(QStringLiteral("taeglicheZeit_bis")).toString()) + QStringLiteral("<br>");
    }
    return text;
}

} // namespace

QString infoText(const QJsonObject& fileObject)
{
    const QJsonObject request = fileObject.value(QStringLiteral("sendeDaten")).toObject();
    qDebug() << "path" << request.value(QStringLiteral("path")).toString();

    QString erstellt;
    // Without a creation time, the file's birth time added by loadWithFileInfo is used. The text
    // stays as it is when it cannot be parsed.
    if (request.contains(QStringLiteral("zeitErstellungSendung")))
        erstellt = request.value(QStringLiteral("zeitErstellungSendung")).toString();
    else
        erstellt = request.value(QStringLiteral("fileInfo_birthTime")).toString();
    const QDateTime erstelltAm = SendeDaten::dateTimeFromText(erstellt);
    if (erstelltAm.isValid())
        erstellt = erstelltAm.toString(QStringLiteral("dd.MM.yyyy hh:mm:ss"));

    QString name;
    if (request.contains(QStringLiteral("nameSendung")))
        name = request.value(QStringLiteral("nameSendung")).toString();
    else
        name = request.value(QStringLiteral("fileName")).toString().remove(QStringLiteral(".json"));

    const QString typ = request.contains(QStringLiteral("typ")) ? request.value(QStringLiteral("typ")).toString()
                                                                : QStringLiteral("Datei");
    QString ende;
    // Without "endeSendung" the end stays empty, even for a "Dauer-Sendung". An end that cannot be
    // parsed also stays empty.
    if (request.contains(QStringLiteral("endeSendung"))) {
        if (typ == QLatin1String("Dauer-Sendung")) {
            ende = QStringLiteral("\u221E");
        } else {
            const QDateTime end = SendeDaten::dateTimeFromText(request.value(QStringLiteral("endeSendung")).toString());
            if (end.isValid())
                ende = end.toString(QStringLiteral("dd.MM.yyyy hh:mm:ss"));
        }
    }
    // A request without an intensity prints "Intensität: 100%".
    const QString intensitaet = request.contains(QStringLiteral("intensitaet"))
        ? request.value(QStringLiteral("intensitaet")).toString()
        : QStringLiteral("100");

    QString text;
    text += QStringLiteral("Erstellt: ") + escaped(erstellt) + QStringLiteral("<br>");
    text += QStringLiteral("Name: ") + escaped(name) + QStringLiteral("<br>");
    text += QStringLiteral("Typ: ") + escaped(typ) + QStringLiteral("<br>");
    text += QStringLiteral("Ende: ") + escaped(ende) + QStringLiteral("<br>");
    text += QStringLiteral("Intensität: ") + escaped(intensitaet) + QStringLiteral("%<br>");
    const QString days = weekdayText(request);
    // The weekday line appears only when some day or daily option is set.
    if (!days.isEmpty())
        text += QStringLiteral("Wochentage: ") + days;
    text += QStringLiteral("<br><br>");
    return text;
}

QString addressText(const KlientStruct& klient)
{
    // The address lines are joined by <br> plus two spaces, with a blank line before the postcode.
    return escaped(klient.anrede) + QStringLiteral("<br>  ") + escaped(klient.vorname) + QLatin1Char(' ')
        + escaped(klient.nachname) + QStringLiteral("<br>  ") + escaped(klient.strasse) + QStringLiteral("<br><br>  ")
        + escaped(klient.postleitzahl) + QLatin1Char(' ') + escaped(klient.wohnort);
}

DocumentPrint::Addressee addresseeFor(const QString& ownerFolder, const QList<KlientStruct>& clients,
                                      const KlientStruct& active)
{
    // Compared as cleaned absolute paths, so "a/b/" and "a/./b" name the same place.
    const auto samePlace = [](const QString& a, const QString& b) {
        return QDir::cleanPath(QFileInfo(a).absoluteFilePath()) == QDir::cleanPath(QFileInfo(b).absoluteFilePath());
    };
    // An empty owner folder, or the active client's own folder, is handed to
    // DocumentPrint::addresseeFor with an empty owner list. The folder field is not set on this
    // path.
    if (ownerFolder.isEmpty() || samePlace(ownerFolder, ClientFolder::path(active)))
        return DocumentPrint::addresseeFor({}, active);
    QList<KlientStruct> owners;
    // Every client record whose folder is that place is collected, so records sharing a folder all
    // count.
    for (const KlientStruct& klient : clients) {
        if (samePlace(ClientFolder::path(klient), ownerFolder))
            owners.append(klient);
    }
    DocumentPrint::Addressee addressee = DocumentPrint::addresseeFor(owners, active);
    // No record, or several, own that folder: the letter names no one.
    if (owners.isEmpty() || !addressee.oneClient) {
        addressee = DocumentPrint::Addressee();
        addressee.addressLeftOut = true;
    }
    // On every path after the early return, the addressee carries the owner folder as an absolute
    // path.
    addressee.folder = QFileInfo(ownerFolder).absoluteFilePath();
    return addressee;
}

QString heading(const KlientStruct& klient, const QString& broadcastWord)
{
    // A letter whose client is not known names no one.
    return QStringLiteral("<h2>") + escaped(broadcastWord) + DocumentPrint::headingNames(klient)
        + QStringLiteral("</h2>") + QStringLiteral("<br><br><br>");
}

QString rowLine(int number, const QString& text, const QString& rate)
{
    // number starts at 1 in buildDocument.
    return QStringLiteral("<strong> <font size='3'>&nbsp;&nbsp;&nbsp;&nbsp;") + QString::number(number)
        + QStringLiteral(". &nbsp;") + escaped(text) + QStringLiteral("</font> </strong> ")
        + QStringLiteral("&nbsp;&nbsp;&nbsp;&nbsp;") + escaped(rate) + QStringLiteral("&nbsp;&nbsp;&nbsp;&nbsp;")
        + QStringLiteral("<br><br>");
}

QString readTemplate(const QString& path)
{
    QFile file(path);
    // A template that is missing or cannot be opened gives an empty text, so the letter has no
    // header or footer.
    if (!file.exists() || !file.open(QIODevice::ReadOnly))
        return QString();
    const QByteArray data = file.readAll();
    // codecForHtml picks the codec from the data's byte-order mark or HTML charset, with a default
    // otherwise. Text that then does not look like rich text is read again as local 8-bit.
    QTextCodec* codec = QTextCodec::codecForHtml(data);
    const QString text = codec->toUnicode(data);
    if (Qt::mightBeRichText(text))
        return text;
    return QString::fromLocal8Bit(data.constData());
}

QString readPrintHeader()
{
    return readTemplate(DataFolder::subFolder(QStringLiteral("Templates")) + QStringLiteral("/Briefkopf_Header.html"));
}

QString readPrintFooter()
{
    return readTemplate(DataFolder::subFolder(QStringLiteral("Templates")) + QStringLiteral("/BriefFuss_Bottom.html"));
}

QTextDocument* buildDocument(const QJsonObject& fileObject, const QList<Row>& rows, const KlientStruct& klient,
                             const QString& broadcastWord, const QString& header, const QString& footer)
{
    // Made without a parent: the caller owns the returned document.
    auto* document = new QTextDocument;
    QTextCursor cursor(document);
    // One edit block, so the whole build is a single undo step.
    cursor.beginEditBlock();
    cursor.insertHtml(header);
    cursor.insertHtml(QStringLiteral("<font size='3'><br><br><br><br><br><br>") + addressText(klient)
                      + QStringLiteral("<br><br></font>"));
    cursor.insertHtml(heading(klient, broadcastWord));
    cursor.insertHtml(infoText(fileObject));
    int number = 0;
    // The number counts every row, including rows without a picture.
    for (const Row& row : rows) {
        ++number;
        if (!row.picture.isNull())
            cursor.insertImage(row.picture.scaled(80, 80, Qt::KeepAspectRatio, Qt::SmoothTransformation).toImage());
        qDebug() << "zeilenInfo" << row.text << row.rate;
        cursor.insertHtml(rowLine(number, row.text, row.rate));
    }
    cursor.insertHtml(footer);
    cursor.endEditBlock();
    return document;
}

} // namespace BroadcastPrint
