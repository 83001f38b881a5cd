/*
 * Tests how a broadcast letter is built: the HTML info block from a request, the heading with the
 * client's name, the choice of addressee from the folder holding the client copy, escaping of user
 * text, reading the header template in different encodings, and printing a whole document to PDF.
 * Most tests call one static BroadcastPrint function with in-memory JSON and client structs. Only
 * the template and PDF tests touch files, under a home that cleanup clears. The PDF test runs the
 * external pdftotext tool and is skipped when it is not installed.
 */
#include "broadcasts/broadcastprint.h"

#include "app/clientfolder.h"

#include "testenvironment.h"

#include <QDir>
#include <QFile>
#include <QPrinter>
#include <QProcess>
#include <QStandardPaths>
#include <QTextDocument>

namespace {

// A minimal file, an empty project plus the given request, which is the shape infoText and
// buildDocument read.
QJsonObject withRequest(const QJsonObject& sendeDaten)
{
    return QJsonObject{{"00001", QJsonObject{}}, {"sendeDaten", sendeDaten}};
}

// A client with every field filled in where only the surname varies. This lets tests tell which
// client a heading or addressee came from and whether the address and birthday were kept.
KlientStruct client(const QString& nachname)
{
    KlientStruct k;
    k.anrede = QStringLiteral("Frau");
    k.vorname = QStringLiteral("Eva");
    k.nachname = nachname;
    k.geburtsdatum = QStringLiteral("01.02.1970");
    k.strasse = QStringLiteral("Lindenweg 3");
    k.postleitzahl = QStringLiteral("79098");
    k.wohnort = QStringLiteral("Freiburg");
    return k;
}

// A solid square of the given side, so rows can carry pictures of different sizes.
QPixmap square(const QColor& colour, int side)
{
    QPixmap pixmap(side, side);
    pixmap.fill(colour);
    return pixmap;
}

// "-layout" keeps each printed line together and "-" sends the text to standard output. A run that
// fails or does not finish gives an empty string, so the content checks fail and print the text.
QString pdfText(const QString& pdfPath)
{
    QProcess process;
    process.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdfPath, QStringLiteral("-")});
    if (!KelvTest::waitForFinished(process))
        return QString();
    return QString::fromUtf8(process.readAllStandardOutput());
}

} // namespace

class TestBroadcastPrint : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();
    void infoText_data();
    void infoText();
    void heading_data();
    void heading();
    void addressee_data();
    void addressee();
    void textsGoInAsText();
    void templates_data();
    void templates();
    void printedAsPdf();
};

void TestBroadcastPrint::cleanup()
{
    KelvTest::clearHome();
}

