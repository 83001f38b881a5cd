/*
 * Checks how the timeline reads a client folder. It covers the label, colour, buttons and preview
 * kind a file name gets, and which date a file shows: from the stamp that opens its name, or else
 * from its modification time. It also covers how listing and sorting order the files, and that the
 * hand-made stamp reader agrees with QDateTime::fromString on the stamp format, around the clock
 * changes of a zone with summer time too, and at a bounded cost. Helpers in the anonymous
 * namespace write files with chosen modification times, build entries the way the register does
 * and render the model's rows as text. Each slot starts from a cleared home, and slots that need
 * that zone hold a BerlinTime for their whole run.
 */
#include "cputimer.h"
#include "sanitizedbuild.h"
#include "testenvironment.h"

#include "clients/timeline.h"
#include "clients/timelinemodel.h"

#include <QDir>
#include <QFile>

#include <time.h>

#include <algorithm>
#include <limits>

namespace {

// Writes one byte, closes the file so the write is flushed, then reopens it to set the
// modification time, so that no later flush of the write can move that time. A failed check
// returns from this helper only, and the failure is still recorded for the running slot.
void touch(const QString& path, const QDateTime& modified)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("x");
    file.close();
    QVERIFY(file.open(QIODevice::ReadWrite));
    QVERIFY(file.setFileTime(modified, QFileDevice::FileModificationTime));
}

// The stamp of the name read by hand and by QDateTime::fromString with the stamp's format:
// both agree, and find a date and time when `valid`.
void readAsTheFormatReadsIt(const QString& fileName, bool valid)
{
    // The stamp is the first 21 characters, as in "2023_05_01___14-30-00"; a shorter name is
    // passed whole, so an empty or cut-off stamp fails to parse.
    const QDateTime expected = QDateTime::fromString(fileName.left(21), Timeline::stampFormat());
    QCOMPARE(expected.isValid(), valid);
    const QDateTime read = Timeline::stamp(fileName);
    QCOMPARE(read.isValid(), valid);
    QCOMPARE(read, expected);
    // QDateTime equality compares instants only, so the time specs are compared on their own.
    QCOMPARE(read.timeSpec(), expected.timeSpec());
    // The text the rows show must match as well, also when both values are invalid.
    QCOMPARE(Timeline::shownDate(read), Timeline::shownDate(expected));
}

// The entries of `folder` as the register lists them, in the order it shows them.
QList<Timeline::TimelineEntry> listed(const QString& folder)
{
    QList<Timeline::TimelineEntry> entries;
    // listing gives the files and folders to show; each becomes an entry, and sorted sets the
    // order the register uses.
    const QFileInfoList files = Timeline::listing(folder);
    for (const QFileInfo& file : files)
        entries.append(Timeline::entry(folder, file));
    return Timeline::sorted(entries);
}

// The rows the register shows for `folder`, top to bottom: "shown date | file name".
QStringList shownRows(const QString& folder)
{
    TimelineModel model;
    // The model gets the same sorted entries the register would build.
    model.setEntries(listed(folder));
    QStringList rows;
    // Each row is the date column's text and the file name taken from the row's path, joined by "
    // | ".
    for (int row = 0; row < model.rowCount(); ++row)
        rows << model.index(row, TimelineModel::DateColumn).data().toString() + QLatin1String(" | ")
                    + QFileInfo(model.path(row)).fileName();
    return rows;
}

// Local times are those of a zone whose clock is set forward and back, for as long as
// this lives.
class BerlinTime
{
public:
    // Remembers whether TZ was set, and its value, before switching zones; tzset makes the C
    // library reread TZ, without which its local times would keep the old zone.
    BerlinTime()
        : m_hadZone(qEnvironmentVariableIsSet("TZ"))
        , m_zone(qgetenv("TZ"))
    {
        qputenv("TZ", "Europe/Berlin");
        tzset();
    }
    // Puts TZ back as found: removed if it was unset, so an unset variable does not come back as
    // an empty one, then tzset again.
    ~BerlinTime()
    {
        if (m_hadZone)
            qputenv("TZ", m_zone);
        else
            qunsetenv("TZ");
        tzset();
    }
    // Copying is barred so that exactly one object restores the zone.
    BerlinTime(const BerlinTime&) = delete;
    BerlinTime& operator=(const BerlinTime&) = delete;

private:
    // Whether TZ existed when this object was made.
    const bool m_hadZone;
    // The value TZ had then; not used when it did not exist.
    const QByteArray m_zone;
};

