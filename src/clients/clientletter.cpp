/*
 * Builds the HTML of the letter printed for one timeline entry and inserts it into a
 * QTextDocument. build sets the order: header template, address block, heading, the broadcast
 * settings read from the entry's "sendeDaten" object, then one picture and one numbered block per
 * print row from TimelineFile::printRows, and last the footer template. Each helper returns one
 * HTML fragment. Text taken from the client, the JSON or the rows passes through escaped before it
 * is joined with markup.
 */
#include "clientletter.h"

#include "app/datafolder.h"
#include "broadcasts/sendedaten.h"
#include "clients/timelinefile.h"
#include "documents/texttemplate.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDebug>
#include <QFile>
#include <QTextCursor>
#include <QTextDocument>

namespace ClientLetter {

namespace {

QString escaped(const QString& text)
{
    return text.toHtmlEscaped();
}

// Strings are taken as they are; any other JSON value goes through QVariant, so the number 50
// becomes "50" and true becomes "true".
QString valueText(const QJsonValue& value)
{
    return value.isString() ? value.toString() : value.toVariant().toString();
}

} // namespace

QString jsonToText(const QJsonObject& document)
{
    // A missing or non-object "sendeDaten" gives an empty object, so every contains check below
    // fails and the result is an empty text.
    const QJsonObject daten = document.value(QStringLiteral("sendeDaten")).toObject();
    qDebug() << "jsonToText( QJsonObject object)" << daten.value(QStringLiteral("nameSendung")).toString();
    qDebug() << daten.value(QStringLiteral("path")).toString();

    QString text;
    // "zeitErstellungSendung" wins; "fileInfo_birthTime" is used only when that key is absent, not
    // when its value is empty.
    if (daten.contains(QStringLiteral("zeitErstellungSendung")))
        text += QStringLiteral("Erstellt: ") + escaped(valueText(daten.value(QStringLiteral("zeitErstellungSendung"))))
                + QStringLiteral("<br>");
    else if (daten.contains(QStringLiteral("fileInfo_birthTime")))
        text += QStringLiteral("Erstellt: ") + escaped(valueText(daten.value(QStringLiteral("fileInfo_birthTime"))))
                + QStringLiteral("<br>");
    if (daten.contains(QStringLiteral("nameSendung")))
        text += QStringLiteral("Name: ") + escaped(valueText(daten.value(QStringLiteral("nameSendung"))))
                + QStringLiteral("<br>");
    if (daten.contains(QStringLiteral("typ")))
        text += QStringLiteral("Typ: ") + escaped(valueText(daten.value(QStringLiteral("typ")))) + QStringLiteral("<br>");
    if (daten.contains(QStringLiteral("endeSendung"))) {
        // A "Dauer-Sendung" has no end, so an infinity sign stands in its place. Any other type
        // has its end parsed by SendeDaten::dateTimeFromText and shown as day.month.year
        // hours:minutes:seconds; an end that does not parse gives an invalid QDateTime, which
        // formats as an empty text.
        if (daten.value(QStringLiteral("typ")).toString() == QLatin1String("Dauer-Sendung"))
            text += QStringLiteral("Ende: ") + QStringLiteral("∞") + QStringLiteral("<br>");
        else
            text += QStringLiteral("Ende: ")
                    + SendeDaten::dateTimeFromText(valueText(daten.value(QStringLiteral("endeSendung"))))
                          .toString(QStringLiteral("dd.MM.yyyy hh:mm:ss"))
                    + QStringLiteral("<br>");
    }
    if (daten.contains(QStringLiteral("intensitaet")))
        text += QStringLiteral("Intensität: ") + escaped(valueText(daten.value(QStringLiteral("intensitaet"))))
                + QStringLiteral("%<br>");

    // Each checked key adds its label in this fixed order, so Mo, Mi and Sa checked give "Mo Mi Sa
    // ". Sunday and the 24-hour flag carry their own line break.
    const QList<QPair<QString, QString>> tage = {
        {QStringLiteral("checkBox_Mo"), QStringLiteral("Mo ")}, {QStringLiteral("checkBox_Di"), QStringLiteral("Di ")},
        {QStringLiteral("checkBox_Mi"), QStringLiteral("Mi ")}, {QStringLiteral("checkBox_Do"), QStringLiteral("Do ")},
        {QStringLiteral("checkBox_Fr"), QStringLiteral("Fr ")}, {QStringLiteral("checkBox_Sa"), QStringLiteral("Sa ")},
        {QStringLiteral("checkBox_So"), QStringLiteral("So<br>")},
        {QStringLiteral("checkBox_24Stunden"), QStringLiteral("täglich 24h<br>")}};
    QString teile;
    for (const auto& tag : tage) {
        if (daten.value(tag.first).toBool())
            teile += tag.second;
    }
    // The daily period follows the day labels, with its from and to times on lines of their own.
    if (daten.value(QStringLiteral("checkBox_taeglicherZeitraum")).toBool())
        teile += QStringLiteral("Täglicher Zeitraum:<br><br>")
                 + escaped(valueText(daten.value(QStringLiteral("taeglicheZeit_von")))) + QStringLiteral("<br>")
                 + escaped(valueText(daten.value(QStringLiteral("taeglicheZeit_bis")))) + QStringLiteral("<br>");
    // The "Wochentage:" line appears only when some day, the 24-hour flag or the daily period is
    // set.
    if (!teile.isEmpty())
        text += QStringLiteral("Wochentage: ") + teile + QStringLiteral("<br><br>");
    return text;
}

QString clientAddressHtml(const KlientStruct& klient)
{
    // Empty fields still leave their separators, so a client without a street gets an empty line
    // in the block.
    const QString address = escaped(klient.anrede) + QStringLiteral("<br>  ") + escaped(klient.vorname)
                            + QLatin1Char(' ') + escaped(klient.nachname) + QStringLiteral("<br>  ")
                            + escaped(klient.strasse) + QStringLiteral("<br><br>  ") + escaped(klient.postleitzahl)
                            + QLatin1Char(' ') + escaped(klient.wohnort);
    return QStringLiteral("<font size='3'><br><br><br><br><br>") + address + QStringLiteral("<br><br></font>");
}

QString headingHtml(const QString& path, const KlientStruct& klient)
{
    // A path containing "KElV_Send" is headed as a broadcast; any other path is headed as an
    // analysis.
    QString heading = QStringLiteral("<h2>")
                      + (path.contains(QLatin1String("KElV_Send"))
                             ? QCoreApplication::translate("Klient", "Broadcast")
                             : QCoreApplication::translate("Klient", "Analysis"));
    // Only a surname exactly equal to "Anonym" hides the name and birth date.
    if (klient.nachname != QLatin1String("Anonym"))
        heading += QStringLiteral(" von ") + escaped(klient.vorname) + QLatin1Char(' ') + escaped(klient.nachname)
                   + QStringLiteral(", geb: ") + escaped(klient.geburtsdatum);
    return heading + QStringLiteral("</h2>") + QStringLiteral("<br><br><br><br><br>");
}

QString readTemplate(const QString& path)
{
    const TextTemplate::Text text = TextTemplate::readFile(path);
    // A template that is not found yields an empty text, so build inserts nothing for it and the
    // letter goes on without that header or footer.
    return text.found ? text.html() : QString();
}

QString readLetterHeader()
{
    return readTemplate(TextTemplate::path(QStringLiteral("Briefkopf_Header.html")));
}

QString readLetterFooter()
{
    return readTemplate(TextTemplate::path(QStringLiteral("BriefFuss_Bottom.html")));
}

QString rowHtml(int number, const DatenbankForm& row)
{
    QString html = QStringLiteral("<strong> <font size='3'>&nbsp;&nbsp;&nbsp;&nbsp;") + QString::number(number)
                   + QStringLiteral(". &nbsp;") + escaped(row.text) + QStringLiteral("</font> </strong> ")
                   + QStringLiteral("&nbsp;&nbsp;&nbsp;&nbsp;") + escaped(row.rate)
                   + QStringLiteral("&nbsp;&nbsp;&nbsp;&nbsp;");
    // The database name, in parentheses, and the description, as an indented italic block, are
    // added only when set.
    if (!row.datenbankName.isEmpty())
        html += QStringLiteral("(") + escaped(row.datenbankName) + QStringLiteral(")") + QStringLiteral("<br><br>");
    if (!row.beschreibung.isEmpty())
        html += QStringLiteral("<BLOCKQUOTE><font size='3'><i>") + escaped(row.beschreibung) + QStringLiteral("<br>")
                + QStringLiteral("</i></font></BLOCKQUOTE>") + QStringLiteral("<br><br><br><br>");
    return html + QStringLiteral("<br><br>");
}

void build(QTextDocument* document, const QString& path, const QJsonObject& fileObject, const KlientStruct& klient)
{
    QTextCursor cursor(document);
    // All insertions form one edit block, so a single undo removes the whole letter.
    cursor.beginEditBlock();
    cursor.insertHtml(readLetterHeader());
    cursor.insertHtml(clientAddressHtml(klient));
    cursor.insertHtml(headingHtml(path, klient));
    cursor.insertHtml(jsonToText(fileObject));
    const QList<DatenbankForm> rows = TimelineFile::printRows(fileObject);
    for (int i = 0; i < rows.size(); ++i) {
        // A row without a picture gets no image.
        const QImage picture = rows.at(i).picture.toImage();
        // The picture is scaled to fit 80 by 80 with its aspect ratio kept, so a 160 by 40 picture
        // becomes 80 by 20.
        if (!picture.isNull())
            cursor.insertImage(picture.scaled(80, 80, Qt::KeepAspectRatio, Qt::SmoothTransformation));
        // The loop counts from 0, but rows are numbered from 1.
        cursor.insertHtml(rowHtml(i + 1, rows.at(i)));
    }
    cursor.insertHtml(readLetterFooter());
    cursor.endEditBlock();
}

} // namespace ClientLetter