void TestBroadcastPrint::infoText_data()
{
    QTest::addColumn<QJsonObject>("sendeDaten");
    QTest::addColumn<QString>("expected");

    // Every info text ends with two extra line breaks after the intensity line.
    const QString end = QStringLiteral("<br><br>");
    // ISO dates are shown as day.month.year with seconds, and the intensity gets a percent sign.
    QTest::newRow("immediate, ISO dates")
        << QJsonObject{{"typ", "Sofort-Sendung"}, {"nameSendung", "Abend"}, {"zeitErstellungSendung", "2026-12-14T10:00:00"},
                       {"endeSendung", "2026-12-14T10:20:05"}, {"intensitaet", "75"}}
        << "Erstellt: 14.12.2026 10:00:00<br>Name: Abend<br>Typ: Sofort-Sendung<br>Ende: 14.12.2026 10:20:05<br>"
           "Intensität: 75%<br>" + end;
    // Textual dates come out in the same form. The status is not part of the info text.
    QTest::newRow("stopped, text date form")
        << QJsonObject{{"typ", "Kopie"}, {"nameSendung", "K"}, {"zeitErstellungSendung", "Sat Dec 13 16:46:05 2025"},
                       {"endeSendung", "Sat Dec 13 16:50:00 2025"}, {"intensitaet", "100"}, {"status", "Aborted"}}
        << "Erstellt: 13.12.2025 16:46:05<br>Name: K<br>Typ: Kopie<br>Ende: 13.12.2025 16:50:00<br>Intensität: 100%<br>" + end;
    // A continuous broadcast shows "∞" as its end. A missing creation time leaves an empty value
    // after its label.
    QTest::newRow("continuous")
        << QJsonObject{{"typ", "Dauer-Sendung"}, {"nameSendung", "D"}, {"endeSendung", "2026-12-14T11:00:00"}, {"intensitaet", "5"}}
        << "Erstellt: <br>Name: D<br>Typ: Dauer-Sendung<br>Ende: ∞<br>Intensität: 5%<br>" + end;
    // Without an end or intensity the end stays empty and the intensity shows 100%.
    QTest::newRow("upload")
        << QJsonObject{{"typ", "Upload"}, {"nameSendung", "AB12CD34EF"}, {"zeitErstellungSendung", "2026-12-14T10:00:00"}}
        << "Erstellt: 14.12.2026 10:00:00<br>Name: AB12CD34EF<br>Typ: Upload<br>Ende: <br>Intensität: 100%<br>" + end;
    // Ticked weekdays share one line separated by spaces, and the daily period follows with each
    // time ended by a line break.
    QTest::newRow("staggered Monday and Friday with a period")
        << QJsonObject{{"typ", "Staffel-Sendung"}, {"nameSendung", "S"}, {"checkBox_Mo", true}, {"checkBox_Fr", true},
                       {"checkBox_taeglicherZeitraum", true}, {"taeglicheZeit_von", "08:00:00"},
                       {"taeglicheZeit_bis", "09:00:00"}, {"intensitaet", "50"}}
        << "Erstellt: <br>Name: S<br>Typ: Staffel-Sendung<br>Ende: <br>Intensität: 50%<br>"
           "Wochentage: Mo Fr Täglicher Zeitraum:<br><br>08:00:00<br>09:00:00<br>" + end;
    // An empty request still yields every label, with type "Datei" and 100%.
    QTest::newRow("file that could not be read") << QJsonObject()
                                                  << "Erstellt: <br>Name: <br>Typ: Datei<br>Ende: <br>Intensität: 100%<br>" + end;
}

void TestBroadcastPrint::infoText()
{
    QFETCH(QJsonObject, sendeDaten);
    QFETCH(QString, expected);
    QCOMPARE(BroadcastPrint::infoText(withRequest(sendeDaten)), expected);
}

void TestBroadcastPrint::heading_data()
{
    QTest::addColumn<QString>("nachname");
    QTest::addColumn<QString>("expected");
    // The default client "Anonym" gets only the title, and so does a client with no names.
    QTest::newRow("default client") << "Anonym" << "<h2>Sendung</h2><br><br><br>";
    QTest::newRow("named client") << "Berger" << "<h2>Sendung von Eva Berger, geb: 01.02.1970</h2><br><br><br>";
    // A letter that leaves the birthday out leaves its label out too.
    QTest::newRow("client without birthday") << "Kurz" << "<h2>Sendung von Eva Kurz</h2><br><br><br>";
    QTest::newRow("nobody") << "" << "<h2>Sendung</h2><br><br><br>";
}

void TestBroadcastPrint::heading()
{
    QFETCH(QString, nachname);
    QFETCH(QString, expected);
    // The "Kurz" row clears the birthday, and the empty row clears the first name too, so the
    // heading is checked with those parts missing.
    KlientStruct k = client(nachname);
    if (nachname == QLatin1String("Kurz"))
        k.geburtsdatum.clear();
    if (nachname.isEmpty())
        k.vorname.clear();
    QCOMPARE(BroadcastPrint::heading(k, QStringLiteral("Sendung")), expected);
}

