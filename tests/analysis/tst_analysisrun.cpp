// The analysis run of the main window: the capture triggers, the photo's way through
// imageSaved, the messages of processMatrix, the state it leaves, and one run from a
// fixed picture and fixed databases to the exact rows of the analysis file.
#include "otheruser.h"
#include "testenvironment.h"
#include "camerafixture.h"
#include "datafixtures.h"

#include "capturetesthelpers.h"
#include "creationmask.h"
#include "readonlypaths.h"

#include "analysis/analysisfile.h"
#include "core/radionicrandom.h"
#include "mainwindow/camera.h"
#include "app/clock.h"
#include "app/datafolder.h"
#include "app/globals.h"
#include "ui_camera.h"
#include "widgets/rangeslider.h"

#include <QBuffer>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QListWidget>
#include <QLocale>
#include <QSqlDatabase>
#include <QSqlError>
#include <QRegularExpression>
#include <QSqlQuery>

#include <unistd.h>


using namespace CaptureTest;

namespace {

// The line of 59 asterisks that closes each block of the session log, so counting it in the log
// counts the runs that logged.
const QString stars = QString(59, QLatin1Char('*'));

// A 4×4 RGB32 PNG of one colour for the entries' pictures; expectedPicture builds the same bytes
// again, so decoded pictures can be compared pixel by pixel.
QByteArray png(const QColor& color)
{
    return KelvTest::pngBytes(color, 4, QImage::Format_RGB32);
}

// A rate database in the data folder; rows[0] is the admin row: column1, column2, column3, bilder.
void makeDatabase(const QString& name, const QList<QVariantList>& rows)
{
    // QVERIFY inside a void helper only returns from the helper: the failure is recorded, but the
    // calling test goes on.
    const QString folder = DataFolder::subFolder(QStringLiteral("Databases"));
    QVERIFY(QDir().mkpath(folder));
    QList<QVariantList> full;
    for (const QVariantList& row : rows)
        full << QVariantList{row.value(0), row.value(1), row.value(2), QString(""), QString(""), QString(""), row.value(3)};
    QVERIFY(KelvTest::writeRateDatabase(folder + QLatin1Char('/') + name, QStringLiteral("eintraege"), full));
}

// Alpha has no group picture, so only A0 carries a picture; Beta's entries take its group
// picture and B2 its group description.
void makeFixtureDatabases()
{
    // expectedPicture repeats these rules: A0 is red, every B entry is blue, and A1 and A2 get the
    // fallback picture.
    makeDatabase(QStringLiteral("AlphaTest.pro"),
                 {{"Alpha", "Alpha-Gruppe", "Alpha senden", QByteArray()},
                  {"A0", "Beschreibung A0", "Sende A0", png(Qt::red)},
                  {"A1", "Beschreibung A1", "Sende A1", QByteArray()},
                  {"A2", "Beschreibung A2", "Sende A2", QByteArray()}});
    makeDatabase(QStringLiteral("BetaTest.pro"),
                 {{"Beta", "Beta-Gruppe", "Beta senden", png(Qt::blue)},
                  {"B0", "Beschreibung B0", "Sende B0", QByteArray()},
                  {"B1", "Beschreibung B1", "Sende B1", QByteArray()},
                  {"B2", "", "Sende B2", QByteArray()}});
    // EmptyTest has only its admin row, which is the case runsThatEndEarly expects "Die Datenbank
    // ist leer." for.
    makeDatabase(QStringLiteral("EmptyTest.pro"), {{"Empty", "nur Kopf", "", QByteArray()}});
}

// The fixed picture of the reference script (pixel_p1).
QImage fixedPicture()
{
    // Each channel is a formula of x and y masked to 0…255, so the picture is identical on every
    // run. For example, x=1 and y=2 give red 7+6=13, green 2+11=13 and blue 1+8=9.
    QImage img(64, 48, QImage::Format_RGB32);
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            img.setPixel(x, y, qRgb((x * 7 + y * 3) & 255, (x * y + 11) & 255, (x + 2 * y * y) & 255));
    return img;
}

// The value is decoded from base64 as PNG and converted to RGB32, so comparisons check pixels and
// not the stored format. A value that is not a string gives a null image.
QImage decoded(const QJsonValue& base64)
{
    return QImage::fromData(QByteArray::fromBase64(base64.toString().toLatin1()), "PNG")
        .convertToFormat(QImage::Format_RGB32);
}

QImage expectedPicture(const QString& text)
{
    if (text == QLatin1String("A0"))
        return QImage::fromData(png(Qt::red)).convertToFormat(QImage::Format_RGB32);
    if (text.startsWith(QLatin1Char('B')))
        return QImage::fromData(png(Qt::blue)).convertToFormat(QImage::Format_RGB32);
    // Every other entry name, including A1 and A2, expects the picture loaded from
    // AnalysisFile::fallbackPicture.
    return QImage(AnalysisFile::fallbackPicture).convertToFormat(QImage::Format_RGB32);
}

QString readAll(const QString& path)
{
    QFile file(path);
    // A file that cannot be opened reads as an empty string, so a missing log and an empty log
    // look alike to sessionLog().isEmpty().
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

QString testsFolder()
{
    return DataFolder::subFolder(QStringLiteral("Tests"));
}

QString clientFolder()
{
    return KelvTest::anonymClientFolder();
}

QStringList analysisFiles()
{
    // Only the analysis files in the Tests folder are matched, sorted by name, so the size of this
    // list counts the runs that saved.
    return QDir(testsFolder()).entryList({QStringLiteral("*___KElV_Analyse.json")}, QDir::Files, QDir::Name);
}

QString sessionLog()
{
    // The day's log is named after Clock::currentDate, so a test that sets the clock reads the log
    // of the day it set.
    return readAll(DataFolder::subFolder(QStringLiteral("Sessions")) + QStringLiteral("/Sessions_from_")
                   + Clock::currentDate().toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(".txt"));
}

// One expected row: name, database, intensity and level percentages (from
// tests/analysis/data/analysisrun_reference.py).
struct Row
{
    // The entry name as it appears in the analysis file's text field and in the log's result
    // lines.
    QString text;
    // The database file name, for example "AlphaTest.pro".
    QString datenbankName;
    // The drawn intensity, compared as an integer with the row's intensity field.
    int intensity;
    // One percentage per level of the four-level system set in referenceSettings, compared with
    // ebenenProzente in order.
    QList<int> ebenenProzente;
};
using Rows = QList<Row>;

} // namespace

// Registering Row makes QList<Row> usable as the Rows column type of endToEnd_data.
Q_DECLARE_METATYPE(Row)

class TestAnalysisRun : public QObject
{
    Q_OBJECT

