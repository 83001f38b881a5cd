#include "testenvironment.h"

#include "clients/timeline.h"

#include <QDir>
#include <QFile>

namespace {

void touch(const QString& path, const QDateTime& modified)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("x");
    file.close();
    QVERIFY(file.open(QIODevice::ReadWrite));
    QVERIFY(file.setFileTime(modified, QFileDevice::FileModificationTime));
}

} // namespace

class TestTimeline : public QObject
{
    Q_OBJECT

    const QString folder = QStringLiteral("/data/Kelv/Clients/Beispielhaft_Lena");

private slots:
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
        QTest::newRow("analysis") << "2023_05_01___14-30-00___Beispielhaft_Lena___KElV_Analyse.json" << "Analysis"
                                  << "#ffadad" << true << int(P::Analysis);
        QTest::newRow("broadcast") << "Abendsendung___KElV_Send.json" << "Send" << "#ffd6a5" << true << int(P::Send);
        QTest::newRow("text") << "2023_05_01___14-30-00___KElV_Text.html" << "Text" << "#fdffb6" << false
                              << int(P::Text);
        QTest::newRow("picture") << "2023_05_01___14-30-00___KElV_Picture.png" << "Picture" << "#caffbf" << false
                                 << int(P::Picture);
        QTest::newRow("profile picture") << "Profil_Picture.png" << "Picture" << "#caffbf" << false << int(P::Picture);
        QTest::newRow("photo of an analysis") << "2023.05.01_14.30.00_IMG_00000001.jpg" << "Picture" << "#caffbf"
                                              << false << int(P::Picture);
        QTest::newRow("print") << "2023_05_01___14_30_00___KElV_Print.odf" << "Print results." << "#a0c4ff" << false
                               << int(P::Text);
        QTest::newRow("invoice") << "2023_05_01___14_30_00___KElV_Invoice.odf" << "Invoice" << "#9bf6ff" << false
                                 << int(P::Text);
        QTest::newRow("external txt: Text label, extern colour, unknown preview")
            << "2023_05_01___14-30-00___Extern_notes.txt" << "Text" << "#bdb2ff" << false << int(P::Unknown);
        QTest::newRow("external jpg") << "2023_05_01___14-30-00___Extern_photo.jpg" << "Picture" << "#caffbf" << false
                                      << int(P::Picture);
        QTest::newRow("external pdf: base name stops at the first dot")
            << "2023_05_01___14-30-00___Extern_report.final.pdf" << "Extern: 2023_05_01___14-30-00___Extern_report"
            << "#bdb2ff" << false << int(P::Unknown);
        QTest::newRow("sub-folder") << "Scans" << "Extern: Scans" << "#bdb2ff" << false << int(P::Unknown);
        QTest::newRow("session log previews as text") << "Sessions_from_2023-05-01.log"
                                                      << "Extern: Sessions_from_2023-05-01" << "#bdb2ff" << false
                                                      << int(P::Text);
        QTest::newRow("synchronised project") << "Abendsendung.json" << "Extern: Abendsendung" << "#bdb2ff" << false
                                              << int(P::Unknown);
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
        QTest::newRow("print stamp with underscores") << "2023_05_01___14_30_00___KElV_Print.odf"
                                                      << "02.06.2024   09:15";
        QTest::newRow("profile picture") << "Profil_Picture.png" << "02.06.2024   09:15";
        QTest::newRow("impossible date") << "2023_13_45___14-30-00___KElV_Text.html" << "02.06.2024   09:15";
    }

    void datesFromStampOrModification()
    {
        QFETCH(QString, fileName);
        QFETCH(QString, shown);

        const QString dir = KelvTest::homePath() + QStringLiteral("/dates");
        QDir().mkpath(dir);
        const QString path = dir + QLatin1Char('/') + fileName;
        touch(path, QDateTime(QDate(2024, 6, 2), QTime(9, 15, 42, 500)));
        const Timeline::TimelineEntry entry = Timeline::entry(dir, fileName);
        QCOMPARE(Timeline::shownDate(entry.date), shown);
        QCOMPARE(entry.date.time().msec(), 0);
        QCOMPARE(entry.path, path);
    }

    void listsAndSortsTheFolder()
    {
        const QString dir = KelvTest::homePath() + QStringLiteral("/Clients/A_B");
        QDir().mkpath(dir + QStringLiteral("/Scans"));
        const QDateTime old(QDate(2020, 1, 1), QTime(8, 0));
        // Same minute: the names decide; the hidden file is not listed.
        for (const char* name : {"2023_05_01___14-30-59___KElV_Text.html", "2023_05_01___14-30-01___KElV_Picture.png",
                                 "2022_01_01___00-00-00___Extern_b.pdf", ".hidden", "Profil_Picture.png"})
            touch(dir + QLatin1Char('/') + QLatin1String(name), old);
        QVERIFY(QDir(dir).exists(QStringLiteral("Scans")));

        const QStringList names = Timeline::fileNames(dir);
        QCOMPARE(names, QStringList({"2022_01_01___00-00-00___Extern_b.pdf", "2023_05_01___14-30-01___KElV_Picture.png",
                                     "2023_05_01___14-30-59___KElV_Text.html", "Profil_Picture.png", "Scans"}));

        QList<Timeline::TimelineEntry> entries;
        for (const QString& name : names)
            entries.append(Timeline::entry(dir, name));
        QStringList order;
        for (const Timeline::TimelineEntry& entry : Timeline::sorted(entries))
            order << entry.fileName;
        // The folder itself was made just now and comes last.
        QCOMPARE(order, QStringList({"Profil_Picture.png", "2022_01_01___00-00-00___Extern_b.pdf",
                                     "2023_05_01___14-30-01___KElV_Picture.png",
                                     "2023_05_01___14-30-59___KElV_Text.html", "Scans"}));
        QVERIFY(Timeline::fileNames(dir + QStringLiteral("/missing")).isEmpty());
    }
};

KELV_TEST_MAIN(TestTimeline)
#include "tst_timeline.moc"
