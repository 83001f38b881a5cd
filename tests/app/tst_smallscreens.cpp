#include "testenvironment.h"

#include "camerafixture.h"
#include "creationmask.h"
#include "datafixtures.h"
#include "documentsupport.h"
#include "headertext.h"

#include "analysis/ebeneneditor.h"
#include "analysis/testwiederholung.h"
#include "app/choosecustombackground.h"
#include "app/clock.h"
#include "app/datafolder.h"
#include "app/erscheinungsbild.h"
#include "app/programfont.h"
#include "app/radioniksettings.h"
#include "app/screenplacement.h"
#include "broadcasts/broadcastfile.h"
#include "broadcasts/sendedaten.h"
#include "broadcasts/sendungstabellenobjekt.h"
#include "broadcasts/sendungslistedelegate.h"
#include "broadcasts/staffelsendung.h"
#include "broadcasts/timechoosersend.h"
#include "capture/camera_02.h"
#include "capture/imagesettings.h"
#include "capture/videosettings.h"
#include "clients/klient.h"
#include "composer/externdevices.h"
#include "composer/externdevicesvorschau.h"
#include "composer/senden.h"
#include "composer/sendtablepage.h"
#include "databases/editor.h"
#include "databases/globalesuche.h"
#include "databases/nummerngenerator.h"
#include "documents/customdialog.h"
#include "documents/print_setup.h"
#include "documents/textblock.h"
#include "documents/textedit.h"
#include "mainwindow/camera.h"
#include "sync/settingssynccenter.h"
#include "sync/synccenter.h"
#include "widgets/datetimechooser.h"
#include "widgets/picturelabel.h"
#include "ui_camera.h"
#include "ui_senden.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QCamera>
#include <QCameraImageCapture>
#include <QCameraInfo>
#include <QComboBox>
#include <QFontDatabase>
#include <QHash>
#include <QHeaderView>
#include <QLabel>
#include <QLayout>
#include <QListWidget>
#include <QMediaRecorder>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QScreen>
#include <QSettings>
#include <QTableView>
#include <QTextDocumentFragment>
#include <QToolTip>
#include <QTranslator>
#include <QWindow>

#include <algorithm>
#include <memory>

namespace {

// The offscreen screen is 800 x 600; at this scale it is as wide as a 1366 x 768 laptop screen, or
// as wide as the run asks for (tests/CMakeLists.txt runs the main window's columns once more on a
// screen 1280 px wide, and the windows opened from it on one 720 px high).
const int screenWidth = qEnvironmentVariableIsSet("KELV_TEST_SCREEN_WIDTH")
                            ? qEnvironmentVariableIntValue("KELV_TEST_SCREEN_WIDTH")
                            : 1366;
const bool laptopWideScreen = qputenv("QT_SCALE_FACTOR", QByteArray::number(800.0 / screenWidth, 'f', 6));
// What such a screen leaves for windows below a panel of the desktop.
const QSize laptopScreen(1366, 720);
// A 1280 x 720 screen whole.
const QSize smallLaptopScreen(1280, 720);

void writeLanguage(const QString& language)
{
    QDir().mkpath(DataFolder::subFolder(QStringLiteral("Settings")));
    QSettings settings(DataFolder::settingsFile(), QSettings::IniFormat);
    settings.setValue(QStringLiteral("Camera/aktuelleSprache"), language);
    settings.sync();
}

// The program's windows, each as it is made when the user opens it.
struct Windows
{
    QCamera camera{QCameraInfo::defaultCamera()};
    QCameraImageCapture capture{&camera};
    QMediaRecorder recorder{&camera};

    std::unique_ptr<QWidget> open(const QString& name)
    {
        if (name == QLatin1String("main window"))
            return std::make_unique<Camera>();
        if (name == QLatin1String("composer"))
            return std::make_unique<Senden>();
        if (name == QLatin1String("database editor"))
            return std::make_unique<Editor>();
        if (name == QLatin1String("client register"))
            return std::make_unique<Klient>();
        if (name == QLatin1String("sync center"))
            return std::make_unique<SyncCenter>();
        if (name == QLatin1String("sync settings"))
            return std::make_unique<SettingsSyncCenter>();
        if (name == QLatin1String("broadcast type"))
            return std::make_unique<StaffelSendung>();
        if (name == QLatin1String("time chooser"))
            return std::make_unique<TimeChooserSend>();
        if (name == QLatin1String("text editor"))
            return std::make_unique<TextEdit>();
        if (name == QLatin1String("text blocks"))
            return std::make_unique<TextBlock>();
        if (name == QLatin1String("print setup"))
            return std::make_unique<Print_Setup>(nullptr, 200);
        if (name == QLatin1String("takeover of components"))
            return std::make_unique<CustomDialog>();
        if (name == QLatin1String("extern devices"))
            return std::make_unique<ExternDevices>();
        if (name == QLatin1String("device chooser"))
            return std::make_unique<ExternDevicesVorschau>();
        if (name == QLatin1String("calendar"))
            return std::make_unique<DateTimeChooser>();
        if (name == QLatin1String("level-system editor"))
            return std::make_unique<EbenenEditor>();
        if (name == QLatin1String("repeated analyses"))
            return std::make_unique<TestWiederholung>();
        if (name == QLatin1String("global search"))
            return std::make_unique<GlobaleSuche>();
        if (name == QLatin1String("number generator"))
            return std::make_unique<NummernGenerator>();
        if (name == QLatin1String("appearance"))
            return std::make_unique<Erscheinungsbild>();
        if (name == QLatin1String("radionic settings"))
            return std::make_unique<RadionikSettings>();
        if (name == QLatin1String("custom background"))
            return std::make_unique<ChooseCustomBackground>();
        if (name == QLatin1String("image settings"))
            return std::make_unique<ImageSettings>(&capture);
        if (name == QLatin1String("video settings"))
            return std::make_unique<VideoSettings>(&recorder);
        if (name == QLatin1String("capture window"))
            return std::make_unique<Camera_02>();
        return nullptr;
    }
};

const QStringList windowNames = {
    "main window",       "composer",        "database editor", "client register",   "sync center",
    "sync settings",     "broadcast type",  "time chooser",    "text editor",       "text blocks",
    "print setup",       "takeover of components", "extern devices", "device chooser", "calendar",
    "level-system editor", "repeated analyses", "global search", "number generator", "appearance",
    "radionic settings", "custom background", "image settings", "video settings",   "capture window"};

// The smallest size the window can be given: what its layout asks for, or more where it is set.
QSize smallestSize(QWidget* window)
{
    if (QLayout* layout = window->layout())
        layout->activate();
    return window->minimumSize().expandedTo(window->minimumSizeHint());
}

// Runs the event loop until the window's layout has settled: its pending layouts done, the
// places and sizes of its parts and what it asks for stay the same over three rounds of events.
bool layoutSettles(QWidget* window)
{
    QList<QRect> last;
    int sameRounds = 0;
    return KelvTest::waitFor([window, &last, &sameRounds] {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        QList<QRect> now{window->geometry(), QRect(QPoint(), smallestSize(window))};
        for (const QWidget* part : window->findChildren<QWidget*>())
            now << (part->isVisible() ? part->geometry() : QRect());
        sameRounds = now == last ? sameRounds + 1 : 0;
        last = now;
        return sameRounds >= 3;
    });
}

QString sizeText(const QSize& size)
{
    return QStringLiteral("%1 x %2").arg(size.width()).arg(size.height());
}

// A screen of that size: the part of the test screen from its bottom left corner, so that its
// bottom edge is the real one, which a growing window keeps to.
QRect laptopArea(const QWidget* window, const QSize& screen)
{
    const QRect available = window->screen()->availableGeometry();
    return QRect(available.left(), available.bottom() + 1 - screen.height(), screen.width(), screen.height());
}

// Shows the window un-maximised, the area less `around` (its frame, or only its title bar where it
// stands for a maximised window) and its camera running, the pictures being drawn at the size the
// live picture has; as low as it goes at the area's bottom where asked. False when it did not settle.
bool placeWithin(const KelvTest::CameraFixture& fixture, Camera* window, const QRect& area, const QMargins& around,
                 bool asLowAsItGoes)
{
    window->showNormal();
    // Side by side, the columns made for the laptop screen are wider than the smaller one (a run
    // on a screen that narrow checks them); the window has a pixel more than they need, which
    // the scaled test screen may round away.
    QRect place = area.marginsRemoved(around);
    place.setWidth(qMax(place.width(), smallestSize(window).width() + 1));
    window->setGeometry(place);
    if (!QTest::qWaitForWindowExposed(window) || !fixture.waitUntilReady() || !layoutSettles(window))
        return false;
    if (!asLowAsItGoes)
        return true;
    const int least = smallestSize(window).height();
    const QMargins frame = ScreenPlacement::frameAllowance(window);
    window->setGeometry(window->geometry().x(), area.bottom() + 1 - frame.bottom() - least, window->width(), least);
    return layoutSettles(window);
}

// The same place and size within a pixel: the scaled test screen may round either by one.
bool withinAPixel(const QRect& shown, const QRect& expected)
{
    return qAbs(shown.left() - expected.left()) <= 1 && qAbs(shown.top() - expected.top()) <= 1
           && qAbs(shown.width() - expected.width()) <= 1 && qAbs(shown.height() - expected.height()) <= 1;
}

QString rectText(const QRect& rect)
{
    return QStringLiteral("%1,%2 %3").arg(rect.x()).arg(rect.y()).arg(sizeText(rect.size()));
}

// Where the main window's logo stands in the window; its picture is drawn in the middle of it.
QRect logoPlace(const Camera* window)
{
    const QLabel* logo = window->ui->label_picture;
    return QRect(logo->mapTo(window, QPoint()), logo->size());
}

// The label's picture is drawn whole where the label can be seen, and at least that large.
bool shownWholeAtLeast(const PictureLabel* label, const QSize& least)
{
    const QRect drawn = label->pictureRect();
    return label->isVisible() && label->visibleRegion().boundingRect().contains(drawn)
           && drawn.width() >= least.width() && drawn.height() >= least.height();
}

// The German catalogue while the object lives, when asked for.
class Language
{
public:
    explicit Language(const QString& language)
    {
        writeLanguage(language);
        if (language == QLatin1String("deutsch") && german.load(QStringLiteral(":/kelv_en.qm")))
            QCoreApplication::installTranslator(&german);
    }
    ~Language() { QCoreApplication::removeTranslator(&german); }
    Language(const Language&) = delete;
    Language& operator=(const Language&) = delete;

private:
    QTranslator german;
};

// Every place and size the window passes through while this lives, as its move and resize events
// tell them: a window that grows and then moves shows at the place between for a moment. So too
// those a window manager gives it on its own: it holds the window at once to a least size larger
// than the size it gave the window, where the window stands, and may read the least size before a
// geometry asked for just before it; what it gave is known once the window is exposed.
class GeometryTrail : public QObject
{
public:
    explicit GeometryTrail(QWidget* window)
        : m_window(window)
        , m_given(window->geometry())
    {
        window->installEventFilter(this);
        window->windowHandle()->installEventFilter(this);
    }
    ~GeometryTrail() override
    {
        m_window->removeEventFilter(this);
        m_window->windowHandle()->removeEventFilter(this);
    }
    GeometryTrail(const GeometryTrail&) = delete;
    GeometryTrail& operator=(const GeometryTrail&) = delete;

