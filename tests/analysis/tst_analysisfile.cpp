// The two records of an analysis: the JSON file with its name, keys and rows, and the
// day's session log with its block format and its growth in place.
#include "testenvironment.h"

#include "analysis/analysisfile.h"
#include "analysis/datenbankmerge.h"
#include "analysis/resultmodes.h"
#include "analysis/sessionlog.h"
#include "app/datafolder.h"
#include "creationmask.h"
#include "datafixtures.h"
#include "picturefixtures.h"
#include "readonlypaths.h"
#include "robustnesssupport.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLocale>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTranslator>

namespace {

// One fixed moment for every test, so file names and dates are predictable: the JSON "datum" keeps
// its milliseconds (.123), while file names stop at the seconds, "17-05-09".
const QDateTime stamp(QDate(2021, 3, 4), QTime(17, 5, 9, 123));
// The rule of 59 asterisks that closes each session block, as sessionBlockFormat and
// sessionHeadingsInGerman expect it.
const QString stars = QString(59, QLatin1Char('*'));

// Only the surname and first name are set; every other member of KlientStruct keeps its default.
KlientStruct client(const QString& nachname, const QString& vorname)
{
    KlientStruct klient;
    klient.nachname = nachname;
    klient.vorname = vorname;
    return klient;
}

// RGB32, like decoded(), so a picture read back from a file compares pixel for pixel with the one
// given.
QImage filled(const QColor& color, const QSize& size = QSize(6, 4))
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(color);
    return image;
}

// Reads a JSON string as base64 PNG and converts it to RGB32, so it compares equal to filled();
// bytes that are no PNG give a null image.
QImage decoded(const QJsonValue& base64)
{
    return QImage::fromData(QByteArray::fromBase64(base64.toString().toLatin1()), "PNG")
        .convertToFormat(QImage::Format_RGB32);
}

// The description and the send text follow from the text, e.g. "R3" gives "Beschreibung R3" and
// "Sendetext R3"; potenz and picture keep their defaults.
DatenbankForm result(const QString& text, int intensity)
{
    DatenbankForm entry;
    entry.datenbankName = QStringLiteral("Testdatenbank.pro");
    entry.text = text;
    entry.beschreibung = QStringLiteral("Beschreibung ") + text;
    entry.sendeText = QStringLiteral("Sendetext ") + text;
    entry.intensity = intensity;
    entry.ebenenProzente = {10, 20, 70};
    return entry;
}

// A missing or unreadable file reads as an empty string, the same as an empty file.
QString readAll(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(file.readAll());
}

// True only when the file opened and every byte was written; an existing file is truncated first.
bool writeFile(const QString& path, const QByteArray& content)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(content) == content.size();
}

// Encodes the picture into memory through a QBuffer; the result of save is not checked, so a
// failed encoding gives empty bytes.
QByteArray encoded(const QImage& image, const char* format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

// A picture whose every pixel differs from its neighbours, in the given format.
QImage pattern(const QSize& size, QImage::Format format, int seed)
{
    // Drawn in ARGB32 first and converted to the wanted format at the end.
    QImage image(size, QImage::Format_ARGB32);
    // Seeded, so each seed draws the same picture on every run, which the reference file of
    // seededAnalysisKeepsItsValuesAndPixels relies on.
    QRandomGenerator noise{quint32(seed)};
    for (int y = 0; y < size.height(); ++y) {
        for (int x = 0; x < size.width(); ++x) {
            // Only an ARGB32 picture gets random alpha; the others stay opaque, so their
            // conversion loses no transparency.
            const int alpha = format == QImage::Format_ARGB32 ? int(noise.bounded(256)) : 255;
            // Red follows x and the seed, green follows y, blue is noise; e.g. x = 2 with seed 1
            // gives red 75, and y = 12 gives green 276 & 255 = 20.
            image.setPixel(x, y, qRgba((x * 37 + seed) & 255, (y * 23) & 255, int(noise.bounded(256)), alpha));
        }
    }
    // ThresholdDither instead of the default diffusion, so a palette pixel is not mixed with its
    // neighbours' errors.
    if (format == QImage::Format_Indexed8)
        return image.convertToFormat(format, Qt::ThresholdDither);
    return image.convertToFormat(format);
}

using NamedPictures = QList<QPair<QString, QImage>>;

// Each picture of an analysis file stands in as the name of the known picture it shows
// (KelvTest::pictureDifference), so that a file compares by what it shows, whatever PNG
// encoder wrote it and whatever processor converted its pixels.
QJsonValue picturesByName(const QJsonValue& value, const QString& key, const NamedPictures& known)
{
    // Objects are walked member by member with each member's own key, so a "picture" at any depth
    // is replaced; arrays and other values are returned unchanged unless their key is "picture".
    if (value.isObject()) {
        QJsonObject object = value.toObject();
        for (auto it = object.begin(); it != object.end(); ++it)
            it.value() = picturesByName(it.value(), it.key(), known);
        return object;
    }
    if (key != QLatin1String("picture"))
        return value;
    const QByteArray bytes = QByteArray::fromBase64(value.toString().toLatin1());
    // A picture stored in any other form (JPEG, broken bytes) shows as "not PNG" in the compared
    // text instead of failing the decode.
    if (!bytes.startsWith("\x89PNG"))
        return QStringLiteral("not PNG");
    const QImage image = QImage::fromData(bytes, "PNG");
    // The first known picture without a difference wins, so the order of known decides between two
    // that look alike.
    for (const auto& picture : known) {
        if (KelvTest::pictureDifference(image, picture.second).isEmpty())
            return picture.first;
    }
    // An unknown picture is named only by its size, e.g. "3x3, none of the known pictures".
    return QStringLiteral("%1x%2, none of the known pictures").arg(image.width()).arg(image.height());
}

} // namespace

