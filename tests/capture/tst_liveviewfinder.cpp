#include "testenvironment.h"
#include "camerafixture.h"
#include "paintcounter.h"

#include "mainwindow/camera.h"
#include "app/datafolder.h"
#include "capture/viewfinderopacity.h"
#include "ui_camera.h"

#include <QCamera>
#include <QCameraViewfinder>
#include <QPainter>
#include <QScreen>

// The main window's viewfinder while the camera runs: each new frame paints the viewfinder
// alone, and the window looks as it would if every widget beneath painted too.
namespace {

// What the window shows on the screen: the pixels of its backing store.
QImage onScreen(QWidget* window)
{
    return window->screen()->grabWindow(window->winId()).toImage().convertToFormat(QImage::Format_RGB32);
}

QImage part(const QImage& image, const QRect& rect)
{
    return image.copy(rect);
}

// The picture of `image` with `hole` painted black: what lies around it.
QImage around(QImage image, const QRect& hole)
{
    QPainter(&image).fillRect(hole, Qt::black);
    return image;
}

} // namespace

class TestLiveViewfinder : public QObject
{
    Q_OBJECT

    KelvTest::CameraFixture fixture;
    Camera* window = nullptr;

    // The window in `theme`, its viewfinder `size` large (the layout's own when empty),
    // showing frames.
    bool showFrames(const QString& theme, const QSize& size)
    {
        const bool ownPicture = theme == QLatin1String("custom");
        QVariantMap settings{{QStringLiteral("actualSkin"), theme}};
        if (ownPicture)
            settings.insert(QStringLiteral("backgroundMode"), QStringLiteral("picture"));
        window = fixture.setUp(settings);
        if (ownPicture) {
            QImage picture(300, 200, QImage::Format_RGB32);
            QPainter painter(&picture);
            painter.fillRect(picture.rect(), QLinearGradient(0, 0, 300, 200));
            painter.fillRect(QRect(0, 0, 150, 100), Qt::darkCyan);
            painter.end();
            const QString folder = DataFolder::subFolder(QStringLiteral("Templates"));
            if (!QDir().mkpath(folder) || !picture.save(folder + QStringLiteral("/background.png")))
                return false;
            window->refreshBackground();
        }
        if (!QTest::qWaitForWindowExposed(window))
            return false;
        QCameraViewfinder* viewfinder = window->ui->viewfinder;
        if (size.isValid()) {
            viewfinder->setFixedSize(size);
            if (!KelvTest::waitFor([&] { return viewfinder->size() == size; }))
                return false;
        }
        // The window has settled at its new layout once five frames in a row paint nothing
        // beneath; on a busy machine its last steps can come after the first frames. One that
        // has not settled within fifty frames is left to the checks that follow.
        KelvTest::PaintCounter paints(viewfinder);
        int settledAt = 0;
        return KelvTest::waitFor(
            [&] {
                if (!paints.beneath.isEmpty()) {
                    paints.beneath.clear();
                    settledAt = paints.painted;
                }
                return paints.painted - settledAt >= 5 || paints.painted >= 50;
            });
    }

    QRect viewfinderRect() const
    {
        const QWidget* viewfinder = window->ui->viewfinder;
        return QRect(viewfinder->mapTo(window, QPoint()), viewfinder->size());
    }

    QRect frameRect() const
    {
        return ViewfinderOpacity::frameRect(window->ui->viewfinder).translated(viewfinderRect().topLeft());
    }

    static void themesAndShapes()
    {
        QTest::addColumn<QString>("theme");
        QTest::addColumn<QSize>("size");

        QTest::newRow("light, as laid out") << QStringLiteral("KelvLight") << QSize();
        QTest::newRow("dark, as laid out") << QStringLiteral("KelvDark") << QSize();
        QTest::newRow("white wall, as laid out") << QStringLiteral("WhiteWall") << QSize();
        QTest::newRow("white wall, wider than the frames") << QStringLiteral("WhiteWall") << QSize(300, 120);
        QTest::newRow("white wall, taller than the frames") << QStringLiteral("WhiteWall") << QSize(140, 220);
        QTest::newRow("white wall, the frames' shape") << QStringLiteral("WhiteWall") << QSize(200, 150);
        QTest::newRow("retro, taller than the frames") << QStringLiteral("RetroGrungeBlue") << QSize(150, 260);
        QTest::newRow("own picture, wider than the frames") << QStringLiteral("custom") << QSize(280, 140);
        QTest::newRow("light, wider than the frames") << QStringLiteral("KelvLight") << QSize(300, 120);
    }

private slots:
    void cleanup() { fixture.tearDown(); }

    void framesPaintTheViewfinderAlone_data() { themesAndShapes(); }

    void framesPaintTheViewfinderAlone()
    {
        QFETCH(QString, theme);
        QFETCH(QSize, size);
        QVERIFY(showFrames(theme, size));

        KelvTest::PaintCounter paints(window->ui->viewfinder);
        QVERIFY(KelvTest::waitFor([&paints] { return paints.painted >= 10; }));
        QVERIFY2(paints.beneath.isEmpty(), qPrintable(QStringLiteral("%1 paints beneath %2 frames: %3")
                                                          .arg(paints.beneath.size())
                                                          .arg(paints.painted)
                                                          .arg(paints.beneath.join(QStringLiteral(", ")))));
    }

    // Beside a frame of another shape, and where the frame was once the camera stops, the
    // window shows its own background, as if the viewfinder were not there.
    void windowShowsThroughBesideTheFrames_data() { themesAndShapes(); }

    void windowShowsThroughBesideTheFrames()
    {
        QFETCH(QString, theme);
        QFETCH(QSize, size);
        QVERIFY(showFrames(theme, size));

        const QRect viewfinder = viewfinderRect();
        const QRect frame = frameRect();
        QVERIFY(viewfinder.contains(frame));
        QVERIFY(!frame.isEmpty());
        const QImage running = onScreen(window);

        window->camera()->stop();
        QTRY_VERIFY(window->ui->viewfinder->sizeHint().isEmpty());
        // What shows equals the window painted afresh, parents first, then the widgets on them.
        const auto painted = [this] { return window->grab().toImage().convertToFormat(QImage::Format_RGB32); };
        QTRY_COMPARE(part(onScreen(window), viewfinder), part(painted(), viewfinder));
        const QImage stopped = onScreen(window);

        QCOMPARE(part(around(running, frame), viewfinder), part(around(stopped, frame), viewfinder));
        QVERIFY(part(running, frame) != part(stopped, frame));
    }
};

KELV_TEST_MAIN(TestLiveViewfinder)
#include "tst_liveviewfinder.moc"