    KelvTest::CameraFixture fixture;
    // init sets this from the fixture for each test function.
    Camera* window = nullptr;

    bool processMatrix(const QImage& img)
    {
        // Invoking by name makes a wrong slot name or signature return false, which every caller
        // checks with QVERIFY. On the same thread the call is direct, so the asserts after it see
        // the finished run.
        return QMetaObject::invokeMethod(window, "processMatrix", Q_ARG(int, 1), Q_ARG(QImage, img));
    }

    // The settings the expected rows were computed with.
    void referenceSettings(int mode)
    {
        // The combo box index is the mode of endToEnd_data: 0, 1 or 2 for its three rows.
        window->ui->comboBox->setCurrentIndex(mode);
        // The range slider's bounds, 1 to 6 here. The runs that end early, and the run that picks
        // nothing, set their own bounds after this.
        window->rsH->setLowerValue(1);
        window->rsH->setUpperValue(6);
        window->intensityIsPlusMinus = false;
        window->intensityRange = 100;
        // The level system is a global, so all of it is replaced here; otherwise a level system
        // from an earlier test would reach the results.
        aktuellesEbenenSystem.name = QStringLiteral("Vier Ebenen");
        aktuellesEbenenSystem.beschreibung = QStringLiteral("zum Testen");
        aktuellesEbenenSystem.ebenen.clear();
        // Four levels, each with the same string in both fields. Four matches the four percentages
        // of every expected Row and the size checked in twoRunsFollowEachOther.
        for (const char* color : {"#ff0000", "#00ff00", "#0000ff", "#ffff00"})
            aktuellesEbenenSystem.ebenen.append({QString::fromLatin1(color), QString::fromLatin1(color)});
    }

private slots:
    void init()
    {
        // A fresh window comes from the fixture for every test function.
        window = fixture.setUp();
        // The databases must exist before createListWidget, which fills the list from them; the
        // list is cleared first so it shows exactly these databases.
        makeFixtureDatabases();
        window->ui->listWidget_2->clear();
        window->createListWidget();
    }

    // Tears down what the fixture set up.
    void cleanup() { fixture.tearDown(); }

    // --- triggers and the photo

    void triggersCaptureAndDispatch_data()
    {
        // The invokable that starts the capture, and the mode it should leave in
        // analyseOrZauberstabOrResonanzAnalyse.
        QTest::addColumn<QString>("trigger");
        QTest::addColumn<QString>("mode");

        QTest::newRow("analysis button") << "takeImage" << "analyse";
        QTest::newRow("automatic database choice") << "on_pushButton_autoDetection_clicked" << "zauberstab";
        QTest::newRow("resonance analysis") << "on_pushButton_ResonanzAnalyse_clicked" << "resonanzAnalyse";
        // The follow-up slot is the only trigger that takes an argument: the number of results.
        QTest::newRow("follow-up analysis") << "slotCameraEmpfaengtTestWiederholen" << "testwiederholung";
    }

    void triggersCaptureAndDispatch()
    {
        QFETCH(QString, trigger);
        QFETCH(QString, mode);

        // Without a ready camera, takeImage only shows "Kamera nicht bereit", as
        // cameraNotReadyChangesNoState checks.
        QVERIFY(fixture.waitUntilReady());
        if (mode == QLatin1String("testwiederholung"))
            QVERIFY(QMetaObject::invokeMethod(window, qPrintable(trigger), Q_ARG(int, 5)));
        else
            QVERIFY(QMetaObject::invokeMethod(window, qPrintable(trigger)));
        // The mode and the capturing flag are set at once by the trigger, before the photo
        // arrives.
        QCOMPARE(analyseOrZauberstabOrResonanzAnalyse, mode);
        QVERIFY(window->isCapturingImage);
        if (mode == QLatin1String("testwiederholung"))
            QCOMPARE(anzahlResultateFuerTestWiederholung, 5);

        // The flag clears only once imageSaved has handled the photo.
        QVERIFY(KelvTest::waitFor([this] { return !window->isCapturingImage; }));
        // The mode stays after the photo was handled.
        QCOMPARE(analyseOrZauberstabOrResonanzAnalyse, mode);
        // The picture folder is empty because the photo was moved away, and its single copy is the
        // one file in the client folder.
        QVERIFY(picturesOnDisk().isEmpty());
        QCOMPARE(QDir(clientFolder()).entryList(QDir::Files).size(), 1);
        // Only the resonance analysis adds a row of its own.
        QCOMPARE(resultList.size(), mode == QLatin1String("resonanzAnalyse") ? 1 : 0);
        if (mode == QLatin1String("analyse")) {
            // Nothing checked: the photo is still taken and moved, but no analysis runs.
            QCOMPARE(MessageBox::shown().size(), 1);
            QCOMPARE(MessageBox::shown().first().icon, QMessageBox::Information);
            QCOMPARE(MessageBox::shown().first().title, QStringLiteral("Info"));
            QCOMPARE(MessageBox::shown().first().text, QStringLiteral("Bitte zuerst eine Datenbank wählen."));
            // The stored picture has the fixture camera's size even though no analysis ran.
            QCOMPARE(letztesBildVonCamera.size(), QSize(1280, 960));
        } else {
            QVERIFY(MessageBox::shown().isEmpty());
        }
    }