    QList<QRect> places;

    // Since the place numbered `from` the window took one place and size at most (within a pixel,
    // as the scaled test screen rounds).
    bool inOneStepFrom(int from) const
    {
        const QList<QRect> since = places.mid(from);
        return std::all_of(since.cbegin(), since.cend(),
                           [&since](const QRect& place) { return withinAPixel(place, since.last()); });
    }
    // The first place at which the window's frame (`around` it) was off the area, beyond the pixel
    // the scaled test screen may round by; empty where it never was.
    QString leftArea(const QRect& area, const QMargins& around) const
    {
        for (const QRect& place : places) {
            const QRect withFrame = place.marginsAdded(around);
            if (withFrame.top() < area.top() - 1 || withFrame.bottom() > area.bottom() + 1)
                return QStringLiteral("passed %1 on an area from %2 to %3")
                    .arg(rectText(withFrame))
                    .arg(area.top())
                    .arg(area.bottom());
        }
        return QString();
    }
    QString textFrom(int from) const
    {
        QStringList passed;
        for (const QRect& place : places.mid(from))
            passed << rectText(place);
        return QStringLiteral("passed %1").arg(passed.join(QStringLiteral("; ")));
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == m_window && (event->type() == QEvent::Move || event->type() == QEvent::Resize)) {
            places << m_window->geometry();
            holdToLeastSize();
        } else if (watched == m_window->windowHandle() && event->type() == QEvent::Expose) {
            holdToLeastSize();
            m_given = m_window->geometry();
        }
        return false;
    }

private:
    void holdToLeastSize()
    {
        const QSize least = m_window->minimumSize();
        if (least.width() <= m_given.width() && least.height() <= m_given.height())
            return;
        m_given.setSize(m_given.size().expandedTo(least));
        places << m_given;
    }

    QWidget* m_window;
    // The place and size the window manager gave the window.
    QRect m_given;
};

// The frames a window manager draws around a window of the class while this lives, from the one
// of its first showing on: around the place and size the window asks for, its frame's corner where
// the window's position puts it, as every window manager does with a position given with the
// frame and some with one of the client area alone.
class FirstFrames : public QObject
{
public:
    explicit FirstFrames(const QByteArray& className)
        : m_className(className)
    {
        qApp->installEventFilter(this);
    }
    ~FirstFrames() override { qApp->removeEventFilter(this); }
    FirstFrames(const FirstFrames&) = delete;
    FirstFrames& operator=(const FirstFrames&) = delete;

    QWidget* window() const { return m_window; }
    QList<QRect> frames() const { return m_frames; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (!watched->isWidgetType() || !watched->inherits(m_className.constData()))
            return false;
        auto* shown = static_cast<QWidget*>(watched);
        if (!shown->isWindow() || (m_window && shown != m_window))
            return false;
        if (event->type() == QEvent::Show)
            m_window = shown;
        if (m_window && (event->type() == QEvent::Show || event->type() == QEvent::Move
                         || event->type() == QEvent::Resize)) {
            const QPoint corner = shown->testAttribute(Qt::WA_WState_Created) && shown->isVisible()
                                      ? shown->frameGeometry().topLeft()
                                      : shown->pos();
            m_frames << QRect(corner, shown->size().grownBy(ScreenPlacement::frameAllowance(shown)));
        }
        return false;
    }

private:
    QByteArray m_className;
    QPointer<QWidget> m_window;
    QList<QRect> m_frames;
};

void addLanguageRows()
{
    QTest::addColumn<QString>("language");
    QTest::newRow("German") << "deutsch";
    QTest::newRow("English") << "english";
}

} // namespace

class TestSmallScreens : public QObject
{
    Q_OBJECT

private slots:
    void init() { KelvTest::clearHome(); }
    void cleanup() { Clock::setCurrentDateTime(QDateTime()); }

    void screenIsLaptopWide()
    {
        QVERIFY(laptopWideScreen);
        QCOMPARE(QGuiApplication::primaryScreen()->availableGeometry().width(), laptopScreen.width());
    }