class TestAnalysisFile : public QObject
{
    Q_OBJECT

    QString tests() const { return DataFolder::subFolder(QStringLiteral("Tests")); }
    // The folder of the client the tests use, surname then first name.
    QString clients() const { return DataFolder::subFolder(QStringLiteral("Clients")) + QStringLiteral("/Anonym_Scan"); }
    QString sessions() const { return DataFolder::subFolder(QStringLiteral("Sessions")); }

private slots:
    // Runs before each test, so no test sees the files of another.
    void init() { KelvTest::clearHome(); }

    // --- the analysis file

    void fileName_data()
    {
        QTest::addColumn<QString>("nachname");
        QTest::addColumn<QString>("vorname");
        QTest::addColumn<int>("number");
        QTest::addColumn<QString>("expected");

        // Number 1 adds no suffix to the name.
        QTest::newRow("default client") << "Anonym" << "Scan" << 1
                                        << "2021_03_04___17-05-09___Anonym_Scan___KElV_Analyse.json";
        // Number 2 adds "_2" after the client's name, before the fixed ending.
        QTest::newRow("second of the same second")
            << "Anonym" << "Scan" << 2 << "2021_03_04___17-05-09___Anonym_Scan_2___KElV_Analyse.json";
        QTest::newRow("surname first") << "Müller" << "Jörg" << 1
                                       << "2021_03_04___17-05-09___Müller_Jörg___KElV_Analyse.json";
        // Slash and backslash become underscores while dots stay, so "../x" turns into ".._x" and
        // the name stays inside its folder.
        QTest::newRow("separators stay out of the path")
            << "../x" << "a\\b" << 1 << "2021_03_04___17-05-09___.._x_a_b___KElV_Analyse.json";
    }

    void fileName()
    {
        QFETCH(QString, nachname);
        QFETCH(QString, vorname);
        QFETCH(int, number);
        QFETCH(QString, expected);
        QCOMPARE(AnalysisFile::fileName(stamp, client(nachname, vorname), number), expected);
    }

