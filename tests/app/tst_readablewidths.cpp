/*
 * Checks that texts show whole on a desktop-sized offscreen screen: names and result mode on first
 * start, the new-database dialog's title, the register's birthdays, long paths in message boxes
 * and sync file names. It also checks the widths PanelWidths::startWidths shares out and where
 * ScreenPlacement::centredWithin puts a window. The scale factor is set in a static initializer of
 * the anonymous namespace, while the file's statics are initialized. writeLanguage must run before
 * a Camera is built, and German installs a translator only for the scope of one test. neededWidth
 * and rightmostInk measure cells: the room a column needs and where its drawn text ends.
 */
#include "testenvironment.h"

#include "headertext.h"

#include "mainwindow/camera.h"
#include "app/datafolder.h"
#include "app/panelwidths.h"
#include "app/screenplacement.h"
#include "broadcasts/staffelsendung.h"
#include "clients/klient.h"
#include "databases/editor.h"
#include "sync/synccenter.h"
#include "ui_camera.h"
#include "ui_synccenter.h"

#include <QClipboard>
#include <QComboBox>
#include <QFontDatabase>
#include <QHeaderView>
#include <QInputDialog>
#include <QLabel>
#include <QListWidget>
#include <QScopeGuard>
#include <QScreen>
#include <QSettings>
#include <QTableView>
#include <QTextLayout>
#include <QTimer>

namespace {

// The offscreen screen is 800 x 600; at this scale it offers the 1920 x 1440 of a usual desktop.
const bool desktopSizedScreen = qputenv("QT_SCALE_FACTOR", "0.4166667");

// Stores the language under Camera/aktuelleSprache in the INI settings file, where a Camera built
// afterwards reads it.
void writeLanguage(const QString& language)
{
    // The Settings folder is made first, as QSettings cannot write its file into a folder that
    // does not exist.
    QDir().mkpath(DataFolder::subFolder(QStringLiteral("Settings")));
    QSettings settings(DataFolder::settingsFile(), QSettings::IniFormat);
    settings.setValue(QStringLiteral("Camera/aktuelleSprache"), language);
    // sync writes the value to disk at once, before the Camera in the same test reads it.
    settings.sync();
}

// The German catalogue for the time of one test.
class German
{
public:
    // The translator is installed only when on is true and the catalogue loads; otherwise texts
    // stay untranslated.
    explicit German(bool on)
    {
        if (on && translator.load(QStringLiteral(":/kelv_en.qm")))
            QCoreApplication::installTranslator(&translator);
    }
    // Removing is done in any case; QCoreApplication::removeTranslator simply returns false for a
    // translator it does not hold.
    ~German() { QCoreApplication::removeTranslator(&translator); }
    // Copying is forbidden because the application holds the translator by its address.
    German(const German&) = delete;
    German& operator=(const German&) = delete;

private:
    QTranslator translator;
};

// What the delegate needs to show the widest cell of the column whole.
int neededWidth(const QAbstractItemView* view, int column)
{
    // QAbstractItemView takes the column's width hint from the delegate's size hints for its
    // items.
    return view->sizeHintForColumn(column);
}

// The rightmost column of the cell in which something is drawn on the cell's ground.
int rightmostInk(QTableView* table, const QModelIndex& index)
{
    const QRect cell = table->visualRect(index);
    QImage shown(cell.size(), QImage::Format_ARGB32);
    // Only the cell's region of the viewport is drawn, with the cell's top left placed at the
    // image's origin.
    table->viewport()->render(&shown, QPoint(), QRegion(cell));
    // The ground colour is sampled one pixel from the cell's top and two from its right edge, a
    // spot taken to be free of text.
    const QColor ground = shown.pixelColor(shown.width() - 2, 1);
    // Columns are scanned from the right, so the first column with a pixel whose lightness differs
    // from the ground by more than 60 (on the 0 to 255 scale) is the rightmost ink; -1 means
    // nothing was drawn.
    for (int x = shown.width() - 1; x >= 0; --x) {
        for (int y = 0; y < shown.height(); ++y) {
            const QColor pixel = shown.pixelColor(x, y);
            if (qAbs(pixel.lightness() - ground.lightness()) > 60)
                return x;
        }
    }
    return -1;
}

} // namespace

// Registers QMargins with the meta-type system, so that it can be a column of the test data.
Q_DECLARE_METATYPE(QMargins)

