#include "camerafixture.h"
#include "testenvironment.h"

#include "mainwindow/camera.h"
#include "app/globals.h"
#include "app/themes.h"
#include "ui_camera.h"

#include <QFile>
#include <QHash>
#include <QListWidget>
#include <QPainter>
#include <QPointer>
#include <QPushButton>

#include <algorithm>

namespace {

// Counts the style changes a widget goes through: each one lays out its contents anew.
class StyleChanges : public QObject
{
public:
    explicit StyleChanges(QWidget* widget)
    {
        widget->installEventFilter(this);
    }
    int count = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::StyleChange)
            ++count;
        return false;
    }
};

// The widgets that go through a style change once polished, for as long as this lives: each
// such change polishes the widget again and lays out its contents anew.
class RestyledAfterPolish : public QObject
{
public:
    RestyledAfterPolish() { QCoreApplication::instance()->installEventFilter(this); }
    ~RestyledAfterPolish() override { QCoreApplication::instance()->removeEventFilter(this); }

    bool contains(const QWidget* widget) const
    {
        return std::any_of(restyled.cbegin(), restyled.cend(),
                           [widget](const QPointer<QWidget>& restyledWidget) { return restyledWidget == widget; });
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (!watched->isWidgetType())
            return false;
        auto* widget = static_cast<QWidget*>(watched);
        // A widget gone and another made at its place is not the polished one.
        if (event->type() == QEvent::Polish)
            polished.insert(watched, widget);
        else if (event->type() == QEvent::StyleChange && polished.value(watched))
            restyled.append(widget);
        return false;
    }

private:
    QHash<QObject*, QPointer<QWidget>> polished;
    QList<QPointer<QWidget>> restyled;
};

// The share of visible pixels near `colour`, and their mean opacity.
struct Ink
{
    double matching = 0;
    double meanAlpha = 0;
};

Ink inkOf(const QPixmap& pixmap, const QColor& colour)
{
    const QImage image = pixmap.toImage().convertToFormat(QImage::Format_ARGB32);
    int visible = 0, matching = 0;
    double alphaSum = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            if (pixel.alpha() < 64)
                continue;
            ++visible;
            alphaSum += pixel.alphaF();
            if (qAbs(pixel.red() - colour.red()) < 12 && qAbs(pixel.green() - colour.green()) < 12
                && qAbs(pixel.blue() - colour.blue()) < 12)
                ++matching;
        }
    }
    Ink ink;
    if (visible > 0) {
        ink.matching = double(matching) / visible;
        ink.meanAlpha = alphaSum / visible;
    }
    return ink;
}

} // namespace

class TestThemeRefresh : public QObject
{
    Q_OBJECT

    KelvTest::CameraFixture fixture;

private slots:
    void cleanup() { fixture.tearDown(); }

    // A monochrome icon takes the colour at any size a button asks for, also sizes
    // nobody drew it at before; disabled it is faded.
    void tintedIconDrawsEverySizeInTheColour_data()
    {
        QTest::addColumn<int>("side");
        QTest::newRow("16") << 16;
        QTest::newRow("20") << 20;
        QTest::newRow("37") << 37;
        QTest::newRow("64") << 64;
    }
    void tintedIconDrawsEverySizeInTheColour()
    {
        QFETCH(int, side);
        const QColor colour(0x30, 0xc0, 0x60);
        const QIcon tinted = Themes::tintedIcon(QIcon(QStringLiteral(":/images/icons/delete.svg")), colour);
        const QPixmap normal = tinted.pixmap(QSize(side, side));
        QCOMPARE(normal.size(), QSize(side, side));
        const Ink ink = inkOf(normal, colour);
        QVERIFY2(ink.matching > 0.95, qPrintable(QString::number(ink.matching)));

        const Ink disabled = inkOf(tinted.pixmap(QSize(side, side), QIcon::Disabled), colour);
        QVERIFY(disabled.meanAlpha < 0.6);
    }

    void colouredIconKeepsItsColours()
    {
        QPixmap picture(32, 32);
        picture.fill(Qt::transparent);
        QPainter painter(&picture);
        painter.fillRect(0, 0, 16, 32, Qt::red);
        painter.fillRect(16, 0, 16, 32, Qt::blue);
        painter.end();
        const QIcon coloured(picture);
        QCOMPARE(Themes::tintedIcon(coloured, Qt::white).cacheKey(), coloured.cacheKey());
    }

