// The boxes that give the system's reason for a failed write give it in the user's language, not
// in the system's wording: one window of each kind, each with its write made to fail.
#include "camerafixture.h"
#include "limiteddrive.h"
#include "readonlypaths.h"
#include "testenvironment.h"

#include "analysis/ebeneneditor.h"
#include "analysis/ebenensystemfile.h"
#include "app/choosecustombackground.h"
#include "app/clientfolder.h"
#include "app/datafolder.h"
#include "app/failurereason.h"
#include "app/inputdialog.h"
#include "app/photomove.h"
#include "app/photomovenotice.h"
#include "app/globals.h"
#include "app/singleinstance.h"
#include "app/systemerrortext.h"
#include "clients/clientfiles.h"
#include "documents/print_setup.h"
#include "mainwindow/camera.h"
#include "ui_print_setup.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QLockFile>
#include <QPixmap>
#include <QPointer>
#include <QPushButton>

#include <cerrno>
#include <clocale>
#include <cstring>
#include <memory>

namespace {

enum class Failure { ClientsFolderIsAFile, ReadOnlySessionsFolder, PhotosClientFolderIsAFile };

// The boxes of failed writes, and the causes a write meets on the way to its folder.
enum class Box {
    PhotoNotMoved,
    PhotoNotRemoved,
    DroppedPhotoNotRemoved,
    Settings,
    LevelSystem,
    Background,
    PrintSettings,
    SelectionTemplates,
    Start,
    LockFile,
    AnalysisAndSessionLog
};
// FullUnnoticed is a full disk that only the size of the written file shows; Unreachable a cause
// without a text of the program's own.
enum class Cause { FullDisk, ReadOnlyFolder, NotAFolder, FullUnnoticed, Unreachable };

QString systemWording(int code)
{
    return QString::fromLocal8Bit(std::strerror(code));
}

// Puts a file where the folder `path` would be.
bool fileInPlaceOf(const QString& path)
{
    QDir(path).removeRecursively();
    if (!QDir().mkpath(QFileInfo(path).path()))
        return false;
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && QFileInfo(path).isFile();
}

// A photo as the camera leaves it.
bool writePhoto(const QString& path)
{
    QImage picture(32, 24, QImage::Format_RGB32);
    picture.fill(Qt::darkCyan);
    return QDir().mkpath(QFileInfo(path).path()) && picture.save(path, "JPG");
}

// While it lives, the system words its own messages (strerror) in German or in English, as in a
// process started under a locale of that language.
class SystemMessages
{
public:
    explicit SystemMessages(bool german)
        : m_locale(std::setlocale(LC_ALL, nullptr))
        , m_hadLanguage(qEnvironmentVariableIsSet("LANGUAGE"))
        , m_language(qgetenv("LANGUAGE"))
    {
        qunsetenv("LANGUAGE");
        std::setlocale(LC_ALL, "C");
        const QString english = systemWording(ENOSPC);
        if (!german) {
            if (!std::setlocale(LC_ALL, "C.UTF-8"))
                std::setlocale(LC_ALL, "C");
            return;
        }
        for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "de_AT.UTF-8", "de_CH.UTF-8", "de_DE"}) {
            if (std::setlocale(LC_ALL, name) && systemWording(ENOSPC) != english)
                return;
        }
        // Without a German locale, a locale other than C takes the language of the system's
        // messages from LANGUAGE, where the C library carries German ones.
        qputenv("LANGUAGE", "de");
        if (std::setlocale(LC_ALL, "C.UTF-8") && systemWording(ENOSPC) != english)
            return;
        m_reason = QStringLiteral("No German locale is installed (locale -a) and the C library has no German "
                                  "messages: the system cannot speak German here");
    }
    ~SystemMessages()
    {
        if (m_hadLanguage)
            qputenv("LANGUAGE", m_language);
        else
            qunsetenv("LANGUAGE");
        std::setlocale(LC_ALL, m_locale.constData());
    }
    SystemMessages(const SystemMessages&) = delete;
    SystemMessages& operator=(const SystemMessages&) = delete;

    bool holds() const { return m_reason.isEmpty(); }
    QString reason() const { return m_reason; }

private:
    const QByteArray m_locale;
    const bool m_hadLanguage;
    const QByteArray m_language;
    QString m_reason;
};