// The C library resolves a local time the clock shows twice by the offset it found last:
// what it was asked just before. Ask it about a summer or a winter time.
void askAboutLocalTime(const char* season)
{
    // Noon on 1 July or on 1 January 2023; turning it into milliseconds since the epoch makes the
    // C library resolve a local time of that season, and the check confirms a time after the epoch
    // came back.
    const QDate day = qstrcmp(season, "summer") == 0 ? QDate(2023, 7, 1) : QDate(2023, 1, 1);
    QVERIFY(QDateTime(day, QTime(12, 0)).toMSecsSinceEpoch() > 0);
}

} // namespace

// folder only builds paths for the name checks; no file is written there.
class TestTimeline : public QObject
{
    Q_OBJECT

    const QString folder = QStringLiteral("/data/Kelv/Clients/Beispielhaft_Lena");

private slots:
    // Empties the test home so folders left by earlier slots do not show up in listings.
    void init()
    {
        KelvTest::clearHome();
    }

    // What the timeline makes of a file name: label, colour, buttons and preview.
    void kindsFromFileNames_data()
    {
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("colour");
        QTest::addColumn<bool>("buttons");
        QTest::addColumn<int>("preview");

        using P = Timeline::Preview;
        // Analysis and send files get buttons, stamped or not; no other kind does.
        QTest::newRow("analysis") << "2023_05_01___14-30-00___Beispielhaft_Lena___KElV_Analyse.json" << "Analysis"
                                  << "#ffadad" << true << int(P::Analysis);
        QTest::newRow("broadcast") << "Abendsendung___KElV_Send.json" << "Send" << "#ffd6a5" << true << int(P::Send);
        QTest::newRow("text") << "2023_05_01___14-30-00___KElV_Text.html" << "Text" << "#fdffb6" << false
                              << int(P::Text);
        QTest::newRow("picture") << "2023_05_01___14-30-00___KElV_Picture.png" << "Picture" << "#caffbf" << false
                                 << int(P::Picture);
        // The profile picture counts as a picture by its name alone, without a stamp.
        QTest::newRow("profile picture") << "Profil_Picture.png" << "Picture" << "#caffbf" << false << int(P::Picture);
        QTest::newRow("photo of an analysis") << "2023.05.01_14.30.00_IMG_00000001.jpg" << "Picture" << "#caffbf"
                                              << false << int(P::Picture);
        // The print stamp has underscores in its time, yet its kind still comes from the marker.
        QTest::newRow("print") << "2023_05_01___14_30_00___KElV_Print.odf" << "Print results." << "#a0c4ff" << false
                               << int(P::Text);
        QTest::newRow("invoice") << "2023_05_01___14_30_00___KElV_Invoice.odf" << "Invoice" << "#9bf6ff" << false
                                 << int(P::Text);
        // A known extension gives an external file its label, but the colour stays the extern one.
        QTest::newRow("external txt: Text label, extern colour, unknown preview")
            << "2023_05_01___14-30-00___Extern_notes.txt" << "Text" << "#bdb2ff" << false << int(P::Unknown);
        QTest::newRow("external jpg") << "2023_05_01___14-30-00___Extern_photo.jpg" << "Picture" << "#caffbf" << false
                                      << int(P::Picture);
        // Unknown external files are labelled "Extern: " plus the name up to its first dot, so
        // ".final.pdf" goes as a whole.
        QTest::newRow("external pdf: base name stops at the first dot")
            << "2023_05_01___14-30-00___Extern_report.final.pdf" << "Extern: 2023_05_01___14-30-00___Extern_report"
            << "#bdb2ff" << false << int(P::Unknown);
        // A sub-folder has no extension and is shown like an unknown external file.
        QTest::newRow("sub-folder") << "Scans" << "Extern: Scans" << "#bdb2ff" << false << int(P::Unknown);
        // The .log extension gives no label of its own but does give a text preview.
        QTest::newRow("session log previews as text") << "Sessions_from_2023-05-01.log"
                                                      << "Extern: Sessions_from_2023-05-01" << "#bdb2ff" << false
                                                      << int(P::Text);
        QTest::newRow("synchronised project") << "Abendsendung.json" << "Extern: Abendsendung" << "#bdb2ff" << false
                                              << int(P::Unknown);
        // A lower-case marker is not recognised and falls back to the extern label and colour.
        QTest::newRow("markers are case-sensitive") << "x___kelv_analyse.json" << "Extern: x___kelv_analyse"
                                                    << "#bdb2ff" << false << int(P::Unknown);
    }