    void analysisObjectHasItsKeysAndRows()
    {
        QList<DatenbankForm> results;
        // Eleven results, intensities 90 down to 80, so the row keys reach zeile00010 and show
        // their zero padding.
        for (int i = 0; i < 11; ++i)
            results << result(QStringLiteral("R%1").arg(i), 90 - i);
        // A negative intensity must reach the file unchanged.
        results[3].intensity = -7;
        results[4].potenz = QStringLiteral("D12");
        // Only row 5 has its own picture; every other row is expected to carry fallbackPicture, as
        // the loop below checks.
        results[5].picture = QPixmap::fromImage(filled(Qt::red, QSize(3, 3)));

        AnalysisFile::Focus focus;
        focus.text = QStringLiteral("Was stärkt mich?");
        const QImage photo = filled(Qt::darkCyan, QSize(32, 24));
        const QJsonObject document =
            AnalysisFile::build(results, photo, client(QStringLiteral("Anonym"), QStringLiteral("Scan")), focus, stamp);

        // One analysis, under the key "00001".
        QCOMPARE(document.keys(), QStringList{"00001"});
        const QJsonObject analysis = document.value(QStringLiteral("00001")).toObject();
        // QJsonObject keys come out sorted, so this is the full set in alphabetical order.
        QCOMPARE(analysis.keys(), QStringList({"datum", "destination", "focus", "target"}));
        QCOMPARE(analysis.value(QStringLiteral("datum")).toString(), QStringLiteral("2021-03-04T17:05:09.123"));
        // The date reads back with Qt::ISODateWithMs to the very same moment, milliseconds
        // included.
        QCOMPARE(QDateTime::fromString(analysis.value(QStringLiteral("datum")).toString(), Qt::ISODateWithMs), stamp);

        const QJsonObject destination = analysis.value(QStringLiteral("destination")).toObject();
        QStringList rowKeys;
        // Five digits padded with zeros: i = 10 gives "zeile00010".
        for (int i = 0; i < 11; ++i)
            rowKeys << QStringLiteral("zeile%1").arg(i, 5, 10, QLatin1Char('0'));
        QCOMPARE(destination.keys(), rowKeys);
        QCOMPARE(rowKeys.last(), QStringLiteral("zeile00010"));

        // Converted to RGB32 like decoded(), so rows without a picture compare against it.
        const QImage fallback = QImage(AnalysisFile::fallbackPicture).convertToFormat(QImage::Format_RGB32);
        QVERIFY(!fallback.isNull());
        for (int i = 0; i < 11; ++i) {
            const QJsonObject row = destination.value(rowKeys.at(i)).toObject();
            // Each row holds exactly these eight keys, potenz too when it is empty.
            QCOMPARE(row.keys(), QStringList({"beschreibung", "datenbankName", "ebenenProzente", "intensity",
                                              "picture", "potenz", "sendeText", "text"}));
            QCOMPARE(row.value(QStringLiteral("text")).toString(), results.at(i).text);
            QCOMPARE(row.value(QStringLiteral("beschreibung")).toString(), results.at(i).beschreibung);
            QCOMPARE(row.value(QStringLiteral("sendeText")).toString(), results.at(i).sendeText);
            QCOMPARE(row.value(QStringLiteral("datenbankName")).toString(), QStringLiteral("Testdatenbank.pro"));
            QCOMPARE(row.value(QStringLiteral("intensity")).toInt(), results.at(i).intensity);
            QCOMPARE(row.value(QStringLiteral("potenz")).toString(), results.at(i).potenz);
            QCOMPARE(row.value(QStringLiteral("ebenenProzente")).toArray(), QJsonArray({10, 20, 70}));
            QCOMPARE(decoded(row.value(QStringLiteral("picture"))), i == 5 ? filled(Qt::red, QSize(3, 3)) : fallback);
        }
        // Compared as a JSON value: the intensity is stored as the number -7.
        QCOMPARE(destination.value(QStringLiteral("zeile00003")).toObject().value(QStringLiteral("intensity")), -7);

        const QJsonObject target = analysis.value(QStringLiteral("target")).toObject();
        // The target row key is "zeile0", not padded like the destination's rows.
        QCOMPARE(target.keys(), QStringList{"zeile0"});
        const QJsonObject targetRow = target.value(QStringLiteral("zeile0")).toObject();
        QCOMPARE(targetRow.keys(), QStringList({"picture", "text"}));
        // The target text puts the first name before the surname, "Scan_Anonym", the other way
        // round from the file name.
        QCOMPARE(targetRow.value(QStringLiteral("text")).toString(), QStringLiteral("Scan_Anonym"));
        // PNG is lossless, so the photo reads back with exactly its pixels.
        QCOMPARE(decoded(targetRow.value(QStringLiteral("picture"))), photo);
        // Standard alphabet with padding.
        QVERIFY(QRegularExpression(QStringLiteral("^[A-Za-z0-9+/]+={0,2}$"))
                    .match(targetRow.value(QStringLiteral("picture")).toString())
                    .hasMatch());

        // The focus also holds a single row "zeile0".
        const QJsonObject focusRow =
            analysis.value(QStringLiteral("focus")).toObject().value(QStringLiteral("zeile0")).toObject();
        QCOMPARE(analysis.value(QStringLiteral("focus")).toObject().keys(), QStringList{"zeile0"});
        QCOMPARE(focusRow.keys(), QStringList{"text"});
        // The focus text is prefixed with "Fokus:" and a line break.
        QCOMPARE(focusRow.value(QStringLiteral("text")).toString(), QStringLiteral("Fokus:\nWas stärkt mich?"));
    }