// The folder whose write the box reports.
QString folderOf(Box box)
{
    switch (box) {
    case Box::PhotoNotMoved:
        return DataFolder::subFolder(QStringLiteral("Clients")) + QStringLiteral("/Winter_Lea");
    case Box::PhotoNotRemoved:
    case Box::DroppedPhotoNotRemoved:
        return KelvTest::homePath() + QStringLiteral("/Kamera");
    case Box::LevelSystem:
        return EbenenSystemFile::ordner();
    case Box::Background:
    case Box::PrintSettings:
        return DataFolder::subFolder(QStringLiteral("Templates"));
    case Box::AnalysisAndSessionLog:
        return DataFolder::subFolder(QStringLiteral("Tests"));
    case Box::Settings:
    case Box::SelectionTemplates:
    case Box::Start:
        break;
    case Box::LockFile:
        return DataFolder::path();
    }
    return DataFolder::subFolder(QStringLiteral("Settings"));
}

} // namespace

Q_DECLARE_METATYPE(Failure)
Q_DECLARE_METATYPE(Box)
Q_DECLARE_METATYPE(Cause)

class TestSystemErrorBoxes : public QObject
{
    Q_OBJECT

    KelvTest::CameraFixture fixture;
    Camera* window = nullptr;

    // One analysis over a built-in database, saved as every analysis is.
    bool analyse()
    {
        if (!fixture.check({QStringLiteral("Farben.pro")}))
            return false;
        QImage photo(64, 48, QImage::Format_RGB32);
        photo.fill(QColor(120, 80, 200));
        return QMetaObject::invokeMethod(window, "processMatrix", Q_ARG(int, 1), Q_ARG(QImage, photo));
    }

private slots:
    void init()
    {
        window = fixture.setUp();
        QVERIFY(fixture.invoke("on_actionDeutsch_triggered"));
    }
    void cleanup() { fixture.tearDown(); }

    void boxGivesTheCauseInTheUsersLanguage_data()
    {
        QTest::addColumn<Failure>("failure");
        // The system's error numbers the write may meet; the first is the one the box names.
        QTest::addColumn<QList<int>>("codes");
        QTest::newRow("analysis: a file in the place of the Clients folder")
            << Failure::ClientsFolderIsAFile << QList<int>{ENOTDIR};
        // Root is refused by the immutable attribute (EPERM), anyone else by the folder's modes.
        QTest::newRow("session log: a read-only Sessions folder")
            << Failure::ReadOnlySessionsFolder << QList<int>{EACCES, EPERM};
        QTest::newRow("photo left: a file in the place of the client's folder")
            << Failure::PhotosClientFolderIsAFile << QList<int>{ENOTDIR};
    }

    void boxGivesTheCauseInTheUsersLanguage()
    {
        QFETCH(Failure, failure);
        QFETCH(QList<int>, codes);
        std::unique_ptr<KelvTest::ReadOnlyPaths> readOnly;
        MessageBox::clearShown();
        switch (failure) {
        case Failure::ClientsFolderIsAFile:
            QVERIFY(fileInPlaceOf(DataFolder::subFolder(QStringLiteral("Clients"))));
            QVERIFY(analyse());
            break;
        case Failure::ReadOnlySessionsFolder: {
            const QString sessions = DataFolder::subFolder(QStringLiteral("Sessions"));
            QVERIFY(QDir().mkpath(sessions));
            readOnly = std::make_unique<KelvTest::ReadOnlyPaths>(QStringList{sessions});
            if (!readOnly->holds())
                QSKIP(qPrintable(readOnly->reason()));
            QVERIFY(analyse());
            break;
        }
        case Failure::PhotosClientFolderIsAFile: {
            const QString photo = KelvTest::homePath() + QStringLiteral("/IMG_00000001.jpg");
            QImage picture(32, 24, QImage::Format_RGB32);
            picture.fill(Qt::darkCyan);
            QVERIFY(picture.save(photo, "JPG"));
            const QString clientFolder = DataFolder::subFolder(QStringLiteral("Clients")) + QStringLiteral("/Winter_Lea");
            QVERIFY(fileInPlaceOf(clientFolder));
            const PhotoMove move = ClientFiles::movePhoto(photo, clientFolder + QStringLiteral("/photo.jpg"));
            QCOMPARE(move.outcome, PhotoMove::Outcome::NotCopied);
            CameraPhoto::reportLeft(window, move, photo, clientFolder);
            break;
        }
        }

        QCOMPARE(MessageBox::shown().size(), 1);
        const QString text = MessageBox::shown().first().text;
        const QString german = SystemErrorText::forCode(codes.first());
        QVERIFY2(german != systemWording(codes.first()), qPrintable(german));
        QVERIFY2(text.contains(german), qPrintable(text));
        for (const int code : codes)
            QVERIFY2(!text.contains(systemWording(code)), qPrintable(text));
    }

