/*
 * Checks SendeDaten, the broadcast request that is stored in a project file. Each factory (Sofort,
 * Staffel, Dauer, Kopie, Upload, Sicherung) must write exactly its own set of JSON keys, and each
 * value must have a fixed JSON type. Most tests pass the request through storedAndRead, which
 * writes it to indented JSON text and parses it back, and then read it through the getters. The
 * other tests cover the reader's defaults for missing or malformed values, and the text converters
 * for date-times and daily times, which accept several forms but write only one.
 */
#include "testenvironment.h"

#include "broadcasts/sendedaten.h"

#include <QJsonDocument>
#include <QLocale>

namespace {

// A fixed creation moment shared by the tests. Because it never comes from a clock, every
// comparison against it is exact.
const QDateTime created(QDate(2025, 12, 13), QTime(16, 46, 5));

// QJsonObject::keys() returns its keys in sorted order. The expected lists below are written in
// any order, so they are sorted the same way before comparing.
QStringList sortedKeys(const QStringList& keys)
{
    QStringList sorted = keys;
    sorted.sort();
    return sorted;
}

// Sets up a schedule on Monday and Friday only, with daily hours from 08:30 to 17:00. The weekdays
// array is indexed from 0 for Monday, while staffelSendungReadsBack expects weekday(1) and
// weekday(5) to be true, so the getter counts from 1.
SendeDaten::StaffelWerte staffelWerte()
{
    SendeDaten::StaffelWerte werte;
    werte.daily = false;
    werte.selectedDays = true;
    werte.weekdays[0] = true; // Monday
    werte.weekdays[4] = true; // Friday
    werte.allDay = false;
    werte.dailyPeriod = true;
    werte.periodFrom = QTime(8, 30);
    werte.periodTo = QTime(17, 0);
    return werte;
}

// Through the text of an indented document, as the broadcast file stores it.
SendeDaten storedAndRead(const SendeDaten& daten)
{
    // Going through text, not through the QJsonObject itself, means numbers come back as doubles
    // and date-times come back as strings, exactly as a later reader of the file sees them.
    const QByteArray text = QJsonDocument(daten.toJson()).toJson(QJsonDocument::Indented);
    return SendeDaten(QJsonDocument::fromJson(text).object());
}

} // namespace

// Each slot is one test case. A slot ending in _data supplies rows that the slot of the same name
// reads with QFETCH.
class TestSendeDaten : public QObject
{
    Q_OBJECT

private slots:
    void keysPerKind_data();
    void keysPerKind();
    void sofortSendungTimesAndTypes();
    void staffelSendungReadsBack();
    void dauerAndKopie();
    void uploadAndSicherung();
    void readerDefaults();
    void abortMovesTheEnd();
    void dateTimeTextForms_data();
    void dateTimeTextForms();
    void writtenFormIsLocaleIndependent();
    void dailyTimes_data();
    void dailyTimes();
};