    // A seeded analysis of two databases whose pictures come in every form a rate
    // database holds: the file keeps each value exactly and shows each picture as it was.
    void seededAnalysisKeepsItsValuesAndPixels()
    {
        // Under the home folder, which init clears before each test.
        const QString ordner = KelvTest::homePath() + QStringLiteral("/seeded");
        QVERIFY(QDir().mkpath(ordner));
        // Each picture as the database holds it, and what it shows.
        const QList<QPair<QString, QByteArray>> stored{
            {"gruppe.png", encoded(pattern(QSize(8, 8), QImage::Format_RGB32, 1), "PNG")},
            {"a.png", encoded(pattern(QSize(16, 12), QImage::Format_RGB32, 2), "PNG")},
            {"b.png", encoded(pattern(QSize(10, 10), QImage::Format_ARGB32, 3), "PNG")},
            {"c.png", encoded(pattern(QSize(9, 7), QImage::Format_Indexed8, 4), "PNG")},
            {"d.png", encoded(pattern(QSize(12, 5), QImage::Format_Grayscale8, 5), "PNG")},
            {"e.jpg", encoded(pattern(QSize(16, 16), QImage::Format_RGB32, 6), "JPG")},
            {"f.png", encoded(pattern(QSize(300, 200), QImage::Format_RGB32, 7), "PNG")},
        };
        // Each known picture is decoded from the stored bytes, not taken from pattern, so the JPEG
        // is known by the pixels its lossy encoding left.
        NamedPictures known;
        for (const auto& picture : stored)
            known.append({picture.first, QImage::fromData(picture.second)});
        // Rows holding every stored picture, then one whose bytes are no picture ("kaputt") and
        // one with neither file name nor bytes.
        const QList<QVariantList> mitBildern{
            {"Bilder", "Vorgabe", "Vorgabe-Sendetext", "", "", "gruppe.png", stored.at(0).second},
            {"RGB", "rgb", "s1", "q", "l", "a.png", stored.at(1).second},
            {"Alpha", "", "s2", "", "", "b.png", stored.at(2).second},
            {"Palette", "p", "", "", "", "c.png", stored.at(3).second},
            {"Grau", "g", "s4", "", "", "d.png", stored.at(4).second},
            {"JPEG", "j", "s5", "", "", "e.jpg", stored.at(5).second},
            {"Groß", "G", "s6", "", "", "f.png", stored.at(6).second},
            {"Kaputt", "k", "s7", "", "", "g.png", QByteArray("kaputt")},
            {"Leer", "l", "s8", "", "", QVariant(), QVariant()},
        };
        // Rows written into table "main" of the first database file.
        QVERIFY(KelvTest::writeRateDatabase(ordner + QStringLiteral("/Bilder.pro"), QStringLiteral("main"), mitBildern));
        const QList<QVariantList> ohneBilder{
            {"Ohne", "Vorgabe 2", "", "", "", "DB_Bild_DateiName", QByteArray("DB_Bild")},
            {"Eins", "e1", "t1", "", "", QVariant(), QVariant()},
            {"Zwei", "", "t2", "", "", QVariant(), QVariant()},
        };
        // The second database, with table "table1" and no real pictures.
        QVERIFY(KelvTest::writeRateDatabase(ordner + QStringLiteral("/Ohne.pro"), QStringLiteral("table1"), ohneBilder));

        // Merges both databases under the focus "Fokus"; the 10 entries it gives are what the
        // reference file is made of.
        const QList<DatenbankForm> bigList = DatenbankMerge(ordner).zusammenfuehren(
            {QStringLiteral("Bilder.pro"), QStringLiteral("Ohne.pro")}, QStringLiteral("Fokus"));
        QCOMPARE(bigList.size(), 10);

        ResultModes::Settings settings;
        // Lower and upper value both the list size, here 10.
        settings.lowerValue = bigList.size();
        settings.upperValue = bigList.size();
        settings.ebenenSystemName = QStringLiteral("Elemente");
        settings.anzahlEbenen = 4;
        // A fixed seed, so matrixList holds the same numbers on every run and the reference file
        // stays valid.
        QRandomGenerator seeded(20210304);
        QList<quint32> matrixList;
        // Three numbers per entry and one more: 3 * 10 + 1 = 31 for the 10 entries.
        for (int i = 0; i < 3 * bigList.size() + 1; ++i)
            matrixList << seeded.generate();
        const QList<DatenbankForm> sorted = ResultModes::handleDoppelteUndSort_gesamtModus(
            ResultModes(settings).gesamtDatenbankModusMatrix(matrixList, bigList));
        // The sorting keeps every entry.
        QCOMPARE(sorted.size(), bigList.size());

        AnalysisFile::Focus focus;
        focus.text = QStringLiteral("Was stärkt mich?");
        const QImage focusPicture = pattern(QSize(20, 20), QImage::Format_ARGB32, 8);
        focus.picture = QPixmap::fromImage(focusPicture);
        const QImage photo = pattern(QSize(64, 48), QImage::Format_RGB32, 9);
        // The built-in picture, the focus picture and the photo complete known, so every picture
        // in the file can be named.
        known << qMakePair(QStringLiteral("built-in picture"), QImage(AnalysisFile::fallbackPicture))
              << qMakePair(QStringLiteral("focus picture"), focusPicture) << qMakePair(QStringLiteral("photo"), photo);
        const KlientStruct anonym = client(QStringLiteral("Anonym"), QStringLiteral("Scan"));
        const QByteArray json = AnalysisFile::toJson(sorted, photo, anonym, focus, stamp);
        // The text the analysis writes is exactly the JSON writer's text of the document.
        QCOMPARE(json, QJsonDocument(AnalysisFile::build(sorted, photo, anonym, focus, stamp))
                           .toJson(QJsonDocument::Indented));
        const QString name = AnalysisFile::save(json, tests(), clients(), stamp, anonym);
        QVERIFY(!name.isEmpty());
        QFile written(tests() + QLatin1Char('/') + name);
        QVERIFY(written.open(QIODevice::ReadOnly));
        const QJsonDocument read = QJsonDocument::fromJson(written.readAll());
        QVERIFY(read.isObject());
        // Pictures are replaced by their names and the document is written again, indented and
        // with sorted keys, so it compares by content whatever encoder wrote the PNGs.
        const QByteArray actual =
            QJsonDocument(picturesByName(read.object(), QString(), known).toObject()).toJson(QJsonDocument::Indented);

        QFile reference(QStringLiteral(KELV_SOURCE_DIR "/tests/analysis/data/analysisfile_reference.json"));
        // Without a reference, this run's text is written to the build folder and the test fails,
        // so it can be checked and copied in as the reference.
        if (!reference.open(QIODevice::ReadOnly)) {
            const QString path = QStringLiteral(KELV_BINARY_DIR "/analysisfile_reference.json");
            writeFile(path, actual);
            QFAIL(qPrintable(QStringLiteral("no reference; this run's file is in ") + path));
        }
        // Compared as strings, so a failing comparison prints the text.
        QCOMPARE(QString::fromUtf8(actual), QString::fromUtf8(reference.readAll()));
    }

    void writtenTextIsTheJsonWritersText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("focusPicture");
        QTest::addColumn<bool>("photo");
        QTest::addColumn<int>("results");