    // Each box of a failed write says what failed and why, in the window's language whatever the
    // system's, and asks for room only where room was missing.
    void eachBoxGivesTheCause_data()
    {
        QTest::addColumn<bool>("germanWindow");
        QTest::addColumn<Box>("box");
        QTest::addColumn<Cause>("cause");
        const QList<QPair<Box, const char*>> boxes = {
            {Box::PhotoNotMoved, "photo not moved"},
            {Box::PhotoNotRemoved, "photo not removed"},
            {Box::DroppedPhotoNotRemoved, "photo not kept, not removed"},
            {Box::Settings, "settings"},
            {Box::LevelSystem, "level system"},
            {Box::Background, "custom background"},
            {Box::PrintSettings, "print settings"},
            {Box::SelectionTemplates, "selection templates"},
            {Box::Start, "start"},
            {Box::LockFile, "lock file"},
            {Box::AnalysisAndSessionLog, "analysis and session log"}};
        const QList<QPair<Cause, const char*>> causes = {{Cause::FullDisk, "a full disk"},
                                                         {Cause::ReadOnlyFolder, "a read-only folder"},
                                                         {Cause::NotAFolder, "a file in the place of the folder"},
                                                         {Cause::FullUnnoticed, "a full disk the write did not notice"},
                                                         {Cause::Unreachable, "a network drive cut off"}};
        for (const bool germanWindow : {true, false}) {
            for (const auto& box : boxes) {
                for (const auto& cause : causes) {
                    // A photo is removed wherever there is no room; only the start meets a file in
                    // the place of its Settings folder, which keeps the window at its first
                    // language, German.
                    const bool removal =
                        box.first == Box::PhotoNotRemoved || box.first == Box::DroppedPhotoNotRemoved;
                    if ((removal && cause.first != Cause::ReadOnlyFolder)
                        || (box.first == Box::Start && (cause.first != Cause::NotAFolder || !germanWindow)))
                        continue;
                    // The lock file class takes a short lock file for whole; the data folder
                    // stands while the program runs. The other causes of a failed analysis have
                    // rows of their own above.
                    if ((box.first == Box::LockFile
                         && (cause.first == Cause::FullUnnoticed || cause.first == Cause::NotAFolder))
                        || (box.first == Box::AnalysisAndSessionLog && cause.first != Cause::FullDisk))
                        continue;
                    QTest::addRow("%s window, %s system: %s: %s", germanWindow ? "German" : "English",
                                  germanWindow ? "English" : "German", box.second, cause.second)
                        << germanWindow << box.first << cause.first;
                }
            }
        }
    }