    void cameraNotReadyChangesNoState()
    {
        // The mode is set before the camera is stopped, so the check after the refused capture
        // proves takeImage left it alone.
        analyseOrZauberstabOrResonanzAnalyse = QStringLiteral("zauberstab");
        QVERIFY(fixture.waitUntilReady());
        QVERIFY(QMetaObject::invokeMethod(window, "stopCamera"));
        QVERIFY(QMetaObject::invokeMethod(window, "takeImage"));
        QCOMPARE(MessageBox::shown().size(), 1);
        QCOMPARE(MessageBox::shown().first().title, QStringLiteral("Kamera nicht bereit"));
        QCOMPARE(analyseOrZauberstabOrResonanzAnalyse, QStringLiteral("zauberstab"));
        QVERIFY(!window->isCapturingImage);
    }

    void photoOfAnUnknownModeIsOnlyMoved()
    {
        QVERIFY(QDir().mkpath(picturesPath()));
        const QString photo = picturesPath() + QStringLiteral("/IMG_00000001.jpg");
        // The photo is put where the camera would save it.
        QVERIFY(fixedPicture().save(photo));
        // The flag acts as a capture in progress; imageSaved must clear it.
        window->isCapturingImage = true;
        // A null picture beforehand lets the last check prove that imageSaved did not keep the
        // photo for an unknown mode.
        letztesBildVonCamera = QImage();

        QVERIFY(QMetaObject::invokeMethod(window, "imageSaved", Q_ARG(int, 1), Q_ARG(QString, photo)));

        QVERIFY(!QFile::exists(photo));
        const QStringList copies = QDir(clientFolder()).entryList(QDir::Files);
        QCOMPARE(copies.size(), 1);
        // The copy keeps the camera's file name behind a prefix.
        QVERIFY(copies.first().endsWith(QStringLiteral("_IMG_00000001.jpg")));
        QVERIFY(!window->isCapturingImage);
        QVERIFY(MessageBox::shown().isEmpty());
        QVERIFY(letztesBildVonCamera.isNull());
    }