    void kindsFromFileNames()
    {
        QFETCH(QString, fileName);
        QFETCH(QString, label);
        QFETCH(QString, colour);
        QFETCH(bool, buttons);
        QFETCH(int, preview);

        // label takes the bare name, while colour, hasButtons and preview take a full path.
        const QString path = folder + QLatin1Char('/') + fileName;
        QCOMPARE(Timeline::label(fileName), label);
        QCOMPARE(Timeline::colour(path).name(), colour);
        QCOMPARE(Timeline::hasButtons(path), buttons);
        QCOMPARE(int(Timeline::preview(path)), preview);
    }

    void datesFromStampOrModification_data()
    {
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<QString>("shown");

        // The files are last modified at 02.06.2024 09:15:42.
        QTest::newRow("stamp") << "2023_05_01___14-30-00___KElV_Text.html" << "01.05.2023   14:30";
        // Only a well-formed, possible stamp gives the date; underscores in the time, no stamp or
        // a 13th month all fall back to the modification time, shown to the minute.
        QTest::newRow("print stamp with underscores") << "2023_05_01___14_30_00___KElV_Print.odf"
                                                      << "02.06.2024   09:15";
        QTest::newRow("profile picture") << "Profil_Picture.png" << "02.06.2024   09:15";
        QTest::newRow("impossible date") << "2023_13_45___14-30-00___KElV_Text.html" << "02.06.2024   09:15";
    }

    void datesFromStampOrModification()
    {
        QFETCH(QString, fileName);
        QFETCH(QString, shown);

        // Each row writes one file into a folder under documents and expects exactly one row and
        // one entry.
        const QString dir = KelvTest::documentsPath() + QStringLiteral("/dates");
        QDir().mkpath(dir);
        const QString path = dir + QLatin1Char('/') + fileName;
        // The modification time carries 500 milliseconds; the expected zero milliseconds show the
        // entry's date is cut to whole seconds.
        touch(path, QDateTime(QDate(2024, 6, 2), QTime(9, 15, 42, 500)));
        QCOMPARE(shownRows(dir), QStringList(shown + QLatin1String(" | ") + fileName));
        const QList<Timeline::TimelineEntry> entries = listed(dir);
        QCOMPARE(entries.size(), 1);
        QCOMPARE(entries.first().date.time().msec(), 0);
        // The entry's path is the folder joined with the name as written.
        QCOMPARE(entries.first().path, path);
    }

