/*
 * Tests starting and closing the main Camera window: the single-instance lock in the data folder,
 * the access rights and writing of the settings file, and the order of start work (window first,
 * then camera lookup, splash and boxes). It also covers the language chosen at start, the
 * defaults, and stored values that are read back or clamped. init() clears the test home and the
 * recorded message boxes before every test. Each test then builds its window through
 * startCamera(), and closing it writes the settings. Message boxes are not answered but read from
 * MessageBox::shown().
 */
#include "readonlypaths.h"
#include "robustnesssupport.h"
#include "testenvironment.h"
#include "camerafixture.h"
#include "creationmask.h"
#include "otheruser.h"

#include "mainwindow/camera.h"
#include "app/checkedwrite.h"
#include "app/settingsfile.h"
#include "app/systemerrortext.h"
#include "app/datafolder.h"
#include "app/globals.h"
#include "app/singleinstance.h"
#include "app/startupsplash.h"
#include "app/themes.h"
#include "sync/synccenter.h"
#include "ui_synccenter.h"
#include "ui_camera.h"
#include "widgets/rangeslider.h"

#include <QCameraInfo>
#include <QDialogButtonBox>
#include <QLockFile>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QSplashScreen>
#include <QSettings>
#include <QTableView>
#include <QTemporaryDir>

#include <cerrno>
#include <cstring>
#include <memory>

#include <sys/stat.h>
#include <unistd.h>

Q_DECLARE_METATYPE(SingleInstance::Outcome)

class TestCameraStartup : public QObject
{
    Q_OBJECT

private:
    // Every test builds its window here. The unique_ptr deletes it when its scope ends, which
    // several tests rely on before reading the settings file that close() wrote.
    static std::unique_ptr<Camera> startCamera()
    {
        auto camera = std::make_unique<Camera>();
        return camera;
    }

    // A missing or unreadable file gives an empty array, the same as an empty file.
    static QByteArray contentOf(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // Opening for writing creates the file or truncates it. The QFile closes it on return.
    static bool makeEmptyFile(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::WriteOnly);
    }

private slots:
    // QtTest calls this before every test function and every data row. Tests that count boxes or
    // expect no settings file depend on this reset.
    void init()
    {
        KelvTest::clearHome();
        MessageBox::clearShown();
    }

    void secondInstanceIsRefused_data()
    {
        QTest::addColumn<bool>("stillEmpty");
        // The second row empties the lock file while the first lock is still held. The second
        // instance must be refused on the held lock alone, not on its content.
        QTest::newRow("lock file written") << false;
        // The first instance holds the lock from the moment it made the file, before it writes to it.
        QTest::newRow("lock file held, still empty") << true;
    }
    void secondInstanceIsRefused()
    {
        QFETCH(bool, stillEmpty);
        QLockFile first(SingleInstance::lockFilePath());
        // Locked means this lock is now held by the caller.
        QCOMPARE(SingleInstance::acquire(first), SingleInstance::Outcome::Locked);
        if (stillEmpty)
            QVERIFY(QFile::resize(SingleInstance::lockFilePath(), 0));

        QLockFile second(SingleInstance::lockFilePath());
        QCOMPARE(SingleInstance::acquire(second), SingleInstance::Outcome::HeldByAnother);
        // acquire() only reports the outcome; any box comes from tell(), so none appears here.
        QVERIFY(MessageBox::shown().isEmpty());
        QCOMPARE(SingleInstance::refusalText(), QStringLiteral("The application is already running.\n"
                                                               "Allowed to run only one instance of the application."));
        QVERIFY(first.isLocked());

        // After the first instance releases the lock, the same QLockFile can take it.
        first.unlock();
        QCOMPARE(SingleInstance::acquire(second), SingleInstance::Outcome::Locked);
    }