void TestBroadcastPrint::addressee_data()
{
    QTest::addColumn<QString>("owner"); // the client whose folder holds the broadcast's copy
    QTest::addColumn<QStringList>("registered"); // surnames of the clients in the register
    QTest::addColumn<QString>("names"); // whom the letter names
    QTest::addColumn<bool>("addressLeftOut");

    // No copy, or the active client's own copy, names the active client with the address. Another
    // registered client's copy names that client without the address. A copy whose owner is
    // unregistered, or whose folder fits two registered clients, names nobody.
    QTest::newRow("no client copy") << QString() << QStringList{"Berger"} << "Eva Aktiv" << false;
    QTest::newRow("the active client's copy") << "Aktiv" << QStringList{"Berger"} << "Eva Aktiv" << false;
    QTest::newRow("another client's copy") << "Berger" << QStringList{"Berger", "Aktiv"} << "Eva Berger" << true;
    QTest::newRow("a copy of a client no longer registered") << "Berger" << QStringList{"Aktiv"} << " " << true;
    QTest::newRow("a folder two clients share") << "Berger" << QStringList{"Berger", "Berger"} << " " << true;
}

void TestBroadcastPrint::addressee()
{
    QFETCH(QString, owner);
    QFETCH(QStringList, registered);
    QFETCH(QString, names);
    QFETCH(bool, addressLeftOut);

    KlientStruct active = client(QStringLiteral("Aktiv"));
    // The active client is number 1 and the registered ones get 2, 3 and so on. The two "Berger"
    // entries differ only in number, yet both map to the owner's folder.
    active.nummer = 1;
    QList<KlientStruct> clients;
    for (const QString& nachname : registered) {
        clients.append(client(nachname));
        clients.last().nummer = clients.size() + 1;
    }
    // An empty folder stands for a broadcast that has no client copy.
    const QString ownerFolder = owner.isEmpty() ? QString() : ClientFolder::path(client(owner));
    const DocumentPrint::Addressee addressee = BroadcastPrint::addresseeFor(ownerFolder, clients, active);
    // First and last name are joined by one space, so " " means both names are empty.
    QCOMPARE(addressee.client.vorname + QLatin1Char(' ') + addressee.client.nachname, names);
    QCOMPARE(addressee.addressLeftOut, addressLeftOut);
    // Only the active client's own letter carries an address or a birthday.
    QCOMPARE(addressee.client.strasse.isEmpty(), addressLeftOut);
    QCOMPARE(addressee.client.geburtsdatum.isEmpty(), addressLeftOut);
}

// Row texts, rates, names and client fields are the user's words, not markup.
void TestBroadcastPrint::textsGoInAsText()
{
    // The name, row text, rate and surname all contain text that looks like markup.
    const QJsonObject file = withRequest(QJsonObject{{"typ", "Sofort-Sendung"}, {"nameSendung", "<b>fett</b> & Co"}});
    KlientStruct k = client(QStringLiteral("<i>Berger</i>"));
    const QList<BroadcastPrint::Row> rows{{QPixmap(), QStringLiteral("<img src=x>Leber"), QStringLiteral("1 < 2")}};
    QScopedPointer<QTextDocument> document(
        BroadcastPrint::buildDocument(file, rows, k, QStringLiteral("Sendung"), QString(), QString()));
    // If any of the text had been parsed as HTML, its tags would be missing from the plain text.
    const QString plain = document->toPlainText();
    QVERIFY2(plain.contains(QStringLiteral("Name: <b>fett</b> & Co")), qPrintable(plain));
    QVERIFY(plain.contains(QStringLiteral("<img src=x>Leber")));
    QVERIFY(plain.contains(QStringLiteral("1 < 2")));
    QVERIFY(plain.contains(QStringLiteral("<i>Berger</i>")));
}