    // The stamp read by hand is the date and time QDateTime::fromString reads with the
    // stamp's format, and nothing where that reads nothing.
    void stampReadAsTheFormatReadsIt_data()
    {
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<bool>("valid");

        QTest::newRow("text") << "2023_05_01___14-30-00___KElV_Text.html" << true;
        QTest::newRow("stamp alone") << "2023_05_01___14-30-00" << true;
        QTest::newRow("last second of a year") << "1999_12_31___23-59-59___KElV_Picture.png" << true;
        QTest::newRow("midnight") << "2023_05_01___00-00-00___KElV_Text.html" << true;
        // Year one parses and year nought does not, as with the format.
        QTest::newRow("year one") << "0001_01_01___00-00-00___Extern_a.pdf" << true;
        QTest::newRow("year nought") << "0000_01_01___00-00-00___Extern_a.pdf" << false;
        QTest::newRow("month 13") << "2023_13_01___14-30-00___KElV_Text.html" << false;
        QTest::newRow("month 00") << "2023_00_01___14-30-00___KElV_Text.html" << false;
        QTest::newRow("day 32") << "2023_05_32___14-30-00___KElV_Text.html" << false;
        QTest::newRow("day 00") << "2023_05_00___14-30-00___KElV_Text.html" << false;
        QTest::newRow("31 April") << "2023_04_31___14-30-00___KElV_Text.html" << false;
        // 2024 and 2000 have a 29 February; 2023 and 1900 do not.
        QTest::newRow("29 February of a leap year") << "2024_02_29___14-30-00___KElV_Text.html" << true;
        QTest::newRow("29 February of a common year") << "2023_02_29___14-30-00___KElV_Text.html" << false;
        QTest::newRow("29 February 2000") << "2000_02_29___14-30-00___KElV_Text.html" << true;
        QTest::newRow("29 February 1900") << "1900_02_29___14-30-00___KElV_Text.html" << false;
        // Hour 24, minute 60 and second 60 are out of range.
        QTest::newRow("hour 24") << "2023_05_01___24-00-00___KElV_Text.html" << false;
        QTest::newRow("minute 60") << "2023_05_01___14-60-00___KElV_Text.html" << false;
        QTest::newRow("second 60") << "2023_05_01___14-30-60___KElV_Text.html" << false;
        // Stamps in other layouts give no date at all.
        QTest::newRow("print stamp with underscores") << "2023_05_01___14_30_00___KElV_Print.odf" << false;
        QTest::newRow("photo of an analysis") << "2023.05.01_14.30.00_IMG_00000001.jpg" << false;
        QTest::newRow("garbage") << "Profil_Picture.png" << false;
        QTest::newRow("letter for a digit") << "2023_05_0x___14-30-00___KElV_Text.html" << false;
        QTest::newRow("blank for a digit") << "2023_05_ 1___14-30-00___KElV_Text.html" << false;
        // A plus sign is taken only as the first character of a field, as fromString takes it; in
        // second place, or a minus sign anywhere, it is refused.
        QTest::newRow("plus sign for the first digit") << "2023_05_01___14-30-+9___KElV_Text.html" << true;
        QTest::newRow("plus sign for a year's first digit") << "+024_05_01___14-30-00___KElV_Text.html" << true;
        QTest::newRow("plus sign for a second digit") << "2023_05_01___14-30-0+___KElV_Text.html" << false;
        QTest::newRow("minus sign for a digit") << "2023_05_01___14-30--9___KElV_Text.html" << false;
        // A digit outside ASCII is refused.
        QTest::newRow("other digits") << QString::fromUtf8("2023_05_0\u0661___14-30-00___KElV_Text.html") << false;
        // Twenty characters are one short of a stamp, and a one-digit month shifts every later
        // field.
        QTest::newRow("one digit short") << "2023_05_01___14-30-0" << false;
        QTest::newRow("single-digit month") << "2023_5_01___14-30-00___KElV_Text.html" << false;
        QTest::newRow("single-digit month, nothing after") << "2023_5_01___14-30-00" << false;
        QTest::newRow("empty") << "" << false;
    }

    void stampReadAsTheFormatReadsIt()
    {
        QFETCH(QString, fileName);
        QFETCH(bool, valid);

        readAsTheFormatReadsIt(fileName, valid);
    }

    // Local times around the changes of the clock in a zone that has them, read with
    // anything asked of the C library before: a summer time, a winter time, the format.
    void stampAroundTheChangesOfTheClock_data()
    {
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QDateTime>("instant");

        // Days before the 27th fall in March, the others in October: utc(28, 23, 59, 59) is 28
        // October, 23:59:59 UTC.
        const auto utc = [](int day, int hour, int minute, int second) {
            return QDateTime(QDate(2023, day < 27 ? 3 : 10, day), QTime(hour, minute, second), Qt::UTC);
        };
        // 01:59:59 on 26 March is still winter time, one hour ahead of UTC, so 00:59:59 UTC.
        QTest::newRow("before the skipped hour")
            << "2023_03_26___01-59-59___KElV_Text.html" << "26.03.2023   01:59" << utc(26, 0, 59, 59);
        // 02:30 on 26 March never shows on the clock, so the stamp gives neither a date nor text.
        QTest::newRow("in the skipped hour") << "2023_03_26___02-30-00___KElV_Text.html" << QString() << QDateTime();
        // After the skip the clock is two hours ahead: 03:00 local is 01:00 UTC.
        QTest::newRow("after the skipped hour")
            << "2023_03_26___03-00-00___KElV_Text.html" << "26.03.2023   03:00" << utc(26, 1, 0, 0);
        // The last second before the repeated hour is summer time: 01:59:59 local is 23:59:59 UTC
        // the day before.
        QTest::newRow("before the repeated hour")
            << "2023_10_29___01-59-59___KElV_Text.html" << "29.10.2023   01:59" << utc(28, 23, 59, 59);
        // 02:30 on 29 October shows twice; the stamp is read as its first, summer pass, 00:30 UTC
        // rather than 01:30.
        QTest::newRow("in the repeated hour: its first time")
            << "2023_10_29___02-30-00___KElV_Text.html" << "29.10.2023   02:30" << utc(29, 0, 30, 0);
        // 03:00 is winter time again, one hour ahead: 02:00 UTC.
        QTest::newRow("after the repeated hour")
            << "2023_10_29___03-00-00___KElV_Text.html" << "29.10.2023   03:00" << utc(29, 2, 0, 0);
    }