    void lockFileOfNoRunningInstanceIsNoObstacle_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<bool>("folder");
        QTest::addColumn<bool>("lockedAfter");
        QTest::newRow("unreadable content") << QByteArray("\xff\xfe kein Inhalt \x01") << false << true;
        QTest::newRow("empty file") << QByteArray() << false << true;
        // QLockFile's own content is a process id, an application name and a host name. This row
        // writes such a lock for this host whose process, as the row's name says, has ended, so
        // the lock counts as stale.
        QTest::newRow("ended instance")
            << QStringLiteral("4194303\nkelv\n%1\n").arg(QSysInfo::machineHostName()).toUtf8() << false << true;
        // A folder at the lock path is not taken for another instance. No lock can be held there
        // either, and the folder must be left in place.
        QTest::newRow("folder in its place") << QByteArray() << true << false;
    }
    void lockFileOfNoRunningInstanceIsNoObstacle()
    {
        QFETCH(QByteArray, content);
        QFETCH(bool, folder);
        QFETCH(bool, lockedAfter);
        const QString path = SingleInstance::lockFilePath();
        QVERIFY(QDir().mkpath(QFileInfo(path).path()));
        if (folder) {
            QVERIFY(QDir().mkpath(path));
        } else {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(content);
        }
        {
            QLockFile lock(path);
            QVERIFY(SingleInstance::acquire(lock) != SingleInstance::Outcome::HeldByAnother);
            QVERIFY(MessageBox::shown().isEmpty());
            QCOMPARE(lock.isLocked(), lockedAfter);
        }
        // The lock object is destroyed in the block above, releasing any lock before the path is
        // checked and cleaned up.
        QCOMPARE(QFileInfo(path).isDir(), folder);
        QDir(path).removeRecursively();
        QFile::remove(path);
    }

    // Two sessions with different temporary folders still share one data folder.
    void lockBelongsToTheDataFolder()
    {
        QCOMPARE(SingleInstance::lockFilePath(), DataFolder::path() + QStringLiteral("/brimoss.kelv.lock"));
        QLockFile first(SingleInstance::lockFilePath());
        QCOMPARE(SingleInstance::acquire(first), SingleInstance::Outcome::Locked);

        const QByteArray temporaryFolder = qgetenv("TMPDIR");
        QTemporaryDir otherTemporaryFolder(KelvTest::homePath() + QStringLiteral("/other-tmp-XXXXXX"));
        // With TMPDIR pointing elsewhere, QDir::tempPath() changes but lockFilePath() must not.
        // The second acquire therefore meets the first lock.
        qputenv("TMPDIR", QFile::encodeName(otherTemporaryFolder.path()));
        const QString otherTemp = QDir::tempPath();
        QLockFile second(SingleInstance::lockFilePath());
        const bool secondAcquired = SingleInstance::acquire(second) != SingleInstance::Outcome::HeldByAnother;
        // TMPDIR is restored before the checks, because a failing QCOMPARE returns at once and
        // would leave it changed.
        qputenv("TMPDIR", temporaryFolder);
        QCOMPARE(otherTemp, otherTemporaryFolder.path());
        QVERIFY(!secondAcquired);
    }

    // A lock that cannot be used must not let a second instance start without a word: the
    // user is told that the check could not be made, and where the lock file lies.
    void unusableLockIsToldToTheUser_data()
    {
        QTest::addColumn<bool>("folderInItsPlace");
        QTest::newRow("folder in the lock file's place") << true;
        QTest::newRow("data folder cannot be written") << false;
    }
    void unusableLockIsToldToTheUser()
    {
        QFETCH(bool, folderInItsPlace);
        const QString path = SingleInstance::lockFilePath();
        QVERIFY(QDir().mkpath(DataFolder::path()));
        if (folderInItsPlace)
            QVERIFY(QDir().mkpath(path));
        // Starting from Locked means only acquire() can produce the Unchecked that is checked
        // below.
        SingleInstance::Outcome outcome = SingleInstance::Outcome::Locked;
        {
            std::unique_ptr<KelvTest::ReadOnlyPaths> readOnly;
            // Without a folder in the lock's place, the data folder is made read-only instead. If
            // that cannot be arranged here, the row is skipped.
            if (!folderInItsPlace)
                readOnly = std::make_unique<KelvTest::ReadOnlyPaths>(QStringList{DataFolder::path()});
            if (readOnly && !readOnly->holds())
                QSKIP(qPrintable(readOnly->reason()));
            QLockFile first(path);
            outcome = SingleInstance::acquire(first);
            // Neither acquisition may hold a lock when the lock cannot be made. The read-only
            // guard ends with the block, before the box is shown.
            QVERIFY(!first.isLocked());
            // Whatever the first instance met, a second one meets too.
            QLockFile second(path);
            QCOMPARE(SingleInstance::acquire(second), outcome);
        }
        QCOMPARE(outcome, SingleInstance::Outcome::Unchecked);

        // Unchecked yields exactly one warning. It names the lock file in native separators, and
        // its text is uncheckedText().
        SingleInstance::tell(outcome, nullptr);
        QCOMPARE(MessageBox::shown().size(), 1);
        QCOMPARE(MessageBox::shown().first().icon, QMessageBox::Warning);
        QVERIFY(MessageBox::shown().first().text.contains(QDir::toNativeSeparators(path)));
        QCOMPARE(MessageBox::shown().first().text, SingleInstance::uncheckedText());
        QDir(path).removeRecursively();
    }

    void outcomeIsToldAsItIs_data()
    {
        QTest::addColumn<SingleInstance::Outcome>("outcome");
        QTest::addColumn<QStringList>("texts");
        // Locked shows nothing. HeldByAnother shows only the refusal text.
        QTest::newRow("locked") << SingleInstance::Outcome::Locked << QStringList();
        QTest::newRow("held by another") << SingleInstance::Outcome::HeldByAnother
                                         << QStringList{SingleInstance::refusalText()};
    }
    void outcomeIsToldAsItIs()
    {
        QFETCH(SingleInstance::Outcome, outcome);
        QFETCH(QStringList, texts);
        SingleInstance::tell(outcome, nullptr);
        QStringList shown;
        for (const MessageBox::Shown& box : MessageBox::shown())
            shown << box.text;
        QCOMPARE(shown, texts);
    }

    void settingsFileReadableByAllIsMadePrivate()
    {
        const QString path = DataFolder::settingsFile();
        QVERIFY(QDir().mkpath(QFileInfo(path).path()));
        {
            QSettings settings(path, QSettings::IniFormat);
            settings.setValue(QStringLiteral("Camera/accountKey"), QStringLiteral("A-1234"));
        }
        // The file is written, then made readable by group and others before the window starts.
        QVERIFY(QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup
                                                | QFileDevice::ReadOther));
        auto camera = startCamera();
        // The mask 0x7077 keeps the owner, group and other bits and drops Qt's User bits, which
        // repeat the owner's for the current user. Only owner read and write may remain.
        QCOMPARE(QFile::permissions(path) & 0x7077, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }

    // The access is given through the folder as it was looked at, to the file itself: a settings
    // file in a folder of another user's, or reached through a link of another user's, keeps its own.
    void settingsFileBehindAnotherUserKeepsItsAccess_data()
    {
        QTest::addColumn<bool>("theirLink");
        QTest::newRow("Settings another user's") << false;
        QTest::newRow("a link of another user's in its place") << true;
    }
    void settingsFileBehindAnotherUserKeepsItsAccess()
    {
        QFETCH(bool, theirLink);
        // Handing a file or link to another user needs rights the test process may lack; the test
        // skips then.
        if (!KelvTest::mayGiveToOtherUser())
            QSKIP(KelvTest::needsRootToGiveAway);
        const QString path = DataFolder::settingsFile();
        const QString file = theirLink ? KelvTest::homePath() + QStringLiteral("/elsewhere/kelvSettings.conf") : path;
        QVERIFY(QDir().mkpath(QFileInfo(path).path()));
        QVERIFY(QDir().mkpath(QFileInfo(file).path()));
        {
            QSettings settings(file, QSettings::IniFormat);
            settings.setValue(QStringLiteral("Camera/accountKey"), QStringLiteral("A-1234"));
        }
        QVERIFY(KelvTest::setAccess(file, 0644));
        if (theirLink) {
            QVERIFY(QFile::link(file, path));
            // lchown changes the owner of the link itself, not of its target. lstat then confirms
            // that the link now belongs to the other user.
            QVERIFY(::lchown(QFile::encodeName(path).constData(), KelvTest::otherUser, gid_t(-1)) == 0);
            struct stat link;
            QVERIFY(::lstat(QFile::encodeName(path).constData(), &link) == 0);
            QCOMPARE(link.st_uid, KelvTest::otherUser);
        } else {
            QVERIFY(KelvTest::giveToOtherUser(QFileInfo(path).path()));
        }

        auto camera = startCamera();

        // Starting the window must leave the other user's file at 0644.
        QCOMPARE(KelvTest::accessOf(file), 0644);
    }

    void camerasAreLookedUpAfterTheWindowShows()
    {
        auto camera = startCamera();
        // Looking them up loads the multimedia plugins, which would hold back the window.
        QVERIFY(camera->isVisible());
        QVERIFY(!camera->camerasLookedUp());
        QTRY_VERIFY(camera->camerasLookedUp());
        // After the lookup the shared current camera is the system's default camera.
        QCOMPARE(aktuelleKamera, QCameraInfo::defaultCamera());
    }

    // The splash stays on top of every window. A box that comes up at start (here the camera's
    // error) must not wait for its answer behind it, or the program looks hung.
    void boxAtStartIsNotHiddenBehindTheSplash()
    {
        QPixmap picture(64, 64);
        picture.fill(Qt::darkGreen);
        StartupSplash splash(picture);
        // QPointer turns null when the splash is deleted, which lets the last check wait for its
        // removal.
        QPointer<QSplashScreen> window = splash.window();
        QVERIFY(window && window->isVisible());
        auto camera = startCamera();
        QTRY_VERIFY(camera->camerasLookedUp());

        bool splashWithTheBox = true;
        // The next box on screen is answered with Ok. The lambda runs while the box is up and
        // records whether the splash is still visible then.
        KelvTest::answerNextBoxOnScreen(QMessageBox::Ok,
                                        [&] { splashWithTheBox = window && window->isVisible(); });
        // invokeMethod calls the camera-error slot by name, as a start with a broken camera would.
        QVERIFY(QMetaObject::invokeMethod(camera.get(), "displayCameraError"));
        QVERIFY(!splashWithTheBox);

        // The main window's showing still ends the splash.
        splash.finish(camera.get());
        // The splash may be deleted later, so the check waits for the pointer to clear rather than
        // testing it at once.
        QTRY_VERIFY(window.isNull());
    }

    void splashEndsWithTheMainWindow()
    {
        StartupSplash splash(QPixmap(32, 32));
        QPointer<QSplashScreen> window = splash.window();
        auto camera = startCamera();
        QVERIFY(window->isVisible());
        splash.finish(camera.get());
        QTRY_VERIFY(window.isNull());
        // value(0) gives an empty entry when no box was shown, where first() on an empty list
        // would not be allowed. The failure message is built either way.
        QVERIFY2(MessageBox::shown().isEmpty(), qPrintable(MessageBox::shown().value(0).text));
    }

    // A camera that cannot be served is told in the language of the window, title and text.
    void cameraErrorSpeaksTheWindowsLanguage_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("text");
        QTest::newRow("deutsch") << "deutsch" << "Kamera Fehler" << "Der Kameradienst fehlt";
        QTest::newRow("english") << "english" << "Camera error" << "The camera service is missing";
    }
    void cameraErrorSpeaksTheWindowsLanguage()
    {
        QFETCH(QString, language);
        QFETCH(QString, title);
        QFETCH(QString, text);
        KelvTest::CameraFixture::writeSettings({{"aktuelleSprache", language}});
        auto camera = startCamera();
        // The lookup is waited for and its boxes cleared first, so the only box counted is the one
        // from setCamera.
        QTRY_VERIFY(camera->camerasLookedUp());
        MessageBox::clearShown();
        // No service offers a device of that name, as with no camera plugin at all.
        QVERIFY(QMetaObject::invokeMethod(camera.get(), "setCamera",
                                          Q_ARG(QCameraInfo, QCameraInfo(QByteArrayLiteral("no-such-camera")))));
        // The error box may appear only after events run, hence the wait.
        QTRY_VERIFY(!MessageBox::shown().isEmpty());
        QCOMPARE(MessageBox::shown().first().icon, QMessageBox::Warning);
        QCOMPARE(MessageBox::shown().first().title, title);
        QCOMPARE(MessageBox::shown().first().text, text);
    }

    // The synchronisation window is made at every start but mostly stays closed: its tables
    // are built when it is first needed, and it then looks as if they had been there at once.
    void syncWindowBuildsItsTablesWhenFirstNeeded()
    {
        auto camera = startCamera();
        SyncCenter* shownAtOnce = camera->syncCenter;
        QVERIFY(shownAtOnce);
        // The window made at start has no table views until it is shown.
        QVERIFY(shownAtOnce->findChildren<QTableView*>().isEmpty());

        SyncCenter reachedFirst;
        // A SyncCenter made here already has a model on its files table, with column 5 hidden,
        // once its ui is reached.
        QTableView* files = reachedFirst.ui->tableWidget_filesForSyncing;
        QVERIFY(files->model());
        QVERIFY(files->isColumnHidden(5));
        reachedFirst.show();
        shownAtOnce->show();
        // Once shown and exposed, the window from start must match the other one in table count,
        // models, size and non-empty title.
        QVERIFY(QTest::qWaitForWindowExposed(shownAtOnce));
        const QList<QTableView*> tables = shownAtOnce->findChildren<QTableView*>();
        QCOMPARE(tables.size(), reachedFirst.findChildren<QTableView*>().size());
        for (QTableView* table : tables)
            QVERIFY2(table->model(), qPrintable(table->objectName()));
        QCOMPARE(shownAtOnce->size(), reachedFirst.size());
        QCOMPARE(shownAtOnce->windowTitle(), reachedFirst.windowTitle());
        QVERIFY(!shownAtOnce->windowTitle().isEmpty());
        shownAtOnce->hide();
    }

    void backgroundIsScaledOnlyAtTheShownSize_data()
    {
        QTest::addColumn<QString>("skin");
        QTest::newRow("white wall") << QStringLiteral("WhiteWall");
        QTest::newRow("retro") << QStringLiteral("RetroGrungeBlue");
    }

    void backgroundIsScaledOnlyAtTheShownSize()
    {
        QFETCH(QString, skin);
        KelvTest::CameraFixture::writeSettings({{QStringLiteral("actualSkin"), skin}});
        // The cached background is dropped so that the scaling counter sees this start's work
        // alone.
        Themes::forgetBackground();
        const int before = Themes::backgroundScalings();
        auto camera = startCamera();
        QVERIFY(QTest::qWaitForWindowExposed(camera.get()));
        // The background is scaled exactly once for the exposed window, and the texture has the
        // window's size.
        QCOMPARE(Themes::backgroundScalings() - before, 1);
        QCOMPARE(camera->palette().brush(QPalette::Window).texture().size(), camera->size());
    }

    void defaultsWithoutSettingsFile()
    {
        auto camera = startCamera();
        // The range slider defaults to 0 to 20 with the values 1 and 6, and the labels show the
        // same numbers.
        QCOMPARE(camera->rsH->minimum(), 0);
        QCOMPARE(camera->rsH->maximum(), 20);
        QCOMPARE(camera->rsH->lowerValue(), 1);
        QCOMPARE(camera->rsH->upperValue(), 6);
        QCOMPARE(camera->ui->label_rangeValueLow->text(), QStringLiteral("1"));
        QCOMPARE(camera->ui->label_rangeValueHigh->text(), QStringLiteral("6"));
        QCOMPARE(camera->ui->comboBox->currentIndex(), 2);
        QCOMPARE(actualSkin, QStringLiteral("KelvLight"));
        QCOMPARE(camera->lastUsedColorPalette, QStringLiteral("RainbowPastel"));
        QCOMPARE(camera->aktuelleColorPaletteResultate.name, QStringLiteral("RainbowPastel"));
        QCOMPARE(camera->lastUsedEbenenSystem, QStringLiteral("Fuenf_Koerper.json"));
        QVERIFY(syncSetting_onOff);
        QVERIFY(!syncSetting_atStart);
        QVERIFY(syncSetting_manual);
        QCOMPARE(httpModus, QStringLiteral("modus1"));
        QVERIFY(!camera->intensityIsPlusMinus);
        QCOMPARE(camera->intensityRange, 100);
        QCOMPARE(camera->widthLogoPrint, 480);
        QCOMPARE(camera->backgroundColor, QColor(QStringLiteral("#f4f2ec")));
        QCOMPARE(camera->fontColor, QColor(QStringLiteral("#201d14")));
        QCOMPARE(camera->backgroundMode, QStringLiteral("color"));
        // Without a stored directive, the custom directive equals the built-in one.
        QCOMPARE(camera->customDirective, camera->factoryDirective);
        QVERIFY(camera->showMsgBoxDisclaimerSync);
        QVERIFY(accountKey.isEmpty());
        // Equal minimum and maximum widths mean both panels start at a fixed width.
        QCOMPARE(camera->ui->widget->minimumWidth(), camera->ui->widget->maximumWidth());
        QCOMPARE(camera->ui->widget_bedienung->minimumWidth(), camera->ui->widget_bedienung->maximumWidth());
        // Starting alone writes no settings file; only closing does.
        QVERIFY(!QFile::exists(DataFolder::settingsFile()));
    }

    void constructorFillsSharedState()
    {
        auto camera = startCamera();
        QCOMPARE(potenzen.size(), 41);
        QCOMPARE(potenzen.first(), QStringLiteral("Urtinktur"));
        // Index 19 of the 41 entries is checked as a fixed point in the middle of the list.
        QCOMPARE(potenzen.at(19), QStringLiteral("C1.000"));
        QCOMPARE(potenzen.last(), QString::fromUtf8("LM50 \u2013 LM100"));
        const QStringList names{QStringLiteral("No color palette"), QStringLiteral("Vintage"), QStringLiteral("Cold"),
                                QStringLiteral("Warm"), QStringLiteral("SummerParadise"),
                                QStringLiteral("RainbowPastel")};
        QCOMPARE(camera->colorPaletteMainList.size(), names.size());
        for (int i = 0; i < names.size(); ++i)
            QCOMPARE(camera->colorPaletteMainList.at(i).name, names.at(i));
        QVERIFY(camera->colorPaletteMainList.first().colors.isEmpty());
        // Entry 5 (RainbowPastel) has eight colours, while the first entry, "No color palette",
        // has none.
        QCOMPARE(camera->colorPaletteMainList.at(5).colors.size(), 8);
        QCOMPARE(camera->colorPaletteMainList.at(3).colors.last(), QColor(QStringLiteral("#e76f51")));
        QCOMPARE(KlientAktuellCamera.nachname, QStringLiteral("Anonym"));
        QCOMPARE(KlientAktuellCamera.vorname, QStringLiteral("Scan"));
        QCOMPARE(camera->ui->pushButton_chooseClientWithName->text(), QStringLiteral("Anonym, Scan"));
        QVERIFY(camera->ui->frame_manuellerTest->isHidden());
        QVERIFY(camera->ui->label_focusBild->isHidden());
        QVERIFY(camera->ui->pushButton_deleteFocusPicture->isHidden());
        QVERIFY(camera->ui->line->isHidden());
        QVERIFY(camera->ui->line_6->isHidden());
        QVERIFY(!camera->ui->actionSettings->isVisible());
        QVERIFY(camera->isMaximized());
        QVERIFY(!camera->ui->label_picture->pixmap(Qt::ReturnByValue).isNull());
    }

    void closeWritesEveryKey()
    {
        {
            auto camera = startCamera();
            QVERIFY(camera->close());
        }
        QVERIFY(QFile::exists(DataFolder::settingsFile()));
        QSettings settings(DataFolder::settingsFile(), QSettings::IniFormat);
        settings.beginGroup(QStringLiteral("Camera"));
        const QStringList written{
            "size", "pos", "colorStyleCentralwidget", "colorStylelistWidgetResult", "colorStylewidget",
            "actualSkin", "aktuelleSprache", "lastUsedEbenenSystem", "lastUsedColorPalette",
            "isUserChangedWidthWidget", "lastUsedLowerValueSlider", "lastUsedUpperValueSlider", "customDirective",
            "widthLogoPrint", "comboBoxModusIndex", "intensityRange", "intensityIsPlusMinus", "backgroundColor",
            "fontColor", "backgroundMode", "syncSetting_onOff", "syncSetting_manual", "syncSetting_atStart",
            "syncSetting_databases", "syncSetting_analyzes", "syncSetting_sendings", "showMsgBoxDisclaimerSync",
            "httpModus"};
        QStringList keys = settings.childKeys();
        for (const QString& key : written)
            QVERIFY2(keys.contains(key), qPrintable(key));
        // Panel widths and the slider maximum are written only after the appearance dialog was used.
        QVERIFY(!keys.contains(QStringLiteral("minimumWidthWidgetDatenbanken")));
        QVERIFY(!keys.contains(QStringLiteral("maximumResultsSlider")));
        // No account key is written when none was stored.
        QVERIFY(!keys.contains(QStringLiteral("accountKey")));
        QCOMPARE(settings.value(QStringLiteral("aktuelleSprache")).toString(), QStringLiteral("deutsch"));
        // An untouched start writes back the defaults: German and mode index 2.
        QCOMPARE(settings.value(QStringLiteral("comboBoxModusIndex")).toInt(), 2);
    }

    void failedSettingsWriteKeepsTheOldFileAndSaysSo()
    {
        // A settings file with known values is written first. Its exact bytes are kept so the
        // check can prove the failed write changed nothing.
        KelvTest::CameraFixture::writeSettings({{"customDirective", "Alt"}, {"intensityRange", 10}});
        QFile file(DataFolder::settingsFile());
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray before = file.readAll();
        file.close();
        {
            auto camera = startCamera();
            camera->customDirective = QStringLiteral("Neu");
            // Room for one byte only, as on a full disk.
            KelvTest::FileSizeLimit fullDisk(1);
            // The log says that a write failed, and why.
            QTest::ignoreMessage(QtWarningMsg,
                                 QRegularExpression(QStringLiteral("^Settings not saved: .*")
                                                    + QRegularExpression::escape(SystemErrorText::forCode(EFBIG))));
            QVERIFY(camera->close());
        }
        QVERIFY(file.open(QIODevice::ReadOnly));
        // After the failure the old file is unchanged, exactly one warning names it, and no second
        // file is left in the Settings folder.
        QCOMPARE(file.readAll(), before);
        QCOMPARE(MessageBox::shown().size(), 1);
        QCOMPARE(MessageBox::shown().first().icon, QMessageBox::Warning);
        QVERIFY(MessageBox::shown().first().text.contains(QDir::toNativeSeparators(DataFolder::settingsFile())));
        QCOMPARE(QDir(DataFolder::subFolder(QStringLiteral("Settings"))).entryList(QDir::Files),
                 QStringList{QFileInfo(DataFolder::settingsFile()).fileName()});

        // With room again the next write goes through and keeps the keys of other groups.
        {
            QSettings other(DataFolder::settingsFile(), QSettings::IniFormat);
            // A key in another group is added so the next write can show that it keeps keys
            // outside its own group.
            other.setValue(QStringLiteral("Andere/wert"), 7);
        }
        {
            auto camera = startCamera();
            camera->customDirective = QStringLiteral("Neu");
            QVERIFY(camera->close());
        }
        QCOMPARE(KelvTest::CameraFixture::storedValue(QStringLiteral("customDirective")).toString(), QStringLiteral("Neu"));
        QCOMPARE(QSettings(DataFolder::settingsFile(), QSettings::IniFormat).value("Andere/wert").toInt(), 7);
        // The successful write adds no box, so the count stays at the one from the failed write.
        QCOMPARE(MessageBox::shown().size(), 1);
    }

    // The file the settings writes lock, when it cannot be used, is named with what is wrong
    // with it; the settings file stays as it was.
    void unusableSettingsLockIsNamed_data()
    {
        QTest::addColumn<QString>("lock");
        QTest::addColumn<QString>("reason");
        // Each row puts a different unusable object at the lock name
        // CheckedWrite::SettingsFile::lockName gives. The reason must appear in the warning text.
        QTest::newRow("link to a file elsewhere") << "link" << "is a link";
        QTest::newRow("link that leads nowhere") << "dangling link" << "is a link";
        QTest::newRow("folder") << "folder" << "is a link or a folder";
        QTest::newRow("file that may not be read") << "write only" << "may not be read and written";
        QTest::newRow("file that may not be written") << "read only" << "may not be read and written";
        QTest::newRow("file marked unchangeable") << "immutable" << "is marked unchangeable (immutable)";
    }
    void unusableSettingsLockIsNamed()
    {
        QFETCH(QString, lock);
        QFETCH(QString, reason);
        KelvTest::CameraFixture::writeSettings({{"aktuelleSprache", "english"}, {"customDirective", "Alt"}});
        const QString settingsFile = DataFolder::settingsFile();
        const QByteArray before = contentOf(settingsFile);
        const QString lockFile = QFileInfo(settingsFile).path() + QLatin1Char('/') + CheckedWrite::SettingsFile::lockName(QFileInfo(settingsFile).fileName());
        const QString elsewhere = KelvTest::homePath() + QStringLiteral("/elsewhere.lock");
        // The "link" row points at an existing empty file elsewhere. The "dangling link" row
        // points at a path that does not exist.
        if (lock == QLatin1String("link") || lock == QLatin1String("dangling link")) {
            if (lock == QLatin1String("link"))
                QVERIFY(makeEmptyFile(elsewhere));
            QVERIFY(QFile::link(elsewhere, lockFile));
        } else if (lock == QLatin1String("folder")) {
            QVERIFY(QDir().mkpath(lockFile));
        } else if (lock == QLatin1String("immutable")) {
            QVERIFY(makeEmptyFile(lockFile));
        } else {
            QVERIFY(makeEmptyFile(lockFile));
            QVERIFY(QFile::setPermissions(lockFile, lock == QLatin1String("read only") ? QFileDevice::ReadOwner
                                                                                        : QFileDevice::WriteOwner));
        }
        {
            auto camera = startCamera();
            camera->customDirective = QStringLiteral("Neu");
            std::unique_ptr<KelvTest::ReadOnlyPaths> unchangeable;
            if (lock == QLatin1String("immutable")) {
                // The immutable mark is set only after the window has started, so the start itself
                // is unaffected. If the mark cannot be set, the row is skipped.
                unchangeable = std::make_unique<KelvTest::ReadOnlyPaths>(QStringList{lockFile},
                                                                         KelvTest::ReadOnlyPaths::Access::Kept);
                if (!unchangeable->holds())
                    QSKIP(qPrintable(unchangeable->reason()));
            }
            // This guard stays in force through the close, when the settings are written.
            const KelvTest::WithoutAccessOverride asTheUser;
            QVERIFY(camera->close());
        }
        QCOMPARE(contentOf(settingsFile), before);
        QCOMPARE(MessageBox::shown().size(), 1);
        const MessageBox::Shown shown = MessageBox::shown().first();
        QCOMPARE(shown.icon, QMessageBox::Warning);
        // The warning names the lock file on its own line between "the file" and "which is
        // locked", followed by the reason.
        QVERIFY2(shown.text.contains(QStringLiteral("the file\n") + QDir::toNativeSeparators(lockFile)
                                     + QStringLiteral("\nwhich is locked")),
                 qPrintable(shown.text));
        QVERIFY2(shown.text.contains(reason), qPrintable(shown.text));
        // The file behind a link stays empty or missing: nothing was written through it.
        QVERIFY(contentOf(elsewhere).isEmpty());
    }

    // A settings file its owner made read-only is neither written nor made writable again;
    // the user is told which file it is.
    void readOnlySettingsFileStaysAsItWas()
    {
        KelvTest::CameraFixture::writeSettings({{"aktuelleSprache", "english"}, {"customDirective", "Alt"}});
        const QString settingsFile = DataFolder::settingsFile();
        QVERIFY(QFile::setPermissions(settingsFile, QFileDevice::ReadOwner));
        // The guard gives the file back its private permissions when the test ends, whether it
        // passes or fails.
        const auto writable = qScopeGuard([&settingsFile] {
            QFile::setPermissions(settingsFile, CheckedWrite::privatePermissions);
        });
        const QByteArray before = contentOf(settingsFile);
        {
            auto camera = startCamera();
            camera->customDirective = QStringLiteral("Neu");
            QVERIFY(camera->close());
        }
        QCOMPARE(contentOf(settingsFile), before);
        // The file keeps owner-read only; the close must not make it writable again.
        QCOMPARE(QFile::permissions(settingsFile) & 0x7077, QFileDevice::ReadOwner);
        QCOMPARE(MessageBox::shown().size(), 1);
        const MessageBox::Shown shown = MessageBox::shown().first();
        QCOMPARE(shown.icon, QMessageBox::Warning);
        QVERIFY2(shown.text.contains(QDir::toNativeSeparators(settingsFile) + QStringLiteral("\nis read-only")),
                 qPrintable(shown.text));
    }

    void outOfRangeValuesAreClampedAndWrittenBack_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<int>("expected"); // -1: what a start without the value shows
        QTest::newRow("database panel 0") << "minimumWidthWidgetDatenbanken" << QVariant(0) << -1;
        QTest::newRow("database panel negative") << "minimumWidthWidgetDatenbanken" << QVariant(-40) << -1;
        QTest::newRow("database panel no number") << "minimumWidthWidgetDatenbanken" << QVariant("breit") << -1;
        QTest::newRow("database panel too narrow") << "minimumWidthWidgetDatenbanken" << QVariant(10) << 50;
        QTest::newRow("database panel huge") << "minimumWidthWidgetDatenbanken" << QVariant(100000) << 1000;
        QTest::newRow("camera panel 0") << "minimumWidthWidgetKamera" << QVariant(0) << -1;
        QTest::newRow("camera panel too narrow") << "minimumWidthWidgetKamera" << QVariant(20) << 200;
        QTest::newRow("camera panel huge") << "minimumWidthWidgetKamera" << QVariant(2147483647) << 1000;
        QTest::newRow("results maximum negative") << "maximumResultsSlider" << QVariant(-5) << 20;
        QTest::newRow("results maximum huge") << "maximumResultsSlider" << QVariant(1000000) << 999;
        QTest::newRow("lower bound negative") << "lastUsedLowerValueSlider" << QVariant(-3) << 1;
        QTest::newRow("upper bound negative") << "lastUsedUpperValueSlider" << QVariant(-2) << 6;
        QTest::newRow("upper bound above maximum") << "lastUsedUpperValueSlider" << QVariant(500) << 20;
        QTest::newRow("mode index unknown") << "comboBoxModusIndex" << QVariant(7) << 2;
        QTest::newRow("mode index negative") << "comboBoxModusIndex" << QVariant(-1) << 2;
        QTest::newRow("logo width 0") << "widthLogoPrint" << QVariant(0) << 480;
        QTest::newRow("logo width negative") << "widthLogoPrint" << QVariant(-480) << 480;
    }
    void outOfRangeValuesAreClampedAndWrittenBack()
    {
        QFETCH(QString, key);
        QFETCH(QVariant, stored);
        QFETCH(int, expected);
        std::unique_ptr<Camera> camera;
        // The lambdas capture camera by reference, so each reads the window held at the moment of
        // the call.
        const QMap<QString, std::function<int()>> read{
            {"minimumWidthWidgetDatenbanken", [&] { return camera->ui->widget->minimumWidth(); }},
            {"minimumWidthWidgetKamera", [&] { return camera->ui->widget_bedienung->minimumWidth(); }},
            {"maximumResultsSlider", [&] { return camera->rsH->maximum(); }},
            {"lastUsedLowerValueSlider", [&] { return camera->rsH->lowerValue(); }},
            {"lastUsedUpperValueSlider", [&] { return camera->rsH->upperValue(); }},
            {"comboBoxModusIndex", [&] { return camera->ui->comboBox->currentIndex(); }},
            {"widthLogoPrint", [&] { return camera->widthLogoPrint; }},
        };
        // For the -1 rows a start with no stored value gives the expected default. That start runs
        // before the bad value is written.
        if (expected < 0) {
            camera = startCamera();
            expected = read.value(key)();
        }
        // customDirective is written alongside to show that writing back the corrected key leaves
        // other keys alone.
        KelvTest::CameraFixture::writeSettings({{key, stored}, {"customDirective", "bleibt"}});
        camera = startCamera();
        QCOMPARE(read.value(key)(), expected);
        // The corrected value is both shown and stored. For example, a stored camera panel width
        // of 20 becomes 200, and an upper bound of 500 becomes the default maximum of 20.
        QCOMPARE(KelvTest::CameraFixture::storedValue(key).toInt(), expected);
        QCOMPARE(KelvTest::CameraFixture::storedValue(QStringLiteral("customDirective")).toString(), QStringLiteral("bleibt"));
        QCOMPARE(camera->rsH->minimum(), 0);
        QVERIFY(MessageBox::shown().isEmpty());
    }

    void storedValuesComeBack_data()
    {
        QTest::addColumn<QVariantMap>("stored");
        QTest::addColumn<QString>("what");
        QTest::addColumn<QString>("expected");
        QTest::newRow("upper value") << QVariantMap{{"lastUsedUpperValueSlider", 9}} << "upper" << "9";
        QTest::newRow("lower value") << QVariantMap{{"lastUsedLowerValueSlider", 3}} << "lower" << "3";
        // With a stored maximum of 8, a stored upper value of 12 is cut to 8.
        QTest::newRow("upper limited to stored maximum")
            << QVariantMap{{"maximumResultsSlider", 8}, {"lastUsedUpperValueSlider", 12}} << "upper" << "8";
        QTest::newRow("stored maximum") << QVariantMap{{"maximumResultsSlider", 40}} << "maximum" << "40";
        QTest::newRow("result mode") << QVariantMap{{"comboBoxModusIndex", 0}} << "mode" << "0";
        QTest::newRow("palette") << QVariantMap{{"lastUsedColorPalette", "Cold"}} << "palette" << "Cold";
        // An unknown palette name leads to Vintage, not to the RainbowPastel default used when no
        // palette is stored.
        QTest::newRow("unknown palette keeps Vintage")
            << QVariantMap{{"lastUsedColorPalette", "Nope"}} << "palette" << "Vintage";
        QTest::newRow("intensity range") << QVariantMap{{"intensityRange", 10}} << "range" << "10";
        QTest::newRow("plus minus") << QVariantMap{{"intensityIsPlusMinus", true}} << "plusminus" << "true";
        QTest::newRow("connection mode") << QVariantMap{{"httpModus", "modus2"}} << "http" << "modus2";
        QTest::newRow("background colour")
            << QVariantMap{{"backgroundColor", QColor(0x12, 0x34, 0x56)}} << "background" << "#123456";
        QTest::newRow("directive") << QVariantMap{{"customDirective", "Mein Text"}} << "directive" << "Mein Text";
        QTest::newRow("sync off") << QVariantMap{{"syncSetting_onOff", false}} << "sync" << "false";
        QTest::newRow("account key") << QVariantMap{{"accountKey", "abc-123"}} << "account" << "abc-123";
        // The panel width is stored as a minimum but read as maximumWidth, because the panel's
        // minimum and maximum widths are kept equal.
        QTest::newRow("panel width")
            << QVariantMap{{"minimumWidthWidgetDatenbanken", 333}} << "panel" << "333";
    }
    void storedValuesComeBack()
    {
        QFETCH(QVariantMap, stored);
        QFETCH(QString, what);
        QFETCH(QString, expected);
        KelvTest::CameraFixture::writeSettings(stored);
        auto camera = startCamera();
        const QMap<QString, std::function<QString()>> read{
            {"upper", [&] { return QString::number(camera->rsH->upperValue()); }},
            {"lower", [&] { return QString::number(camera->rsH->lowerValue()); }},
            {"maximum", [&] { return QString::number(camera->rsH->maximum()); }},
            {"mode", [&] { return QString::number(camera->ui->comboBox->currentIndex()); }},
            {"palette", [&] { return camera->aktuelleColorPaletteResultate.name; }},
            {"range", [&] { return QString::number(camera->intensityRange); }},
            {"plusminus", [&] { return QVariant(camera->intensityIsPlusMinus).toString(); }},
            {"http", [&] { return httpModus; }},
            {"background", [&] { return camera->backgroundColor.name(); }},
            {"directive", [&] { return camera->customDirective; }},
            {"sync", [&] { return QVariant(syncSetting_onOff).toString(); }},
            {"account", [&] { return accountKey; }},
            {"panel", [&] { return QString::number(camera->ui->widget->maximumWidth()); }},
        };
        QCOMPARE(read.value(what)(), expected);
    }

    void changedSliderValueSurvivesRestart()
    {
        {
            auto camera = startCamera();
            camera->rsH->setUpperValue(11);
            camera->ui->comboBox->setCurrentIndex(1);
            QVERIFY(camera->close());
        }
        // The new upper value is stored at close, and both it and the mode index come back at the
        // next start.
        QCOMPARE(KelvTest::CameraFixture::storedValue(QStringLiteral("lastUsedUpperValueSlider")).toInt(), 11);
        auto camera = startCamera();
        QCOMPARE(camera->rsH->upperValue(), 11);
        QCOMPARE(camera->ui->comboBox->currentIndex(), 1);
    }

    void closeDuringCaptureIsRefused()
    {
        auto camera = startCamera();
        // With a capture running, close() must refuse. The window is marked as exiting and
        // disabled, and no settings file is written.
        camera->isCapturingImage = true;
        QVERIFY(!camera->close());
        QVERIFY(camera->applicationExiting);
        QVERIFY(!camera->isEnabled());
        QVERIFY(!QFile::exists(DataFolder::settingsFile()));
    }

    void startLanguage_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("analyze");
        QTest::addColumn<QString>("firstMode");
        QTest::addColumn<QString>("clientsButton");
        QTest::addColumn<bool>("germanDirective");
        // With no stored language, the start is German, and aktuelleSprache is set to "deutsch".
        QTest::newRow("no settings: German") << QString() << "Analyse" << "von ALLEN gewählten DB [Einträge Fairness]"
                                             << "Klienten" << true;
        QTest::newRow("deutsch") << "deutsch" << "Analyse" << "von ALLEN gewählten DB [Einträge Fairness]"
                                 << "Klienten" << true;
        QTest::newRow("english") << "english" << "Analyze" << "of all selected db" << "Clients" << false;
    }
    void startLanguage()
    {
        QFETCH(QString, stored);
        QFETCH(QString, analyze);
        QFETCH(QString, firstMode);
        QFETCH(QString, clientsButton);
        QFETCH(bool, germanDirective);
        if (!stored.isEmpty())
            KelvTest::CameraFixture::writeSettings({{"aktuelleSprache", stored}});
        auto camera = startCamera();
        QCOMPARE(camera->ui->takeImageButton->text(), analyze);
        QCOMPARE(camera->ui->comboBox->itemText(0), firstMode);
        QCOMPARE(camera->ui->pushButton_klient->text(), clientsButton);
        // Only the German built-in directive starts with the German heading.
        QCOMPARE(camera->factoryDirective.startsWith(QStringLiteral("*** DIREKTIVE ***")), germanDirective);
        QCOMPARE(camera->windowTitle(), QStringLiteral("KElV"));
        QCOMPARE(aktuelleSprache, stored.isEmpty() ? QStringLiteral("deutsch") : stored);
    }

    void languageSwitchRetranslatesTheForm()
    {
        auto camera = startCamera();
        QCOMPARE(camera->ui->takeImageButton->text(), QStringLiteral("Analyse"));
        // The language slots are called by name, and pending events run before the texts are
        // checked.
        QMetaObject::invokeMethod(camera.get(), "on_actionEnglish_triggered");
        QCoreApplication::processEvents();
        QCOMPARE(camera->ui->takeImageButton->text(), QStringLiteral("Analyze"));
        QCOMPARE(camera->ui->slider_Intensitaet->toolTip(), QStringLiteral("Filter results with intensity."));
        QCOMPARE(camera->ui->pushButton_chooseClientWithName->text(), QStringLiteral("Anonym, Scan"));
        QVERIFY(!camera->ui->label_picture->pixmap(Qt::ReturnByValue).isNull());
        // The toolkit's own button texts follow the switch as well.
        QCOMPARE(QDialogButtonBox(QDialogButtonBox::Cancel).button(QDialogButtonBox::Cancel)->text(),
                 QStringLiteral("Cancel"));
        QMetaObject::invokeMethod(camera.get(), "on_actionDeutsch_triggered");
        QCoreApplication::processEvents();
        QCOMPARE(camera->ui->takeImageButton->text(), QStringLiteral("Analyse"));
        QCOMPARE(aktuelleSprache, QStringLiteral("deutsch"));
    }

    void germanStartTranslatesTheToolkitButtons()
    {
        auto camera = startCamera();
        const QDialogButtonBox box(QDialogButtonBox::Save | QDialogButtonBox::Cancel | QDialogButtonBox::Yes
                                   | QDialogButtonBox::No);
        // The German start also translates the toolkit's standard dialog buttons, mnemonics
        // included.
        QCOMPARE(box.button(QDialogButtonBox::Cancel)->text(), QStringLiteral("Abbrechen"));
        QCOMPARE(box.button(QDialogButtonBox::Save)->text(), QStringLiteral("Speichern"));
        QCOMPARE(box.button(QDialogButtonBox::Yes)->text(), QStringLiteral("&Ja"));
        QCOMPARE(box.button(QDialogButtonBox::No)->text(), QStringLiteral("&Nein"));
    }
};

KELV_TEST_MAIN(TestCameraStartup)
#include "tst_camerastartup.moc"