void TestBroadcastPrint::templates_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("expected");
    // The header must decode "ü" correctly whether UTF-8 comes from a meta charset or Latin-1
    // comes from an http-equiv content type. Plain text passes through unchanged.
    QTest::newRow("UTF-8 HTML") << QByteArray("<html><head><meta charset=\"utf-8\"></head><body>Praxis M\xc3\xbcller</body></html>")
                                << "Praxis Müller";
    QTest::newRow("Latin-1 HTML") << QByteArray("<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; "
                                                "charset=ISO-8859-1\"></head><body>Praxis M\xfcller</body></html>")
                                  << "Praxis Müller";
    QTest::newRow("plain text") << QByteArray("Praxis Berger") << "Praxis Berger";
}

void TestBroadcastPrint::templates()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, expected);

    // The fresh home holds no template, so the header is empty until one is written.
    QCOMPARE(BroadcastPrint::readPrintHeader(), QString());
    // The header is read from Briefkopf_Header.html in Kelv/Templates under the documents path.
    // Only the header file is written, so the footer stays empty.
    const QString folder = KelvTest::documentsPath() + "/Kelv/Templates";
    QDir().mkpath(folder);
    QFile file(folder + "/Briefkopf_Header.html");
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    file.close();
    QTextDocument document;
    document.setHtml(BroadcastPrint::readPrintHeader());
    QCOMPARE(document.toPlainText().trimmed(), expected);
    QCOMPARE(BroadcastPrint::readPrintFooter(), QString());
}

void TestBroadcastPrint::printedAsPdf()
{
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        QSKIP("pdftotext (poppler-utils) is not installed");

    const QJsonObject file = withRequest(QJsonObject{{"typ", "Staffel-Sendung"},
                                                     {"nameSendung", "Fruehjahrskur"},
                                                     {"zeitErstellungSendung", "2026-12-14T10:00:00"},
                                                     {"endeSendung", "2026-12-28T09:00:00"},
                                                     {"intensitaet", "80"},
                                                     {"checkBox_Mo", true}});
    // A large picture, a row without a picture and a small picture, so rows with and without
    // images are printed.
    const QList<BroadcastPrint::Row> rows{
        {square(Qt::red, 200), QStringLiteral("Leber entlasten"), QStringLiteral("23 45 67")},
        {QPixmap(), QStringLiteral("Niere staerken"), QStringLiteral("11 22")},
        {square(Qt::blue, 40), QStringLiteral("Galle"), QStringLiteral("98 76.5")},
    };
    QScopedPointer<QTextDocument> document(BroadcastPrint::buildDocument(
        file, rows, client(QStringLiteral("Berger")), QStringLiteral("Sendung"), QStringLiteral("<p>Praxis Kopf</p>"),
        QStringLiteral("<p>Praxis Fuss</p>")));

    const QString pdf = KelvTest::homePath() + "/sendung.pdf";
    // Prints at high resolution into a PDF in the test home, which is then read back as text.
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    document->print(&printer);

    const QString text = pdfText(pdf);
    QVERIFY2(text.contains(QStringLiteral("Name: Fruehjahrskur")), qPrintable(text));
    QVERIFY(text.contains(QStringLiteral("Praxis Kopf")));
    QVERIFY(text.contains(QStringLiteral("Praxis Fuss")));
    QVERIFY(text.contains(QStringLiteral("Sendung von Eva Berger")));
    // Each row must appear on one line as its number with ". ", its text and its rate. simplified
    // collapses the runs of spaces that "-layout" uses to align columns.
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (int i = 0; i < rows.size(); ++i) {
        const QString number = QString::number(i + 1) + QStringLiteral(". ");
        bool found = false;
        for (const QString& line : lines) {
            const QString simplified = line.simplified();
            if (simplified.contains(number + rows.at(i).text) && simplified.contains(rows.at(i).rate))
                found = true;
        }
        QVERIFY2(found, qPrintable(QStringLiteral("row %1 missing in\n%2").arg(i + 1).arg(text)));
    }
}

KELV_TEST_MAIN(TestBroadcastPrint)
#include "tst_broadcastprint.moc"