    void stampAroundTheChangesOfTheClock()
    {
        QFETCH(QString, fileName);
        QFETCH(QString, shown);
        QFETCH(QDateTime, instant);

        // The zone holds for the whole loop and is restored when berlin goes out of scope.
        const BerlinTime berlin;
        // Each pass leaves the C library with a different last offset before the read: a summer
        // time, a winter time, or what fromString resolved for this very name; the stamp must give
        // the same instant after each.
        for (const char* before : {"summer", "winter", "format"}) {
            if (qstrcmp(before, "format") == 0)
                readAsTheFormatReadsIt(fileName, instant.isValid());
            else
                askAboutLocalTime(before);
            const QDateTime read = Timeline::stamp(fileName);
            QVERIFY2(read == instant, before);
            // shown is empty for the skipped hour, whose stamp is invalid.
            QVERIFY2((read.isValid() ? Timeline::shownDate(read) : QString()) == shown, before);
            // Comparing again after the read checks that reading the stamp did not change what the
            // format then resolves.
            readAsTheFormatReadsIt(fileName, instant.isValid());
        }
    }

    // The rows around the hour the clock is set back show their own times, in the order of
    // those times, whatever the C library was asked before: a stamp in that hour is its first
    // pass, so it sorts among the files written in the first pass as it does on the screen.
    void rowsAroundTheRepeatedHour()
    {
        const BerlinTime berlin;
        // A client folder of its own in the test home.
        const QString dir = KelvTest::homePath() + QStringLiteral("/Clients/E_F");
        QDir().mkpath(dir);
        // The stamps in the repeated hour come first in the folder, so that nothing read
        // before them tells the C library which pass is meant.
        for (const char* name : {"2023_10_29___03-00-00___KElV_Text.html", "2023_10_29___02-30-00___KElV_Picture.png",
                                 "2023_10_29___02-15-00___Extern_a.pdf"})
            touch(dir + QLatin1Char('/') + QLatin1String(name), QDateTime(QDate(2020, 1, 1), QTime(8, 0), Qt::UTC));
        // Written at 01:59, in the first 02:20 and in the second 02:45 of that night.
        touch(dir + QStringLiteral("/Vorher___KElV_Text.html"), QDateTime(QDate(2023, 10, 28), QTime(23, 59), Qt::UTC));
        // 00:20 UTC is 02:20 in the first, summer pass.
        touch(dir + QStringLiteral("/Morgen___KElV_Send.json"), QDateTime(QDate(2023, 10, 29), QTime(0, 20), Qt::UTC));
        // 01:45 UTC is 02:45 in the second, winter pass, after the clock went back.
        touch(dir + QStringLiteral("/Abend___KElV_Send.json"), QDateTime(QDate(2023, 10, 29), QTime(1, 45), Qt::UTC));

        // Stamped times in the repeated hour are first-pass times, so 02:15 and 02:30 fall at
        // 00:15 and 00:30 UTC, before the file written at 02:45 of the second pass.
        const QStringList expected{"29.10.2023   01:59 | Vorher___KElV_Text.html",
                                   "29.10.2023   02:15 | 2023_10_29___02-15-00___Extern_a.pdf",
                                   "29.10.2023   02:20 | Morgen___KElV_Send.json",
                                   "29.10.2023   02:30 | 2023_10_29___02-30-00___KElV_Picture.png",
                                   "29.10.2023   02:45 | Abend___KElV_Send.json",
                                   "29.10.2023   03:00 | 2023_10_29___03-00-00___KElV_Text.html"};
        const auto utc = [](int day, int hour, int minute) {
            return QDateTime(QDate(2023, 10, day), QTime(hour, minute), Qt::UTC);
        };
        // The same rows as instants: the stamps at 02:15, 02:30 and 03:00 local become 00:15,
        // 00:30 and 02:00 UTC.
        const QList<QDateTime> moments{utc(28, 23, 59), utc(29, 0, 15), utc(29, 0, 20),
                                       utc(29, 0, 30),  utc(29, 1, 45), utc(29, 2, 0)};
        // Run once after a summer and once after a winter question, so neither last offset decides
        // the pass.
        for (const char* before : {"summer", "winter"}) {
            askAboutLocalTime(before);
            QList<QDateTime> listedMoments;
            for (const Timeline::TimelineEntry& entry : listed(dir))
                listedMoments << entry.date.toUTC();
            QCOMPARE(listedMoments, moments);
            // Building the listing has itself asked the C library about local times, so the season
            // is asked again before the model reads the folder.
            askAboutLocalTime(before);
            QCOMPARE(shownRows(dir), expected);
        }
    }