    // A drawing is judged at the size its button draws it, small or large.
    void buttonKeepsAColouredDrawing_data()
    {
        QTest::addColumn<int>("side");
        QTest::newRow("16") << 16;
        QTest::newRow("48") << 48;
    }
    void buttonKeepsAColouredDrawing()
    {
        QFETCH(int, side);
        const QString path = KelvTest::homePath() + QStringLiteral("/coloured.svg");
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("<svg xmlns='http://www.w3.org/2000/svg' width='24' height='24' viewBox='0 0 24 24'>"
                   "<circle cx='12' cy='12' r='9' fill='#d02020'/><rect x='4' y='10' width='16' height='4' "
                   "fill='#2040d0'/></svg>");
        file.close();
        QWidget root;
        auto* button = new QPushButton(&root);
        button->setIconSize(QSize(side, side));
        const QIcon coloured(path);
        button->setIcon(coloured);
        Themes::tintButtonIcons(&root, Qt::white);
        QCOMPARE(button->icon().cacheKey(), coloured.cacheKey());
    }

    // A later theme tints the original drawing, so a button follows every theme change.
    void buttonsFollowEachThemeColour()
    {
        QWidget root;
        auto* button = new QPushButton(&root);
        button->setIcon(QIcon(QStringLiteral(":/images/icons/user.svg")));
        for (const QColor& colour : {QColor(Qt::white), QColor(0x20, 0x40, 0xa0), QColor(Qt::black)}) {
            Themes::tintButtonIcons(&root, colour);
            const Ink ink = inkOf(button->icon().pixmap(QSize(24, 24)), colour);
            QVERIFY2(ink.matching > 0.95, qPrintable(colour.name()));
        }
    }

    // The saved theme styles the window before it is polished: a style set afterwards polished
    // the whole central area and the menu bar again, and laid out the database list once more.
    void startPolishesTheWindowOnce_data()
    {
        QTest::addColumn<QString>("skin");
        QTest::addColumn<QString>("mode");
        for (const char* skin : {"KelvLight", "KelvDark", "KelvBlue", "KelvWhite", "WhiteWall", "RetroGrungeBlue"})
            QTest::newRow(skin) << QString::fromLatin1(skin) << QStringLiteral("color");
        QTest::newRow("custom colour") << QStringLiteral("custom") << QStringLiteral("color");
        QTest::newRow("custom picture") << QStringLiteral("custom") << QStringLiteral("picture");
    }

    void startPolishesTheWindowOnce()
    {
        QFETCH(QString, skin);
        QFETCH(QString, mode);
        const RestyledAfterPolish restyled;
        Camera* window = fixture.setUp({{QStringLiteral("actualSkin"), skin}, {QStringLiteral("backgroundMode"), mode}});
        QVERIFY(window->isVisible());
        QCOMPARE(actualSkin, skin);
        for (const QWidget* widget : QList<QWidget*>{window->ui->centralwidget, window->ui->listWidget_2, window->ui->menubar})
            QVERIFY2(!restyled.contains(widget), qPrintable(widget->objectName()));
    }

    // Resizing the window scales the picture again but leaves the styles that did not
    // change alone: setting them again re-laid out every list of the window.
    void resizeKeepsUnchangedStyles()
    {
        Camera* window = fixture.setUp();
        StyleChanges listChanges(window->ui->listWidget_2);
        const QString sheet = window->ui->listWidget_2->styleSheet();
        QVERIFY(!sheet.isEmpty());
        window->resize(window->size() + QSize(40, 30));
        QCoreApplication::processEvents();
        QCOMPARE(listChanges.count, 0);
        QCOMPARE(window->ui->listWidget_2->styleSheet(), sheet);

        // A theme that changes a sheet still applies it.
        window->ui->listWidget_2->setStyleSheet(QString());
        window->refreshBackground();
        QCOMPARE(window->ui->listWidget_2->styleSheet(), sheet);
    }
};

KELV_TEST_MAIN(TestThemeRefresh)
#include "tst_themerefresh.moc"