    void eachBoxGivesTheCause()
    {
        QFETCH(bool, germanWindow);
        QFETCH(Box, box);
        QFETCH(Cause, cause);
        const SystemMessages system(!germanWindow);
        if (!system.holds())
            QSKIP(qPrintable(system.reason()));
        const QString folder = folderOf(box);
        if (box == Box::Start) {
            bool laid = false;
            window = fixture.setUp({}, [&] { laid = fileInPlaceOf(folder); });
            QVERIFY(laid);
        } else {
            QVERIFY(fixture.invoke(germanWindow ? "on_actionDeutsch_triggered" : "on_actionEnglish_triggered"));
        }

        // What the box's window holds before the write fails.
        const bool photoBox =
            box == Box::PhotoNotMoved || box == Box::PhotoNotRemoved || box == Box::DroppedPhotoNotRemoved;
        const QString photo =
            (box == Box::PhotoNotMoved ? KelvTest::homePath() : folder) + QStringLiteral("/IMG_00000001.jpg");
        if (photoBox)
            QVERIFY(writePhoto(photo));
        std::unique_ptr<EbenenEditor> levels;
        if (box == Box::LevelSystem)
            levels = std::make_unique<EbenenEditor>(window);
        QPointer<ChooseCustomBackground> background;
        if (box == Box::Background) {
            background = new ChooseCustomBackground(window);
            QPixmap picture(24, 16);
            picture.fill(Qt::darkMagenta);
            background->setBackgroundPicture(picture);
        }
        std::unique_ptr<Print_Setup> print;
        if (box == Box::PrintSettings)
            print = std::make_unique<Print_Setup>(nullptr, 480);
        if (box == Box::SelectionTemplates)
            QVERIFY(fixture.check({QStringLiteral("Farben.pro")}));
        if (box == Box::AnalysisAndSessionLog)
            QVERIFY(QDir().mkpath(folder));
        if (box != Box::Start)
            MessageBox::clearShown();

        std::unique_ptr<KelvTest::LimitedDrive> full;
        std::unique_ptr<KelvTest::ReadOnlyPaths> readOnly;
        QList<int> codes;
        switch (cause) {
        case Cause::FullDisk:
            codes = {ENOSPC};
            full = std::make_unique<KelvTest::LimitedDrive>(KelvTest::LimitedDrive::Limit::Full);
            break;
        case Cause::ReadOnlyFolder:
            // Root is refused by the immutable attribute (EPERM), anyone else by the folder's modes.
            codes = {EACCES, EPERM};
            QVERIFY(QDir().mkpath(folder));
            readOnly = std::make_unique<KelvTest::ReadOnlyPaths>(QStringList{folder});
            if (!readOnly->holds())
                QSKIP(qPrintable(readOnly->reason()));
            break;
        case Cause::NotAFolder:
            codes = {ENOTDIR};
            if (box != Box::Start)
                QVERIFY(fileInPlaceOf(folder));
            break;
        case Cause::FullUnnoticed:
            codes = {ENOSPC};
            full = std::make_unique<KelvTest::LimitedDrive>(KelvTest::LimitedDrive::Limit::FullUnnoticed);
            break;
        case Cause::Unreachable:
            codes = {ENOLINK};
            full = std::make_unique<KelvTest::LimitedDrive>(KelvTest::LimitedDrive::Limit::Unreachable);
            break;
        }

        switch (box) {
        case Box::PhotoNotMoved: {
            const PhotoMove move = ClientFiles::movePhoto(photo, folder + QStringLiteral("/photo.jpg"));
            QCOMPARE(move.outcome, PhotoMove::Outcome::NotCopied);
            CameraPhoto::reportLeft(window, move, photo, folder);
            break;
        }
        case Box::PhotoNotRemoved: {
            const QString clientFolder = folderOf(Box::PhotoNotMoved);
            const PhotoMove move = ClientFiles::movePhoto(photo, clientFolder + QStringLiteral("/photo.jpg"));
            QCOMPARE(move.outcome, PhotoMove::Outcome::NotRemoved);
            CameraPhoto::reportLeft(window, move, photo, clientFolder);
            break;
        }
        case Box::DroppedPhotoNotRemoved: {
            const PhotoMove move = CameraPhoto::remove(photo);
            QCOMPARE(move.outcome, PhotoMove::Outcome::NotRemoved);
            CameraPhoto::reportLeft(window, move, photo);
            break;
        }
        case Box::Settings:
            QVERIFY(fixture.invoke("writeSettings"));
            break;
        case Box::LevelSystem:
            levels->save();
            break;
        case Box::Background:
            QVERIFY(QMetaObject::invokeMethod(background, "on_buttonBox_accepted"));
            break;
        case Box::PrintSettings:
            print->form()->pushButton_saveFuss->click();
            break;
        case Box::SelectionTemplates:
            InputDialog::setNextText(QStringLiteral("Farben"));
            QVERIFY(fixture.invoke("on_saveTemplateTriggered"));
            break;
        case Box::Start:
            // The client register is opened, and the window closed, which saves the settings.
            QVERIFY(fixture.invoke("on_pushButton_klient_clicked"));
            QVERIFY(KelvTest::CameraFixture::runUntilTheApplicationQuits([this] { window->close(); }));
            break;
        case Box::LockFile: {
            QLockFile lock(SingleInstance::lockFilePath());
            QCOMPARE(SingleInstance::acquire(lock), SingleInstance::Outcome::Unchecked);
            SingleInstance::tell(SingleInstance::Outcome::Unchecked, window);
            break;
        }
        case Box::AnalysisAndSessionLog:
            QVERIFY(analyse());
            break;
        }
        full.reset();
        readOnly.reset();
        delete background;

        // One box for the failure; at the start the client register's and, as the window closes,
        // the settings'; after an analysis on a full disk the analysis file's and the session log's.
        const QList<MessageBox::Shown> shown = MessageBox::shown();
        QCOMPARE(shown.size(), box == Box::Start || box == Box::AnalysisAndSessionLog ? 2 : 1);
        const QString named = SystemErrorText::forCode(codes.first());
        // A read-only folder is named as such, with how to make it writable, as the register does.
        const bool readOnlyFolderTold = cause == Cause::ReadOnlyFolder && (box == Box::Settings || box == Box::LockFile);
        const QString makeWritable = germanWindow ? QStringLiteral("Schreibschutz des") : QStringLiteral("writable");
        const QString where = germanWindow ? QStringLiteral("(in seinen Eigenschaften im Dateimanager)")
                                           : QStringLiteral("(in its properties in the file manager)");
        for (const MessageBox::Shown& each : shown) {
            const QByteArray text = (each.title + QStringLiteral(": ") + each.text).toUtf8();
            QVERIFY2(each.text.contains(named) || (readOnlyFolderTold && box == Box::Settings), text.constData());
            QVERIFY2(!readOnlyFolderTold || (each.text.contains(makeWritable) && each.text.contains(where)),
                     text.constData());
            for (const int code : codes)
                QVERIFY2(!each.text.contains(systemWording(code)), text.constData());
            QVERIFY2(each.text.contains(FailureReason::roomRequest())
                         == (cause == Cause::FullDisk || cause == Cause::FullUnnoticed),
                     text.constData());
        }
        // One cause of all the files is said once.
        if (box == Box::PrintSettings)
            QCOMPARE(shown.first().text.count(named), 1);
    }

