// A window whose fonts are kept gives a text made after it shows the font of its place, sized in
// points or in pixels, and the text keeps it through the style sheets set on the window later.
#include "testenvironment.h"

#include "logcapture.h"

#include "app/programfont.h"

#include <QApplication>
#include <QLabel>
#include <QVBoxLayout>

namespace {

QFont pointSized(qreal points)
{
    QFont font;
    font.setPointSizeF(points);
    return font;
}

QFont pixelSized(int pixels)
{
    QFont font;
    font.setPixelSize(pixels);
    return font;
}

QString described(const QFont& font)
{
    return QStringLiteral("%1 pt, %2 px, weight %3").arg(font.pointSizeF()).arg(font.pixelSize()).arg(font.weight());
}

} // namespace

class TestProgramFont : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { ProgramFont::apply(); }

    // A text made in an area of the shown window that has a font of its own, under the theme's
    // sheet on that area, as the camera buttons of the main window's console are. It has the
    // area's font with what it sets itself, not the application's, and keeps it when another
    // theme's sheet comes.
    void laterTextTakesTheFontOfItsPlace_data()
    {
        QTest::addColumn<QFont>("areaFont");
        QTest::addColumn<bool>("bold");
        QTest::addColumn<QFont>("expected");
        QTest::newRow("nothing of its own") << pointSized(9) << false << pointSized(9);
        QFont boldNine = pointSized(9);
        boldNine.setBold(true);
        QTest::newRow("bold of its own") << pointSized(9) << true << boldNine;
        QTest::newRow("area sized in pixels") << pixelSized(15) << false << pixelSized(15);
    }
    void laterTextTakesTheFontOfItsPlace()
    {
        QFETCH(QFont, areaFont);
        QFETCH(bool, bold);
        QFETCH(QFont, expected);
        QVERIFY2(QApplication::font().pointSizeF() != expected.pointSizeF(), qPrintable(described(QApplication::font())));

        const KelvTest::LogCapture log;
        QWidget window;
        window.setFont(pointSized(10));
        auto* area = new QWidget(&window);
        area->setFont(areaFont);
        area->setStyleSheet(QStringLiteral("background: #fbf7ee; color: #201F1D;"));
        auto* layout = new QVBoxLayout(area);
        ProgramFont::keepFonts(&window);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));

        auto* text = new QLabel(QStringLiteral("Resonanz"));
        if (bold) {
            QFont own;
            own.setBold(true);
            text->setFont(own);
        }
        layout->addWidget(text);
        QTRY_VERIFY(text->isVisible());
        const auto differs = [&] {
            const QFont shown = text->font();
            return shown.pointSizeF() != expected.pointSizeF() || shown.pixelSize() != expected.pixelSize()
                           || shown.weight() != expected.weight()
                       ? described(shown)
                       : QString();
        };
        const QString shown = differs();
        QVERIFY2(shown.isEmpty(), qPrintable(QStringLiteral("%1, expected %2").arg(shown, described(expected))));
        area->setStyleSheet(QStringLiteral("background: #37404B; color: #C1C3C7;"));
        const QString afterAnotherSheet = differs();
        QVERIFY2(afterAnotherSheet.isEmpty(), qPrintable(QStringLiteral("after another sheet %1, expected %2")
                                                             .arg(afterAnotherSheet, described(expected))));
        // A size in pixels is kept as one, not handed to QFont as points, which it refuses.
        const QStringList refused = log.containing(QStringLiteral("QFont"));
        QVERIFY2(refused.isEmpty(), qPrintable(refused.join(QLatin1Char('\n'))));
    }
};

KELV_TEST_MAIN(TestProgramFont)
#include "tst_programfont.moc"
