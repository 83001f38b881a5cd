#pragma once

#include "app/klientstruct.h"
#include "app/datenbankform.h"

#include <QJsonObject>
#include <QList>
#include <QString>

class QTextDocument;

// The letter printed from a timeline entry: letter header, the client's address, a
// heading, the broadcast settings, one block per row, letter footer. Every text that
// comes from a client, a file or a result is escaped, so it shows as typed.
namespace ClientLetter {

// The broadcast settings under "sendeDaten" as HTML lines (empty for analyses).
QString jsonToText(const QJsonObject& document);

// The address block of the client.
QString clientAddressHtml(const KlientStruct& klient);

// "<h2>Broadcast" or "<h2>Analysis" by the path, with the client's name and birthday
// unless the client is the anonymous one.
QString headingHtml(const QString& path, const KlientStruct& klient);

// A letter template read the way every template is read; plain text comes back as
// HTML that shows it unchanged. A missing or unreadable file gives an empty text.
QString readTemplate(const QString& path);

// Templates/Briefkopf_Header.html and Templates/BriefFuss_Bottom.html.
QString readLetterHeader();
QString readLetterFooter();

// The HTML of one print row, numbered from 1 (the picture goes in separately).
QString rowHtml(int number, const DatenbankForm& row);

// Fills `document` with the whole letter for the file at `path`.
void build(QTextDocument* document, const QString& path, const QJsonObject& fileObject, const KlientStruct& klient);

} // namespace ClientLetter