    // A listing reads its stamps at about the cost of their local times: only a time near the
    // night the clock is set back is looked at again.
    void stampsCostWhatTheirLocalTimesCost()
    {
        KELV_SKIP_SPEED_CHECK_IF_SANITIZED();
        const BerlinTime berlin;
        // A local summer time, so every stamp below stays far from both clock changes.
        const QDateTime start(QDate(2023, 6, 1), QTime(8, 0));
        QStringList names;
        QVector<QPair<QDate, QTime>> times;
        // 20000 names one minute apart span 20000 minutes, under fourteen days from 1 June 08:00;
        // their dates and times are kept for the baseline loop.
        for (int i = 0; i < 20000; ++i) {
            const QDateTime stamped = start.addSecs(60 * i);
            // Names are made with the stamp format itself, so each is a valid stamp; i = 1 gives
            // 08:01.
            names << stamped.toString(Timeline::stampFormat()) + QStringLiteral("___KElV_Text.html");
            times.append({stamped.date(), stamped.time()});
        }
        // One read before timing keeps work done on the first read out of the timed rounds.
        QVERIFY(Timeline::stamp(names.first()).isValid());
        // Starting from the largest value lets the first round set the minimum; the best of three
        // rounds damps noise.
        qint64 stampsMs = std::numeric_limits<qint64>::max();
        qint64 localTimesMs = stampsMs;
        for (int round = 0; round < 3; ++round) {
            KelvTest::CpuTimer cpu;
            for (const QString& name : qAsConst(names))
                QVERIFY(Timeline::stamp(name).isValid());
            stampsMs = qMin(stampsMs, cpu.elapsed());
            cpu.start();
            // The baseline builds the same local date-times directly, without any name to read.
            for (const auto& time : qAsConst(times))
                QVERIFY(QDateTime(time.first, time.second).isValid());
            localTimesMs = qMin(localTimesMs, cpu.elapsed());
        }
        // Stamps may cost up to three times the local times plus 5 ms of slack: 12 ms of local
        // times allow up to 41 ms of stamps.
        QVERIFY2(stampsMs <= 3 * localTimesMs + 5,
                 qPrintable(QStringLiteral("%1 ms against %2 ms").arg(stampsMs).arg(localTimesMs)));
    }

    // Each character of a stamp put out of place, one at a time: the hand reads what the
    // format reads.
    void stampOutOfPlaceReadAsTheFormatReadsIt()
    {
        // A valid leap-day stamp at the day's last second, so one changed character can break the
        // day, the month's length or any time field.
        const QString stamped = QStringLiteral("2024_02_29___23-59-59___KElV_Text.html");
        const QString others = QStringLiteral("0123456789_-:. +x");
        // Each of the 21 stamp characters is replaced by each of the 17 others in turn: 357 names,
        // some of them the same as the original.
        for (int i = 0; i < 21; ++i) {
            for (const QChar other : others) {
                QString name = stamped;
                name[i] = other;
                const QDateTime expected = QDateTime::fromString(name.left(21), Timeline::stampFormat());
                const QDateTime read = Timeline::stamp(name);
                // Validity and value must both match; the name is printed when they do not.
                QVERIFY2(read.isValid() == expected.isValid() && read == expected, qPrintable(name));
            }
        }
    }