    // A photo is personal data like every other file in the client folder: it is the
    // owner's alone, whatever access the camera gave it.
    void movedPhotoIsTheOwnersAlone()
    {
        QVERIFY(QDir().mkpath(picturesPath()));
        const QString photo = picturesPath() + QStringLiteral("/IMG_00000004.jpg");
        QVERIFY(fixedPicture().save(photo));
        // Group and others get read access first, so the check below proves the move took it away.
        QVERIFY(QFile::setPermissions(photo, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup
                                                 | QFileDevice::ReadOther));
        // The bytes are read before the move, so the copy can be compared byte for byte with what
        // the camera wrote.
        const QByteArray taken = [&photo] {
            QFile file(photo);
            return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
        }();
        window->isCapturingImage = true;

        QVERIFY(QMetaObject::invokeMethod(window, "imageSaved", Q_ARG(int, 1), Q_ARG(QString, photo)));

        QVERIFY(!QFile::exists(photo));
        const QFileInfoList copies = QDir(clientFolder()).entryInfoList({QStringLiteral("*_IMG_00000004.jpg")});
        QCOMPARE(copies.size(), 1);
        // The mask 0x7077 keeps Qt's owner, group and other flags and drops the user flags, which
        // only mirror the owner's for the current user.
        QCOMPARE(copies.first().permissions() & 0x7077, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        QFile copy(copies.first().filePath());
        QVERIFY(copy.open(QIODevice::ReadOnly));
        QCOMPARE(copy.readAll(), taken);
    }

    // A photo that stays where the camera left it, because the client folder could not take
    // it or because it could not be removed there, is made the owner's alone there. The
    // user is told where it stays, and whether others can still read it.
    void photoThatStaysIsNamed_data()
    {
        QTest::addColumn<QString>("obstacle");
        QTest::addColumn<bool>("copied");
        QTest::addColumn<bool>("madePrivate");
        // The obstacle strings are matched by prefix and suffix below, so "client folder taken,
        // photo fixed" both blocks the client folder and fixes the photo.
        QTest::newRow("a file in the client folder's place") << "client folder taken" << false << true;
        QTest::newRow("a name too long for a folder") << "name too long" << false << true;
        QTest::newRow("no copy, and the photo's access cannot be changed")
            << "client folder taken, photo fixed" << false << false;
        QTest::newRow("copied, but the picture folder is read-only") << "picture folder fixed" << true << true;
        QTest::newRow("copied, but the photo can neither be removed nor its access changed")
            << "photo fixed" << true << false;
    }
    void photoThatStaysIsNamed()
    {
        QFETCH(QString, obstacle);
        QFETCH(bool, copied);
        QFETCH(bool, madePrivate);
        QVERIFY(QDir().mkpath(picturesPath()));
        const QString photo = picturesPath() + QStringLiteral("/IMG_00000002.jpg");
        QVERIFY(fixedPicture().save(photo));
        const QFileDevice::Permissions readableByAll =
            QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther;
        QVERIFY(QFile::setPermissions(photo, readableByAll));
        if (obstacle == QLatin1String("name too long")) {
            // A 300-character surname makes the client folder's name too long, so the copy cannot
            // be made.
            KlientAktuellCamera.nachname = QString(300, QLatin1Char('n'));
        } else if (obstacle.startsWith(QLatin1String("client folder taken"))) {
            // A file where the client folder belongs: the copy cannot be made.
            QVERIFY(QDir().mkpath(QFileInfo(clientFolder()).absolutePath()));
            QFile blocker(clientFolder());
            QVERIFY(blocker.open(QIODevice::WriteOnly));
            blocker.close();
        }
        // The photo must keep its access as well; the folder is only read-only.
        QStringList fixed;
        KelvTest::ReadOnlyPaths::Access access = KelvTest::ReadOnlyPaths::Access::Kept;
        // Each row ending in "photo fixed" hands the photo to ReadOnlyPaths with access Kept, so
        // its permissions cannot be changed; only the picture-folder row asks for ReadOnly.
        if (obstacle.endsWith(QLatin1String("photo fixed")))
            fixed << photo;
        if (obstacle == QLatin1String("picture folder fixed")) {
            fixed << picturesPath();
            access = KelvTest::ReadOnlyPaths::Access::ReadOnly;
        }

        {
            // The block limits readOnly's lifetime to the imageSaved call, before the checks and
            // the final removal run.
            const KelvTest::ReadOnlyPaths readOnly(fixed, access);
            // When the helper cannot make the paths hold, the row is skipped with the helper's
            // reason instead of failing.
            if (!readOnly.holds())
                QSKIP(qPrintable(readOnly.reason()));
            // The warning differs by whether the copy was made. An expected message that never
            // comes fails the test.
            QTest::ignoreMessage(QtWarningMsg,
                                 QRegularExpression(copied ? QStringLiteral("copied.*could not be removed")
                                                           : QStringLiteral("could not be copied.*stays at")));
            QVERIFY(QMetaObject::invokeMethod(window, "imageSaved", Q_ARG(int, 1), Q_ARG(QString, photo)));
        }

        QVERIFY(QFile::exists(photo));
        // The size 64×48 proves the file that stays is the camera's photo itself.
        QCOMPARE(QImage(photo).size(), QSize(64, 48));
        // Rows whose photo's access could be changed expect only owner read and write; the others
        // expect the access set above.
        QCOMPARE(QFile::permissions(photo) & 0x7077,
                 madePrivate ? QFileDevice::ReadOwner | QFileDevice::WriteOwner : readableByAll);
        QCOMPARE(QDir(clientFolder()).entryList({QStringLiteral("*_IMG_00000002.jpg")}, QDir::Files).size(),
                 copied ? 1 : 0);
        QCOMPARE(MessageBox::shown().size(), 1);
        const MessageBox::Shown shown = MessageBox::shown().first();
        QCOMPARE(shown.icon, QMessageBox::Warning);
        QVERIFY(shown.title != QLatin1String("Info"));
        QVERIFY2(shown.text.contains(QDir::toNativeSeparators(photo)), qPrintable(shown.text));
        // The text must mention the copy exactly when one was made, and the owner-only sentence
        // exactly when the access was changed.
        QVERIFY2(shown.text.contains(QStringLiteral("kopiert, konnte aber nicht aus")) == copied,
                 qPrintable(shown.text));
        QVERIFY2(shown.text.contains(QStringLiteral("Nur Sie können es dort lesen.")) == madePrivate,
                 qPrintable(shown.text));
        QVERIFY(!window->isCapturingImage);
        // The photo is removed by hand because here it never left the picture folder.
        QVERIFY(QFile::remove(photo));
    }

    void closeDuringAnalysisWaitsForThePhoto()
    {
        referenceSettings(0);
        // One database is checked so the photo leads to a full analysis.
        QVERIFY(fixture.check({"AlphaTest.pro"}));
        QVERIFY(QDir().mkpath(picturesPath()));
        const QString photo = picturesPath() + QStringLiteral("/IMG_00000003.jpg");
        QVERIFY(fixedPicture().save(photo));
        analyseOrZauberstabOrResonanzAnalyse = QStringLiteral("analyse");
        window->show();
        window->isCapturingImage = true;
        // The animation must wait in the event loop, so that the user's close reaches the window.
        Clock::setPacing(0.1);

        // Each flag starts with the value that fails its check, so a timer that never fired cannot
        // pass.
        bool blockedByModal = true;
        bool closeRefused = false;
        bool disabledMeanwhile = false;
        // The timer fires inside imageSaved's run, while the paced animation waits in the event
        // loop. It records that no modal dialog is up, that close() returned false, and that the
        // window is disabled.
        QTimer::singleShot(50, window, [&] {
            blockedByModal = QApplication::activeModalWidget() != nullptr;
            closeRefused = !window->close();
            disabledMeanwhile = !window->isEnabled();
        });
        // The call returns only after the whole analysis, including the nested event loop in which
        // the timer ran.
        QVERIFY(QMetaObject::invokeMethod(window, "imageSaved", Q_ARG(int, 1), Q_ARG(QString, photo)));
        // Pacing is set back to zero once the run is over.
        Clock::setPacing(0);

        QVERIFY(!blockedByModal);
        QVERIFY(closeRefused);
        QVERIFY(disabledMeanwhile);
        // The analysis ran to its end, and then the window closed by itself.
        QCOMPARE(analysisFiles().size(), 1);
        QVERIFY(!window->isVisible());
        // A settings file exists after the window closed by itself.
        QVERIFY(QFile::exists(DataFolder::settingsFile()));
    }

    // --- processMatrix

    void runsThatEndEarly_data()
    {
        QTest::addColumn<QStringList>("databases");
        QTest::addColumn<int>("upperValue");
        QTest::addColumn<int>("icon");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("animated");

        // Without a database the box is an Information box titled "Info".
        QTest::newRow("no database") << QStringList() << 6 << int(QMessageBox::Information) << "Info"
                                     << "Bitte zuerst eine Datenbank wählen." << false;
        // An upper bound of 0, with the lower bound set to 0 in the body, is the maximum-zero
        // case. It shows a box with no icon and no title.
        QTest::newRow("maximum zero") << QStringList{"AlphaTest.pro"} << 0 << int(QMessageBox::NoIcon) << ""
                                      << "Die maximale Anzahl der Resultate ist null." << false;
        // Only the empty database gets as far as the animation before the run stops.
        QTest::newRow("empty database") << QStringList{"EmptyTest.pro"} << 6 << int(QMessageBox::NoIcon) << ""
                                        << "Die Datenbank ist leer." << true;
    }

    void runsThatEndEarly()
    {
        QFETCH(QStringList, databases);
        QFETCH(int, upperValue);
        QFETCH(int, icon);
        QFETCH(QString, title);
        QFETCH(QString, text);
        QFETCH(bool, animated);

        QVERIFY(fixture.check(databases));
        // The lower bound is set to 0 first, so the upper value 0 of the maximum-zero row is
        // accepted.
        window->rsH->setLowerValue(0);
        window->rsH->setUpperValue(upperValue);
        // A value set beforehand lets the later check prove that an early end leaves
        // resultsForSave untouched.
        resultsForSave = QStringLiteral("    vorher\n");

        QVERIFY(processMatrix(fixedPicture()));
        // The animation leaves its last frame on the analysis page.
        QCOMPARE(!window->ui->label_5->pixmap(Qt::ReturnByValue).isNull(), animated);

        QCOMPARE(MessageBox::shown().size(), 1);
        QCOMPARE(int(MessageBox::shown().first().icon), icon);
        QCOMPARE(MessageBox::shown().first().title, title);
        QCOMPARE(MessageBox::shown().first().text, text);
        // The camera's picture is kept even when the run ends early.
        QCOMPARE(letztesBildVonCamera, fixedPicture());
        // The window is back on page 0 of the stacked widget.
        QCOMPARE(window->ui->stackedWidget->currentIndex(), 0);
        QVERIFY(resultList.isEmpty());
        QCOMPARE(resultsForSave, QStringLiteral("    vorher\n"));
        QVERIFY(analysisFiles().isEmpty());
        QVERIFY(sessionLog().isEmpty());
        // The databases stay checked, so the user can correct the cause and try again.
        QCOMPARE(fixture.checkedDatabases(), databases);
    }

    void runThatPicksNothingKeepsTheSelection()
    {
        referenceSettings(0);
        window->rsH->setLowerValue(0);
        window->rsH->setUpperValue(1);
        // Computed by the reference script: the count drawn from 0 … 1 is 0.
        fixture.useSeededGenerator(2);
        QVERIFY(fixture.check({"AlphaTest.pro", "BetaTest.pro"}));

        QVERIFY(processMatrix(fixedPicture()));

        QCOMPARE(MessageBox::shown().size(), 1);
        QCOMPARE(MessageBox::shown().first().text, QStringLiteral("Keine Ergebnisse."));
        QVERIFY(resultList.isEmpty());
        QVERIFY(analysisFiles().isEmpty());
        QVERIFY(sessionLog().isEmpty());
        QCOMPARE(fixture.checkedDatabases(), QStringList({"AlphaTest.pro", "BetaTest.pro"}));
        // The selection is kept, unlike after a run with results, which clears it as
        // twoRunsFollowEachOther shows.
        QCOMPARE(window->datenbankAuswahl, QStringList({"AlphaTest.pro", "BetaTest.pro"}));
    }

    // Each result keeps the client it was analysed for, whoever is chosen afterwards.
    void resultsKeepTheirClient()
    {
        referenceSettings(0);
        const QStringList names = {QStringLiteral("Erste"), QStringLiteral("Zweite")};
        QList<int> starts;
        for (const QString& name : names) {
            // The whole client struct is reset, so the second run's client differs from the first
            // only in its first name.
            KlientAktuellCamera = KlientStruct();
            KlientAktuellCamera.vorname = name;
            KlientAktuellCamera.nachname = QStringLiteral("Klientin");
            // The index of each run's first row in the shared resultList.
            starts << resultList.size();
            QVERIFY(fixture.check({"AlphaTest.pro"}));
            QVERIFY(processMatrix(fixedPicture()));
        }
        for (int run = 0; run < 2; ++run) {
            // The last row of each run is a spacer, which carries no client name, so it is left
            // out. For run 0 that spacer sits at starts[1]-1, for run 1 at the end. For example, 4
            // results and a spacer give starts {0, 5}, and run 0 checks rows 0 to 3.
            const int end = run == 0 ? starts.at(1) - 1 : resultList.size() - 1;
            // Each run must have produced at least one real row.
            QVERIFY(end > starts.at(run));
            for (int i = starts.at(run); i < end; ++i)
                QCOMPARE(resultList.at(i).klient.vorname, names.at(run));
        }
    }

    void twoRunsFollowEachOther()
    {
        referenceSettings(0);
        QList<int> runSizes;
        for (int run = 0; run < 2; ++run) {
            const int before = resultList.size();
            QVERIFY(fixture.check({"AlphaTest.pro", "BetaTest.pro"}));
            QVERIFY(processMatrix(fixedPicture()));
            // The appended spacer row is subtracted, leaving the results alone.
            runSizes << resultList.size() - before - 1;
            QVERIFY(runSizes.last() > 0);

            // After each run nothing is checked any more and the log has taken the names.
            QVERIFY(fixture.checkedDatabases().isEmpty());
            QVERIFY(window->datenbankAuswahl.isEmpty());
            // resultsForSave is empty again after the run.
            QVERIFY(resultsForSave.isEmpty());
            QCOMPARE(analysisFiles().size(), run + 1);
            QCOMPARE(sessionLog().count(stars), run + 1);
        }

        // Two spacers join the results. For example, runs of 4 and 6 give 12 rows, with spacers at
        // indices 4 and 11.
        QCOMPARE(resultList.size(), runSizes.at(0) + runSizes.at(1) + 2);
        for (int index : {runSizes.at(0), resultList.size() - 1}) {
            const DatenbankForm& spacer = resultList.at(index);
            // A spacer has a single space as its text, zero hits and intensity, and no database or
            // level system.
            QCOMPARE(spacer.text, QStringLiteral(" "));
            QCOMPARE(spacer.trefferAnzahl, 0);
            QCOMPARE(spacer.intensity, 0);
            QVERIFY(spacer.datenbankName.isEmpty());
            QVERIFY(spacer.ebenenSystem.name.isEmpty());
        }
        for (int i = 0; i < resultList.size(); ++i) {
            if (i == runSizes.at(0) || i == resultList.size() - 1)
                continue;
            QVERIFY(resultList.at(i).text != QLatin1String(" "));
            QCOMPARE(resultList.at(i).ebenenSystem.name, QStringLiteral("Vier Ebenen"));
            QCOMPARE(resultList.at(i).ebenenSystem.beschreibung, QStringLiteral("zum Testen"));
            QCOMPARE(resultList.at(i).ebenenSystem.ebenen.size(), 4);
        }
        // The result table shows exactly one row per entry of resultList, spacers included.
        QCOMPARE(window->ui->tableWidgetResult->rowCount(), resultList.size());

        // The second block follows the first one's line of asterisks.
        const QString log = sessionLog();
        // The offset just past the first block's asterisk line.
        const int firstEnd = log.indexOf(stars) + stars.size();
        QCOMPARE(log.mid(firstEnd, 3), QStringLiteral("\n\n\n"));
        // The second block starts with a date in "dd-month-yyyy" form, two spaces and the time,
        // then a blank line and "Datenbanken:". \S+ takes the month name in whatever language the
        // locale gives.
        QVERIFY(QRegularExpression(QStringLiteral("^\\d\\d-\\S+-\\d{4}  \\d\\d:\\d\\d:\\d\\d\\n\\nDatenbanken:"))
                    .match(log.mid(firstEnd + 3))
                    .hasMatch());
        QVERIFY(log.endsWith(stars + QStringLiteral("\n\n\n")));
    }

    // The result table's style sheet, given to the window at the first run, changes no font of
    // what the window showed before: the menu bar's titles kept growing to the application's
    // font.
    void runKeepsTheWindowsFonts()
    {
        window->show();
        // Waiting for exposure lets the widgets shown at start be polished, so their fonts are
        // final.
        QVERIFY(QTest::qWaitForWindowExposed(window));
        // A part not yet polished (a camera button on its way in) has not shown its font yet.
        QHash<QWidget*, QFont> before;
        for (QWidget* widget : window->findChildren<QWidget*>()) {
            if (widget->testAttribute(Qt::WA_WState_Polished))
                before.insert(widget, widget->font());
        }
        QVERIFY(fixture.check({"AlphaTest.pro"}));
        QVERIFY(processMatrix(fixedPicture()));
        QVERIFY(window->ui->tableWidgetResult->rowCount() > 0);
        // Processing events lets the style sheet's changes reach the widgets before fonts are
        // compared.
        QCoreApplication::processEvents();
        QStringList changed;
        for (QWidget* widget : window->findChildren<QWidget*>()) {
            // A widget missing from the snapshot is compared with its own font, so it can never
            // count as changed.
            const QFont was = before.value(widget, widget->font());
            // Only point size and family are compared.
            if (widget->font().pointSizeF() != was.pointSizeF() || widget->font().family() != was.family())
                changed << QStringLiteral("%1 (%2): %3 pt, before %4 pt")
                               .arg(widget->objectName(), QString::fromLatin1(widget->metaObject()->className()))
                               .arg(widget->font().pointSizeF())
                               .arg(was.pointSizeF());
        }
        QVERIFY2(changed.isEmpty(), qPrintable(changed.join(QStringLiteral("; "))));
    }

    // A day's log its owner made read-only stays as it is, for root too; the analysis goes on,
    // and the box says why the log did not take it, in the words of a refused save.
    void readOnlySessionLogIsToldAndTheAnalysisGoesOn()
    {
        referenceSettings(0);
        // The same path sessionLog() reads: the day's log in the Sessions folder.
        const QString log = DataFolder::subFolder(QStringLiteral("Sessions")) + QStringLiteral("/Sessions_from_")
                            + Clock::currentDate().toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(".txt");
        // The helper leaves this log with "earlier block\n" in it and read-only; holds() reports
        // whether that worked.
        const KelvTest::FileMadeReadOnlyEarlier earlier(log, "earlier block\n");
        QVERIFY2(earlier.holds(), qPrintable(earlier.reason()));
        // The helper's text for a refused save, which the box must end with.
        const QString refusal = earlier.refusal();
        // Boxes shown during setup are cleared so the count below sees only the run's box.
        MessageBox::clearShown();

        QVERIFY(fixture.check({"AlphaTest.pro", "BetaTest.pro"}));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^The session log is read-only")));
        // The run does not stop at the log: results and the analysis file still appear.
        QVERIFY(processMatrix(fixedPicture()));

        QVERIFY(window->ui->tableWidgetResult->rowCount() > 0);
        QCOMPARE(analysisFiles().size(), 1);
        QCOMPARE(readAll(log), QStringLiteral("earlier block\n"));
        // The log's content and its mode 0444 are both unchanged after the run.
        QCOMPARE(KelvTest::accessOf(log), 0444);
        const QList<MessageBox::Shown> shown = MessageBox::shown();
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown.first().title, QCoreApplication::translate("Camera", "Session log not saved"));
        QVERIFY2(shown.first().text.endsWith(QLatin1Char('\n') + refusal), qPrintable(shown.first().text));
    }