// One row per factory, holding its JSON and the complete key list expected. Any key that is
// missing or extra fails the row. The Sofort arguments are name, start, duration 60 s, "now" true,
// "later" false, intensity 50 and creation time.
void TestSendeDaten::keysPerKind_data()
{
    QTest::addColumn<QJsonObject>("request");
    QTest::addColumn<QStringList>("keys");

    QTest::newRow("Sofort-Sendung")
        << SendeDaten::sofortSendung(QStringLiteral("a"), created, 60, true, false, 50, created).toJson()
        << QStringList{QStringLiteral("startSendung"), QStringLiteral("endeSendung"), QStringLiteral("durationSeconds"),
                       QStringLiteral("nameSendung"), QStringLiteral("typ"), QStringLiteral("now"),
                       QStringLiteral("later"), QStringLiteral("zeitErstellungSendung"),
                       QStringLiteral("intensitaet")};
    // The Staffel arguments are name, schedule, start, end (seven days later), intensity and
    // creation time. All seven day boxes are expected as keys even though only two are checked, so
    // an unchecked day is written as false and not left out.
    QTest::newRow("Staffel-Sendung")
        << SendeDaten::staffelSendung(QStringLiteral("b"), staffelWerte(), created, created.addDays(7), 100, created)
               .toJson()
        << QStringList{QStringLiteral("checkBox_daylyBroadcast"), QStringLiteral("checkBox_selectedDays"),
                       QStringLiteral("checkBox_Mo"), QStringLiteral("checkBox_Di"), QStringLiteral("checkBox_Mi"),
                       QStringLiteral("checkBox_Do"), QStringLiteral("checkBox_Fr"), QStringLiteral("checkBox_Sa"),
                       QStringLiteral("checkBox_So"), QStringLiteral("checkBox_24Stunden"),
                       QStringLiteral("checkBox_taeglicherZeitraum"), QStringLiteral("taeglicheZeit_von"),
                       QStringLiteral("taeglicheZeit_bis"), QStringLiteral("nameSendung"), QStringLiteral("typ"),
                       QStringLiteral("zeitErstellungSendung"), QStringLiteral("startSendung"),
                       QStringLiteral("intensitaet"), QStringLiteral("endeSendung")};
    // A Dauer request has no durationSeconds key. Its start and end are still written, as
    // dauerAndKopie reads them.
    QTest::newRow("Dauer-Sendung")
        << SendeDaten::dauerSendung(QStringLiteral("c"), 100, created).toJson()
        << QStringList{QStringLiteral("typ"), QStringLiteral("nameSendung"), QStringLiteral("endeSendung"),
                       QStringLiteral("zeitErstellungSendung"), QStringLiteral("intensitaet"),
                       QStringLiteral("startSendung")};
    // A Kopie takes a name, a length in seconds and a creation time. It writes a duration but,
    // unlike Sofort, no "now" or "later" flag.
    QTest::newRow("Kopie") << SendeDaten::kopieSendung(QStringLiteral("d"), 30, created).toJson()
                           << QStringList{QStringLiteral("startSendung"), QStringLiteral("endeSendung"),
                                          QStringLiteral("durationSeconds"), QStringLiteral("typ"),
                                          QStringLiteral("nameSendung"), QStringLiteral("zeitErstellungSendung"),
                                          QStringLiteral("intensitaet")};
    // An Upload keeps the code, the note and the creation time only. It has no start or end key,
    // which is why uploadAndSicherung finds both dates invalid.
    QTest::newRow("Upload") << SendeDaten::uploadSendung(QStringLiteral("BAKELIMO12"), QStringLiteral("n"), created)
                                   .toJson()
                            << QStringList{QStringLiteral("typ"), QStringLiteral("nameSendung"),
                                           QStringLiteral("zeitErstellungSendung"), QStringLiteral("notiz")};
    // Sicherung takes no arguments and writes only its kind and a status.
    QTest::newRow("Sicherung") << SendeDaten::sicherung().toJson()
                               << QStringList{QStringLiteral("typ"), QStringLiteral("status")};
}

void TestSendeDaten::keysPerKind()
{
    QFETCH(QJsonObject, request);
    QFETCH(QStringList, keys);
    // Compares the exact key set first. The type checks that follow look only at keys that are
    // present.
    QCOMPARE(request.keys(), sortedKeys(keys));
    // Intensities are text, durations numbers, flags booleans.
    if (request.contains(QStringLiteral("intensitaet")))
        QVERIFY(request.value(QStringLiteral("intensitaet")).isString());
    // QJsonValue holds every JSON number as a double, so isDouble is the check for any number
    // here.
    if (request.contains(QStringLiteral("durationSeconds")))
        QVERIFY(request.value(QStringLiteral("durationSeconds")).isDouble());
    // Every checkBox_ key, and the "now" and "later" flags, must be a JSON boolean. QVERIFY2
    // prints the key that failed.
    for (const QString& key : request.keys()) {
        if (key.startsWith(QLatin1String("checkBox_")) || key == QLatin1String("now") || key == QLatin1String("later"))
            QVERIFY2(request.value(key).isBool(), qPrintable(key));
    }
}

