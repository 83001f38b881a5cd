// Names the user typed are shown as typed, in boxes and on the main window's client
// button; a box stands in front of a modal progress dialog; the first line keeps the
// dots of capital umlauts.
#include "testenvironment.h"
#include "camerafixture.h"

#include "mainwindow/camera.h"
#include "app/globals.h"
#include "ui_camera.h"

#include <QFontDatabase>
#include <QLabel>
#include <QProgressDialog>

namespace {

// The name holds a double quote, an ampersand and an HTML tag, characters that rich text would
// read as markup instead of showing them.
const char* const typedName = "Müller \"Q\" & <i>";

// The label names are the object names QMessageBox gives its own text labels; findChild returns
// null if no such label exists.
QLabel* label(QMessageBox& box, const char* name)
{
    return box.findChild<QLabel*>(QLatin1String(name));
}

} // namespace

class TestMessageBoxText : public QObject
{
    Q_OBJECT

private slots:
    // After prepare, the box and both of its labels use plain text, so the typed name is shown as
    // characters and not read as markup.
    void typedNamesAreNotMarkup()
    {
        QMessageBox box(QMessageBox::Warning, QStringLiteral("Info"), QString::fromUtf8(typedName));
        box.setInformativeText(QString::fromUtf8(typedName));
        MessageBox::prepare(box);
        QCOMPARE(box.textFormat(), Qt::PlainText);
        QCOMPARE(label(box, "qt_msgbox_label")->textFormat(), Qt::PlainText);
        QCOMPARE(label(box, "qt_msgbox_informativelabel")->textFormat(), Qt::PlainText);
    }

    // A box set to rich text before prepare keeps it, so prepare changes the format only where
    // none was asked for.
    void richTextOnlyWhenAskedFor()
    {
        QMessageBox box(QMessageBox::Information, QStringLiteral("Info"), QStringLiteral("<b>bold</b>"));
        box.setTextFormat(Qt::RichText);
        MessageBox::prepare(box);
        QCOMPARE(box.textFormat(), Qt::RichText);
    }

    // Loads the Lato font shipped in the resources and makes it the application font for this
    // check.
    void capitalUmlautsKeepTheirDots()
    {
        const int font = QFontDatabase::addApplicationFont(QStringLiteral(":/Lato2OFL/Lato-Regular.ttf"));
        QVERIFY(font >= 0);
        const QFont previous = QApplication::font();
        QApplication::setFont(QFont(QFontDatabase::applicationFontFamilies(font).first()));
        QMessageBox box(QMessageBox::Question, QString(), QString::fromUtf8("Änderungen verworfen."));
        MessageBox::prepare(box);
        QLabel* text = label(box, "qt_msgbox_label");
        const QFontMetrics metrics(text->font());
        // Contents top plus ascent is the baseline's y, and the bounding rectangle's top is
        // negative above the baseline, so the sum is the y of the highest dot; at 0 or more the
        // dots lie inside the label.
        const int glyphTop = text->contentsRect().top() + metrics.ascent()
            + metrics.boundingRect(QString::fromUtf8("ÄÖÜ")).top();
        // The font is set back before the check, so a failing check does not leave the other tests
        // with this font.
        QApplication::setFont(previous);
        QVERIFY2(glyphTop >= 0, qPrintable(QString::number(glyphTop)));
    }

    // With a window-modal progress dialog active, ownerFor gives the progress dialog both for its
    // window and for no widget at all, gives a widget inside the dialog itself, and gives the
    // window again once the dialog is closed.
    void boxStandsInFrontOfAModalProgress()
    {
        QWidget window;
        window.show();
        QProgressDialog progress(QStringLiteral("Removing files..."), QStringLiteral("Cancel"), 0, 2, &window);
        progress.setWindowModality(Qt::WindowModal);
        progress.show();
        QTRY_COMPARE(QApplication::activeModalWidget(), &progress);
        QCOMPARE(MessageBox::ownerFor(&window), &progress);
        QCOMPARE(MessageBox::ownerFor(nullptr), &progress);
        QLabel inside(&progress);
        QCOMPARE(MessageBox::ownerFor(&inside), &inside);
        progress.close();
        QTRY_VERIFY(!QApplication::activeModalWidget());
        QCOMPARE(MessageBox::ownerFor(&window), &window);
    }

    void clientButtonShowsTheAmpersand()
    {
        KelvTest::CameraFixture fixture;
        Camera* window = fixture.setUp();
        const KlientStruct before = KlientAktuellCamera;
        KlientAktuellCamera.nachname = QStringLiteral("Müller & Söhne");
        KlientAktuellCamera.vorname = QStringLiteral("Eva");
        QVERIFY(fixture.invoke("klientWillInCamera"));
        // The global client is set back straight after the call, before any check can end the
        // test, so a failure does not leave it changed.
        KlientAktuellCamera = before;
        // A push button reads a single '&' as the mark of its shortcut letter, so it is doubled to
        // be shown as an ampersand.
        QCOMPARE(window->ui->pushButton_chooseClientWithName->text(), QStringLiteral("Müller && Söhne, Eva"));
        QVERIFY(window->ui->pushButton_chooseClientWithName->toolTip().isEmpty());
        fixture.tearDown();
    }

    // A 300-character name ran across the analysis button beside it.
    void longClientNameIsShortenedWithItsToolTip()
    {
        KelvTest::CameraFixture fixture;
        Camera* window = fixture.setUp();
        const KlientStruct before = KlientAktuellCamera;
        KlientAktuellCamera.nachname = QString(300, QLatin1Char('W'));
        KlientAktuellCamera.vorname = QStringLiteral("Eva");
        QVERIFY(fixture.invoke("klientWillInCamera"));
        KlientAktuellCamera = before;
        QPushButton* button = window->ui->pushButton_chooseClientWithName;
        // U+2026 is the horizontal ellipsis that ends the shortened name.
        QVERIFY(button->text().endsWith(QChar(0x2026)));
        QCOMPARE(button->toolTip(), QString(300, QLatin1Char('W')) + QStringLiteral(", Eva"));
        // Bounding the size hint by 40 average characters keeps the shortened button narrow beside
        // its neighbour; the message gives the width found.
        QVERIFY2(button->sizeHint().width() < 40 * button->fontMetrics().averageCharWidth(),
                 qPrintable(QString::number(button->sizeHint().width())));
        fixture.tearDown();
    }
};

KELV_TEST_MAIN(TestMessageBoxText)
#include "tst_messageboxtext.moc"