    // A Tests or Sessions folder that another user owns, or a data folder of another user's, takes
    // neither the analysis nor its block of the log: the box names the folder and says what to
    // do, the results stay in the window, and the other folder takes its file as ever.
    void foldersOfAnotherUserAreToldAndTheResultsStay_data()
    {
        QTest::addColumn<QString>("folder");
        QTest::newRow("Tests") << "Tests";
        QTest::newRow("Sessions") << "Sessions";
    }
    void foldersOfAnotherUserAreToldAndTheResultsStay()
    {
        QFETCH(QString, folder);
        // The test is skipped when the helper reports it cannot give the folder to another user.
        if (!KelvTest::mayGiveToOtherUser())
            QSKIP(KelvTest::needsRootToGiveAway);
        referenceSettings(0);
        const QString path = DataFolder::subFolder(folder);
        QVERIFY(KelvTest::giveToOtherUser(path));
        // The refusal text expected for writing in that folder; it must not be empty, or the
        // contains() check below would prove nothing.
        const QString refusal = KelvTest::refusalAt(path, path);
        QVERIFY(!refusal.isEmpty());
        MessageBox::clearShown();

        QVERIFY(fixture.check({"AlphaTest.pro", "BetaTest.pro"}));
        // Either warning is allowed, depending on which folder was given away.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral(
                                               "^(Analysis not saved|The session log could not be written)")));
        QVERIFY(processMatrix(fixedPicture()));

        QVERIFY(window->ui->tableWidgetResult->rowCount() > 0);
        // Nothing at all, hidden or system entries included, was created in the refused folder.
        QCOMPARE(QDir(path).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
                 QStringList());
        const bool testsRefused = folder == QLatin1String("Tests");
        // A refused Tests folder means no analysis file but a written log. A refused Sessions
        // folder means an analysis file but an empty log.
        QCOMPARE(analysisFiles().size(), testsRefused ? 0 : 1);
        QCOMPARE(sessionLog().isEmpty(), !testsRefused);
        const QList<MessageBox::Shown> shown = MessageBox::shown();
        QCOMPARE(shown.size(), 1);
        // The box title names what was not saved.
        QCOMPARE(shown.first().title, QCoreApplication::translate("Camera", testsRefused ? "Analysis not saved"
                                                                                          : "Session log not saved"));
        QVERIFY2(shown.first().text.contains(refusal), qPrintable(shown.first().text));
    }

    // Folders the user, or a drive without Unix modes, opened to every user take the analysis
    // and its block of the log as any others, each its owner's alone, and nothing is told.
    void foldersOpenToAllTakeTheAnalysis_data()
    {
        QTest::addColumn<QString>("folder");
        QTest::newRow("Tests") << "Tests";
        QTest::newRow("Sessions") << "Sessions";
        QTest::newRow("data folder") << "";
    }
    void foldersOpenToAllTakeTheAnalysis()
    {
        QFETCH(QString, folder);
        referenceSettings(0);
        // An empty folder name stands for the data folder itself.
        const QString path = folder.isEmpty() ? DataFolder::path() : DataFolder::subFolder(folder);
        QVERIFY(QDir().mkpath(path));
        QVERIFY(KelvTest::setAccess(path, 0777));
        QCOMPARE(KelvTest::accessOf(path), 0777);
        MessageBox::clearShown();

        QVERIFY(fixture.check({"AlphaTest.pro", "BetaTest.pro"}));
        QVERIFY(processMatrix(fixedPicture()));

        QCOMPARE(MessageBox::shown().size(), 0);
        QCOMPARE(analysisFiles().size(), 1);
        QVERIFY(!sessionLog().isEmpty());
        // The analysis file gets mode 0600 even inside a folder open to all.
        QCOMPARE(KelvTest::accessOf(DataFolder::subFolder(QStringLiteral("Tests")) + QLatin1Char('/')
                                    + analysisFiles().first()),
                 0600);
        // The run leaves the folder's own mode as the user set it.
        QCOMPARE(KelvTest::accessOf(path), 0777);
    }

    // --- from a fixed picture and fixed databases to the analysis file

    void endToEnd_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<Rows>("rows");

        // Printed by tests/analysis/data/analysisrun_reference.py.
        QTest::newRow("of all selected db")
            << 0
            << Rows{{"A0", "AlphaTest.pro", 99, {3, 56, 13, 27}},
                    {"B1", "BetaTest.pro", 97, {33, 21, 23, 22}},
                    {"B2", "BetaTest.pro", 80, {30, 3, 20, 45}},
                    {"B0", "BetaTest.pro", 30, {45, 18, 13, 21}}};
        QTest::newRow("of every selected db")
            << 1
            << Rows{{"A1", "AlphaTest.pro", 63, {1, 40, 36, 21}},  {"A0", "AlphaTest.pro", 43, {16, 1, 46, 35}},
                    {"A2", "AlphaTest.pro", 34, {47, 24, 15, 12}}, {"B0", "BetaTest.pro", 81, {25, 30, 23, 21}},
                    {"B1", "BetaTest.pro", 75, {8, 17, 33, 40}},   {"B2", "BetaTest.pro", 24, {62, 16, 17, 3}}};
        QTest::newRow("database fairness") << 2
                                           << Rows{{"A1", "AlphaTest.pro", 99, {3, 56, 13, 27}},
                                                   {"A2", "AlphaTest.pro", 97, {33, 21, 23, 22}},
                                                   {"A0", "AlphaTest.pro", 30, {45, 18, 13, 21}}};
    }

    void endToEnd()
    {
        QFETCH(int, mode);
        QFETCH(Rows, rows);

        referenceSettings(mode);
        // The same seed is used for every mode, so each mode's rows depend only on how it draws.
        fixture.useSeededGenerator(77);
        // The question appears in the file's focus row and in the log's "Frage:" section.
        window->ui->textEdit->setPlainText(QStringLiteral("Was stärkt mich?"));
        QVERIFY(fixture.check({"AlphaTest.pro", "BetaTest.pro"}));
        // Just before midnight: a run that read the clock more than once could split over two days.
        const QDateTime stamp(QDate(2025, 3, 9), QTime(23, 59, 58));
        // The clock is fixed to a stamp two seconds before midnight, and every date and time below
        // is checked against it.
        Clock::setCurrentDateTime(stamp);

        QVERIFY(processMatrix(fixedPicture()));
        QVERIFY(MessageBox::shown().isEmpty());

        const QStringList files = analysisFiles();
        // The single file's name is built from the stamp, with underscores and dashes, plus the
        // client part Anonym_Scan.
        QCOMPARE(files, QStringList{QStringLiteral("2025_03_09___23-59-58___Anonym_Scan___KElV_Analyse.json")});
        const QString text = readAll(testsFolder() + QLatin1Char('/') + files.first());
        // The client folder holds an identical copy of the analysis file.
        QCOMPARE(readAll(clientFolder() + QLatin1Char('/') + files.first()), text);

        const QJsonObject document = QJsonDocument::fromJson(text.toUtf8()).object();
        // The file holds exactly one analysis, under the key "00001".
        QCOMPARE(document.keys(), QStringList{"00001"});
        const QJsonObject analysis = document.value(QStringLiteral("00001")).toObject();
        // The ISO date with milliseconds must round-trip to the exact stamp.
        const QDateTime datum =
            QDateTime::fromString(analysis.value(QStringLiteral("datum")).toString(), Qt::ISODateWithMs);
        QCOMPARE(datum, stamp);

        const QJsonObject destination = analysis.value(QStringLiteral("destination")).toObject();
        // destination has one object per expected row and no more.
        QCOMPARE(destination.size(), rows.size());
        QString resultLines;
        for (int i = 0; i < rows.size(); ++i) {
            // The index is padded to five digits, so i=3 reads "zeile00003".
            const QJsonObject row = destination.value(QStringLiteral("zeile%1").arg(i, 5, 10, QLatin1Char('0'))).toObject();
            const Row& want = rows.at(i);
            QCOMPARE(row.value(QStringLiteral("text")).toString(), want.text);
            QCOMPARE(row.value(QStringLiteral("datenbankName")).toString(), want.datenbankName);
            QCOMPARE(row.value(QStringLiteral("intensity")).toInt(), want.intensity);
            QJsonArray levels;
            for (int p : want.ebenenProzente)
                levels.append(p);
            QCOMPARE(row.value(QStringLiteral("ebenenProzente")).toArray(), levels);
            // B2's empty description is replaced by its group description; every other entry keeps
            // its own.
            QCOMPARE(row.value(QStringLiteral("beschreibung")).toString(),
                     want.text == QLatin1String("B2") ? QStringLiteral("Beta-Gruppe")
                                                      : QStringLiteral("Beschreibung ") + want.text);
            QCOMPARE(row.value(QStringLiteral("sendeText")).toString(), QStringLiteral("Sende ") + want.text);
            // potenz is written as an empty string.
            QCOMPARE(row.value(QStringLiteral("potenz")).toString(), QString());
            QCOMPARE(decoded(row.value(QStringLiteral("picture"))), expectedPicture(want.text));
            // The expected log result lines: four spaces, then the entry name.
            resultLines += QStringLiteral("    ") + want.text + QLatin1Char('\n');
        }

        const QJsonObject target =
            analysis.value(QStringLiteral("target")).toObject().value(QStringLiteral("zeile0")).toObject();
        // target's single row names the scan, and its picture must be the analysed picture
        // exactly, pixel for pixel.
        QCOMPARE(target.value(QStringLiteral("text")).toString(), QStringLiteral("Scan_Anonym"));
        QCOMPARE(decoded(target.value(QStringLiteral("picture"))), fixedPicture());
        const QJsonObject focus =
            analysis.value(QStringLiteral("focus")).toObject().value(QStringLiteral("zeile0")).toObject();
        QCOMPARE(focus.value(QStringLiteral("text")).toString(), QStringLiteral("Fokus:\nWas stärkt mich?"));
        // The focus row carries text only.
        QVERIFY(!focus.contains(QStringLiteral("picture")));

        const QString log = sessionLog();
        // The log's timestamp follows the system locale, so the expectation is formatted with the
        // same locale.
        QVERIFY(log.startsWith(QLocale::system().toString(stamp, QStringLiteral("dd-MMMM-yyyy  hh:mm:ss"))));
        // The first blank line ends the timestamp line; from there on the whole block is compared
        // literally.
        const int afterTime = log.indexOf(QStringLiteral("\n\n"));
        QCOMPARE(log.mid(afterTime), QStringLiteral("\n\nDatenbanken:\n    AlphaTest.pro\n    BetaTest.pro\n\n"
                                                    "Frage:\n    Was stärkt mich?\n\nResultate:\n")
                                         + resultLines + QLatin1Char('\n') + stars + QStringLiteral("\n\n\n"));
    }

    void realCaptureEndsInFileAndLog()
    {
        // Mode 2 with both databases, started by a real click on the capture button.
        referenceSettings(2);
        QVERIFY(fixture.check({"AlphaTest.pro", "BetaTest.pro"}));
        QVERIFY(fixture.waitUntilReady());
        QTest::mouseClick(window->ui->takeImageButton, Qt::LeftButton);
        QVERIFY(window->isCapturingImage);
        // The wait ends once imageSaved has run the analysis.
        QVERIFY(KelvTest::waitFor([this] { return !window->isCapturingImage; }));

        QVERIFY(MessageBox::shown().isEmpty());
        // The photo left the picture folder.
        QVERIFY(picturesOnDisk().isEmpty());
        const QStringList files = analysisFiles();
        QCOMPARE(files.size(), 1);
        QVERIFY(QFile::exists(clientFolder() + QLatin1Char('/') + files.first()));
        // The copy of the photo sits next to the analysis in the client folder.
        QCOMPARE(QDir(clientFolder()).entryList({QStringLiteral("*.jpg")}, QDir::Files).size(), 1);

        const QJsonObject target = QJsonDocument::fromJson(readAll(testsFolder() + QLatin1Char('/') + files.first()).toUtf8())
                                       .object()
                                       .value(QStringLiteral("00001"))
                                       .toObject()
                                       .value(QStringLiteral("target"))
                                       .toObject()
                                       .value(QStringLiteral("zeile0"))
                                       .toObject();
        // The target picture is the fixture camera's full-size photo, not the small fixed picture.
        QCOMPARE(decoded(target.value(QStringLiteral("picture"))).size(), QSize(1280, 960));
        QCOMPARE(sessionLog().count(stars), 1);
        QVERIFY(!resultList.isEmpty());
        // A run with results leaves no database checked.
        QVERIFY(fixture.checkedDatabases().isEmpty());
    }
};

KELV_TEST_MAIN(TestAnalysisRun)
#include "tst_analysisrun.moc"