    void everyWindowOpensWhole_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("language");
        for (const QString& name : windowNames) {
            QTest::newRow(qPrintable(name + QStringLiteral(", German"))) << name << "deutsch";
            QTest::newRow(qPrintable(name + QStringLiteral(", English"))) << name << "english";
        }
    }
    void everyWindowOpensWhole()
    {
        QFETCH(QString, window);
        QFETCH(QString, language);
        const Language shownIn(language);
        Windows windows;
        const std::unique_ptr<QWidget> opened = windows.open(window);
        QVERIFY(opened);
        opened->show();
        QVERIFY(QTest::qWaitForWindowExposed(opened.get()));

        // Its title names it, also once its texts are set again for a change of language; the
        // form designer's placeholders name nothing.
        const QStringList placeholders = {"Dialog", "Form", "MainWindow", "Widget"};
        QVERIFY2(!placeholders.contains(opened->windowTitle()), qPrintable(opened->windowTitle()));
        QEvent languageChange(QEvent::LanguageChange);
        QCoreApplication::sendEvent(opened.get(), &languageChange);
        QVERIFY2(!placeholders.contains(opened->windowTitle()), qPrintable(opened->windowTitle()));

        // It can be made small enough for the screen, its title bar and frame included.
        const QMargins frame = ScreenPlacement::frameAllowance(opened.get());
        const QSize smallest = smallestSize(opened.get()).grownBy(frame);
        QVERIFY2(smallest.width() <= laptopScreen.width() && smallest.height() <= laptopScreen.height(),
                 qPrintable(QStringLiteral("at least %1 with its frame").arg(sizeText(smallest))));

        // Where it opens, it ends within the screen; a maximized window has its frame drawn
        // within the screen's area.
        const QRect available = opened->screen()->availableGeometry();
        const QRect withFrame = opened->geometry().marginsAdded(opened->isMaximized() ? QMargins() : frame);
        QVERIFY2(withFrame.right() <= available.right() && withFrame.bottom() <= available.bottom(),
                 qPrintable(QStringLiteral("opens at %1,%2 %3 on a screen of %4")
                                .arg(withFrame.x())
                                .arg(withFrame.y())
                                .arg(sizeText(withFrame.size()), sizeText(available.size()))));
    }

    // The client register in a read-only Settings folder says why on its buttons, in a tool tip as
    // wide as the screen at most.
    void readOnlyRegisterToolTipFitsTheScreen_data() { addLanguageRows(); }
    void readOnlyRegisterToolTipFitsTheScreen()
    {
        QFETCH(QString, language);
        const Language shownIn(language);
        // The register is made first, in a folder that may still be written.
        std::make_unique<Klient>().reset();
        const QString settings = DataFolder::subFolder(QStringLiteral("Settings"));
        const int access = KelvTest::accessOf(settings);
        const auto giveBack = qScopeGuard([&settings, access] { KelvTest::setAccess(settings, access); });
        QVERIFY(KelvTest::setAccess(settings, 0555));
        Klient window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        auto* button = window.findChild<QPushButton*>(QStringLiteral("pushButton_2"));
        QVERIFY(button && !button->isEnabled());
        // The tip is rich text: the path is compared as it reads, a blank in it perhaps kept unbroken.
        const QString shownText =
            QTextDocumentFragment::fromHtml(button->toolTip()).toPlainText().replace(QChar::Nbsp, QLatin1Char(' '));
        QVERIFY2(shownText.contains(QDir::toNativeSeparators(settings)), qPrintable(button->toolTip()));
        QToolTip::showText(button->mapToGlobal(QPoint()), button->toolTip(), button);
        QWidget* tip = nullptr;
        for (QWidget* shown : QApplication::topLevelWidgets()) {
            if (shown->inherits("QTipLabel") && shown->isVisible())
                tip = shown;
        }
        QVERIFY(tip);
        const int wide = tip->width();
        QToolTip::hideText();
        QVERIFY2(wide <= laptopScreen.width(), qPrintable(QStringLiteral("%1 px wide").arg(wide)));
    }

    // Opened from the main window, the window is placed before it shows: its first frame, as a
    // window manager draws it around the place the window asks for, lies on the screen, and the
    // window keeps that place and size. (tests/CMakeLists.txt runs this once more on a screen as
    // high as a 1280 x 720 laptop's.)
    void windowOpensWholeFromItsFirstFrame_data()
    {
        QTest::addColumn<QString>("opening");
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("language");
        for (const char* language : {"deutsch", "english"}) {
            QTest::newRow(qPrintable(QStringLiteral("client register, %1").arg(language)))
                << "on_pushButton_klient_clicked" << "Klient" << language;
            QTest::newRow(qPrintable(QStringLiteral("print settings, %1").arg(language)))
                << "on_actionPrint_Settings_triggered" << "Print_Setup" << language;
        }
    }
    void windowOpensWholeFromItsFirstFrame()
    {
        QFETCH(QString, opening);
        QFETCH(QString, window);
        QFETCH(QString, language);
        KelvTest::CameraFixture fixture;
        Camera* mainWindow = fixture.setUp({{QStringLiteral("aktuelleSprache"), language}});
        QVERIFY(QTest::qWaitForWindowExposed(mainWindow));
        FirstFrames frames(window.toLatin1());
        QVERIFY(fixture.invoke(qPrintable(opening)));
        const QPointer<QWidget> opened = frames.window();
        QVERIFY(opened);
        const auto closing = qScopeGuard([&opened] {
            if (opened)
                opened->close();
        });
        QVERIFY(QTest::qWaitForWindowExposed(opened));
        QVERIFY(layoutSettles(opened));

        const QRect available = opened->screen()->availableGeometry();
        const QList<QRect> shown = frames.frames();
        QVERIFY(!shown.isEmpty());
        for (const QRect& frame : shown) {
            QVERIFY2(available.adjusted(-1, -1, 1, 1).contains(frame),
                     qPrintable(QStringLiteral("shown at %1 on a screen of %2")
                                    .arg(rectText(frame), rectText(available))));
            QVERIFY2(withinAPixel(frame, shown.first()),
                     qPrintable(QStringLiteral("first shown at %1, then at %2")
                                    .arg(rectText(shown.first()), rectText(frame))));
        }
        QVERIFY(opened->close());
        QTRY_VERIFY(!opened);
    }

    void mainWindowRestoresItsSizeWithinTheScreen_data()
    {
        QTest::addColumn<QPoint>("pos");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<bool>("keptAsSaved");
        QTest::newRow("fits") << QPoint(30, 40) << QSize(1300, 690) << true;
        QTest::newRow("un-maximized on a full-HD screen") << QPoint(210, 90) << QSize(1500, 900) << false;
        QTest::newRow("maximized on a full-HD screen") << QPoint(0, 0) << QSize(1920, 1053) << false;
        QTest::newRow("maximized on this screen") << QPoint(0, 0) << QSize(1366, 1004) << false;
        QTest::newRow("on a screen to the right that has gone") << QPoint(1700, 120) << QSize(1358, 700) << false;
    }
    void mainWindowRestoresItsSizeWithinTheScreen()
    {
        QFETCH(QPoint, pos);
        QFETCH(QSize, size);
        QFETCH(bool, keptAsSaved);
        QVariantMap saved{{QStringLiteral("pos"), pos}, {QStringLiteral("size"), size}};
        // Panels narrow enough for the window as it was saved; wider ones would widen it.
        if (keptAsSaved) {
            saved.insert(QStringLiteral("minimumWidthWidgetDatenbanken"), 220);
            saved.insert(QStringLiteral("minimumWidthWidgetKamera"), 300);
        }
        KelvTest::CameraFixture fixture;
        Camera* window = fixture.setUp(saved);
        // The window starts maximized; un-maximized it takes the place it was restored at, which
        // is that of its frame until it is shown.
        const QRect restored = window->normalGeometry();
        if (keptAsSaved) {
            QCOMPARE(restored, QRect(pos, size));
            return;
        }
        const QMargins frame = ScreenPlacement::frameAllowance(window);
        const QRect available = window->screen()->availableGeometry();
        const QRect withFrame(restored.topLeft(), restored.size().grownBy(frame));
        QVERIFY2(available.contains(withFrame),
                 qPrintable(QStringLiteral("restored at %1,%2 %3 with its frame on a screen of %4")
                                .arg(withFrame.x())
                                .arg(withFrame.y())
                                .arg(sizeText(withFrame.size()), sizeText(available.size()))));
        // As large as the screen lets it be.
        QCOMPARE(restored.size(), size.boundedTo(available.marginsRemoved(frame).size()));
    }

    // On the laptop screens, maximised, un-maximised as large as the screen takes it, and as low as
    // it goes at the screen's bottom edge: after an analysis, with the manual analysis running, and
    // with a focus picture from the camera as well, the window can be made small enough for the
    // screen and its frame stays on it. Maximised or with room it keeps its size and its content
    // gives way; one that has to grow for what it shows grows upwards in one step, and takes back
    // its size and place once that has gone. Its pictures show whole: the arrows at least three
    // fifths of their own size, the focus picture at least three fifths of the 140 x 105 it is
    // drawn at in a roomy panel. So too in every theme, the one whose picture frames the window
    // (Retro Grunge Blue) in every place.
    void mainWindowKeepsToTheScreenWithWhatItShows_data()
    {
        QTest::addColumn<QString>("skin");
        QTest::addColumn<QSize>("screen");
        QTest::addColumn<QString>("placement");
        QTest::addColumn<QString>("language");
        QTest::addColumn<QStringList>("shown");
        const QStringList everything = {"analysis", "focus picture", "manual analysis"};
        const auto addRow = [](const char* skin, const QSize& screen, const char* placement, const char* language,
                               const QStringList& shown) {
            QTest::newRow(qPrintable(QStringLiteral("%1, %2, %3, %4; %5")
                                         .arg(QString::fromLatin1(skin), sizeText(screen), placement,
                                              shown.join(QStringLiteral(", ")), language)))
                << QString::fromLatin1(skin) << screen << QString::fromLatin1(placement)
                << QString::fromLatin1(language) << shown;
        };
        for (const QSize& screen : {laptopScreen, smallLaptopScreen}) {
            for (const char* placement : {"maximised", "as large as the screen", "as low as it goes"}) {
                addRow("KelvLight", screen, placement, "deutsch", {"analysis"});
                addRow("KelvLight", screen, placement, "deutsch", {"manual analysis"});
                addRow("KelvLight", screen, placement, "deutsch", everything);
                addRow("KelvLight", screen, placement, "english", everything);
                addRow("RetroGrungeBlue", screen, placement, "english", everything);
            }
            addRow("RetroGrungeBlue", screen, "as low as it goes", "deutsch", {"manual analysis"});
        }
        for (const char* skin : {"KelvDark", "WhiteWall", "KelvBlue", "KelvWhite"})
            addRow(skin, laptopScreen, "as low as it goes", "deutsch", everything);
    }
    void mainWindowKeepsToTheScreenWithWhatItShows()
    {
        QFETCH(QString, skin);
        QFETCH(QSize, screen);
        QFETCH(QString, placement);
        QFETCH(QString, language);
        QFETCH(QStringList, shown);
        KelvTest::CameraFixture fixture;
        Camera* window =
            fixture.setUp({{QStringLiteral("actualSkin"), skin}, {QStringLiteral("aktuelleSprache"), language}});
        const QMargins frame = ScreenPlacement::frameAllowance(window);
        // A maximised window keeps only its title bar on the screen's area.
        const bool maximised = placement == QLatin1String("maximised");
        const QMargins around = maximised ? QMargins(0, frame.top(), 0, 0) : frame;
        const QRect area = laptopArea(window, screen);
        QVERIFY(placeWithin(fixture, window, area, around, placement == QLatin1String("as low as it goes")));
        const QRect given = window->geometry();
        const GeometryTrail trail(window);

        if (shown.contains(QLatin1String("analysis"))) {
            QVERIFY(fixture.check({QStringLiteral("Heilpflanzen.pro"), QStringLiteral("Chakren.pro")}));
            QImage photo(640, 480, QImage::Format_RGB32);
            photo.fill(QColor(120, 160, 90));
            // Paced, so that the window lays itself out during the animation as the user sees it.
            Clock::setPacing(0.04);
            QVERIFY(QMetaObject::invokeMethod(window, "processMatrix", Q_ARG(int, 1), Q_ARG(QImage, photo)));
            Clock::setPacing(0);
            QVERIFY(window->ui->tableWidgetResult->rowCount() > 1);
            window->ui->tableWidgetResult->selectRow(0);
        }
        // The results stay; the focus picture and the manual analysis come and go, each changing
        // the window's place and size in one step at most.
        QVERIFY(layoutSettles(window));
        const QRect withResults = window->geometry();
        if (shown.contains(QLatin1String("focus picture"))) {
            QImage focus(640, 480, QImage::Format_RGB32);
            focus.fill(QColor(200, 90, 60));
            const int from = trail.places.size();
            QVERIFY(QMetaObject::invokeMethod(window, "empfangeFertigesBildVonCamera", Q_ARG(QImage, focus)));
            QVERIFY(layoutSettles(window));
            QVERIFY2(trail.inOneStepFrom(from), qPrintable(trail.textFrom(from)));
        }
        if (shown.contains(QLatin1String("manual analysis"))) {
            const int from = trail.places.size();
            QVERIFY(QMetaObject::invokeMethod(window, "on_pushButton_manualAnalysis_clicked"));
            // Held at its first step however long the checks take; the test ends it below.
            window->manualTestTimer.stop();
            QVERIFY(QMetaObject::invokeMethod(window, "timerProgressManualTest"));
            QVERIFY(layoutSettles(window));
            QVERIFY2(trail.inOneStepFrom(from), qPrintable(trail.textFrom(from)));
        }

        const QSize smallest = smallestSize(window).grownBy(frame);
        QVERIFY2(smallest.height() <= area.height()
                     && (screen.width() < laptopScreen.width() || smallest.width() <= area.width()),
                 qPrintable(QStringLiteral("at least %1 with its frame").arg(sizeText(smallest))));
        // Within a pixel, as the scaled test screen rounds.
        const QRect withFrame = window->geometry().marginsAdded(around);
        QVERIFY2(withFrame.top() >= area.top() - 1 && withFrame.bottom() <= area.bottom() + 1,
                 qPrintable(QStringLiteral("from %1 to %2 on an area from %3 to %4")
                                .arg(withFrame.top())
                                .arg(withFrame.bottom())
                                .arg(area.top())
                                .arg(area.bottom())));
        if (placement != QLatin1String("as low as it goes"))
            QVERIFY2(withinAPixel(window->geometry(), given),
                     qPrintable(QStringLiteral("at %1, given %2").arg(rectText(window->geometry()), rectText(given))));

        if (shown.contains(QLatin1String("manual analysis"))) {
            for (PictureLabel* arrow :
                 {window->ui->label_pfeil01, window->ui->label_pfeil02, window->ui->label_pfeil03}) {
                const QSize least = QPixmap(QStringLiteral(":/pfeil01.png")).size() * 3 / 5;
                QVERIFY2(shownWholeAtLeast(arrow, least),
                         qPrintable(QStringLiteral("%1 drawn at %2")
                                        .arg(arrow->objectName(), sizeText(arrow->pictureRect().size()))));
            }
        }
        if (shown.contains(QLatin1String("focus picture"))) {
            PictureLabel* focusPicture = window->ui->label_focusBild;
            QVERIFY2(shownWholeAtLeast(focusPicture, QSize(140, 105) * 3 / 5),
                     qPrintable(QStringLiteral("drawn at %1").arg(sizeText(focusPicture->pictureRect().size()))));
        }

        // Once the manual analysis has ended and the focus picture is deleted, it is as it was.
        int from = trail.places.size();
        for (int tick = 0; tick < 1500 && !window->ui->frame_manuellerTest->isHidden(); ++tick)
            QVERIFY(QMetaObject::invokeMethod(window, "timerProgressManualTest"));
        QVERIFY(window->ui->frame_manuellerTest->isHidden());
        QVERIFY(layoutSettles(window));
        QVERIFY2(trail.inOneStepFrom(from), qPrintable(trail.textFrom(from)));
        from = trail.places.size();
        QVERIFY(QMetaObject::invokeMethod(window, "on_pushButton_deleteFocusPicture_clicked"));
        QVERIFY(layoutSettles(window));
        QVERIFY2(trail.inOneStepFrom(from), qPrintable(trail.textFrom(from)));
        QVERIFY2(withinAPixel(window->geometry(), withResults),
                 qPrintable(QStringLiteral("at %1, before %2")
                                .arg(rectText(window->geometry()), rectText(withResults))));

        // Nor was its frame off the screen's area for a moment in between.
        const QString left = trail.leftArea(area, around);
        QVERIFY2(left.isEmpty(), qPrintable(left));
    }

    // Chosen for the first time in a window that is not maximised at the screen's bottom, a theme
    // whose controls or picture frame need more room grows the window upwards in one step, its
    // frame on the screen, whichever theme the window started in; the theme chosen before gives the
    // window back its size and place.
    void mainWindowKeepsToTheScreenOnAThemeChange_data()
    {
        QTest::addColumn<QSize>("screen");
        QTest::addColumn<QString>("placement");
        QTest::addColumn<QString>("theme");
        QTest::addColumn<QString>("startTheme");
        const QStringList themes = {"Retro Grunge Blue", "White Wall", "KElV Blue", "KElV White",
                                    "KElV light",        "KElV dark",  "own colour", "own picture"};
        for (const char* placement : {"as low as it goes", "as large as the screen"}) {
            for (const QString& theme : themes)
                QTest::newRow(qPrintable(QStringLiteral("%1, %2, %3").arg(sizeText(laptopScreen), placement, theme)))
                    << laptopScreen << QString::fromLatin1(placement) << theme
                    << (theme == QLatin1String("KElV light") ? "KElV dark" : "KElV light");
        }
        const QSize wholeLaptopScreen(1366, 768);
        for (const QSize& screen : {wholeLaptopScreen, smallLaptopScreen}) {
            for (const char* startTheme : {"KElV light", "KElV dark", "White Wall"}) {
                QTest::newRow(qPrintable(QStringLiteral("%1, as low as it goes, Retro Grunge Blue after %2")
                                             .arg(sizeText(screen), startTheme)))
                    << screen << "as low as it goes" << "Retro Grunge Blue" << QString::fromLatin1(startTheme);
            }
        }
    }
    void mainWindowKeepsToTheScreenOnAThemeChange()
    {
        QFETCH(QSize, screen);
        QFETCH(QString, placement);
        QFETCH(QString, theme);
        QFETCH(QString, startTheme);
        const QHash<QString, QString> skins = {
            {"KElV light", "KelvLight"}, {"KElV dark", "KelvDark"}, {"White Wall", "WhiteWall"}};
        KelvTest::CameraFixture fixture;
        Camera* window = fixture.setUp({{QStringLiteral("actualSkin"), skins.value(startTheme)}});
        const auto choose = [window](const QString& name) {
            if (name.startsWith(QLatin1String("own "))) {
                return QMetaObject::invokeMethod(
                    window, "datenVonCustomNehmen",
                    Q_ARG(QString, name == QLatin1String("own colour") ? "color" : "picture"),
                    Q_ARG(QPixmap, QPixmap()), Q_ARG(QColor, QColor(0xf4, 0xf2, 0xec)),
                    Q_ARG(QColor, QColor(0x20, 0x1d, 0x14)));
            }
            const QString slot = QStringLiteral("on_action%1_triggered").arg(QString(name).replace(' ', '_'));
            return QMetaObject::invokeMethod(window, qPrintable(slot));
        };
        const QMargins frame = ScreenPlacement::frameAllowance(window);
        const QRect area = laptopArea(window, screen);
        QVERIFY(placeWithin(fixture, window, area, frame, placement == QLatin1String("as low as it goes")));
        const QRect given = window->geometry();
        const GeometryTrail trail(window);

        QVERIFY(choose(theme));
        QVERIFY(layoutSettles(window));
        QVERIFY2(trail.inOneStepFrom(0), qPrintable(trail.textFrom(0)));
        const QSize smallest = smallestSize(window).grownBy(frame);
        QVERIFY2(smallest.height() <= area.height(),
                 qPrintable(QStringLiteral("at least %1 with its frame").arg(sizeText(smallest))));
        if (placement == QLatin1String("as large as the screen"))
            QVERIFY2(withinAPixel(window->geometry(), given),
                     qPrintable(QStringLiteral("at %1, given %2").arg(rectText(window->geometry()), rectText(given))));

        const int back = trail.places.size();
        QVERIFY(choose(startTheme));
        QVERIFY(layoutSettles(window));
        QVERIFY2(trail.inOneStepFrom(back), qPrintable(trail.textFrom(back)));
        QVERIFY2(withinAPixel(window->geometry(), given),
                 qPrintable(QStringLiteral("at %1, before %2").arg(rectText(window->geometry()), rectText(given))));
        // Nor was its frame off the screen's area for a moment in between.
        const QString left = trail.leftArea(area, frame);
        QVERIFY2(left.isEmpty(), qPrintable(left));
    }

    // Where the rest of the window takes nearly all of the screen's height already, as a style of
    // roomier controls can make it, the arrows of the manual analysis give way below their usual
    // least size rather than push the window's frame off the screen; they still show whole.
    void manualAnalysisGivesWayOnAFullScreen()
    {
        KelvTest::CameraFixture fixture;
        Camera* window = fixture.setUp();
        window->showNormal();
        const QMargins frame = ScreenPlacement::frameAllowance(window);
        const QRect available = window->screen()->availableGeometry();
        window->setGeometry(available.marginsRemoved(frame));
        QVERIFY(QTest::qWaitForWindowExposed(window));
        QVERIFY(layoutSettles(window));
        // The steps leave the manual analysis room for its arrows at half their usual least size.
        PictureLabel* arrow = window->ui->label_pfeil01;
        const int manualAnalysis = window->ui->frame_manuellerTest->minimumSizeHint().height();
        const int spare = available.height() - smallestSize(window).grownBy(frame).height();
        QWidget* steps = window->ui->tabWidget_bedienung;
        steps->setMinimumHeight(steps->minimumSizeHint().height() + spare - manualAnalysis
                                + arrow->minimumHeight() / 2);
        QVERIFY(layoutSettles(window));

        QVERIFY(QMetaObject::invokeMethod(window, "on_pushButton_manualAnalysis_clicked"));
        window->manualTestTimer.stop();
        QVERIFY(QMetaObject::invokeMethod(window, "timerProgressManualTest"));
        QVERIFY(layoutSettles(window));

        const QSize smallest = smallestSize(window).grownBy(frame);
        QVERIFY2(smallest.height() <= available.height(),
                 qPrintable(QStringLiteral("at least %1 with its frame").arg(sizeText(smallest))));
        // The scaled test screen may round a position by a pixel.
        QVERIFY2(available.adjusted(-1, -1, 1, 1).contains(window->geometry().marginsAdded(frame)),
                 qPrintable(QStringLiteral("at %1 with its frame on a screen of %2")
                                .arg(rectText(window->geometry().marginsAdded(frame)), rectText(available))));
        for (PictureLabel* shown : {window->ui->label_pfeil01, window->ui->label_pfeil02, window->ui->label_pfeil03})
            QVERIFY2(shownWholeAtLeast(shown, QSize(1, 1)),
                     qPrintable(QStringLiteral("%1 drawn at %2")
                                    .arg(shown->objectName(), sizeText(shown->pictureRect().size()))));
    }

    // The gaps between the analysis steps keep their 24 px wherever the camera panel has room for
    // them, the camera picture giving way first, also on a maximised laptop screen; only a panel
    // too crowded for them takes from them, so that the window can be made as low as without them.
    void analysisStepsKeepTheirGaps_data()
    {
        QTest::addColumn<QSize>("screen");
        QTest::addColumn<QString>("placement");
        QTest::addColumn<bool>("kept");
        QTest::newRow("1366 x 768, maximised") << QSize(1366, 768) << "maximised" << true;
        QTest::newRow("1366 x 720, as large as the screen") << laptopScreen << "as large as the screen" << true;
        QTest::newRow("1280 x 720, maximised") << smallLaptopScreen << "maximised" << true;
        QTest::newRow("as low as it goes") << laptopScreen << "as low as it goes" << false;
    }
    void analysisStepsKeepTheirGaps()
    {
        QFETCH(QSize, screen);
        QFETCH(QString, placement);
        QFETCH(bool, kept);
        KelvTest::CameraFixture fixture;
        Camera* window = fixture.setUp();
        window->showNormal();
        const QMargins frame = ScreenPlacement::frameAllowance(window);
        const QRect area = laptopArea(window, screen);
        window->setGeometry(
            area.marginsRemoved(placement == QLatin1String("maximised") ? QMargins(0, frame.top(), 0, 0) : frame));
        QVERIFY(QTest::qWaitForWindowExposed(window));
        QVERIFY(fixture.waitUntilReady());
        if (placement == QLatin1String("as low as it goes"))
            window->resize(window->width(), smallestSize(window).height());
        QVERIFY(layoutSettles(window));

        QList<int> gaps;
        QLayout* tab = window->ui->tab_3->layout();
        for (int i = 0; i < tab->count(); ++i) {
            if (const QSpacerItem* gap = tab->itemAt(i)->spacerItem())
                gaps << gap->geometry().height();
        }
        QCOMPARE(gaps.size(), 4);
        QStringList heights;
        for (const int gap : gaps)
            heights << QString::number(gap);
        const QString found = QStringLiteral("gaps of %1 px in a window %2 px high")
                                  .arg(heights.join(QStringLiteral(", ")))
                                  .arg(window->height());
        for (const int gap : gaps)
            QVERIFY2(kept ? gap == 24 : gap < 24, qPrintable(found));
    }

    // Maximised as it starts and un-maximised as large as the screen takes it, the window's columns
    // side by side fit the screen, the database column shows its picture whole, and the result mode
    // box every mode whole; so too once the language is switched while the program runs, where the
    // side panels take the widths a start in the new language gives them and the logo its place
    // there, in every theme. (tests/CMakeLists.txt runs this once more on a 1280 px wide screen.)
    void mainWindowShowsItsColumnsWhole_data()
    {
        QTest::addColumn<QString>("skin");
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("switchTo");
        const QList<QPair<const char*, const char*>> themes = {
            {"KElV light", "KelvLight"}, {"KElV dark", "KelvDark"}, {"Retro Grunge Blue", "RetroGrungeBlue"}};
        for (const auto& theme : themes) {
            const auto addRow = [&theme](const char* name, const char* language, const char* switchTo) {
                QTest::newRow(qPrintable(QStringLiteral("%1, %2").arg(theme.first, name)))
                    << QString::fromLatin1(theme.second) << QString::fromLatin1(language)
                    << QString::fromLatin1(switchTo);
            };
            addRow("German", "deutsch", "");
            addRow("English", "english", "");
            addRow("English, switched to German", "english", "deutsch");
            addRow("German, switched to English", "deutsch", "english");
        }
    }
    void mainWindowShowsItsColumnsWhole()
    {
        QFETCH(QString, skin);
        QFETCH(QString, language);
        QFETCH(QString, switchTo);
        KelvTest::CameraFixture fixture;
        const auto start = [&fixture, &skin](const QString& startLanguage) {
            return fixture.setUp(
                {{QStringLiteral("actualSkin"), skin}, {QStringLiteral("aktuelleSprache"), startLanguage}});
        };
        // The side panels' widths and the logo's place at a start in the language switched to.
        QList<int> startWidths;
        QRect startLogo;
        if (!switchTo.isEmpty()) {
            Camera* started = start(switchTo);
            QVERIFY(QTest::qWaitForWindowExposed(started));
            QVERIFY(layoutSettles(started));
            startWidths = {started->ui->widget->width(), started->ui->widget_bedienung->width()};
            startLogo = logoPlace(started);
        }
        Camera* window = start(language);
        QVERIFY(QTest::qWaitForWindowExposed(window));
        if (!switchTo.isEmpty()) {
            const QString firstMode = window->ui->comboBox->itemText(0);
            QVERIFY(fixture.invoke(switchTo == QLatin1String("deutsch") ? "on_actionDeutsch_triggered"
                                                                         : "on_actionEnglish_triggered"));
            QTRY_VERIFY(window->ui->comboBox->itemText(0) != firstMode);
            QVERIFY(layoutSettles(window));
            const QList<int> widths = {window->ui->widget->width(), window->ui->widget_bedienung->width()};
            QVERIFY2(widths == startWidths,
                     qPrintable(QStringLiteral("databases %1 px, camera panel %2 px; at a start %3 px and %4 px")
                                    .arg(widths.at(0))
                                    .arg(widths.at(1))
                                    .arg(startWidths.at(0))
                                    .arg(startWidths.at(1))));
            const QRect logo = logoPlace(window);
            QVERIFY2(logo == startLogo,
                     qPrintable(QStringLiteral("the logo at %1, at a start %2").arg(rectText(logo), rectText(startLogo))));
        }
        const QMargins frame = ScreenPlacement::frameAllowance(window);
        const QRect available = window->screen()->availableGeometry();
        for (const bool maximised : {true, false}) {
            if (!maximised) {
                window->showNormal();
                window->setGeometry(available.marginsRemoved(frame));
            }
            QVERIFY(layoutSettles(window));
            const QSize smallest = smallestSize(window).grownBy(maximised ? QMargins() : frame);
            QVERIFY2(smallest.width() <= available.width(),
                     qPrintable(QStringLiteral("at least %1 on a screen %2 px wide")
                                    .arg(sizeText(smallest))
                                    .arg(available.width())));
            QVERIFY2(window->frameGeometry().right() <= available.right(), qPrintable(rectText(window->frameGeometry())));

            const QWidget* column = window->ui->widget;
            const QLabel* picture = window->ui->label_picture;
            QVERIFY2(column->rect().contains(picture->geometry()),
                     qPrintable(QStringLiteral("a picture %1 px wide from %2 in a column %3 px wide")
                                    .arg(picture->width())
                                    .arg(picture->x())
                                    .arg(column->width())));
            const QComboBox* mode = window->ui->comboBox;
            const QString cut = KelvTest::cutComboText(mode);
            QVERIFY2(cut.isEmpty(), qPrintable(cut));
        }
    }

    void addDeviceCaptionIsWhole_data() { addLanguageRows(); }
    void addDeviceCaptionIsWhole()
    {
        QFETCH(QString, language);
        const Language shownIn(language);
        ExternDevices devices;
        devices.show();
        QVERIFY(QTest::qWaitForWindowExposed(&devices));
        for (const char* name : {"pushButton", "pushButton_save"}) {
            auto* button = devices.findChild<QPushButton*>(QLatin1String(name));
            QVERIFY(button);
            // Never narrower than the 100 px it was drawn at, and as wide as its caption needs.
            QVERIFY(button->width() >= 100);
            QVERIFY2(button->width() >= button->sizeHint().width(),
                     qPrintable(QStringLiteral("\"%1\" needs %2 px, the button has %3 px")
                                    .arg(button->text())
                                    .arg(button->sizeHint().width())
                                    .arg(button->width())));
        }
    }

    void calendarShowsWholeDayNames_data() { addLanguageRows(); }
    void calendarShowsWholeDayNames()
    {
        QFETCH(QString, language);
        const Language shownIn(language);
        DateTimeChooser chooser;
        QVERIFY(QTest::qWaitForWindowExposed(&chooser));
        // As small as the window can be made.
        chooser.resize(smallestSize(&chooser));
        QVERIFY(layoutSettles(&chooser));

        auto* days = chooser.findChild<QTableView*>(QStringLiteral("qt_calendar_calendarview"));
        QVERIFY(days && days->model());
        const QAbstractItemModel* model = days->model();
        for (int column = 0; column < model->columnCount(); ++column) {
            const QModelIndex name = model->index(0, column);
            const QString text = name.data().toString();
            if (text.isEmpty())
                continue;
            QFont font = days->font();
            if (name.data(Qt::FontRole).canConvert<QFont>())
                font = name.data(Qt::FontRole).value<QFont>();
            const int margins = 2 * (days->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, days) + 1);
            const int needed = QFontMetrics(font).horizontalAdvance(text) + margins;
            QVERIFY2(days->columnWidth(column) >= needed,
                     qPrintable(QStringLiteral("\"%1\" needs %2 px, its column has %3 px")
                                    .arg(text)
                                    .arg(needed)
                                    .arg(days->columnWidth(column))));
        }
    }

    void editorShowsWholeColumnHeaders_data() { addLanguageRows(); }
    void editorShowsWholeColumnHeaders()
    {
        QFETCH(QString, language);
        const Language shownIn(language);
        const QString databases = DataFolder::subFolder(QStringLiteral("Databases"));
        QVERIFY(QDir().mkpath(databases));
        QVERIFY(KelvTest::writeRateDatabase(databases + QStringLiteral("/Pflanzen.pro"),
                                            QStringLiteral("main"),
                                            {{"Pflanzen", "Heilpflanzen"}, {"Salbei", "Hals"}, {"Rose", "Herz"}}));
        Editor editor;
        editor.show();
        QVERIFY(QTest::qWaitForWindowExposed(&editor));
        auto* list = editor.findChild<QListWidget*>(QStringLiteral("listWidget"));
        QVERIFY(list);
        const QList<QListWidgetItem*> found = list->findItems(QStringLiteral("Pflanzen.pro"), Qt::MatchExactly);
        QCOMPARE(found.size(), 1);
        editor.itemClicked(found.first());
        auto* table = editor.findChild<QTableView*>(QStringLiteral("tableView"));
        QVERIFY(table && table->model() && table->model()->rowCount() == 3);
        // At the size it opens with on the screen, and at the smallest it can be given.
        for (const QSize& size : {editor.size(), smallestSize(&editor)}) {
            editor.resize(size);
            QCoreApplication::processEvents();
            QTRY_COMPARE(KelvTest::cutHeaderText(table), QString());
        }
    }

    void composerShowsWholeProgress_data() { addLanguageRows(); }
    void composerShowsWholeProgress()
    {
        QFETCH(QString, language);
        const Language shownIn(language);
        ProgramFont::apply();
        const QDateTime created(QDate(2026, 12, 14), QTime(10, 0, 0));
        Clock::setCurrentDateTime(created);
        Senden composer;
        composer.addCompleteLineToTable(QStringLiteral("destination"), Qt::Checked, QPixmap(),
                                        QStringLiteral("Leber entlasten"), QStringLiteral("23 45 67"));
        composer.addCompleteLineToTable(QStringLiteral("target"), Qt::Checked, QPixmap(),
                                        QStringLiteral("Eva Berger"), QStringLiteral("98 76"));
        composer.show();
        QVERIFY(QTest::qWaitForWindowExposed(&composer));
        const int seconds = 1200;
        composer.slot_SendenGewaehltInStaffel(
            SendeDaten::sofortSendung(QStringLiteral("Abend"), created, seconds, true, false, 75, created).toJson(),
            QStringLiteral("Abend"), SendeDaten::TypSofort);
        Clock::setCurrentDateTime(created.addSecs(seconds * 28 / 100));
        composer.sendungsObjekt(0)->checkMyStatus();
        QVERIFY(layoutSettles(&composer));

        // At the width the window opens with, beside the status of the running broadcast,
        // the percentage shows whole, the longest one too.
        const QLabel* percent = composer.ui->label_progressBar;
        QCOMPARE(percent->text(), QStringLiteral("28 %"));
        QVERIFY(!composer.ui->label_statusSendenProgress->text().isEmpty());
        for (const QString& text : {percent->text(), SendTablePage::percentLabel(0, 100, 100)}) {
            const int needed = percent->fontMetrics().horizontalAdvance(text);
            QVERIFY2(percent->contentsRect().width() >= needed,
                     qPrintable(QStringLiteral("\"%1\" needs %2 px, its label has %3 px")
                                    .arg(text)
                                    .arg(needed)
                                    .arg(percent->contentsRect().width())));
        }
    }

    void composerShowsWholeColumnHeaders_data() { addLanguageRows(); }
    void composerShowsWholeColumnHeaders()
    {
        QFETCH(QString, language);
        const Language shownIn(language);
        Senden composer;
        composer.show();
        QVERIFY(QTest::qWaitForWindowExposed(&composer));
        for (const QSize& size : {composer.size(), smallestSize(&composer)}) {
            composer.resize(size);
            QCoreApplication::processEvents();
            for (const QTableView* table : composer.findChildren<QTableView*>(
                     QRegularExpression(QStringLiteral("^(tableWidgetResult|tableWidget_target)$"))))
                QTRY_COMPARE(KelvTest::cutHeaderText(table), QString());
        }
    }

    // Broadcasts named as the broadcast type dialog names them differ only towards their end. On
    // the laptop screen the list's other columns keep the widths they have beside short names, and
    // long names are cut; each still shows what tells it from the other, and gives itself whole as
    // its tool tip.
    void composerTellsBroadcastsApart_data() { addLanguageRows(); }
    void composerTellsBroadcastsApart()
    {
        QFETCH(QString, language);
        const Language shownIn(language);
        ProgramFont::apply();
        const QDateTime created(QDate(2026, 12, 14), QTime(10, 0, 0));
        Clock::setCurrentDateTime(created);
        const auto noBroadcasts = qScopeGuard([] { QDir(BroadcastFile::folder()).removeRecursively(); });
        // The composer as it opens on the list of these broadcasts alone, its list shown.
        const auto openOn = [&created](const QStringList& names) {
            QDir(BroadcastFile::folder()).removeRecursively();
            {
                Senden starting;
                starting.addCompleteLineToTable(QStringLiteral("destination"), Qt::Checked, QPixmap(),
                                                QStringLiteral("Leber entlasten"), QStringLiteral("23 45 67"));
                for (const QString& name : names)
                    starting.slot_SendenGewaehltInStaffel(
                        SendeDaten::sofortSendung(name, created, 1200, true, false, 75, created).toJson(), name,
                        SendeDaten::TypSofort);
            }
            auto composer = std::make_unique<Senden>();
            composer->show();
            composer->ui->tabWidget_Senden->setCurrentWidget(composer->ui->tab_sendeTabelle);
            return composer;
        };
        const auto otherWidths = [](const QTableWidget* liste) {
            QList<int> widths;
            for (int column = 0; column < liste->columnCount(); ++column) {
                if (column != SendungsListeDelegate::NameColumn)
                    widths << liste->columnWidth(column);
            }
            return widths;
        };
        QList<int> besideShortNames;
        {
            const auto composer = openOn({QStringLiteral("Abend"), QStringLiteral("Woche")});
            QVERIFY(QTest::qWaitForWindowExposed(composer.get()));
            QVERIFY(layoutSettles(composer.get()));
            besideShortNames = otherWidths(composer->ui->tableWidget_sendeTabelle);
        }
        const QStringList names{QStringLiteral("Sofort-Sendung_14_12_2026_10_00_Berger_Eva"),
                                QStringLiteral("Sofort-Sendung_14_12_2026_10_05_Berger_Eva")};
        const auto composer = openOn(names);
        QVERIFY(QTest::qWaitForWindowExposed(composer.get()));
        QVERIFY(layoutSettles(composer.get()));
        QTableWidget* liste = composer->ui->tableWidget_sendeTabelle;
        QCOMPARE(liste->rowCount(), names.size());
        QCOMPARE(otherWidths(liste), besideShortNames);

        // Drawn alike but for their texts: no selection, no current cell, one ground.
        liste->setAlternatingRowColors(false);
        liste->selectionModel()->clear();
        QList<QImage> drawn;
        for (int row = 0; row < liste->rowCount(); ++row) {
            const QModelIndex cell = liste->model()->index(row, SendungsListeDelegate::NameColumn);
            const QString name = cell.data().toString();
            QVERIFY(names.contains(name));
            QCOMPARE(cell.data(Qt::ToolTipRole).toString(), name);
            QVERIFY2(liste->fontMetrics().horizontalAdvance(name) > liste->visualRect(cell).width(),
                     "the list leaves room for the whole name: nothing to tell apart");
            drawn << liste->viewport()->grab(liste->visualRect(cell)).toImage();
        }
        // The two cells differ by more than a few pixels' worth of rounding.
        QCOMPARE(drawn.first().size(), drawn.last().size());
        int differing = 0;
        for (int y = 0; y < drawn.first().height(); ++y) {
            for (int x = 0; x < drawn.first().width(); ++x)
                differing += drawn.first().pixel(x, y) != drawn.last().pixel(x, y) ? 1 : 0;
        }
        QVERIFY2(differing > 20, qPrintable(QStringLiteral("%1 pixels differ").arg(differing)));
        KelvTest::saveScreenshot(composer.get(), QStringLiteral("composer-broadcast-names-") + language);
    }

    // A running broadcast's row shows every column, its buttons too, in the composer as it opens
    // on the laptop screen or within a smaller one, whether the broadcast was started in the open
    // window or ran before it opened, in the program's font and in the system's; the window stays
    // on the screen. In the program's font the status reads whole too.
    void composerShowsEveryColumnOfARunningBroadcast_data()
    {
        QTest::addColumn<bool>("startedInTheWindow");
        QTest::addColumn<bool>("programFont");
        QTest::addColumn<QSize>("screen");
        QTest::addColumn<QString>("language");
        // The system's font differs from machine to machine; the widest common one, at the size
        // the test platform gives it, leaves no room to spare on the smaller screen.
        const QList<QPair<bool, QSize>> fontsAndScreens = {
            {true, laptopScreen}, {true, smallLaptopScreen}, {false, laptopScreen}};
        for (const bool startedInTheWindow : {true, false}) {
            for (const auto& fontAndScreen : fontsAndScreens) {
                for (const char* language : {"deutsch", "english"}) {
                    QTest::newRow(qPrintable(QStringLiteral("%1, %2, %3, %4")
                                                 .arg(startedInTheWindow ? "started in the window"
                                                                         : "running when it opens",
                                                      fontAndScreen.first ? "program font" : "system font",
                                                      sizeText(fontAndScreen.second), language)))
                        << startedInTheWindow << fontAndScreen.first << fontAndScreen.second
                        << QString::fromLatin1(language);
                }
            }
        }
    }
    void composerShowsEveryColumnOfARunningBroadcast()
    {
        QFETCH(bool, startedInTheWindow);
        QFETCH(bool, programFont);
        QFETCH(QSize, screen);
        QFETCH(QString, language);
        const Language shownIn(language);
        const QFont fontBefore = QApplication::font();
        const auto fontBack = qScopeGuard([&fontBefore] { QApplication::setFont(fontBefore); });
        if (programFont)
            ProgramFont::apply();
        else
            QApplication::setFont(QFontDatabase::systemFont(QFontDatabase::GeneralFont));
        const QDateTime created(QDate(2026, 12, 14), QTime(10, 0, 0));
        Clock::setCurrentDateTime(created);
        const auto start = [&created](Senden& composer) {
            composer.addCompleteLineToTable(QStringLiteral("destination"), Qt::Checked, QPixmap(),
                                            QStringLiteral("Leber entlasten"), QStringLiteral("23 45 67"));
            composer.slot_SendenGewaehltInStaffel(
                SendeDaten::sofortSendung(QStringLiteral("Abend"), created, 1200, true, false, 75, created).toJson(),
                QStringLiteral("Abend"), SendeDaten::TypSofort);
        };
        if (!startedInTheWindow) {
            Senden starting;
            start(starting);
        }
        Senden composer;
        composer.show();
        QVERIFY(QTest::qWaitForWindowExposed(&composer));
        if (startedInTheWindow) {
            QVERIFY(layoutSettles(&composer));
            start(composer);
        }
        // A narrower screen holds the window within it, its frame too. (The test screen is higher
        // than a laptop's; the composer takes four fifths of the height.)
        const QMargins frame = ScreenPlacement::frameAllowance(&composer);
        QRect available = composer.screen()->availableGeometry();
        QCOMPARE(available.width(), laptopScreen.width());
        available.setWidth(screen.width());
        if (composer.geometry().marginsAdded(frame).width() > available.width()) {
            QRect within = composer.geometry();
            within.setLeft(available.left() + frame.left());
            within.setRight(available.right() - frame.right());
            composer.setGeometry(within);
        }
        composer.ui->tabWidget_Senden->setCurrentWidget(composer.ui->tab_sendeTabelle);
        QVERIFY(layoutSettles(&composer));

        const QRect withFrame = composer.geometry().marginsAdded(frame);
        // The scaled test screen may round a position by a pixel.
        QVERIFY2(available.adjusted(-1, -1, 1, 1).contains(withFrame),
                 qPrintable(QStringLiteral("at %1,%2 %3")
                                .arg(withFrame.x())
                                .arg(withFrame.y())
                                .arg(sizeText(withFrame.size()))));
        const QTableWidget* liste = composer.ui->tableWidget_sendeTabelle;
        QCOMPARE(liste->rowCount(), 1);
        QVERIFY(composer.isListButtonEnabled(0, SendungsListeDelegate::StopColumn));
        const QRect viewport = liste->viewport()->rect();
        for (int column = 0; column < liste->columnCount(); ++column) {
            if (liste->isColumnHidden(column))
                continue;
            const QRect cell = liste->visualRect(liste->model()->index(0, column));
            QVERIFY2(viewport.contains(cell),
                     qPrintable(QStringLiteral("\"%1\" at %2 to %3 of a list %4 px wide")
                                    .arg(liste->horizontalHeaderItem(column)->text().simplified())
                                    .arg(cell.left())
                                    .arg(cell.right())
                                    .arg(viewport.width())));
        }
        // The status shows its spinner whole, and its text in the program's font.
        const QRect status = liste->visualRect(liste->model()->index(0, SendungsListeDelegate::StatusColumn));
        QVERIFY2(status.contains(SendungsListeDelegate::spinnerRect(status)),
                 qPrintable(QStringLiteral("a status %1 px wide").arg(status.width())));
        const QString statusText = composer.sendungsObjekt(0)->shownText();
        QVERIFY(!statusText.isEmpty());
        if (programFont)
            QVERIFY2(status.width() >= SendungsListeDelegate::statusWidthFor(statusText),
                     qPrintable(QStringLiteral("\"%1\" in a status %2 px wide").arg(statusText).arg(status.width())));
    }
};

KELV_TEST_MAIN(TestSmallScreens)
#include "tst_smallscreens.moc"