void TestSendeDaten::sofortSendungTimesAndTypes()
{
    // The start has a seconds part to show that the end keeps it. 10:00:05 plus 1200 s (20 min)
    // gives the expected end of 10:20:05, which is derived from start and duration when the
    // request is written.
    const QDateTime start(QDate(2025, 3, 1), QTime(10, 0, 5));
    const SendeDaten daten = storedAndRead(
        SendeDaten::sofortSendung(QStringLiteral("Sofort"), start, 1200, false, true, 75, created));
    QCOMPARE(daten.typ(), QStringLiteral("Sofort-Sendung"));
    QCOMPARE(daten.startSendung(), start);
    QCOMPARE(daten.endeSendung(), QDateTime(QDate(2025, 3, 1), QTime(10, 20, 5)));
    QCOMPARE(daten.durationSeconds(), qint64(1200));
    // The duration is stored as a JSON number, read here as 1200. The intensity is stored as the
    // text "75", yet intensitaet() returns the int 75.
    QCOMPARE(daten.toJson().value(QStringLiteral("durationSeconds")).toInt(), 1200);
    QCOMPARE(daten.toJson().value(QStringLiteral("intensitaet")).toString(), QStringLiteral("75"));
    QCOMPARE(daten.intensitaet(), 75);
    QCOMPARE(daten.zeitErstellungSendung(), created);
    QVERIFY(!daten.flag(SendeDaten::KeyNow));
    QVERIFY(daten.flag(SendeDaten::KeyLater));
    // A request that was never aborted reads back with an empty status.
    QVERIFY(daten.status().isEmpty());
}

void TestSendeDaten::staffelSendungReadsBack()
{
    // The start is a leap day. Both ends must come back unchanged after the text round trip.
    const QDateTime start(QDate(2024, 2, 29), QTime(9, 15, 0));
    const QDateTime end(QDate(2025, 2, 28), QTime(9, 15, 0));
    const SendeDaten daten = storedAndRead(
        SendeDaten::staffelSendung(QStringLiteral("Staffel"), staffelWerte(), start, end, 1, created));
    QCOMPARE(daten.typ(), QStringLiteral("Staffel-Sendung"));
    QCOMPARE(daten.startSendung(), start);
    QCOMPARE(daten.endeSendung(), end);
    QVERIFY(daten.flag(SendeDaten::KeySelectedDays));
    QVERIFY(!daten.flag(SendeDaten::KeyDaily));
    QVERIFY(!daten.flag(SendeDaten::Key24Stunden));
    QVERIFY(daten.flag(SendeDaten::KeyZeitraum));
    // The list is indexed day - 1, because weekday() counts Monday as 1 and Sunday as 7.
    const QList<bool> expectedDays = {true, false, false, false, true, false, false};
    for (int day = 1; day <= 7; ++day)
        QCOMPARE(daten.weekday(day), expectedDays.at(day - 1));
    QVERIFY(daten.toJson().value(QStringLiteral("checkBox_Fr")).toBool());
    // The days 0 and 8 lie outside 1..7 and read as false.
    QVERIFY(!daten.weekday(0));
    QVERIFY(!daten.weekday(8));
    // Daily times are written as HH:mm:ss text. taeglicheZeitVon() parses that text back into a
    // QTime.
    QCOMPARE(daten.toJson().value(QStringLiteral("taeglicheZeit_von")).toString(), QStringLiteral("08:30:00"));
    QCOMPARE(daten.taeglicheZeitVon(), QTime(8, 30));
    QCOMPARE(daten.taeglicheZeitBis(), QTime(17, 0));
    // The intensity of 1, the low end, also reads back unchanged.
    QCOMPARE(daten.intensitaet(), 1);
}

void TestSendeDaten::dauerAndKopie()
{
    const SendeDaten dauer = storedAndRead(SendeDaten::dauerSendung(QStringLiteral("Dauer"), 40, created));
    // A Dauer request gets a fixed end of 2900-12-31 00:00. Its start equals the creation time it
    // was given.
    QCOMPARE(dauer.endeSendung(), QDateTime(QDate(2900, 12, 31), QTime(0, 0)));
    QCOMPARE(dauer.startSendung(), created);
    QCOMPARE(dauer.zeitErstellungSendung(), created);
    QCOMPARE(dauer.intensitaet(), 40);

    // A copy of 0 seconds is accepted: start and end are equal.
    const SendeDaten kopie = storedAndRead(SendeDaten::kopieSendung(QStringLiteral("Kopie_1"), 0, created));
    QCOMPARE(kopie.startSendung(), created);
    QCOMPARE(kopie.endeSendung(), created);
    QCOMPARE(kopie.durationSeconds(), qint64(0));
    // kopieSendung takes no intensity argument, yet it writes the text "100".
    QCOMPARE(kopie.toJson().value(QStringLiteral("intensitaet")).toString(), QStringLiteral("100"));
}