        // A text that reads like an indented picture member, which must come out as an ordinary
        // escaped string.
        QTest::newRow("a text that looks like a picture place")
            << QStringLiteral("\"picture\": \"\"") << true << true << 3;
        QTest::newRow("no focus picture") << QStringLiteral("picture") << false << true << 2;
        // Empty text, a null photo and no rows at all.
        QTest::newRow("no photo, no results") << QString() << false << false << 0;
    }

    void writtenTextIsTheJsonWritersText()
    {
        QFETCH(QString, text);
        QFETCH(bool, focusPicture);
        QFETCH(bool, photo);
        QFETCH(int, results);

        QList<DatenbankForm> list;
        for (int i = 0; i < results; ++i) {
            list << result(text + QString::number(i), i);
            // Every row gets its own 2x2 picture.
            list.last().picture = QPixmap::fromImage(filled(Qt::red, QSize(2, 2)));
        }
        AnalysisFile::Focus focus;
        focus.text = text;
        if (focusPicture)
            focus.picture = QPixmap::fromImage(filled(Qt::yellow));
        // A null image stands for no photo.
        const QImage image = photo ? filled(Qt::blue) : QImage();
        // The text is also the client's surname and first name.
        const KlientStruct klient = client(text, text);
        QCOMPARE(AnalysisFile::toJson(list, image, klient, focus, stamp),
                 QJsonDocument(AnalysisFile::build(list, image, klient, focus, stamp)).toJson(QJsonDocument::Indented));
    }

    void focusRow_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("withPicture");

        QTest::newRow("empty focus, no picture") << QString() << false;
        QTest::newRow("focus picture") << QStringLiteral("Garten") << true;
    }

    void focusRow()
    {
        QFETCH(QString, text);
        QFETCH(bool, withPicture);

        AnalysisFile::Focus focus;
        focus.text = text;
        if (withPicture)
            focus.picture = QPixmap::fromImage(filled(Qt::yellow));
        // No results and a black photo; only the focus row is looked at.
        const QJsonObject row = AnalysisFile::build({}, filled(Qt::black), KlientStruct(), focus, stamp)
                                    .value(QStringLiteral("00001"))
                                    .toObject()
                                    .value(QStringLiteral("focus"))
                                    .toObject()
                                    .value(QStringLiteral("zeile0"))
                                    .toObject();
        // The prefix is there even for an empty focus text: "Fokus:" and a line break alone.
        QCOMPARE(row.value(QStringLiteral("text")).toString(), QStringLiteral("Fokus:\n") + text);
        // The row has a picture key only when the focus has a picture.
        QCOMPARE(row.contains(QStringLiteral("picture")), withPicture);
        if (withPicture)
            QCOMPARE(decoded(row.value(QStringLiteral("picture"))), filled(Qt::yellow));
    }

    void noResultsGiveAnEmptyDestination()
    {
        // A default Focus and a null photo.
        const QJsonObject analysis = AnalysisFile::build({}, QImage(), KlientStruct(), {}, stamp)
                                         .value(QStringLiteral("00001"))
                                         .toObject();
        QVERIFY(analysis.value(QStringLiteral("destination")).isObject());
        // No results still give a "destination" object, just an empty one.
        QVERIFY(analysis.value(QStringLiteral("destination")).toObject().isEmpty());
        // A null image encodes to an empty string.
        QCOMPARE(AnalysisFile::pngBase64(QImage()), QString());
    }

    void bothCopiesAreWrittenIndentedAndSorted()
    {
        QList<DatenbankForm> results;
        for (int i = 0; i < 11; ++i)
            results << result(QStringLiteral("R%1").arg(i), 50);
        const KlientStruct anonym = client(QStringLiteral("Anonym"), QStringLiteral("Scan"));
        const QJsonObject document = AnalysisFile::build(results, filled(Qt::gray), anonym, {}, stamp);

        const QString name = AnalysisFile::save(document, tests(), clients(), stamp, anonym);
        // The first save of a second gets the name without a number.
        QCOMPARE(name, QStringLiteral("2021_03_04___17-05-09___Anonym_Scan___KElV_Analyse.json"));
        const QString written = readAll(tests() + QLatin1Char('/') + name);
        // The client folder's copy holds the same text as the Tests folder's.
        QCOMPARE(readAll(clients() + QLatin1Char('/') + name), written);
        // The written text parses back to exactly the document that was saved.
        QCOMPARE(QJsonDocument::fromJson(written.toUtf8()).object(), document);

        // Four spaces per level, and "datum" is the analysis's first key.
        QVERIFY(written.startsWith(QStringLiteral("{\n    \"00001\": {\n        \"datum\": ")));
        // The zero padding keeps the rows in order: zeile00009 comes before zeile00010.
        QVERIFY(written.indexOf(QStringLiteral("\"zeile00009\"")) < written.indexOf(QStringLiteral("\"zeile00010\"")));
        // Keys are written sorted: destination, focus, target.
        QVERIFY(written.indexOf(QStringLiteral("\"destination\"")) < written.indexOf(QStringLiteral("\"focus\"")));
        QVERIFY(written.indexOf(QStringLiteral("\"focus\"")) < written.indexOf(QStringLiteral("\"target\"")));
    }

    // Analyses carry personal data: both copies are their owner's alone.
    void bothCopiesAreReadableByTheOwnerOnly()
    {
        const KlientStruct anonym = client(QStringLiteral("Anonym"), QStringLiteral("Scan"));
        const QString name = AnalysisFile::save(AnalysisFile::build({}, QImage(), anonym, {}, stamp), tests(), clients(),
                                                stamp, anonym);
        QVERIFY(!name.isEmpty());
        // Owner may read and write, nobody else.
        const QFileDevice::Permissions owner = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
        for (const QString& folder : {tests(), clients()}) {
            const QFileDevice::Permissions given = QFile::permissions(folder + QLatin1Char('/') + name);
            // The user bits are masked out, since on Qt they describe the running user and may
            // match the owner's; what is left must be the owner's read and write alone, with no
            // group, other or execute bit.
            QCOMPARE(given & ~(QFileDevice::ReadUser | QFileDevice::WriteUser), owner);
        }
    }

    void analysesOfTheSameSecondKeepTheirFiles()
    {
        const KlientStruct anonym = client(QStringLiteral("Anonym"), QStringLiteral("Scan"));
        QStringList names;
        // Three saves in the same second that differ only in the focus text.
        for (int run = 0; run < 3; ++run) {
            AnalysisFile::Focus focus;
            focus.text = QString::number(run);
            names << AnalysisFile::save(AnalysisFile::build({}, QImage(), anonym, focus, stamp), tests(), clients(),
                                        stamp, anonym);
        }
        // The second and third save get "_2" and "_3" instead of overwriting the first.
        QCOMPARE(names, QStringList({"2021_03_04___17-05-09___Anonym_Scan___KElV_Analyse.json",
                                     "2021_03_04___17-05-09___Anonym_Scan_2___KElV_Analyse.json",
                                     "2021_03_04___17-05-09___Anonym_Scan_3___KElV_Analyse.json"}));
        for (int run = 0; run < 3; ++run) {
            for (const QString& folder : {tests(), clients()}) {
                const QString text = readAll(folder + QLatin1Char('/') + names.at(run));
                // In the file the line break is written as \n, so each file must still hold its
                // own run's focus text and none was overwritten.
                QVERIFY2(text.contains(QStringLiteral("\"Fokus:\\n%1\"").arg(run)), qPrintable(text));
            }
        }

        // A name taken only in the client folder is not taken again either.
        const QDateTime later = stamp.addSecs(1);
        // One second later, where the name without a number is free in the Tests folder but taken
        // in the client folder.
        const QString clientOnly = clients() + QLatin1Char('/') + AnalysisFile::fileName(later, anonym);
        QVERIFY(writeFile(clientOnly, "kept"));
        // The save takes number 2 even though only the client folder has the first name.
        QCOMPARE(AnalysisFile::save(AnalysisFile::build({}, QImage(), anonym, {}, later), tests(), clients(), later,
                                    anonym),
                 AnalysisFile::fileName(later, anonym, 2));
        // The file already in the client folder is left as it was.
        QCOMPARE(readAll(clientOnly), QStringLiteral("kept"));
    }

    void failedCopiesAreReported_data()
    {
        QTest::addColumn<bool>("testsBlocked");

        // The Tests folder blocked, or only the client's folder.
        QTest::newRow("Tests folder") << true;
        QTest::newRow("client folder") << false;
    }

    void failedCopiesAreReported()
    {
        QFETCH(bool, testsBlocked);

        // A file where the folder belongs makes the folder unusable, also for root.
        const QString blocked = testsBlocked ? tests() : clients();
        // The parent folder exists, so the blocking file can be written where the folder would be.
        QVERIFY(QDir().mkpath(QFileInfo(blocked).absolutePath()));
        QVERIFY(writeFile(blocked, "not a folder"));

        const KlientStruct anonym = client(QStringLiteral("Anonym"), QStringLiteral("Scan"));
        // The failing save warns once with this message, which is expected here instead of failing
        // the test.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^Couldn't open save file\\.")));
        QString error;
        const QString name = AnalysisFile::save(AnalysisFile::build({}, QImage(), anonym, {}, stamp), tests(),
                                                clients(), stamp, anonym, &error);

        const QString expectedName = AnalysisFile::fileName(stamp, anonym);
        // A blocked Tests folder gives no name; a blocked client folder still gives the name of
        // the copy that was written.
        QCOMPARE(name, testsBlocked ? QString() : expectedName);
        // The message names the copy that is missing.
        QVERIFY2(error.startsWith(QDir::toNativeSeparators(blocked)), qPrintable(error));
        // The Tests copy exists exactly when the Tests folder was usable.
        QCOMPARE(QFile::exists(tests() + QLatin1Char('/') + expectedName), !testsBlocked);
        // The client copy is missing in both rows: once because its folder is blocked, once
        // because the save stopped at the blocked Tests folder.
        QVERIFY(!QFile::exists(clients() + QLatin1Char('/') + expectedName));
        // The blocking file keeps its text.
        QCOMPARE(readAll(blocked), QStringLiteral("not a folder"));
    }

    void fullDiskLeavesNoFileUnderTheFinalName()
    {
        QList<DatenbankForm> results;
        // Twenty rows: the save is expected to fail under the 4096-byte limit, so the document
        // must be larger than that.
        for (int i = 0; i < 20; ++i)
            results << result(QStringLiteral("R%1").arg(i), 50);
        const KlientStruct anonym = client(QStringLiteral("Anonym"), QStringLiteral("Scan"));
        const QJsonObject document = AnalysisFile::build(results, filled(Qt::gray), anonym, {}, stamp);
        QVERIFY(QDir().mkpath(tests()));
        QVERIFY(QDir().mkpath(clients()));

        QString error;
        QString name;
        {
            // The limit holds only inside these braces, for the save alone.
            KelvTest::FileSizeLimit fullDisk(4096);
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^Couldn't open save file\\.")));
            name = AnalysisFile::save(document, tests(), clients(), stamp, anonym, &error);
        }
        QVERIFY(name.isEmpty());
        // The message names the Tests folder.
        QVERIFY2(error.contains(QDir::toNativeSeparators(tests())), qPrintable(error));
        // Neither a truncated file nor a leftover temporary one.
        QCOMPARE(QDir(tests()).entryList(QDir::Files | QDir::Hidden), QStringList());
        QCOMPARE(QDir(clients()).entryList(QDir::Files | QDir::Hidden), QStringList());
    }

    // --- the session log

    void fullDiskLeavesNoHalfBlockInTheLog()
    {
        const QDate day(2021, 3, 4);
        const QString path = SessionLog::filePath(sessions(), day);
        QVERIFY(QDir().mkpath(sessions()));
        // The day's log already holds an earlier block.
        const QByteArray earlier = "earlier block of the day\n";
        QVERIFY(writeFile(path, earlier));
        // Two hundred result lines, far more than the 100 bytes of room left below.
        const QString block = SessionLog::block(stamp, {QStringLiteral("A.pro")}, QStringLiteral("Frage"),
                                                QStringLiteral("    R1\n").repeated(200));
        QString error;
        bool written = true;
        {
            // Room for the earlier text and 100 more bytes only.
            KelvTest::FileSizeLimit fullDisk(earlier.size() + 100);
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("not written completely")));
            written = SessionLog::append(sessions(), day, block, &error);
        }
        // The append reports failure and names the day's log file.
        QVERIFY(!written);
        QVERIFY(error.contains(QStringLiteral("Sessions_from_2021-03-04.txt")));
        // The log holds exactly the earlier text: no part of the new block stayed behind.
        QCOMPARE(readAll(path), QString::fromUtf8(earlier));
    }

    void sessionBlockFormat()
    {
        const QString block = SessionLog::block(stamp, {QStringLiteral("Bachblüten.pro"), QStringLiteral("Organe.pro")},
                                                QStringLiteral("Was stärkt mich?"),
                                                QStringLiteral("    Leber\n    Rescue\n"));
        // The date in the system locale with the month's name, two spaces before the time.
        const QString expected = QLocale::system().toString(stamp, QStringLiteral("dd-MMMM-yyyy  hh:mm:ss"))
                                 + QStringLiteral("\n\n"
                                                  "Database(s):\n"
                                                  "    Bachblüten.pro\n"
                                                  "    Organe.pro\n"
                                                  "\n"
                                                  "Question: \n"
                                                  "    Was stärkt mich?\n\n"
                                                  "Results: \n"
                                                  "    Leber\n"
                                                  "    Rescue\n"
                                                  "\n")
                                 + stars + QStringLiteral("\n\n\n");
        QCOMPARE(block, expected);
        // Day first: the stamp's day 04, then the month's name.
        QVERIFY(block.startsWith(QStringLiteral("04-")));
        // Year and time follow, then one blank line.
        QVERIFY(block.contains(QStringLiteral("-2021  17:05:09\n\n")));
    }

    void sessionHeadingsInGerman()
    {
        QTranslator german;
        // The translator from the resources turns the headings into "Datenbanken:", "Frage:" and
        // "Resultate:".
        QVERIFY(german.load(QStringLiteral(":/kelv_en.qm")));
        QCoreApplication::installTranslator(&german);
        const QString block = SessionLog::block(stamp, {QStringLiteral("A.pro")}, QString(), QString());
        // Removed straight away, so later tests see the untranslated headings.
        QCoreApplication::removeTranslator(&german);

        // An empty question still gives an indented empty line, empty results give none, and these
        // headings have no trailing space after the colon.
        QVERIFY2(block.endsWith(QStringLiteral("\n\nDatenbanken:\n    A.pro\n\nFrage:\n    \n\nResultate:\n\n")
                                + stars + QStringLiteral("\n\n\n")),
                 qPrintable(block));
    }

    void sessionFileIsNamedByTheDay()
    {
        // The folder, then "Sessions_from_" with the day as year-month-day, then ".txt".
        QCOMPARE(SessionLog::filePath(QStringLiteral("/x/Sessions"), QDate(2021, 3, 4)),
                 QStringLiteral("/x/Sessions/Sessions_from_2021-03-04.txt"));
    }

    void blocksAreAppendedToTheDaysLog_data()
    {
        QTest::addColumn<QByteArray>("earlier");

        // No log yet for the day.
        QTest::newRow("new day") << QByteArray();
        // A log that already holds text, with a line of non-ASCII UTF-8 bytes.
        QTest::newRow("existing log") << QByteArray("earlier text of the day\n\xc3\xa4\n");
    }

    void blocksAreAppendedToTheDaysLog()
    {
        QFETCH(QByteArray, earlier);

        const QDate day(2021, 3, 4);
        const QString path = SessionLog::filePath(sessions(), day);
        if (!earlier.isEmpty()) {
            QVERIFY(QDir().mkpath(sessions()));
            QVERIFY(writeFile(path, earlier));
            // The earlier log is made readable by group and others too.
            QVERIFY(QFile::setPermissions(path, QFile::permissions(path) | QFile::ReadGroup | QFile::ReadOther));
        }
        // A mask that takes nothing away, so that the log's access is the program's choice.
        const KelvTest::CreationMask openMask(0);
        const QString first = SessionLog::block(stamp, {QStringLiteral("A.pro")}, QStringLiteral("eins"),
                                                QStringLiteral("    R1\n"));
        const QString second = SessionLog::block(stamp.addSecs(60), {QStringLiteral("B.pro")},
                                                 QStringLiteral("zwei"), QStringLiteral("    R2\n"));
        // Two appends of the same day go into the same file.
        QVERIFY(SessionLog::append(sessions(), day, first));
        QVERIFY(SessionLog::append(sessions(), day, second));

        // Appending adds nothing between the earlier text and the blocks, and the earlier bytes
        // stay as they were.
        QCOMPARE(readAll(path), QString::fromUtf8(earlier) + first + second);
        // Only the log itself is in the folder: no temporary file is left.
        QVERIFY(QDir(sessions()).entryList(QDir::Files) == QStringList{QFileInfo(path).fileName()});
        // The log tells of clients: it is its owner's alone, a log that was readable by all too.
        QCOMPARE(KelvTest::accessOf(path), 0600);
    }

    void sessionLogGrowsInPlace()
    {
        // Through a link the day's log is the same file before and after: a log that was
        // removed and written anew would replace the link and leave its target behind.
        const QDate day(2021, 3, 4);
        const QString target = KelvTest::homePath() + QStringLiteral("/elsewhere.txt");
        QVERIFY(writeFile(target, "before\n"));
        QVERIFY(QDir().mkpath(sessions()));
        // The day's log is a link to a file outside the sessions folder.
        QVERIFY(QFile::link(target, SessionLog::filePath(sessions(), day)));

        QVERIFY(SessionLog::append(sessions(), day, QStringLiteral("block\n")));

        // The link stays a link after the append.
        QVERIFY(QFileInfo(SessionLog::filePath(sessions(), day)).isSymLink());
        // The block went into the link's target, after its earlier text.
        QCOMPARE(readAll(target), QStringLiteral("before\nblock\n"));
    }

    // A log its owner made read-only stays as it is, for root too and where its owner could
    // give it back the right to write; the refusal is the checked writes' own.
    void readOnlyLogIsNotWritten_data()
    {
        QTest::addColumn<bool>("throughLink");
        // overrideKept false means the run also loses the power to write past permissions.
        QTest::addColumn<bool>("overrideKept");
        QTest::newRow("as this user") << false << true;
        QTest::newRow("without the power to pass permissions") << false << false;
        QTest::newRow("through a link, as this user") << true << true;
        QTest::newRow("through a link, without the power to pass permissions") << true << false;
    }
    void readOnlyLogIsNotWritten()
    {
        QFETCH(bool, throughLink);
        QFETCH(bool, overrideKept);
        const QDate day(2021, 3, 4);
        const QString path = SessionLog::filePath(sessions(), day);
        // Through a link the real log lies in the home folder, under a name with a space and a
        // non-ASCII letter.
        const QString real = throughLink ? KelvTest::homePath() + QStringLiteral("/Protokoll früher.txt") : path;
        QVERIFY(QDir().mkpath(sessions()));
        const KelvTest::FileMadeReadOnlyEarlier earlier(real, "earlier block of the day\n");
        // When the read-only file can't be set up, the reason is printed with the failure.
        QVERIFY2(earlier.holds(), qPrintable(earlier.reason()));
        if (throughLink)
            QVERIFY(QFile::link(real, path));

        QString error;
        bool written = true;
        {
            // Held only inside the braces, so the override comes back before the checks below.
            std::unique_ptr<KelvTest::WithoutAccessOverride> asOwnerOnly;
            if (!overrideKept)
                asOwnerOnly = std::make_unique<KelvTest::WithoutAccessOverride>();
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^The session log is read-only")));
            written = SessionLog::append(sessions(), day, QStringLiteral("block\n"), &error);
        }
        QVERIFY(!written);
        // The message is the same refusal the read-only file gives.
        QCOMPARE(error, earlier.refusal());
        QCOMPARE(readAll(real), QStringLiteral("earlier block of the day\n"));
        // The log keeps read-only access for all, 0444.
        QCOMPARE(KelvTest::accessOf(real), 0444);
        // A link stays a link, and a plain log stays plain.
        QCOMPARE(QFileInfo(path).isSymLink(), throughLink);
        QFile::remove(path);
        QFile::remove(real);
    }

    void unwritableLogIsReported()
    {
        // The parent exists, so a file can stand where the sessions folder would be.
        QVERIFY(QDir().mkpath(QFileInfo(sessions()).absolutePath()));
        QVERIFY(writeFile(sessions(), "not a folder"));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("session log could not be opened")));
        // The append fails and warns that the log could not be opened.
        QVERIFY(!SessionLog::append(sessions(), QDate(2021, 3, 4), QStringLiteral("block\n")));
        // The file in the folder's place keeps its text.
        QCOMPARE(readAll(sessions()), QStringLiteral("not a folder"));
    }
};

KELV_TEST_MAIN(TestAnalysisFile)
#include "tst_analysisfile.moc"
