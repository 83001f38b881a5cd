#pragma once

#include "app/klientstruct.h"
#include "documents/documentprint.h"

#include <QJsonObject>
#include <QList>
#include <QPixmap>
#include <QString>

class QTextDocument;

// The letter that describes a stored broadcast: print header, the client's address,
// a heading, the broadcast's settings, one line per table row, print footer. Everything
// taken from the broadcast or the client goes in as text, never as markup.
namespace BroadcastPrint {

struct Row
{
    QPixmap picture;
    QString text;
    QString rate;
};

// The settings of the broadcast in the file object's "sendeDaten", as HTML lines.
QString infoText(const QJsonObject& fileObject);

// The client's salutation, name, street, postcode and town, as HTML.
QString addressText(const KlientStruct& klient);

// Whom the letter of a broadcast is addressed to: the client it was started for, known by
// `ownerFolder`, the folder that holds its client copy (empty when it has none), and found
// among `clients` by that folder. The active client in full when the broadcast is theirs
// or has no copy; otherwise only the name (nobody when no client or several own that
// folder), as a print of another client's results is addressed.
DocumentPrint::Addressee addresseeFor(const QString& ownerFolder, const QList<KlientStruct>& clients,
                                      const KlientStruct& active);

// "<h2>" broadcastWord, with the client's name and birth date unless it is the
// default client, "</h2>" and three line breaks.
QString heading(const KlientStruct& klient, const QString& broadcastWord);

// The line of row number (counted from 1) with its text and rate, as HTML.
QString rowLine(int number, const QString& text, const QString& rate);

// A print template as HTML: decoded by the character set it declares, else as local
// 8-bit text. Empty when the file is missing or unreadable.
QString readTemplate(const QString& path);

// The data folder's print header and footer templates.
QString readPrintHeader();
QString readPrintFooter();

// The whole letter, as one new document that the caller owns.
QTextDocument* buildDocument(const QJsonObject& fileObject, const QList<Row>& rows, const KlientStruct& klient,
                             const QString& broadcastWord, const QString& header, const QString& footer);

} // namespace BroadcastPrint