void TestSendeDaten::uploadAndSicherung()
{
    const SendeDaten upload = storedAndRead(
        SendeDaten::uploadSendung(QStringLiteral("BAKELIMO12"), QStringLiteral("Zeile 1\nZeile 2"), created));
    QCOMPARE(upload.typ(), QStringLiteral("Upload"));
    QCOMPARE(upload.nameSendung(), QStringLiteral("BAKELIMO12"));
    QCOMPARE(upload.notiz(), QStringLiteral("Zeile 1\nZeile 2"));
    // Without start or end keys, the getters return an invalid QDateTime instead of some default
    // moment.
    QVERIFY(!upload.startSendung().isValid());
    QVERIFY(!upload.endeSendung().isValid());

    const QJsonObject sicherung = SendeDaten::sicherung().toJson();
    QCOMPARE(sicherung.value(QStringLiteral("typ")).toString(), QStringLiteral("Sicherung"));
    // The status text is compared word for word, as written.
    QCOMPARE(sicherung.value(QStringLiteral("status")).toString(), QStringLiteral("Successful saved"));
}

void TestSendeDaten::readerDefaults()
{
    // A project stored without a broadcast is read as the kind "Datei".
    QCOMPARE(SendeDaten().typ(), QStringLiteral("Datei"));
    // A stored kind is read back as it stands, with no default applied.
    QCOMPARE(SendeDaten(QJsonObject{{QStringLiteral("typ"), QStringLiteral("Kopie")}}).typ(), QStringLiteral("Kopie"));

    // Each field holds the wrong form: text that is not a number, text that is not a date, and a
    // duration written as numeric text.
    QJsonObject broken;
    broken.insert(QStringLiteral("intensitaet"), QStringLiteral("viel"));
    broken.insert(QStringLiteral("startSendung"), QStringLiteral("kein Datum"));
    broken.insert(QStringLiteral("durationSeconds"), QStringLiteral("12"));
    const SendeDaten daten(broken);
    // Each field falls back to its default. For durationSeconds this means only a JSON number is
    // read, because the numeric text "12" still gives 0.
    QCOMPARE(daten.intensitaet(), 0);
    QVERIFY(!daten.startSendung().isValid());
    QCOMPARE(daten.durationSeconds(), qint64(0));
    // A number where a text belongs is still read.
    QCOMPARE(SendeDaten(QJsonObject{{QStringLiteral("intensitaet"), 60}}).intensitaet(), 60);
}

void TestSendeDaten::abortMovesTheEnd()
{
    // setAborted must set the status to "Aborted" and move the end to the stop moment, while
    // keeping the start. The checks run after the round trip, so both values must also be written
    // to JSON.
    SendeDaten daten = SendeDaten::dauerSendung(QStringLiteral("Dauer"), 100, created);
    const QDateTime stop(QDate(2025, 12, 14), QTime(8, 0, 1));
    daten.setAborted(stop);
    daten = storedAndRead(daten);
    QVERIFY(daten.isAborted());
    QCOMPARE(daten.status(), QStringLiteral("Aborted"));
    QCOMPARE(daten.endeSendung(), stop);
    QCOMPARE(daten.startSendung(), created);
}