    // The names of the analysis file and of the client's folder a photo moves into are made from
    // the client's: where the drive cannot store it, the box says to rename the client, not the
    // file or folder, in the window's language.
    void boxOfAClientNameTheDriveCannotStore_data()
    {
        QTest::addColumn<bool>("germanWindow");
        QTest::addColumn<bool>("photo");
        QTest::addColumn<int>("limit");
        QTest::addColumn<QString>("vorname");
        QTest::addColumn<QString>("refused");
        using Limit = KelvTest::LimitedDrive::Limit;
        for (const bool photo : {false, true}) {
            for (const bool germanWindow : {true, false}) {
                const char* const language = germanWindow ? "German" : "English";
                const char* const box = photo ? "photo move" : "analysis";
                QTest::addRow("%s, %s window: a letter outside ASCII", box, language)
                    << germanWindow << photo << int(Limit::AsciiNamesOnly) << QStringLiteral("Jörg")
                    << QStringLiteral("ö");
                QTest::addRow("%s, %s window: a colon on a drive shared with Windows", box, language)
                    << germanWindow << photo << int(Limit::WindowsNamesInvalid) << QStringLiteral("Jo:rg")
                    << QStringLiteral(":");
            }
        }
    }

    void boxOfAClientNameTheDriveCannotStore()
    {
        QFETCH(bool, germanWindow);
        QFETCH(bool, photo);
        QFETCH(int, limit);
        QFETCH(QString, vorname);
        QFETCH(QString, refused);
        QVERIFY(fixture.invoke(germanWindow ? "on_actionDeutsch_triggered" : "on_actionEnglish_triggered"));
        const KlientStruct before = KlientAktuellCamera;
        KlientAktuellCamera.nachname = QStringLiteral("Berger");
        KlientAktuellCamera.vorname = vorname;
        QVERIFY(QDir().mkpath(DataFolder::subFolder(QStringLiteral("Tests"))));
        const QString camerasPhoto = KelvTest::homePath() + QStringLiteral("/IMG_00000001.jpg");
        if (photo)
            QVERIFY(writePhoto(camerasPhoto));
        MessageBox::clearShown();
        {
            const KelvTest::LimitedDrive drive{KelvTest::LimitedDrive::Limit(limit)};
            if (photo)
                QVERIFY(QMetaObject::invokeMethod(window, "imageSaved", Q_ARG(int, 1), Q_ARG(QString, camerasPhoto)));
            else
                QVERIFY(analyse());
            QVERIFY(drive.refused() > 0);
        }
        KlientAktuellCamera = before;

        QCOMPARE(MessageBox::shown().size(), 1);
        const QString text = MessageBox::shown().first().text;
        KlientStruct klient;
        klient.nachname = QStringLiteral("Berger");
        klient.vorname = vorname;
        const QString advice = ClientFolder::reasonForClientName(SystemErrorText::forName(EINVAL, refused), klient);
        QVERIFY2(advice.contains(vorname + QStringLiteral(" Berger")), qPrintable(advice));
        QVERIFY2(text.contains(advice), qPrintable(text));
        // Nothing asks the user to rename a file or folder the program names: the advice that
        // follows a name the drive refused is not given.
        const QString probe = QStringLiteral("x") + refused;
        const QString fileAdvice = SystemErrorText::forName(EINVAL, probe).section(probe, -1).mid(1);
        QVERIFY2(fileAdvice.size() > 10, qPrintable(fileAdvice));
        QVERIFY2(!text.contains(fileAdvice), qPrintable(text));
    }
};

KELV_TEST_MAIN(TestSystemErrorBoxes)
#include "tst_systemerrorboxes.moc"