    void listsAndSortsTheFolder()
    {
        const QString dir = KelvTest::homePath() + QStringLiteral("/Clients/A_B");
        // Makes the folder together with a sub-folder, which the listing shows as an entry.
        QDir().mkpath(dir + QStringLiteral("/Scans"));
        // The modification time of every touched file; of them, only the unstamped profile picture
        // shows it.
        const QDateTime old(QDate(2020, 1, 1), QTime(8, 0));
        // Same minute: the names decide; the hidden file is not listed.
        for (const char* name : {"2023_05_01___14-30-59___KElV_Text.html", "2023_05_01___14-30-01___KElV_Picture.png",
                                 "2022_01_01___00-00-00___Extern_b.pdf", ".hidden", "Profil_Picture.png"})
            touch(dir + QLatin1Char('/') + QLatin1String(name), old);
        QVERIFY(QDir(dir).exists(QStringLiteral("Scans")));

        QStringList names;
        // The raw listing is by name, leaves out the hidden file and keeps the sub-folder.
        for (const QFileInfo& file : Timeline::listing(dir))
            names << file.fileName();
        QCOMPARE(names, QStringList({"2022_01_01___00-00-00___Extern_b.pdf", "2023_05_01___14-30-01___KElV_Picture.png",
                                     "2023_05_01___14-30-59___KElV_Text.html", "Profil_Picture.png", "Scans"}));

        QStringList order;
        // Sorted by date: the profile picture's 2020 time comes first, then the stamps; the two
        // 14:30 stamps share a minute, so their names decide.
        for (const Timeline::TimelineEntry& entry : listed(dir))
            order << entry.fileName;
        // The folder itself was made just now and comes last.
        QCOMPARE(order, QStringList({"Profil_Picture.png", "2022_01_01___00-00-00___Extern_b.pdf",
                                     "2023_05_01___14-30-01___KElV_Picture.png",
                                     "2023_05_01___14-30-59___KElV_Text.html", "Scans"}));
        // A folder that does not exist gives no rows rather than an error.
        QVERIFY(shownRows(dir + QStringLiteral("/missing")).isEmpty());
    }

    // Names are ordered as text: capitals before small letters, digit by digit, umlauts
    // after ASCII; the listing and its times belong to the same names.
    void listingOrdersNamesAsText()
    {
        const QString dir = KelvTest::homePath() + QStringLiteral("/Clients/C_D");
        QDir().mkpath(dir);
        // Mixed case, a leading underscore, numbers and an umlaut.
        QStringList names({"apfel.txt", "Zebra.txt", QString::fromUtf8("\u00c4pfel.txt"), "_x.txt", "10.txt", "9.txt",
                           "b.txt", "B.txt"});
        const QDateTime modified(QDate(2021, 3, 4), QTime(5, 6, 7));
        for (const QString& name : names)
            touch(dir + QLatin1Char('/') + name, modified);
        // QString's operator< compares UTF-16 code units: 10.txt, 9.txt, B.txt, Zebra.txt, _x.txt,
        // apfel.txt, b.txt, Äpfel.txt.
        std::sort(names.begin(), names.end());

        // All of one minute: the timeline keeps the order of the listing.
        const QList<Timeline::TimelineEntry> entries = listed(dir);
        QCOMPARE(entries.size(), names.size());
        for (int i = 0; i < entries.size(); ++i) {
            const Timeline::TimelineEntry& entry = entries.at(i);
            QCOMPARE(entry.fileName, names.at(i));
            QCOMPARE(entry.path, dir + QLatin1Char('/') + names.at(i));
            // No name has a stamp, so every date is the modification time and every sort key the
            // same.
            QCOMPARE(entry.date, modified);
            QCOMPARE(entry.sortKey, Timeline::sortKey(modified));
        }
    }
};

KELV_TEST_MAIN(TestTimeline)
#include "tst_timeline.moc"