void TestSendeDaten::dateTimeTextForms_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QDateTime>("expected");

    // Valid forms are ISO 8601, an English text form, and German abbreviations, with and without a
    // trailing dot (März, Mai). Surrounding and doubled blanks are also accepted. Year 2900 is the
    // Dauer end. Empty text, unknown words, an unknown month and 30 February must each give an
    // invalid QDateTime.
    const QDateTime dec13(QDate(2025, 12, 13), QTime(16, 46, 5));
    QTest::newRow("ISO 8601") << QStringLiteral("2025-12-13T16:46:05") << dec13;
    QTest::newRow("text form, English") << QStringLiteral("Sat Dec 13 16:46:05 2025") << dec13;
    QTest::newRow("text form, German") << QStringLiteral("Sa. Dez. 13 16:46:05 2025") << dec13;
    QTest::newRow("text form, German March")
        << QStringLiteral("Mo. März 3 07:05:09 2025") << QDateTime(QDate(2025, 3, 3), QTime(7, 5, 9));
    QTest::newRow("text form, German May")
        << QStringLiteral("Do. Mai 1 00:00:00 2025") << QDateTime(QDate(2025, 5, 1), QTime(0, 0));
    QTest::newRow("text form, year 2900")
        << QStringLiteral("Fri Dec 31 00:00:00 2900") << QDateTime(QDate(2900, 12, 31), QTime(0, 0));
    QTest::newRow("extra blanks") << QStringLiteral("  Sat  Dec 13 16:46:05 2025 ") << dec13;
    QTest::newRow("empty") << QString() << QDateTime();
    QTest::newRow("nonsense") << QStringLiteral("gestern Abend") << QDateTime();
    QTest::newRow("unknown month") << QStringLiteral("Sat Foo 13 16:46:05 2025") << QDateTime();
    // 30 February is not rolled over into March; the whole text is refused.
    QTest::newRow("day out of range") << QStringLiteral("Sat Feb 30 16:46:05 2025") << QDateTime();
}

void TestSendeDaten::dateTimeTextForms()
{
    QFETCH(QString, text);
    QFETCH(QDateTime, expected);
    const QDateTime read = SendeDaten::dateTimeFromText(text);
    // Validity is compared first. Values are compared only for valid rows, so an invalid row does
    // not depend on what an invalid QDateTime holds.
    QCOMPARE(read.isValid(), expected.isValid());
    if (expected.isValid())
        QCOMPARE(read, expected);
}

// Writes the same moment under a German and then an Arabic default locale. Both must give the same
// English text, so dateTimeToText does not follow QLocale's default.
void TestSendeDaten::writtenFormIsLocaleIndependent()
{
    const QDateTime moment(QDate(2026, 1, 2), QTime(3, 4, 5, 678));
    // The default locale is restored before any comparison. A failing QCOMPARE therefore cannot
    // leave the changed locale behind for later tests.
    const QLocale before;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    const QString german = SendeDaten::dateTimeToText(moment);
    QLocale::setDefault(QLocale(QLocale::Arabic, QLocale::Egypt));
    const QString arabic = SendeDaten::dateTimeToText(moment);
    QLocale::setDefault(before);
    // The written form has the day without a leading zero ("Jan 2") and no milliseconds.
    QCOMPARE(german, QStringLiteral("Fri Jan 2 03:04:05 2026"));
    QCOMPARE(arabic, german);
    // Milliseconds are not kept; the rest reads back to the second.
    QCOMPARE(SendeDaten::dateTimeFromText(german), QDateTime(QDate(2026, 1, 2), QTime(3, 4, 5)));
    // An invalid QDateTime is written as empty text.
    QVERIFY(SendeDaten::dateTimeToText(QDateTime()).isEmpty());
}

void TestSendeDaten::dailyTimes_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QTime>("expected");
    // The seconds are optional when reading. Empty or unreadable text gives an invalid QTime.
    QTest::newRow("HH:mm:ss") << QStringLiteral("08:30:00") << QTime(8, 30);
    QTest::newRow("HH:mm") << QStringLiteral("23:59") << QTime(23, 59);
    QTest::newRow("empty") << QString() << QTime();
    QTest::newRow("nonsense") << QStringLiteral("morgens") << QTime();
}

void TestSendeDaten::dailyTimes()
{
    QFETCH(QString, text);
    QFETCH(QTime, expected);
    QCOMPARE(SendeDaten::timeFromText(text), expected);
    // For valid rows, the time written by timeToText must read back to the same QTime.
    if (expected.isValid())
        QCOMPARE(SendeDaten::timeFromText(SendeDaten::timeToText(expected)), expected);
}

// The Q_OBJECT class is declared in this .cpp file, so its moc output is included below.
KELV_TEST_MAIN(TestSendeDaten)
#include "tst_sendedaten.moc"