class TestReadableWidths : public QObject
{
    Q_OBJECT

private slots:
    // Every test function starts from a cleared home folder and with no record of message boxes
    // shown.
    void init()
    {
        KelvTest::clearHome();
        MessageBox::clearShown();
    }

    void screenIsDesktopSized()
    {
        // qputenv returns true once the variable is set, so this fails if the scale factor was
        // never put in place.
        QVERIFY(desktopSizedScreen);
        // 1900 rather than 1920 leaves room for rounding in the scaled size.
        QVERIFY(QGuiApplication::primaryScreen()->availableGeometry().width() >= 1900);
    }

    void firstStartShowsWholeNamesAndMode_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("modeText");
        QTest::newRow("German") << "deutsch" << QString::fromUtf8("von ALLEN gewählten DB [Datenbanken Fairness]");
        QTest::newRow("English") << "english" << "of all selected db, Database fairness";
    }
    // The layout is activated without showing the window, so widths are computed as they would be
    // on first start. The test then checks that the widest name fits the list, that the mode is
    // not cut, and that the window stays within the screen.
    void firstStartShowsWholeNamesAndMode()
    {
        QFETCH(QString, language);
        QFETCH(QString, modeText);
        writeLanguage(language);
        Camera camera;
        camera.ui->centralwidget->layout()->activate();

        const QListWidget* list = camera.ui->listWidget_2;
        // More than 50 names make sure the widest-name check runs over a full list.
        QVERIFY(list->count() > 50);
        QVERIFY2(list->sizeHintForColumn(0) <= list->viewport()->width(),
                 qPrintable(QStringLiteral("widest name %1 px, list shows %2 px")
                                .arg(list->sizeHintForColumn(0))
                                .arg(list->viewport()->width())));

        const QComboBox* mode = camera.ui->comboBox;
        QCOMPARE(mode->currentText(), modeText);
        // cutComboText returns an empty string when the current text is shown whole, and otherwise
        // a description used as the failure message.
        const QString cut = KelvTest::cutComboText(mode);
        QVERIFY2(cut.isEmpty(), qPrintable(cut));

        // Nothing was pushed past the window's edge to make room.
        QVERIFY(camera.ui->centralwidget->minimumSizeHint().width() <= camera.ui->centralwidget->width());
        QVERIFY(camera.width() <= QGuiApplication::primaryScreen()->availableGeometry().width());
    }

    // The rows trace the sharing: with 1000 px both get their contents, 480 and 460; with 800 the
    // mode keeps 460 and the names take the other 340; with 500 each keeps its usual share, 200
    // and 320; with 650 the names keep 200 and the mode takes the other 450; usual shares wider
    // than the contents win, and the bounds hold at both ends.
    void startWidthsShareTheRoom_data()
    {
        QTest::addColumn<int>("room");
        QTest::addColumn<int>("namesUsual");
        QTest::addColumn<int>("namesContents");
        QTest::addColumn<int>("modeUsual");
        QTest::addColumn<int>("modeContents");
        QTest::addColumn<int>("expectedNames");
        QTest::addColumn<int>("expectedMode");

        QTest::newRow("room for both") << 1000 << 200 << 480 << 320 << 460 << 480 << 460;
        QTest::newRow("names give way to the mode") << 800 << 200 << 480 << 320 << 460 << 340 << 460;
        QTest::newRow("each keeps its usual share") << 500 << 200 << 480 << 320 << 460 << 200 << 320;
        QTest::newRow("mode gives way above its usual share") << 650 << 200 << 480 << 320 << 460 << 200 << 450;
        QTest::newRow("contents narrower than the usual share") << 2000 << 300 << 150 << 400 << 250 << 300 << 400;
        QTest::newRow("held to the maximum") << 5000 << 200 << 3000 << 320 << 460 << 1000 << 460;
        QTest::newRow("held to the minimum") << 100 << 10 << 20 << 30 << 40 << 50 << 200;
    }
    void startWidthsShareTheRoom()
    {
        QFETCH(int, room);
        QFETCH(int, namesUsual);
        QFETCH(int, namesContents);
        QFETCH(int, modeUsual);
        QFETCH(int, modeContents);
        // The third and fourth values act as lower and upper bounds, as the last two rows show:
        // 3000 is held to 1000, while 10 and 30 are raised to 50 and 200.
        const PanelWidths::StartWidths widths =
            PanelWidths::startWidths(room, {namesUsual, namesContents, 50, 1000}, {modeUsual, modeContents, 200, 1000});
        // QTEST compares with the data column of the given name in the running row.
        QTEST(widths.datenbanken, "expectedNames");
        QTEST(widths.konsole, "expectedMode");
    }

    void newDatabaseDialogShowsItsTitle_data()
    {
        QTest::addColumn<bool>("german");
        QTest::addColumn<QString>("title");
        QTest::newRow("German") << true << "Neue Datenbank.";
        QTest::newRow("English") << false << "New database.";
    }
    void newDatabaseDialogShowsItsTitle()
    {
        QFETCH(bool, german);
        QTranslator translator;
        if (german) {
            QVERIFY(translator.load(QStringLiteral(":/kelv_en.qm")));
            QCoreApplication::installTranslator(&translator);
        }
        Editor editor;
        QString shownTitle;
        int dialogWidth = 0;
        QFont titleFont;
        // The zero-delay timer fires once the dialog's own event loop runs, so it sees the open
        // input dialog, records its title, width and font, and rejects it to end the call below.
        // If no input dialog is active, nothing is recorded and the title check fails.
        QTimer::singleShot(0, this, [&] {
            auto* dialog = qobject_cast<QInputDialog*>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            shownTitle = dialog->windowTitle();
            dialogWidth = dialog->width();
            titleFont = dialog->font();
            dialog->reject();
        });
        // Test mode is turned off only around this call, so that the real dialog is shown, and
        // turned back on straight after.
        InputDialog::setTestMode(false);
        editor.newDatabaseButtonclicked();
        InputDialog::setTestMode(true);
        QCoreApplication::removeTranslator(&translator);

        QTEST(shownTitle, "title");
        // The title bar shows the title, then the program's name, beside its buttons.
        titleFont.setBold(true);
        const QFontMetrics metrics(titleFont);
        const QString barText = shownTitle + QStringLiteral(" \u2014 ") + QGuiApplication::applicationDisplayName();
        // The bar text is measured in bold, and four line heights are added as room for the title
        // bar's buttons.
        const int needed = metrics.horizontalAdvance(barText) + 4 * metrics.height();
        QVERIFY2(dialogWidth >= needed,
                 qPrintable(QStringLiteral("dialog %1 px, title bar needs %2 px").arg(dialogWidth).arg(needed)));
    }

    void registerShowsWholeBirthdays_data()
    {
        QTest::addColumn<bool>("german");
        QTest::addColumn<bool>("programFont");
        QTest::newRow("German") << true << false;
        QTest::newRow("English") << false << false;
        QTest::newRow("German, the program's font") << true << true;
        QTest::newRow("English, the program's font") << false << true;
    }
    void registerShowsWholeBirthdays()
    {
        QFETCH(bool, german);
        QFETCH(bool, programFont);
        // The translator is installed while language lives, that is, until the test ends.
        const German language(german);
        // The main window sets its font, unhinted, for the whole program; the register's
        // table inherits the hinting, which draws its texts a fraction wider.
        const QFont before = QApplication::font();
        if (programFont) {
            const int id = QFontDatabase::addApplicationFont(QStringLiteral(":/Lato2OFL/Lato-Regular.ttf"));
            QVERIFY(id != -1);
            QFont font(QFontDatabase::applicationFontFamilies(id).first());
            font.setHintingPreference(QFont::PreferNoHinting);
            QApplication::setFont(font);
        }
        // The guard restores the application font at every exit, including a failed check, which
        // returns from the function early.
        const auto restore = qScopeGuard([&before] { QApplication::setFont(before); });
        Klient clients(nullptr);
        QVERIFY(QTest::qWaitForWindowExposed(&clients));
        auto* table = clients.findChild<QTableView*>(QStringLiteral("tableView"));
        QVERIFY(table && table->model());
        // The register's own first clients carry birthdays such as "14.03.1978".
        QVERIFY(table->model()->index(0, 4).data().toString().contains(QLatin1Char('.')));
        // The delegate's room for the widest birthday shown, its margins included.
        QVERIFY2(table->columnWidth(4) >= neededWidth(table, 4),
                 qPrintable(QStringLiteral("birthday column %1 px, a birthday needs %2 px")
                                .arg(table->columnWidth(4))
                                .arg(neededWidth(table, 4))));
    }

    void windowsOpenWithinTheScreen_data()
    {
        QTest::addColumn<QRect>("available");
        QTest::addColumn<QSize>("wanted");
        QTest::addColumn<QMargins>("frame");
        QTest::addColumn<QRect>("expected");
        const QMargins frame(1, 25, 1, 1);
        QTest::newRow("broadcast type on a 1000-px screen")
            << QRect(0, 0, 1920, 1000) << QSize(1046, 750) << frame << QRect(437, 137, 1046, 750);
        QTest::newRow("lower than the window with its title bar")
            << QRect(0, 0, 1280, 760) << QSize(1046, 750) << frame << QRect(117, 25, 1046, 734);
        QTest::newRow("larger than the screen") << QRect(0, 0, 800, 600) << QSize(1046, 750) << QMargins()
                                                << QRect(0, 0, 800, 600);
        QTest::newRow("screen beside another, below a panel")
            << QRect(1920, 40, 1280, 984) << QSize(800, 600) << frame << QRect(2160, 244, 800, 600);
    }
    void windowsOpenWithinTheScreen()
    {
        QFETCH(QRect, available);
        QFETCH(QSize, wanted);
        QFETCH(QMargins, frame);
        QFETCH(QRect, expected);
        const QRect placed = ScreenPlacement::centredWithin(available, wanted, frame);
        QCOMPARE(placed, expected);
        // The rectangle returned excludes the frame, so the frame is added back before checking
        // that the whole window fits.
        QVERIFY(available.contains(placed.marginsAdded(frame)));
    }

    void broadcastTypeDialogOpensWithinTheScreen()
    {
        StaffelSendung dialog(nullptr);
        const QRect available = ScreenPlacement::workingScreen()->availableGeometry();
        // frameAllowance supplies the title bar and border the window system adds around the
        // dialog's geometry.
        const QRect withFrame = dialog.geometry().marginsAdded(ScreenPlacement::frameAllowance(&dialog));
        QVERIFY2(available.contains(withFrame),
                 qPrintable(QStringLiteral("%1,%2 %3x%4")
                                .arg(withFrame.x())
                                .arg(withFrame.y())
                                .arg(withFrame.width())
                                .arg(withFrame.height())));
        // Where there is room, the dialog keeps the size it was laid out for.
        QCOMPARE(dialog.size(), QSize(1046, 750));
    }

    // A path too long for one line breaks after its separators, so that no folder or file name
    // is cut in two; only a name too wide for the box by itself breaks inside, and only where
    // a line holds nothing else: the line before it breaks at the separator or space in front.
    void longPathWrapsInsideTheBox_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("namesFit");
        // 62 characters, wider than a line of the box.
        const QString longName = QStringLiteral("Beispielhaft_Lena_Marie_von_Hohenstein_zu_Wasserburg_am_Inn_WW");
        QTest::newRow("a folder name wider than the box")
            << QStringLiteral("/home/anwender/Dokumente/Kelv/Klienten/") + QStringLiteral("Beispielhaft_")
                   + QString(60, QLatin1Char('L')) + QStringLiteral("ena_") + QString(60, QLatin1Char('W'))
                   + QStringLiteral("/KElV_Analyse_15_12_2026.json")
            << false;
        QTest::newRow("names that fit the box")
            << QStringLiteral("/home/anwender_mit_langem_namen/Dokumente/Kelv_Radionik_Arbeitsplatz/"
                              "Einstellungen_und_Sicherungen/Praxis_Nord_Benutzerprofil/.kelvSettings.conf.lock")
            << true;
        QTest::newRow("a 62-character folder name after a short path")
            << QStringLiteral("/home/anwender/Kelv/") + longName << false;
        QTest::newRow("a 62-character folder name inside a path")
            << QStringLiteral("/home/anwender/Dokumente/Kelv/Klienten/") + longName
                   + QStringLiteral("/KElV_Analyse_15_12_2026.json")
            << false;
        QTest::newRow("a 62-character name after a space")
            << QStringLiteral("/home/anwender/Dokumente/Kelv/Klienten/Kopie von ") + longName << false;
        QTest::newRow("a 62-character name first")
            << longName + QStringLiteral("/Dokumente/Kelv/Klienten/KElV_Analyse_15_12_2026.json") << false;
    }
    void longPathWrapsInsideTheBox()
    {
        QFETCH(QString, path);
        QFETCH(bool, namesFit);
        // The path stands alone on the second of three lines, which the check below picks out by
        // splitting at newlines.
        const QString text = QStringLiteral("Could not write to the file:\n") + path
                             + QStringLiteral("\nNothing was written.");
        QMessageBox box(QMessageBox::Warning, QString(), text, QMessageBox::Ok);
        MessageBox::prepare(box);
        box.show();
        QVERIFY(QTest::qWaitForWindowExposed(&box));

        // Every line of the text fits the label, and the box stays on the screen.
        auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
        QVERIFY(label);
        QVERIFY2(label->minimumSizeHint().width() <= label->width(),
                 qPrintable(QStringLiteral("the text needs %1 px, the label has %2 px")
                                .arg(label->minimumSizeHint().width())
                                .arg(label->width())));
        // The frame geometry includes the title bar, so the whole box, not just its contents, must
        // lie on the screen.
        QVERIFY(box.screen()->availableGeometry().contains(box.frameGeometry()));

        // The path's line laid out as the label lays it out, at the label's width.
        const QString shownPath = label->text().split(QLatin1Char('\n')).at(1);
        QTextLayout layout(shownPath, label->font());
        QTextOption option;
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        layout.setTextOption(option);
        layout.beginLayout();
        QStringList lines;
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            // Each line gets the label's contents width, as the label gives its own lines.
            line.setLineWidth(label->contentsRect().width());
            lines << shownPath.mid(line.textStart(), line.textLength()).remove(QChar(0x200B));
        }
        layout.endLayout();
        // More than one line proves the path really wraps at this width.
        QVERIFY2(lines.size() > 1, qPrintable(lines.join(QLatin1Char('|'))));
        // When every name fits, each line but the last ends in a separator.
        for (int i = 0; namesFit && i + 1 < lines.size(); ++i)
            QVERIFY2(lines.at(i).endsWith(QLatin1Char('/')), qPrintable(lines.join(QLatin1Char('|'))));
        // A line that ends inside a name holds nothing but a piece of that name, and (but for
        // what rounding takes) it is full.
        const QRegularExpression breakAfter(QStringLiteral("[/ ]"));
        const QFontMetricsF metrics(label->font());
        for (int i = 0; i + 1 < lines.size(); ++i) {
            const QString& line = lines.at(i);
            // Lines broken at a separator or a space are skipped; only lines broken inside a name
            // are held to the rules below.
            if (line.endsWith(QLatin1Char('/')) || line.endsWith(QLatin1Char(' ')))
                continue;
            QVERIFY2(!line.contains(breakAfter), qPrintable(lines.join(QLatin1Char('|'))));
            // A line broken inside a name has to fill more than 90 % of the width, so the break
            // comes only where the name could not go on.
            QVERIFY2(metrics.horizontalAdvance(line) > 0.9 * label->contentsRect().width(),
                     qPrintable(lines.join(QLatin1Char('|'))));
        }

        // What is shown and what is copied are the text as given.
        QCOMPARE(box.text().remove(QChar(0x200B)), text);
        QGuiApplication::clipboard()->setText(box.text());
        // The clipboard is polled because the text it reports may change only after events are
        // processed.
        QTRY_COMPARE(QGuiApplication::clipboard()->text(), text);
        box.close();
    }

    void syncNamesEndInAnEllipsis()
    {
        SyncCenter center;
        center.show();
        QVERIFY(QTest::qWaitForWindowExposed(&center));
        SyncFile file;
        file.fileName = QStringLiteral("Staffel-Sendung_15_12_2026_10_00_Beispielhaft_Lena_mit_einem_langen_Namen.json");
        file.lastModified = QStringLiteral("2026-12-15 10:00:00");
        file.action = QStringLiteral("upload");
        // Adds one upload row for the file to the files table.
        center.addSingleItemToListWidget(file, QStringLiteral("#0d0a0b"));
        QTableView* files = center.ui->tableWidget_filesForSyncing;
        // The first column is set to 220 px so that the long name must be shortened to fit.
        files->horizontalHeader()->resizeSection(0, 220);
        const QModelIndex name = files->model()->index(0, 0);
        // The tooltip still holds the whole file name.
        QCOMPARE(name.data(Qt::ToolTipRole).toString(), file.fileName);

        // Cut at its end, the name fills its cell's width; cut at its hyphen it would stop early.
        const QRect cell = files->visualRect(name);
        const int ink = rightmostInk(files, name);
        // The text's rightmost ink has to lie within 30 px of the cell's right edge.
        QVERIFY2(ink >= cell.width() - 30,
                 qPrintable(QStringLiteral("text ends at %1 of %2 px").arg(ink).arg(cell.width())));
        // The date beside it is whole.
        QVERIFY(files->columnWidth(1) >= neededWidth(files, 1));
    }
};

KELV_TEST_MAIN(TestReadableWidths)
#include "tst_readablewidths.moc"
