#include "documentsupport.h"
#include "testenvironment.h"

#include "app/datafolder.h"
#include "documents/print_setup.h"
#include "documents/texttemplate.h"
#include "ui_print_setup.h"

#include <QSignalSpy>

namespace {

QString templatePath(const QString& name)
{
    return DataFolder::subFolder(QStringLiteral("Templates")) + QLatin1Char('/') + name;
}

void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QString picture(const QString& name, int width, int height)
{
    const QString path = KelvTest::homePath() + QLatin1Char('/') + name;
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    image.save(path);
    return path;
}

const QStringList textTemplates = {
    QStringLiteral("Briefkopf_Header.html"),         QStringLiteral("BriefFuss_Bottom.html"),
    QStringLiteral("Ueberschrift.txt"),              QStringLiteral("Briefkopf_Header_Invoice.html"),
    QStringLiteral("BriefFuss_Bottom_Invoice.html"), QStringLiteral("Ueberschrift_Invoice.txt"),
    QStringLiteral("Body_Invoice.html")};

} // namespace

class TestPrintSetup : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        MessageBox::clearShown();
        FileDialog::clearShown();
        const QString folder = DataFolder::subFolder(QStringLiteral("Templates"));
        QDir(folder).removeRecursively();
        QDir().mkpath(folder);
        for (const QString& name : textTemplates)
            QVERIFY(QFile::copy(QStringLiteral(":/Templates/") + name, templatePath(name)));
        for (const QString& name : textTemplates)
            QFile::setPermissions(templatePath(name), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }

    void readingRule_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("isHtml");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("html");
        QTest::newRow("title") << QByteArray("Rechnung Nr:   ") << false << QStringLiteral("Rechnung Nr:   ")
                               << QStringLiteral("Rechnung Nr:   ");
        QTest::newRow("plain stops at NUL") << QByteArray("A & B\nC\0D", 9) << false << QStringLiteral("A & B\nC")
                                            << QStringLiteral("A &amp; B<br>C");
        QTest::newRow("utf-8 meta") << QByteArray("<html><head><meta charset=\"utf-8\"></head><body>Fu\xc3\x9f</body></html>")
                                    << true
                                    << QStringLiteral("<html><head><meta charset=\"utf-8\"></head><body>Fuß</body></html>")
                                    << QStringLiteral("<html><head><meta charset=\"utf-8\"></head><body>Fuß</body></html>");
    }
    void readingRule()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, isHtml);
        QFETCH(QString, text);
        QFETCH(QString, html);
        writeFile(templatePath(QStringLiteral("probe.txt")), bytes);
        const TextTemplate::Text read = TextTemplate::read(QStringLiteral("probe.txt"));
        QVERIFY(read.found);
        QCOMPARE(read.isHtml, isHtml);
        QCOMPARE(read.text, text);
        QCOMPARE(read.html(), html);
        QVERIFY(!TextTemplate::read(QStringLiteral("missing.txt")).found);
    }

    void opensWithTemplatesAndWidth()
    {
        Print_Setup window(nullptr, 300);
        Ui::Print_Setup* ui = window.form();
        QCOMPARE(window.windowTitle(), QStringLiteral("Print Settings"));
        QCOMPARE(ui->spinBox_pixelWidth->value(), 300);
        QCOMPARE(ui->spinBox_pixelWidth->minimum(), 10);
        QCOMPARE(ui->spinBox_pixelWidth->maximum(), 9999);
        QCOMPARE(ui->textEdit_Ueberschrift->toPlainText(), QStringLiteral("Radionische Analyse"));
        QCOMPARE(ui->textEdit_Ueberschrift_2->toPlainText(), QStringLiteral("Rechnung Nr:   "));
        QVERIFY(!ui->textEdit_Kopf->toPlainText().isEmpty());
        QVERIFY(!ui->textEdit_body->toPlainText().isEmpty());
        QVERIFY(ui->label_headerPicture->pixmap(Qt::ReturnByValue).isNull());
        KelvTest::saveScreenshot(&window, QStringLiteral("print_settings"));
    }

    void saveWritesEveryTemplateAndWidth()
    {
        Print_Setup window(nullptr, 480);
        QSignalSpy width(&window, &Print_Setup::signal_saveWidthLogoInCameraSettings);
        Ui::Print_Setup* ui = window.form();
        ui->textEdit_Ueberschrift->setPlainText(QStringLiteral("Befund"));
        ui->textEdit_Fuss_2->setHtml(QStringLiteral("<p>Danke für Ihr Vertrauen</p>"));
        for (const QString& name : textTemplates)
            QFile::remove(templatePath(name));
        ui->spinBox_pixelWidth->setValue(320);
        window.show();
        ui->pushButton_saveFuss->click();

        for (const QString& name : textTemplates)
            QVERIFY2(QFile::exists(templatePath(name)), qPrintable(name));
        QCOMPARE(readAll(templatePath(QStringLiteral("Ueberschrift.txt"))), QByteArray("Befund"));
        const TextTemplate::Text footer = TextTemplate::read(QStringLiteral("BriefFuss_Bottom_Invoice.html"));
        QVERIFY(footer.isHtml);
        QVERIFY(footer.text.contains(QStringLiteral("Danke für Ihr Vertrauen")));
        QCOMPARE(width.size(), 1);
        QCOMPARE(width.first().at(0).toInt(), 320);
        QVERIFY(!QFile::exists(templatePath(QStringLiteral("logoPrint.png"))));
        QVERIFY(!window.isVisible());
        QVERIFY(MessageBox::shown().isEmpty());
    }

    // The logo is stored as loaded, not at the size of its preview.
    void logoStoredAtItsOwnSize()
    {
        Print_Setup window(nullptr, 480);
        FileDialog::setNextFileName(picture(QStringLiteral("big.png"), 1200, 300));
        window.form()->pushButton_insertLogo->click();
        QCOMPARE(FileDialog::shown().first().caption, QStringLiteral("Open File"));
        QCOMPARE(FileDialog::shown().first().filter, QStringLiteral("Images (*.png *.xpm *.jpg)"));
        QCOMPARE(window.form()->label_headerPicture->pixmap(Qt::ReturnByValue).width(), 480);
        window.form()->spinBox_pixelWidth->setValue(240);
        QCOMPARE(window.form()->label_headerPicture->pixmap(Qt::ReturnByValue).width(), 240);
        window.form()->pushButton_saveFuss->click();
        QCOMPARE(QImage(templatePath(QStringLiteral("logoPrint.png"))).size(), QSize(1200, 300));

        // Opened again, the stored logo is previewed within the width and saved unchanged.
        Print_Setup again(nullptr, 240);
        QVERIFY(again.form()->label_headerPicture->pixmap(Qt::ReturnByValue).width() <= 240);
        again.form()->pushButton_saveFuss->click();
        QCOMPARE(QImage(templatePath(QStringLiteral("logoPrint.png"))).size(), QSize(1200, 300));
    }

    void removeLogoThenSaveRemovesIt()
    {
        QVERIFY(QImage(picture(QStringLiteral("old.png"), 400, 100)).save(templatePath(QStringLiteral("logoPrint.png"))));
        Print_Setup window(nullptr, 480);
        QVERIFY(!window.form()->label_headerPicture->pixmap(Qt::ReturnByValue).isNull());
        window.form()->pushButton_removeLogo->click();
        QVERIFY(window.form()->label_headerPicture->pixmap(Qt::ReturnByValue).isNull());
        window.form()->pushButton_saveFuss->click();
        QVERIFY(!QFile::exists(templatePath(QStringLiteral("logoPrint.png"))));
    }

    void cancelledLoadKeepsLogo()
    {
        QVERIFY(QImage(picture(QStringLiteral("kept.png"), 400, 100)).save(templatePath(QStringLiteral("logoPrint.png"))));
        Print_Setup window(nullptr, 480);
        window.form()->pushButton_insertLogo->click(); // no answer queued: cancelled
        window.form()->spinBox_pixelWidth->setValue(200);
        QCOMPARE(window.form()->label_headerPicture->pixmap(Qt::ReturnByValue).width(), 200);
        window.form()->pushButton_saveFuss->click();
        QCOMPARE(QImage(templatePath(QStringLiteral("logoPrint.png"))).size(), QSize(400, 100));
    }

    void writeFailuresAreReported()
    {
        // A folder in place of a file makes that one write fail; the others still happen.
        QFile::remove(templatePath(QStringLiteral("Ueberschrift.txt")));
        QDir().mkpath(templatePath(QStringLiteral("Ueberschrift.txt")));
        QFile::remove(templatePath(QStringLiteral("Body_Invoice.html")));
        QDir().mkpath(templatePath(QStringLiteral("Body_Invoice.html")));
        Print_Setup window(nullptr, 480);
        QSignalSpy width(&window, &Print_Setup::signal_saveWidthLogoInCameraSettings);
        window.show();
        window.form()->pushButton_saveFuss->click();
        const QList<MessageBox::Shown> shown = MessageBox::shown();
        QCOMPARE(shown.size(), 2);
        QCOMPARE(shown.at(0).title, QStringLiteral("Info"));
        QCOMPARE(shown.at(0).text, QStringLiteral("Could not write to file \"%1\"")
                                       .arg(QDir::toNativeSeparators(templatePath(QStringLiteral("Body_Invoice.html")))));
        QVERIFY(shown.at(1).text.endsWith(QStringLiteral("Ueberschrift.txt\"")));
        QCOMPARE(width.size(), 1);
        QVERIFY(!window.isVisible());
        QVERIFY(QFile::exists(templatePath(QStringLiteral("Briefkopf_Header.html"))));
    }
};

KELV_TEST_MAIN(TestPrintSetup)
#include "tst_printsetup.moc"
