/*
 * Exercises the client register window (Klient) on its own: the SQLite client table it installs
 * and edits, the name checks it reports in message boxes, and the timeline of files in the active
 * client's folder with its previews, add actions, deletions and close questions. Each test
 * function starts from init. It clears the home folder, the recorded boxes and file dialogs, the
 * active client and clientsList. Each ends in cleanup, which drops the register, polls still
 * waiting for a window and leftover editors, date choosers and capture windows. Tests shape the
 * database beforehand with the sqlite3 shell, script dialog answers before acting, and read
 * results back from the shell, the disk and child widgets found by object name. Timer polls answer
 * windows that come up inside calls which only return once those windows close.
 */
#include "cputimer.h"
#include "sanitizedbuild.h"
#include "datafixtures.h"
#include "picturefixtures.h"
#include "testenvironment.h"
#include "creationmask.h"
#include "limiteddrive.h"
#include "timelinesupport.h"

#include "mainwindow/camera.h"
#include "app/systemerrortext.h"
#include "app/clientfolder.h"
#include "app/datafolder.h"
#include "app/globals.h"
#include "capture/camera_02.h"
#include "clients/clientdatabase.h"
#include "clients/clientfiles.h"
#include "clients/klient.h"
#include "documents/textedit.h"
#include "widgets/datetimechooser.h"

#include <QCalendarWidget>
#include <QDesktopServices>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QScreen>
#include <QProcess>
#include <QProgressDialog>
#include <QStandardPaths>
#include <QPushButton>
#include <QSqlTableModel>
#include <QStackedWidget>
#include <QTableView>
#include <QTableWidget>
#include <QAction>
#include <QTextEdit>
#include <QTimeEdit>
#include <QTimer>
#include <QtMath>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <functional>
#include <memory>

namespace {

QString dataFile(const char* name)
{
    // KELV_SOURCE_DIR is joined to the literal at compile time, so fixtures are read from the
    // source tree and not from the build folder.
    return QStringLiteral(KELV_SOURCE_DIR "/tests/clients/data/") + QLatin1String(name);
}

// The rows of the client table as the sqlite3 shell prints them, one "|"-joined line each.
QStringList shellRows(const QString& sql = QStringLiteral("SELECT * FROM Klienten;"))
{
    // A separate sqlite3 process reads the file, so comparisons see what was written to disk and
    // not what the register's model holds in memory.
    QProcess shell;
    shell.start(QStringLiteral("sqlite3"), {ClientDatabase::path(), sql});
    // On a timeout or a nonzero exit the list holds one line carrying the error text, so a
    // comparison fails and shows why instead of comparing against empty output.
    if (!KelvTest::waitForFinished(shell) || shell.exitCode() != 0)
        return {QStringLiteral("sqlite3 failed: ") + QString::fromUtf8(shell.readAllStandardError())};
    // SkipEmptyParts drops the trailing newline's empty part, so an empty table gives an empty
    // list.
    return QString::fromUtf8(shell.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

bool shell(const QString& sql)
{
    // On a freshly cleared home the Settings sub-folder of the data folder does not exist yet, so
    // it is made before sqlite3 runs.
    QDir().mkpath(DataFolder::subFolder(QStringLiteral("Settings")));
    // True only when the process started and exited with code 0. Failing to start or crashing
    // gives a negative result.
    return QProcess::execute(QStringLiteral("sqlite3"), {ClientDatabase::path(), sql}) == 0;
}

// Column order used throughout: 0 Nummer, 1 Anrede, 2 Vorname, 3 Nachname, 7 Wohnort. That is why
// the tests edit column 2 for the first name and column 3 for the surname. Nummer is declared
// INTEGER here.
const char* const table = "CREATE TABLE \"Klienten\" (\"Nummer\" INTEGER, \"Anrede\" TEXT, \"Vorname\" TEXT, "
                          "\"Nachname\" TEXT, \"Geburtsdatum\" TEXT, \"Strasse\" TEXT, \"Postleitzahl\" TEXT, "
                          "\"Wohnort\" TEXT, \"Bemerkung 1\" TEXT, \"Bemerkung 2\" TEXT);";

template<typename T>
T* part(QObject* window, const char* name)
{
    // Searches all descendants by object name. A missing widget ends the run with a message naming
    // it, not with a crash on a null pointer later on.
    T* found = window->findChild<T*>(QLatin1String(name));
    if (!found)
        qFatal("no %s in the register", name);
    return found;
}

template<typename T>
QList<T*> topLevels()
{
    QList<T*> found;
    const QWidgetList widgets = QApplication::topLevelWidgets();
    for (QWidget* widget : widgets) {
        // Only visible windows count, so a window that was closed but not yet deleted is not found
        // again.
        if (auto* window = qobject_cast<T*>(widget); window && window->isVisible())
            found.append(window);
    }
    return found;
}

// How many progress boxes there are, shown, hidden or waiting to be deleted.
int progressBoxes()
{
    // allWidgets also holds hidden widgets and those awaiting deferred deletion. A box that is
    // only waiting for its own timer to show is counted too, unlike with topLevels.
    const QWidgetList widgets = QApplication::allWidgets();
    return int(std::count_if(widgets.begin(), widgets.end(),
                             [](QWidget* widget) { return qobject_cast<QProgressDialog*>(widget); }));
}

// Owns the polls of whenWindowShows. Each test function's cleanup ends those still waiting, so
// that a window which never showed is not answered in a later function.
QObject& pollOwner()
{
    // Built on first use and kept for the whole run, so every test function shares one parent for
    // its polls.
    static QObject owner;
    return owner;
}

// Runs `handle` on the next visible top-level window of class T, once it shows.
template<typename T>
void whenWindowShows(const std::function<void(T*)>& handle)
{
    // Parented to pollOwner, so cleanup can delete a poll whose window never showed.
    auto* poll = new QTimer(&pollOwner());
    poll->setInterval(10);
    // A timer is used because the awaited window usually comes up inside a call that returns only
    // after that window closes. Only a timer firing in that call's event loop can reach it.
    QObject::connect(poll, &QTimer::timeout, [poll, handle] {
        const QList<T*> windows = topLevels<T>();
        if (windows.isEmpty())
            return;
        // Stopped and scheduled for deletion before handle runs. If the handler waits or spins the
        // event loop, this poll cannot fire again and answer a second window.
        poll->stop();
        poll->deleteLater();
        handle(windows.first());
    });
    poll->start();
}

// Answers the next date chooser with `dateTime`, or closes it without a choice when invalid.
void answerChooser(const QDateTime& dateTime)
{
    whenWindowShows<DateTimeChooser>([dateTime](DateTimeChooser* chooser) {
        // A default-constructed QDateTime is invalid and so means cancel. The chooser is closed
        // without pressing OK.
        if (!dateTime.isValid()) {
            chooser->close();
            return;
        }
        // The date, then the time, then OK, as a user would set them, so the chooser's own OK
        // handling builds the result.
        chooser->calendarWidget->setSelectedDate(dateTime.date());
        chooser->timeEdit->setTime(dateTime.time());
        chooser->pushButtonOk->click();
    });
}

// Where the widget draws the colour (each channel within a few levels, so smoothing at the
// picture's edges does not count): the bounding box in its own coordinates, empty where it
// draws none.
QRect drawnExtent(QWidget* widget, const QColor& colour)
{
    // Converting to RGB32 gives pixelColor the same channel layout whatever format the grab
    // produced.
    const QImage drawn = widget->grab().toImage().convertToFormat(QImage::Format_RGB32);
    // A tolerance of 8 levels per channel: a pixel of (205, 25, 165) still matches (200, 30, 160).
    const auto near = [](int a, int b) { return qAbs(a - b) <= 8; };
    // An empty QRect united with each 1 x 1 pixel rectangle grows into the bounding box. If no
    // pixel matches it stays empty.
    QRect extent;
    for (int y = 0; y < drawn.height(); ++y) {
        for (int x = 0; x < drawn.width(); ++x) {
            const QColor pixel = drawn.pixelColor(x, y);
            if (near(pixel.red(), colour.red()) && near(pixel.green(), colour.green())
                && near(pixel.blue(), colour.blue()))
                extent |= QRect(x, y, 1, 1);
        }
    }
    // Grabbed in device pixels; the widget's coordinates are logical ones.
    const qreal ratio = drawn.devicePixelRatioF();
    // With a ratio of 2, an extent at (100, 60) of 800 x 600 device pixels becomes (50, 30) with
    // 400 x 300 logical pixels.
    return QRect(QPoint(qFloor(extent.left() / ratio), qFloor(extent.top() / ratio)), extent.size() / ratio);
}

bool invoke(QObject* object, const char* slot)
{
    // Calls a slot by name. The false return for an unknown name lets QVERIFY catch a renamed
    // slot.
    return QMetaObject::invokeMethod(object, slot);
}

KlientStruct named(const QString& nachname, const QString& vorname)
{
    // Only the two names are set. The tests use such records with ClientFolder::path to find a
    // client's folder from the names alone.
    KlientStruct klient;
    klient.nachname = nachname;
    klient.vorname = vorname;
    return klient;
}

} // namespace

// Holds the register under test in window. The helpers below reach its child widgets by object
// name and read the timeline's model.
class TestKlient : public QObject
{
    Q_OBJECT

    std::unique_ptr<Klient> window;

    void open()
    {
        // The new register is built before the assignment destroys any earlier one. It has no
        // parent, so it is a top-level window.
        window = std::make_unique<Klient>(nullptr);
    }

    QSqlTableModel* model() const
    {
        // Null when the view has no QSqlTableModel, as after a database without tables.
        return qobject_cast<QSqlTableModel*>(part<QTableView>(window.get(), "tableView")->model());
    }

    QTableView* timeline() const
    {
        // A QTableView despite the object name. Each row is one file of the active client's
        // folder.
        return part<QTableView>(window.get(), "tableWidget_timeLineFiles");
    }

    int timelineRows() const
    {
        return timeline()->model()->rowCount();
    }

    int currentTimelineRow() const
    {
        return timeline()->currentIndex().row();
    }

    void selectTimelineRow(int row)
    {
        // Moves the current index, which the register follows by changing the preview page.
        timeline()->setCurrentIndex(timeline()->model()->index(row, 0));
    }

    QStringList timelineLabels() const
    {
        QStringList labels;
        // The row count is read again on each pass, so the list matches the model at the time of
        // the call.
        for (int row = 0; row < timelineRows(); ++row)
            labels << KelvTest::timelineLabel(timeline(), row);
        return labels;
    }

    QStringList timelineFiles() const
    {
        QStringList files;
        for (int row = 0; row < timelineRows(); ++row)
            files << QFileInfo(timeline()->model()->index(row, 0).data(Qt::UserRole).toString()).fileName();
        return files;
    }

    int rowOf(const QString& fileName) const
    {
        // -1 when no row lists the file.
        return timelineFiles().indexOf(fileName);
    }

    int page() const
    {
        // Pages as the tests use them: 0 analysis or broadcast tables, 1 text editor, 3 external
        // document, 4 picture.
        return part<QStackedWidget>(window.get(), "stackedWidget")->currentIndex();
    }

    QStringList previewTexts(const char* tableName) const
    {
        auto* table = part<QTableWidget>(window.get(), tableName);
        QStringList texts;
        for (int row = 0; row < table->rowCount(); ++row)
            texts << table->cellWidget(row, 2)->findChild<QTextEdit*>()->toPlainText();
        return texts;
    }

    // Puts a fixture file into the active client's folder and lists it again.
    QString addToFolder(const QString& source, const QString& name)
    {
        // The folder of whichever client is active at the time of the call.
        const QString folder = ClientFolder::path(KlientAktuellCamera);
        QDir().mkpath(folder);
        const QString target = folder + QLatin1Char('/') + name;
        // The earlier file is removed first because QFile::copy does not overwrite an existing
        // target.
        QFile::remove(target);
        QFile::copy(source, target);
        return target;
    }

    void relist()
    {
        // A change of the client selection lists the folder again.
        QVERIFY(QMetaObject::invokeMethod(window.get(), "tableViewSelectionChanged", Q_ARG(QItemSelection, {}),
                                          Q_ARG(QItemSelection, {})));
    }

    void selectClientRow(int row)
    {
        // Goes through the view's selection model, so the register's own selection handling
        // changes KlientAktuellCamera as a click would.
        part<QTableView>(window.get(), "tableView")->selectRow(row);
    }

private slots:
    void init()
    {
        // The register goes before its files are removed, so it does not act on a folder that is
        // being deleted.
        window.reset();
        KelvTest::clearHome();
        MessageBox::clearShown();
        FileDialog::clearShown();
        // Each function starts with the anonymous client active, so a client chosen in one
        // function does not carry into the next.
        KlientAktuellCamera = ClientDatabase::anonymous();
        clientsList.clear();
    }

    void cleanup()
    {
        // The child list is copied before deleting, because each deletion changes the owner's
        // children.
        const QObjectList waitingPolls = pollOwner().children();
        qDeleteAll(waitingPolls);
        window.reset();
        // These windows may have no parent and outlive the register. Left over, they would be
        // found by topLevels in the next function.
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (qobject_cast<TextEdit*>(widget) || qobject_cast<DateTimeChooser*>(widget)
                || qobject_cast<Camera_02*>(widget))
                delete widget;
        }
    }

    // --- the client list and the database

    void firstOpeningInstallsTheTemplateAndTheAnonymousClient()
    {
        // With an empty home, opening installs the template database and says so in exactly one
        // box.
        open();
        QCOMPARE(MessageBox::shown().size(), 1);
        QCOMPARE(MessageBox::shown().first().text,
                 QStringLiteral("Installing database for clients.\n\nKElV installed Default-version."));
        // Neither group nor others may write the database file.
        QVERIFY(!(QFile::permissions(ClientDatabase::path()) & (QFile::WriteGroup | QFile::WriteOther)));

        const QStringList rows = shellRows();
        // The template holds three clients. The anonymous client is appended as the fourth: number
        // 4, empty Anrede, first name Scan, surname Anonym and the other columns empty, printed as
        // bars with nothing between them.
        QCOMPARE(rows.size(), 4);
        QCOMPARE(rows.at(3), QStringLiteral("4||Scan|Anonym||||||"));
        QCOMPARE(KlientAktuellCamera.nummer, 4);
        QCOMPARE(KlientAktuellCamera.nachname, QStringLiteral("Anonym"));
        // Row 3 is the fourth row, the anonymous client, selected on opening.
        QCOMPARE(part<QTableView>(window.get(), "tableView")->selectionModel()->selectedRows().value(0).row(), 3);
        const QString profile = ClientFiles::profilePicturePath(ClientFolder::path(ClientDatabase::anonymous()));
        // Opening also gives the anonymous client a 400 x 400 profile picture in its folder.
        QCOMPARE(QImage(profile).size(), QSize(400, 400));
        // The label reads " surname, first name" with a leading space.
        QCOMPARE(part<QLabel>(window.get(), "label_nameActualClient")->text(), QStringLiteral(" Anonym, Scan"));
        // The profile picture is also a timeline entry.
        QCOMPARE(timelineLabels(), QStringList{"Picture"});
    }

    void addAndDeleteLeaveExactlyTheseRows()
    {
        open();
        // klientAnCamera is emitted whenever the register hands over a new active client. The spy
        // checks that adding and deleting both do so.
        QSignalSpy replaced(window.get(), &Klient::klientAnCamera);
        QTest::mouseClick(part<QPushButton>(window.get(), "pushButton_2"), Qt::LeftButton);
        // With numbers 1 to 4 present, the new row gets 5, and it becomes the active client with
        // empty names.
        QCOMPARE(KlientAktuellCamera.nummer, 5);
        QVERIFY(KlientAktuellCamera.nachname.isEmpty());
        QVERIFY(!replaced.isEmpty());

        // Typing a name into the new row writes it at once and makes the row the active client.
        QVERIFY(model()->setData(model()->index(4, 2), QStringLiteral("Mia")));
        // A surname with a quote and a semicolon. The row list below shows it stored literally and
        // the table still there with all five rows.
        QVERIFY(model()->setData(model()->index(4, 3), QStringLiteral("O'Neill; DROP TABLE Klienten")));
        QCOMPARE(KlientAktuellCamera.vorname, QStringLiteral("Mia"));
        QCOMPARE(KlientAktuellCamera.nachname, QStringLiteral("O'Neill; DROP TABLE Klienten"));
        // The three template rows are untouched, and the new row holds only number, first name and
        // surname.
        QCOMPARE(shellRows(), QStringList({"1|Frau|Lena|Beispielhaft|14.03.1978|Birkenallee 7|01234|Musterstadt|"
                                           "Erstgespräch am 05.02.2024|Schläft schlecht ein",
                                           "2|Herr|Jonas|Musterlein|02.11.1965|Am Mühlbach 23|54321|Beispielheim|"
                                           "Kommt alle vier Wochen|Rückenschmerzen nach der Arbeit",
                                           "3|Frau|Greta|Probefeld|27.07.1991|Gartenstraße 4a|98765|Neudorf am See|"
                                           "Analyse per Foto|Wünscht Rückruf am Abend",
                                           "4||Scan|Anonym||||||", "5||Mia|O'Neill; DROP TABLE Klienten||||||"}));

        // Deleting the active client: the anonymous client takes its place.
        selectClientRow(4);
        // Selecting row 4 makes the new client active again before it is deleted.
        QCOMPARE(KlientAktuellCamera.vorname, QStringLiteral("Mia"));
        replaced.clear();
        // The answer is scripted before the click, because the question blocks inside the click.
        MessageBox::setNextAnswer(QMessageBox::Ok);
        // pushButton_3 deletes the selected client after the confirmation.
        QTest::mouseClick(part<QPushButton>(window.get(), "pushButton_3"), Qt::LeftButton);
        QCOMPARE(MessageBox::shown().last().text, QStringLiteral("Really delete this client?"));
        QCOMPARE(shellRows(QStringLiteral("SELECT Nummer, Vorname, Nachname FROM Klienten;")),
                 QStringList({"1|Lena|Beispielhaft", "2|Jonas|Musterlein", "3|Greta|Probefeld", "4|Scan|Anonym"}));
        // Deleting the active client makes the anonymous record active again.
        QCOMPARE(KlientAktuellCamera.nachname, QStringLiteral("Anonym"));
        QCOMPARE(KlientAktuellCamera.nummer, 4);
        QVERIFY(!replaced.isEmpty());

        // Cancel deletes nothing and keeps the active client.
        selectClientRow(1);
        // Row 1 is now the active client. Cancel must leave both the table and that choice as they
        // are.
        MessageBox::setNextAnswer(QMessageBox::Cancel);
        QTest::mouseClick(part<QPushButton>(window.get(), "pushButton_3"), Qt::LeftButton);
        QCOMPARE(shellRows().size(), 4);
        // Still the client of row 1 after the cancelled question.
        QCOMPARE(KlientAktuellCamera.vorname, QStringLiteral("Jonas"));
        MessageBox::setNextAnswer(QMessageBox::Ok);
        QTest::mouseClick(part<QPushButton>(window.get(), "pushButton_3"), Qt::LeftButton);
        // Numbers are not renumbered after a deletion: removing number 2 leaves 1, 3 and 4.
        QCOMPARE(shellRows(QStringLiteral("SELECT Nummer FROM Klienten;")), QStringList({"1", "3", "4"}));
        // Deleting the active client that is not anonymous also falls back to the anonymous
        // record, first name Scan.
        QCOMPARE(KlientAktuellCamera.vorname, QStringLiteral("Scan"));
    }

    void newNumberIsAboveTheLargest_data()
    {
        // The rows are SQL appended right after the CREATE TABLE statement, and number is the
        // Nummer the next added client must get.
        QTest::addColumn<QString>("rows");
        QTest::addColumn<int>("number");

        // The register adds the anonymous client as number 1 first.
        QTest::newRow("empty table") << "" << 2;
        // The largest number stands in an earlier row: 7 then 2 gives 8, so the maximum over all
        // rows counts, not the last row.
        QTest::newRow("last row 2, earlier 7") << "INSERT INTO Klienten (Nummer, Vorname, Nachname) VALUES "
                                                  "(7, 'Scan', 'Anonym'), (2, 'Anna', 'Beispiel');"
                                               << 8;
        // A last row whose number is the text 'x' does not count. The largest number is 1, so the
        // new client gets 2.
        QTest::newRow("last row no number") << "INSERT INTO Klienten (Nummer, Vorname, Nachname) VALUES "
                                               "(1, 'Scan', 'Anonym'), ('x', 'Anna', 'Beispiel');"
                                            << 2;
    }

    void newNumberIsAboveTheLargest()
    {
        QFETCH(QString, rows);
        QFETCH(int, number);

        // The table is built before the register opens, so the register finds it already there.
        QVERIFY(shell(QLatin1String(table) + rows));
        open();
        QTest::mouseClick(part<QPushButton>(window.get(), "pushButton_2"), Qt::LeftButton);
        QCOMPARE(KlientAktuellCamera.nummer, number);
        // The new number is also what the last row on disk holds, not only the in-memory value.
        QCOMPARE(shellRows(QStringLiteral("SELECT Nummer FROM Klienten;")).last(), QString::number(number));
    }

    // A table another program wrote: numbers out of order, one of them stored as text in a
    // column without a type. Every client added gets a number no other client has.
    void addedClientsGetNumbersOfTheirOwn()
    {
        // A table whose Nummer column has no type, so the value '12' stays text. The next check
        // confirms that.
        QVERIFY(shell(KelvTest::untypedClientTable() + QStringLiteral(
            ";INSERT INTO Klienten (Nummer, Vorname, Nachname) VALUES (3, 'Anna', 'Beispiel'), (9, 'Ben', 'Muster'), "
            "(1, 'Scan', 'Anonym'), ('12', 'Clara', 'Probe'), (4, 'Dora', 'Feld'), (7, 'Emil', 'Weg');")));
        QCOMPARE(shellRows(QStringLiteral("SELECT typeof(Nummer) FROM Klienten WHERE Vorname = 'Clara';")),
                 QStringList{"text"});
        open();
        // Three clients are added in a row. Each click must see the number the previous one took.
        for (int added = 0; added < 3; ++added)
            QTest::mouseClick(part<QPushButton>(window.get(), "pushButton_2"), Qt::LeftButton);

        // The largest value is 12 even though it is stored as text. The new clients get 13, 14 and
        // 15, not numbers following the last row's 7.
        QCOMPARE(shellRows(QStringLiteral("SELECT Nummer FROM Klienten;")),
                 QStringList({"3", "9", "1", "12", "4", "7", "13", "14", "15"}));
        // Grouping by the integer value finds no number used twice, text and integer forms counted
        // together.
        QCOMPARE(shellRows(QStringLiteral("SELECT Nummer FROM Klienten GROUP BY CAST(Nummer AS INTEGER) "
                                          "HAVING count(*) > 1;")),
                 QStringList());
        // The last added client stays active with number 15.
        QCOMPARE(KlientAktuellCamera.nummer, 15);
    }

    // A name too long for a folder is kept as typed; the register says so, and by how much
    // to shorten it.
    void nameTooLongForAFolderIsReported_data()
    {
        // added: the name goes into a new row, otherwise into row 0. column: 2 is the first name,
        // 3 the surname.
        QTest::addColumn<bool>("added");
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("reported");
        // Too long for the folder itself, not only for the files named after the client.
        QTest::addColumn<bool>("noFolder");

        // 300 characters is too long even for the folder itself, so the later folder check runs
        // too.
        QTest::newRow("added, first name of 300") << true << 2 << QString(300, QLatin1Char('L')) << true << true;
        QTest::newRow("renamed, surname of 300") << false << 3 << QString(300, QLatin1Char('B')) << true << true;
        // 253 bytes: a folder of that name can be made, an analysis file in it not.
        QTest::newRow("renamed, umlauts too long for the files") << false << 2 << QString(120, QChar(0x00f6)) << true
                                                                 << false;
        // 60 characters fit, so no box is expected.
        QTest::newRow("renamed, long name that fits") << false << 2 << QString(60, QLatin1Char('L')) << false
                                                      << false;
    }

    void nameTooLongForAFolderIsReported()
    {
        QFETCH(bool, added);
        QFETCH(int, column);
        QFETCH(QString, name);
        QFETCH(bool, reported);
        QFETCH(bool, noFolder);

        open();
        // Renames go into row 0, the first template client. An added row is the model's last row.
        int row = 0;
        if (added) {
            QTest::mouseClick(part<QPushButton>(window.get(), "pushButton_2"), Qt::LeftButton);
            row = model()->rowCount() - 1;
        }
        // Clears the boxes from opening, so only those of this edit are counted.
        MessageBox::clearShown();
        QVERIFY(model()->setData(model()->index(row, column), name));

        // The name is kept as typed in both the model and the active client, even when reported.
        QCOMPARE(model()->index(row, column).data().toString(), name);
        QCOMPARE(column == 2 ? KlientAktuellCamera.vorname : KlientAktuellCamera.nachname, name);
        // nameExcess is the number of characters over the limit. It is above 0 exactly when a box
        // is expected.
        const int excess = ClientFiles::nameExcess(KlientAktuellCamera);
        QCOMPARE(excess > 0, reported);
        if (!reported) {
            QVERIFY(MessageBox::shown().isEmpty());
            return;
        }
        QCOMPARE(MessageBox::shown().size(), 1);
        const QString text = MessageBox::shown().first().text;
        QVERIFY2(text.contains(QStringLiteral("too long for a folder")), qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral("Shorten the first name or the surname by %1 character").arg(excess)),
                 qPrintable(text));
        // When the folder itself can be made, only the message is checked.
        if (!noFolder)
            return;

        // Nothing can be kept for the client: the timeline's "+" and the folder button say why.
        QTest::mouseClick(part<QPushButton>(window.get(), "pushButton_addSomethingToTimeline"), Qt::LeftButton);
        // The second box comes from the failed folder creation. It begins with the system text for
        // ENAMETOOLONG.
        QCOMPARE(MessageBox::shown().size(), 2);
        QVERIFY2(MessageBox::shown().last().text.startsWith(
                     QStringLiteral("The client's folder could not be made: ")
                     + SystemErrorText::forCode(ENAMETOOLONG)),
                 qPrintable(MessageBox::shown().last().text));
        // No "+" menu comes up once the folder failed.
        QVERIFY(topLevels<QMenu>().isEmpty());
    }

    // A name with a character the drive of the data folder cannot store is told at the name, with
    // the character and that renaming helps, whatever the drive's driver answers; a drive that
    // stores it says nothing.
    void nameTheDriveCannotStoreIsReported_data()
    {
        // limit -1 means no limited drive: the name is stored as it is.
        QTest::addColumn<int>("limit");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("reported");
        using Limit = KelvTest::LimitedDrive::Limit;
        // The three Limit values are different answers a drive's driver can give for such a name.
        // Each must lead to the same report.
        QTest::newRow("as ntfs-3g answers") << int(Limit::WindowsNamesInvalid) << QStringLiteral("Frage?") << true;
        QTest::newRow("as fusefat answers") << int(Limit::WindowsNamesNotPermitted) << QStringLiteral("Frage?") << true;
        QTest::newRow("as exfat-fuse answers") << int(Limit::WindowsNamesMissing) << QStringLiteral("Frage?") << true;
        // A trailing dot cannot be stored on such a drive either.
        QTest::newRow("a dot at the end") << int(Limit::WindowsNamesInvalid) << QStringLiteral("Frage.") << true;
        // The same limited drive with a plain name gives no box.
        QTest::newRow("a plain name") << int(Limit::WindowsNamesInvalid) << QStringLiteral("Frage") << false;
        QTest::newRow("a drive that stores it") << -1 << QStringLiteral("Frage?") << false;
    }
    void nameTheDriveCannotStoreIsReported()
    {
        QFETCH(int, limit);
        QFETCH(QString, name);
        QFETCH(bool, reported);
        open();
        QTest::mouseClick(part<QPushButton>(window.get(), "pushButton_2"), Qt::LeftButton);
        const int row = model()->rowCount() - 1;
        MessageBox::clearShown();
        {
            // The drive limit lives only in this block, around the single edit, and is lifted
            // before the assertions run.
            std::unique_ptr<KelvTest::LimitedDrive> drive;
            if (limit >= 0)
                drive = std::make_unique<KelvTest::LimitedDrive>(KelvTest::LimitedDrive::Limit(limit));
            QVERIFY(model()->setData(model()->index(row, 2), name));
        }
        // Even a name the drive cannot store stays the active client's first name.
        QCOMPARE(KlientAktuellCamera.vorname, name);
        QCOMPARE(MessageBox::shown().size(), reported ? 1 : 0);
        if (!reported)
            return;
        // The informative text is built for EINVAL and the folder name, whichever answer the drive
        // gave.
        const QString folder = ClientFolder::folderName(KlientAktuellCamera);
        QVERIFY2(MessageBox::shown().first().text.contains(QStringLiteral("Rename the client")),
                 qPrintable(MessageBox::shown().first().text));
        // Compares the whole informative text, so the wording stays the same for all three drive
        // answers.
        QCOMPARE(MessageBox::shown().first().informative, SystemErrorText::forName(EINVAL, folder));
    }

    // The warning about a long name stands in front of the register, and while it waits for
    // an answer no progress box of the listing before it comes up in front of it.
    void longNameWarningStandsInFrontOfTheRegister()
    {
        open();
        QTest::mouseClick(part<QPushButton>(window.get(), "pushButton_2"), Qt::LeftButton);
        const int row = model()->rowCount() - 1;
        QString text;
        QWidget* owner = nullptr;
        bool progressShown = false;
        bool edited = false;
        // The name comes in from the event loop, as typing does.
        QTimer::singleShot(0, [&] {
            // Answers the next box with Ok. The callback runs while the box is still up, and the
            // box's text is stored in text.
            KelvTest::answerNextBoxOnScreen(
                QMessageBox::Ok,
                [&] {
                    // The box's parent must be the register, so the warning stands in front of it.
                    owner = QApplication::activeModalWidget()->parentWidget();
                    // Longer than a progress box waits before it shows itself.
                    QTest::qWait(700);
                    // Checked after a wait longer than a progress box's delay, while the box is
                    // still open.
                    progressShown = !topLevels<QProgressDialog>().isEmpty();
                },
                &text);
            // setData runs from the timer, inside the event loop as typing would. The returned
            // flag tells when the edit finished.
            edited = model()->setData(model()->index(row, 2), QString(300, QLatin1Char('L')));
        });
        // Waits until the edit returned, which is after the box was answered.
        QTRY_VERIFY(edited);
        QVERIFY2(text.contains(QStringLiteral("too long for a folder")), qPrintable(text));
        QCOMPARE(owner, window.get());
        // No progress box showed while the warning waited, and none is left afterwards.
        QVERIFY(!progressShown);
        QVERIFY(topLevels<QProgressDialog>().isEmpty());
    }

    // However short a listing of the timeline is, its progress box is gone once it returns:
    // neither shown nor waiting for its timer to show it in the next wait.
    void listingLeavesNoProgressBox_data()
    {
        // Files to create. A folder is made only for 0 and more.
        QTest::addColumn<int>("files"); // -1: the folder does not exist

        QTest::newRow("missing folder") << -1;
        QTest::newRow("empty folder") << 0;
        // Three empty files named like texts, each listed as one row.
        QTest::newRow("folder with files") << 3;
    }

    void listingLeavesNoProgressBox()
    {
        QFETCH(int, files);

        open();
        // Only what this listing leaves counts here.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // The anonymous client's folder from opening is removed and, when asked, made again empty.
        const QString folder = ClientFolder::path(KlientAktuellCamera);
        // removeRecursively also returns true when the folder does not exist.
        QVERIFY(QDir(folder).removeRecursively());
        if (files >= 0)
            QVERIFY(QDir().mkpath(folder));
        for (int i = 0; i < files; ++i) {
            // %1 runs from 1, so the names are 2023_05_01 to 2023_05_03.
            QFile text(folder + QStringLiteral("/2023_05_0%1___14-30-00___KElV_Text.html").arg(i + 1));
            QVERIFY(text.open(QIODevice::WriteOnly));
        }
        relist();
        // qMax makes the missing folder, -1, expect 0 rows.
        QCOMPARE(timelineRows(), qMax(files, 0));
        // Counts hidden and pending-deletion boxes too, so a box still waiting on its timer also
        // fails here.
        QCOMPARE(progressBoxes(), 0);
    }

    // The warning names the count in a sentence: one character, or so many characters.
    void nameExcessIsCountedInWords_data()
    {
        QTest::addColumn<int>("excess");
        QTest::addColumn<QString>("ending");
        // Only an excess of 1 takes the singular "character".
        QTest::newRow("one") << 1 << "Shorten the first name or the surname by 1 character.";
        QTest::newRow("two") << 2 << "Shorten the first name or the surname by 2 characters.";
        QTest::newRow("forty") << 40 << "Shorten the first name or the surname by 40 characters.";
    }

    void nameExcessIsCountedInWords()
    {
        QFETCH(int, excess);
        QFETCH(QString, ending);
        open();
        // The longest surname that still fits beside the row's first name.
        KlientStruct probe;
        // The first name of row 0 stays fixed while the surname grows by one 'B' per pass. The
        // loop stops at the first length that is over, so fitting is the longest that fits.
        probe.vorname = model()->index(0, 2).data().toString();
        int fitting = 0;
        for (;;) {
            probe.nachname = QString(fitting + 1, QLatin1Char('B'));
            if (ClientFiles::nameExcess(probe) > 0)
                break;
            ++fitting;
        }
        MessageBox::clearShown();
        // fitting + excess characters are exactly excess too many. For instance, if 200 fit, 202
        // characters are 2 over.
        QVERIFY(model()->setData(model()->index(0, 3), QString(fitting + excess, QLatin1Char('B'))));
        // The count the register reports equals the requested excess.
        QCOMPARE(ClientFiles::nameExcess(KlientAktuellCamera), excess);
        QCOMPARE(MessageBox::shown().size(), 1);
        // Only the ending is compared, so the singular or plural wording is checked.
        QVERIFY2(MessageBox::shown().first().text.endsWith(ending), qPrintable(MessageBox::shown().first().text));
    }

    void anonymousClientIsFoundByItsFirstName_data()
    {
        // rows is the VALUES list, selected the row expected to be chosen, and rowCount the rows
        // expected on disk afterwards.
        QTest::addColumn<QString>("rows");
        QTest::addColumn<int>("selected");
        QTest::addColumn<int>("rowCount");

        // A first name of Scanner with surname Anonym is taken as the anonymous client. Row 0 is
        // selected and no row is added, so two rows stay.
        QTest::newRow("Scanner counts") << "(1, 'Scanner', 'Anonym'), (2, 'Anna', 'Beispiel')" << 0 << 2;
        // Two anonymous candidates, one in lower case: the first, row 1, is chosen and nothing is
        // added.
        QTest::newRow("first of two") << "(1, 'Anna', 'Beispiel'), (2, 'Scan', 'Anonym'), (3, 'scan', 'Anonym')" << 1
                                      << 3;
    }

    void anonymousClientIsFoundByItsFirstName()
    {
        QFETCH(QString, rows);
        QFETCH(int, selected);
        QFETCH(int, rowCount);

        QVERIFY(shell(QLatin1String(table)
                      + QStringLiteral("INSERT INTO Klienten (Nummer, Vorname, Nachname) VALUES ") + rows
                      + QLatin1Char(';')));
        open();
        // An existing table with an anonymous client brings neither the install box nor the
        // corrupt-database box.
        QVERIFY(MessageBox::shown().isEmpty());
        QCOMPARE(shellRows().size(), rowCount);
        QCOMPARE(part<QTableView>(window.get(), "tableView")->selectionModel()->selectedRows().value(0).row(), selected);
    }

    // The selected client is in view, even far below the rows the table fetched first.
    void selectedClientIsScrolledIntoView_data()
    {
        QTest::addColumn<bool>("viaNoClientButton");

        QTest::newRow("added on opening") << false;
        QTest::newRow("no client chosen") << true;
    }

    void selectedClientIsScrolledIntoView()
    {
        QFETCH(bool, viaNoClientButton);

        // 400 clients and no anonymous one, so opening appends the anonymous client as row 400,
        // the 401st row.
        QString rows;
        for (int number = 1; number <= 400; ++number)
            rows += QStringLiteral("%1(%2, 'Vorname%2', 'Nachname%2')").arg(number > 1 ? "," : "").arg(number);
        QVERIFY(shell(QLatin1String(table) + QStringLiteral("INSERT INTO Klienten (Nummer, Vorname, Nachname) VALUES ")
                      + rows + QLatin1Char(';')));
        open();
        auto* view = part<QTableView>(window.get(), "tableView");
        if (viaNoClientButton) {
            // Selecting row 0 makes a template-free client active, so the no-client button has
            // something to replace.
            selectClientRow(0);
            // As after a deletion: the table is read again and holds only its first rows.
            model()->select();
            // Lets the view take in the freshly read model before the button is pressed.
            QApplication::processEvents();
            QTest::mouseClick(part<QPushButton>(window.get(), "pushButton_NoClient"), Qt::LeftButton);
        }
        // Lets the selection and scrolling queued by opening or the button take effect before they
        // are read.
        QApplication::processEvents();
        const QModelIndexList selected = view->selectionModel()->selectedRows();
        QCOMPARE(selected.size(), 1);
        // The anonymous row, the last of 401, is selected even though it lies far below the rows
        // fetched first.
        QCOMPARE(selected.first().row(), 400);
        QCOMPARE(model()->data(selected.first().siblingAtColumn(3)).toString(), QStringLiteral("Anonym"));
        QCOMPARE(KlientAktuellCamera.nachname, QStringLiteral("Anonym"));
        // Every row stands where the file has it, each once.
        QCOMPARE(model()->rowCount(), 401);
        // Row 257 holds client 258, so fetching more rows neither skipped nor repeated any.
        QCOMPARE(model()->data(model()->index(257, 3)).toString(), QStringLiteral("Nachname258"));
        const QRect shown = view->visualRect(selected.first());
        // The selected row's rectangle lies inside the viewport, so it was scrolled into view.
        QVERIFY2(view->viewport()->rect().contains(shown),
                 qPrintable(QStringLiteral("row at %1, viewport height %2").arg(shown.y()).arg(view->viewport()->height())));
    }

    void databaseWithoutTables()
    {
        // A database file that holds only a user_version and no tables.
        QVERIFY(shell(QStringLiteral("PRAGMA user_version = 1;")));
        open();
        // One box says the database is corrupt.
        QCOMPARE(MessageBox::shown().size(), 1);
        QCOMPARE(MessageBox::shown().first().text,
                 QStringLiteral("The database for the clients is corrupt.\n\nReinstalling a clean database through "
                                "deleting the old."));
        // The register then has no model.
        QVERIFY(!model());
        // Without a model the client buttons do nothing.
        QTest::mouseClick(part<QPushButton>(window.get(), "pushButton_2"), Qt::LeftButton);
        // The active client is still the anonymous one set in init.
        QCOMPARE(KlientAktuellCamera.nachname, QStringLiteral("Anonym"));
    }

    void noClientChoiceTakesTheAnonymousRecord()
    {
        open();
        selectClientRow(0);
        // Row 0 is active before the no-client button is pressed.
        QCOMPARE(KlientAktuellCamera.vorname, QStringLiteral("Lena"));
        KlientStruct first = ClientDatabase::anonymous();
        first.nummer = 11;
        KlientStruct last = ClientDatabase::anonymous();
        last.nummer = 12;
        // clientsList holds other anonymous records, numbered 11 and 12, and a lower-case
        // "anonym". None of them becomes the active client.
        clientsList = {first, named(QStringLiteral("anonym"), QStringLiteral("x")), last};
        QSignalSpy replaced(window.get(), &Klient::klientAnCamera);
        QTest::mouseClick(part<QPushButton>(window.get(), "pushButton_NoClient"), Qt::LeftButton);
        QVERIFY(!replaced.isEmpty());
        // The selection of the "Scan" row follows and makes that row the active client.
        QCOMPARE(KlientAktuellCamera.nummer, 4);
        // Number 4 and first name Scan come from the database row, not from clientsList.
        QCOMPARE(KlientAktuellCamera.vorname, QStringLiteral("Scan"));
    }

    void keysReachingTheWindowDoNothing()
    {
        open();
        // closeSignalKlient is emitted when the register closes through its own button.
        QSignalSpy closed(window.get(), &Klient::closeSignalKlient);
        // Escape neither closes the window nor emits the close signal.
        QTest::keyClick(window.get(), Qt::Key_Escape);
        QVERIFY(window->isVisible());
        QVERIFY(closed.isEmpty());
        // pushButton_useThisClient hides the register and emits the signal exactly once.
        QTest::mouseClick(part<QPushButton>(window.get(), "pushButton_useThisClient"), Qt::LeftButton);
        QCOMPARE(closed.size(), 1);
        QVERIFY(!window->isVisible());
    }

    // --- the timeline and its previews

    void previewsByKind()
    {
        open();
        // The analysis fixture is copied under the anonymous client's name, since that client is
        // active.
        addToFolder(dataFile("2023_05_01___14-30-00___Beispielhaft_Lena___KElV_Analyse.json"),
                    QStringLiteral("2023_05_01___14-30-00___Anonym_Scan___KElV_Analyse.json"));
        // A broadcast file whose name has no date part.
        addToFolder(dataFile("broadcast___KElV_Send.json"), QStringLiteral("Abendsendung___KElV_Send.json"));
        // The same broadcast content saved as an external .txt, which previews on the
        // external-document page and not as tables.
        const QString notes = addToFolder(dataFile("broadcast___KElV_Send.json"),
                                          QStringLiteral("2023_05_01___14-31-00___Extern_notes.txt"));
        const QString text = ClientFolder::path(KlientAktuellCamera) + QStringLiteral("/2023_05_02___10-00-00___KElV_Text.html");
        QFile file(text);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // The HTML declares utf-8. The preview must read the bytes that way to give the plain text
        // compared below.
        file.write("<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\"></head>"
                   "<body><p>Gespr\xc3\xa4""ch <b>notiert</b></p></body></html>");
        file.close();
        QFile print(ClientFolder::path(KlientAktuellCamera) + QStringLiteral("/2023_05_02___10_00_00___KElV_Print.odf"));
        QVERIFY(print.open(QIODevice::WriteOnly));
        // A short file with an .odf suffix that the preview does not show inline.
        print.write(QByteArray("PK\x03\x04", 4) + QByteArray(20, '\0'));
        print.close();
        relist();

        // Six rows: the profile picture and the five files written above.
        QCOMPARE(timelineRows(), 6);
        // The last row is current after listing.
        QCOMPARE(currentTimelineRow(), 5);

        selectTimelineRow(rowOf(QStringLiteral("2023_05_01___14-30-00___Anonym_Scan___KElV_Analyse.json")));
        QCOMPARE(page(), 0);
        // Destination rows read "text [ intensity ]".
        QCOMPARE(previewTexts("tableWidget_destination"), QStringList({"Leber [ 7 ]", "Niere [ 3 ]"}));
        // The target table starts with the client's own row, followed by further targets.
        QCOMPARE(previewTexts("tableWidget_target"),
                 QStringList({"Lena_Beispielhaft [ 0 ]", "Zweites Ziel [ 0 ]", "Ohne Intensität [ 0 ]",
                              "Was stärkt mich? [ 0 ]"}));

        selectTimelineRow(rowOf(QStringLiteral("Profil_Picture.png")));
        QCOMPARE(page(), 4);
        // The picture page shows a loaded pixmap, not a text.
        QVERIFY(!part<QLabel>(window.get(), "label_pictureVorschauTimeLine")->pixmap(Qt::ReturnByValue).isNull());

        selectTimelineRow(rowOf(QStringLiteral("Abendsendung___KElV_Send.json")));
        QCOMPARE(page(), 0);
        // Angle brackets in the text show as typed, not as markup.
        QCOMPARE(previewTexts("tableWidget_destination"), QStringList({"Leber [ 0 ]", "Galle <stark> [ 0 ]"}));
        QCOMPARE(previewTexts("tableWidget_target"), QStringList({"Lena Beispielhaft [ 0 ]"}));

        selectTimelineRow(rowOf(QFileInfo(notes).fileName()));
        QCOMPARE(page(), 3);
        // The external-document page names the file.
        QCOMPARE(part<QLabel>(window.get(), "label_nameExternDocument")->text(), QFileInfo(notes).fileName());

        selectTimelineRow(rowOf(QStringLiteral("2023_05_02___10-00-00___KElV_Text.html")));
        QCOMPARE(page(), 1);
        auto* editor = part<TextEdit>(window.get(), "textEditVorschau");
        // The bold markup is gone and the non-ASCII character reads correctly.
        QCOMPARE(editor->textArea()->toPlainText(), QStringLiteral("Gespräch notiert"));

        selectTimelineRow(rowOf(QStringLiteral("2023_05_02___10_00_00___KElV_Print.odf")));
        // The .odf file also goes to the external-document page.
        QCOMPARE(page(), 3);

        // "Open" hands the current entry to the system.
        QDesktopServices::setUrlHandler(QStringLiteral("file"), this, "catchUrl");
        // Cleared so each check sees only the URL of its own click.
        lastUrl = QUrl();
        QTest::mouseClick(part<QPushButton>(window.get(), "pushButton_loadExternDocument"), Qt::LeftButton);
        // "Open" hands over the current entry's path as a file URL.
        QCOMPARE(lastUrl, QUrl::fromLocalFile(print.fileName()));
        QTest::mouseClick(part<QPushButton>(window.get(), "pushButton_openClientsFolderExtern"), Qt::LeftButton);
        // The folder button hands over the client's folder.
        QCOMPARE(lastUrl, QUrl::fromLocalFile(ClientFolder::path(KlientAktuellCamera)));
        // Unset so later functions do not reach this object's slot.
        QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
    }

    // A 1280 x 960 photo chosen in the timeline fills the preview's page with its proportions
    // kept: when the page first shows and at every size the window is given.
    void timelinePictureFillsItsPage()
    {
        // The first opening gives the anonymous client a picture of its own.
        open();
        // The first opening gave the anonymous client its picture, and that register is dropped
        // before the file is replaced.
        window.reset();
        const QColor colour(200, 30, 160);
        QImage photo(1280, 960, QImage::Format_RGB32);
        photo.fill(colour);
        // A solid 1280 x 960 photo, so drawnExtent finds exactly where it is drawn.
        QVERIFY(photo.save(ClientFiles::profilePicturePath(ClientFolder::path(KlientAktuellCamera))));
        // Chosen as the first preview of the window: its page has never been shown.
        open();
        // Choosing the picture is the first preview of this window, so its page has never been
        // laid out.
        selectTimelineRow(rowOf(QStringLiteral("Profil_Picture.png")));
        QCOMPARE(page(), 4);

        auto* label = part<QLabel>(window.get(), "label_pictureVorschauTimeLine");
        QWidget* previewPage = label->parentWidget();
        // Larger, then smaller again: the test screen's usual window is at its least size already.
        const QSize usual = window->size();
        QSize before;
        // Scales of 1.0, 1.5, then 1.2: the drawn width must grow from the first to the second and
        // shrink again at the third.
        for (const qreal scale : {1.0, 1.5, 1.2}) {
            const QSize size = (QSizeF(usual) * scale).toSize();
            window->resize(size);
            // QTRY_COMPARE, because the window system may apply the new size only after events are
            // handled.
            QTRY_COMPARE(window->size(), size);
            // Activating the layout gives the label its new size before the grab.
            window->layout()->activate();
            const QRect shown = drawnExtent(label, colour);
            const QString where = QStringLiteral("%1 x %2 in %3 x %4 at %5")
                                      .arg(shown.width()).arg(shown.height())
                                      .arg(previewPage->width()).arg(previewPage->height()).arg(scale);
            // In at least one direction the picture fills half of the page or more.
            QVERIFY2(2 * shown.width() >= previewPage->width() || 2 * shown.height() >= previewPage->height(), qPrintable(where));
            // As large as the label allows: it touches two opposite edges.
            QVERIFY2(shown.width() >= label->contentsRect().width() - 2
                         || shown.height() >= label->contentsRect().height() - 2,
                     qPrintable(where));
            // A 4:3 ratio within 8: 400 x 300 gives 1200 on both sides.
            QVERIFY2(qAbs(shown.width() * 3 - shown.height() * 4) <= 8, qPrintable(where));
            if (before.isValid())
                QVERIFY2(scale > 1.4 ? shown.width() > before.width() : shown.width() < before.width(), qPrintable(where));
            // Kept so the next scale compares against this one.
            before = shown.size();
        }
    }

    void embeddedEditorStaysInUse()
    {
        open();
        // Makes a text file named after the given time in the folder and returns its path.
        const QString text = ClientFiles::createTextFile(ClientFolder::path(KlientAktuellCamera),
                                                         QDateTime(QDate(2023, 5, 1), QTime(9, 0)));
        QFile file(text);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("erste Notiz");
        file.close();
        relist();

        selectTimelineRow(rowOf(QFileInfo(text).fileName()));
        QCOMPARE(page(), 1);
        QPointer<TextEdit> editor = part<TextEdit>(window.get(), "textEditVorschau");
        // Its own Quit leaves the embedded editor in place.
        QAction* quit = nullptr;
        // Quit is found by its text, ampersand mnemonic included.
        for (QAction* action : editor->findChildren<QAction*>()) {
            if (action->text() == QStringLiteral("&Quit"))
                quit = action;
        }
        QVERIFY(quit);
        quit->trigger();
        // Deferred deletions run now, so one scheduled by Quit would already have removed the
        // editor.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(editor);
        // The editor is still in the stacked widget and still its current page.
        QCOMPARE(part<QStackedWidget>(window.get(), "stackedWidget")->currentWidget(), editor.data());

        // Should it be removed all the same, the next text preview builds it again.
        delete editor;
        // Another entry and then the text again, so the text preview is built anew.
        selectTimelineRow(rowOf(QStringLiteral("Profil_Picture.png")));
        selectTimelineRow(rowOf(QFileInfo(text).fileName()));
        auto* again = part<TextEdit>(window.get(), "textEditVorschau");
        // The new editor shows the file's content again.
        QCOMPARE(again->textArea()->toPlainText(), QStringLiteral("erste Notiz"));
        QCOMPARE(part<QStackedWidget>(window.get(), "stackedWidget")->currentWidget(), again);
    }

    // A text the timeline lists and that has gone since (removed outside the program) is not
    // made again, empty, by showing it: nothing is made by path.
    void aTextGoneSinceItWasListedIsNotMadeAgain()
    {
        open();
        const QString text = ClientFiles::createTextFile(ClientFolder::path(KlientAktuellCamera),
                                                         QDateTime(QDate(2023, 5, 1), QTime(9, 0)));
        // An empty path would mean no file was made.
        QVERIFY(!text.isEmpty());
        relist();
        const int row = rowOf(QFileInfo(text).fileName());
        QVERIFY(row >= 0);
        // Removed outside the register, after listing.
        QVERIFY(QFile::remove(text));

        // Showing a listed row whose file is gone must not write a file at that path.
        selectTimelineRow(row);

        // The file is still absent after the preview was shown.
        QVERIFY(!QFileInfo::exists(text));
    }

    void addingAText()
    {
        open();
        // The answer is armed before the call, which shows the chooser and waits for it.
        answerChooser(QDateTime(QDate(2030, 2, 3), QTime(4, 5)));
        // The editor shows after the chooser is answered, hence the QTRY_COMPARE below.
        QVERIFY(invoke(window.get(), "on_addTextToTimelineTriggered"));
        QTRY_COMPARE(topLevels<TextEdit>().size(), 1);
        QPointer<TextEdit> editor = topLevels<TextEdit>().first();
        // The name comes from the chosen time: 2030-02-03 04:05 gives
        // 2030_02_03___04-05-00___KElV_Text.html.
        const QString path = ClientFolder::path(KlientAktuellCamera) + QStringLiteral("/2030_02_03___04-05-00___KElV_Text.html");
        QCOMPARE(editor->currentFileName(), path);
        // The file exists as soon as the editor opens it, before anything is typed.
        QVERIFY(QFile::exists(path));

        // Closing the editor lists the folder again; the new text is the last row.
        editor->close();
        // The folder was listed again by the time close returns, with the new text in the last
        // row.
        QCOMPARE(timelineFiles().last(), QFileInfo(path).fileName());
        QCOMPARE(KelvTest::timelineLabel(timeline(), timelineRows() - 1), QStringLiteral("Text"));
        // The editor itself is deleted later through the event loop.
        QTRY_VERIFY(!editor);
    }

    void addingEndsWhenChooserOrCameraCloseWithoutResult()
    {
        open();
        // The listing before, to compare with after each cancelled action.
        const QStringList before = timelineFiles();
        const QString source = KelvTest::homePath() + QStringLiteral("/befund.pdf");
        QFile file(source);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("%PDF");
        file.close();

        // A file is chosen but the date chooser is closed without a choice, so nothing is copied.
        FileDialog::setNextFileName(source);
        answerChooser(QDateTime());
        QVERIFY(invoke(window.get(), "on_addExternalFileToTimeLineTriggered"));
        // The timeline still lists exactly the files it listed before.
        QCOMPARE(timelineFiles(), before);

        // The capture window is closed as soon as it shows, without a picture.
        whenWindowShows<Camera_02>([](Camera_02* camera) { camera->close(); });
        QVERIFY(invoke(window.get(), "on_addPictureToTimeLineTriggered"));
        QCOMPARE(timelineFiles(), before);

        // A cancelled file choice adds nothing either.
        QVERIFY(invoke(window.get(), "on_addPicturefromDiskToTimeLine"));
        // No file name is scripted for this dialog, so the choice comes back empty.
        QCOMPARE(timelineFiles(), before);

        // With a choice the copy is listed and becomes the current row.
        FileDialog::setNextFileName(source);
        // 2030-01-02 03:04 goes into the name of the copy.
        answerChooser(QDateTime(QDate(2030, 1, 2), QTime(3, 4)));
        QVERIFY(invoke(window.get(), "on_addExternalFileToTimeLineTriggered"));
        // The copy is named time___Extern_ followed by the original file name.
        QCOMPARE(timelineFiles().last(), QStringLiteral("2030_01_02___03-04-00___Extern_befund.pdf"));
        QCOMPARE(currentTimelineRow(), timelineRows() - 1);
        // The label is "Extern: " followed by the file name without its suffix.
        QCOMPARE(KelvTest::timelineLabel(timeline(), currentTimelineRow()),
                 QStringLiteral("Extern: 2030_01_02___03-04-00___Extern_befund"));

        // The same file at the same time again: the copy fails and says so.
        FileDialog::setNextFileName(source);
        // The same source and time give the same target name, which already exists.
        answerChooser(QDateTime(QDate(2030, 1, 2), QTime(3, 4)));
        QVERIFY(invoke(window.get(), "on_addExternalFileToTimeLineTriggered"));
        // The failure is reported in a box.
        QCOMPARE(MessageBox::shown().last().text, QStringLiteral("Copy failed"));

        // A picture from disk, saved under the chosen time.
        const QString picture = KelvTest::homePath() + QStringLiteral("/bild.png");
        // A small PNG written as a real picture file.
        QVERIFY(QImage::fromData(KelvTest::pngBytes(Qt::green, 12)).save(picture));
        FileDialog::setNextFileName(picture);
        answerChooser(QDateTime(QDate(2030, 1, 3), QTime(5, 6)));
        QVERIFY(invoke(window.get(), "on_addPicturefromDiskToTimeLine"));
        // The picture is saved as ___KElV_Picture.png, whatever the source file was called.
        QCOMPARE(timelineFiles().last(), QStringLiteral("2030_01_03___05-06-00___KElV_Picture.png"));
    }

    // The register is closed (and so deleted by the main window) while a "+" action of
    // the timeline waits for its chooser or the camera; the program lives on and the
    // picture or file still lands in the folder it was meant for.
    void closingTheRegisterWhileATimelineActionWaits_data()
    {
        // action is the "+" menu entry to trigger, closeDuringCamera chooses when the register
        // closes, and expected is the file that must arrive.
        QTest::addColumn<QString>("action");
        QTest::addColumn<bool>("closeDuringCamera");
        QTest::addColumn<QString>("expected");

        // Every row answers the chooser with 2030-04-05 06:07, hence the shared time in the names.
        QTest::newRow("load picture, chooser open")
            << "Load picture" << false << "2030_04_05___06-07-00___KElV_Picture.png";
        QTest::newRow("camera picture, capture window open")
            << "Add picture from camera" << true << "2030_04_05___06-07-00___KElV_Picture.png";
        QTest::newRow("camera picture, chooser open")
            << "Add picture from camera" << false << "2030_04_05___06-07-00___KElV_Picture.png";
        // The external file keeps its source name after ___Extern_.
        QTest::newRow("external file, chooser open")
            << "Add external file" << false << "2030_04_05___06-07-00___Extern_befund.png";
    }

    void closingTheRegisterWhileATimelineActionWaits()
    {
        QFETCH(QString, action);
        QFETCH(bool, closeDuringCamera);
        QFETCH(QString, expected);

        open();
        const QString folder = ClientFolder::path(KlientAktuellCamera);
        const QString source = KelvTest::homePath() + QStringLiteral("/befund.png");
        QVERIFY(QImage::fromData(KelvTest::pngBytes(Qt::green, 12)).save(source));
        // The camera entry shows no file dialog, so only the other entries get a file name.
        if (action != QLatin1String("Add picture from camera"))
            FileDialog::setNextFileName(source);

        // As the main window does: a closed register is deleted.
        QPointer<Klient> klient = window.release();
        // Closing makes the register delete itself later, and the QPointer notices when it is
        // gone.
        connect(klient.data(), &Klient::closeSignalKlient, klient.data(), &QObject::deleteLater);
        // Does nothing once the register is already gone, so either handler may call it.
        const auto closeRegister = [klient] {
            if (klient)
                klient->close();
        };

        // Triggers the entry whose text matches, then closes the menu.
        whenWindowShows<QMenu>([action](QMenu* menu) {
            for (QAction* entry : menu->actions()) {
                if (entry->text() == action)
                    entry->trigger();
            }
            menu->close();
        });
        // The capture window comes up only for the camera entry. With closeDuringCamera the
        // register closes while that window is open, and the picture is delivered 20 ms later.
        whenWindowShows<Camera_02>([closeDuringCamera, closeRegister](Camera_02* camera) {
            if (closeDuringCamera)
                closeRegister();
            // Guarded, because the capture window may be gone before the timer fires.
            QPointer<Camera_02> guarded = camera;
            QTimer::singleShot(20, [guarded] {
                if (!guarded)
                    return;
                guarded->fertigesBild = QImage::fromData(KelvTest::pngBytes(Qt::blue, 16));
                emit guarded->camera_02HatBildFertig(guarded->fertigesBild);
            });
        });
        // Without closeDuringCamera the register closes while the chooser waits. The chooser is
        // then answered 20 ms later.
        whenWindowShows<DateTimeChooser>([closeDuringCamera, closeRegister](DateTimeChooser* chooser) {
            if (!closeDuringCamera)
                closeRegister();
            QPointer<DateTimeChooser> guarded = chooser;
            QTimer::singleShot(20, [guarded] {
                if (!guarded)
                    return;
                guarded->calendarWidget->setSelectedDate(QDate(2030, 4, 5));
                guarded->timeEdit->setTime(QTime(6, 7));
                guarded->pushButtonOk->click();
            });
        });

        // The click opens the "+" menu, which the polls above answer step by step.
        QTest::mouseClick(part<QPushButton>(klient.data(), "pushButton_addSomethingToTimeline"), Qt::LeftButton);
        // The register is deleted first.
        QTRY_VERIFY(!klient);
        // The file still arrives in the folder captured before anything ran.
        QTRY_VERIFY(QFile::exists(folder + QLatin1Char('/') + expected));
        // No chooser is left open afterwards.
        QVERIFY(topLevels<DateTimeChooser>().isEmpty());
    }

    void lateCameraPictureBelongsToItsClient()
    {
        open();
        // Row 0 is active when the camera window opens.
        selectClientRow(0);
        QCOMPARE(KlientAktuellCamera.vorname, QStringLiteral("Lena"));
        QVERIFY(invoke(window.get(), "on_pictureFromCameraTriggered"));
        // on_pictureFromCameraTriggered opens exactly one capture window.
        QList<Camera_02*> cameras = topLevels<Camera_02>();
        QCOMPARE(cameras.size(), 1);
        QPointer<Camera_02> camera = cameras.first();

        // Another client is chosen while the camera window is still open.
        selectClientRow(1);
        QCOMPARE(KlientAktuellCamera.vorname, QStringLiteral("Jonas"));
        // The picture arrives after the switch.
        emit camera->camera_02HatBildFertig(QImage::fromData(KelvTest::pngBytes(Qt::blue, 16)));

        const QString lena = ClientFolder::path(named(QStringLiteral("Beispielhaft"), QStringLiteral("Lena")));
        const QString jonas = ClientFolder::path(named(QStringLiteral("Musterlein"), QStringLiteral("Jonas")));
        // It lands with the client active when the camera opened: a 16 x 16 profile picture.
        QCOMPARE(ClientFiles::loadProfilePicture(lena).size(), QSize(16, 16));
        // The client chosen later gets no picture.
        QVERIFY(!QFile::exists(ClientFiles::profilePicturePath(jonas)));
        // The capture window goes afterwards.
        QTRY_VERIFY(!camera);
    }

    void removingTheProfilePicture()
    {
        open();
        const QString folder = ClientFolder::path(KlientAktuellCamera);
        // Cancel keeps the picture file.
        MessageBox::setNextAnswer(QMessageBox::Cancel);
        QTest::mouseClick(part<QPushButton>(window.get(), "pushButton_removeClientPicture"), Qt::LeftButton);
        QVERIFY(QFile::exists(ClientFiles::profilePicturePath(folder)));
        MessageBox::setNextAnswer(QMessageBox::Ok);
        // Ok deletes the file after the question "Delete this picture?".
        QTest::mouseClick(part<QPushButton>(window.get(), "pushButton_removeClientPicture"), Qt::LeftButton);
        QCOMPARE(MessageBox::shown().last().text, QStringLiteral("Delete this picture?"));
        QVERIFY(!QFile::exists(ClientFiles::profilePicturePath(folder)));
        // Cancelling the choice of a new picture leaves things as they are.
        QVERIFY(invoke(window.get(), "on_pictureFromDiscActionTriggered"));
        // No file dialog answer is scripted, so no new picture appears.
        QVERIFY(!QFile::exists(ClientFiles::profilePicturePath(folder)));
    }

    void deletingAnEntry()
    {
        open();
        // One extra file beside the profile picture, so the timeline has two rows.
        const QString extra = addToFolder(dataFile("broadcast___KElV_Send.json"), QStringLiteral("X___KElV_Send.json"));
        relist();
        QCOMPARE(timelineRows(), 2);
        selectTimelineRow(rowOf(QStringLiteral("X___KElV_Send.json")));
        // Cancel deletes nothing and lists the folder again all the same.
        QFile::copy(extra, extra + QStringLiteral(".neu"));
        // A copy is made before the cancelled deletion, so the relisting shows up as a third row.
        MessageBox::setNextAnswer(QMessageBox::Cancel);
        QTest::mouseClick(part<QPushButton>(window.get(), "pushButton_minusTimeline"), Qt::LeftButton);
        // Three rows show that the folder was read again even though nothing was deleted.
        QCOMPARE(timelineRows(), 3);
        // The entry is chosen again, since relisting moves the current row to the last entry.
        selectTimelineRow(rowOf(QStringLiteral("X___KElV_Send.json")));
        MessageBox::setNextAnswer(QMessageBox::Ok);
        QTest::mouseClick(part<QPushButton>(window.get(), "pushButton_minusTimeline"), Qt::LeftButton);
        // Ok removes the file, and relisting leaves two rows.
        QVERIFY(!QFile::exists(extra));
        QCOMPARE(timelineRows(), 2);
    }

    // "Delete" takes exactly the chosen entry: a link to a folder outside goes as a link,
    // and a real sub-folder is not removed by the file's question.
    void deletingALinkOrAFolder()
    {
        open();
        const QString folder = ClientFolder::path(KlientAktuellCamera);
        const QString outside = KelvTest::homePath() + QStringLiteral("/Befunde");
        // Starts from a clean outside folder, so the checksums compare only what this function
        // wrote.
        QDir(outside).removeRecursively();
        QDir().mkpath(outside + QStringLiteral("/2022"));
        for (const char* name : {"/labor.pdf", "/2022/roentgen.png"}) {
            QFile file(outside + QLatin1String(name));
            QVERIFY(file.open(QIODevice::WriteOnly));
            // Each file holds its name repeated 50 times, so their checksums differ.
            file.write(QByteArray(name).repeated(50));
        }
        QDir().mkpath(folder + QStringLiteral("/Scans"));
        QFile scan(folder + QStringLiteral("/Scans/seite1.pdf"));
        QVERIFY(scan.open(QIODevice::WriteOnly));
        scan.write("Seite 1");
        scan.close();
        // A symbolic link inside the client folder pointing to the outside folder.
        QVERIFY(QFile::link(outside, folder + QStringLiteral("/Befunde")));
        // Checksums taken before any deletion, so the tree of each folder can be compared
        // afterwards.
        const QStringList outsideBefore = KelvTest::checksums(outside);
        const QStringList scansBefore = KelvTest::checksums(folder + QStringLiteral("/Scans"));
        relist();

        selectTimelineRow(rowOf(QStringLiteral("Befunde")));
        MessageBox::clearShown();
        MessageBox::setNextAnswer(QMessageBox::Ok);
        QTest::mouseClick(part<QPushButton>(window.get(), "pushButton_minusTimeline"), Qt::LeftButton);
        QCOMPARE(MessageBox::shown().size(), 1);
        QCOMPARE(MessageBox::shown().first().text, QStringLiteral("Delete this file?"));
        // The link is gone, and the folder it pointed to is unchanged.
        QVERIFY(!QFileInfo(folder + QStringLiteral("/Befunde")).isSymLink());
        QCOMPARE(KelvTest::checksums(outside), outsideBefore);
        // The link's row no longer appears.
        QCOMPARE(rowOf(QStringLiteral("Befunde")), -1);

        selectTimelineRow(rowOf(QStringLiteral("Scans")));
        MessageBox::clearShown();
        MessageBox::setNextAnswer(QMessageBox::Ok);
        QTest::mouseClick(part<QPushButton>(window.get(), "pushButton_minusTimeline"), Qt::LeftButton);
        QCOMPARE(MessageBox::shown().size(), 1);
        // The real sub-folder gets a question other than the file's one. Answered with Ok, it
        // keeps its content and its row.
        QVERIFY(MessageBox::shown().first().text != QStringLiteral("Delete this file?"));
        QCOMPARE(KelvTest::checksums(folder + QStringLiteral("/Scans")), scansBefore);
        QVERIFY(rowOf(QStringLiteral("Scans")) >= 0);
    }

    // Adding, reading and opening that fail say so, and nothing changes on disk.
    void timelineFailuresSaySo()
    {
        open();
        const QString folder = ClientFolder::path(KlientAktuellCamera);
        const QString letter = KelvTest::homePath() + QStringLiteral("/brief.png");
        QFile notAPicture(letter);
        QVERIFY(notAPicture.open(QIODevice::WriteOnly));
        notAPicture.write("Sehr geehrte Frau Beispielhaft");
        notAPicture.close();

        // A file named .png that holds plain text.
        FileDialog::setNextFileName(letter);
        QVERIFY(invoke(window.get(), "on_addPicturefromDiskToTimeLine"));
        // It is rejected before any date is asked for.
        QCOMPARE(MessageBox::shown().last().text, QStringLiteral("Kelv could not read a picture from this file."));
        QVERIFY(topLevels<DateTimeChooser>().isEmpty());

        // A picture too large to decode is not shown, and says so in its place.
        QFile huge(folder + QStringLiteral("/2023_05_01___14-30-00___KElV_Picture.png"));
        // A picture whose size is too large to decode, placed among the client's files.
        QVERIFY(huge.open(QIODevice::WriteOnly));
        huge.write(KelvTest::hugePng(30000, 30000));
        huge.close();
        relist();
        // The CPU time spent showing it is checked at the end, once the sanitizer question is
        // settled.
        KelvTest::CpuTimer cpu;
        selectTimelineRow(rowOf(QFileInfo(huge).fileName()));
        const qint64 elapsed = cpu.elapsed();
        // The picture page shows, with a text in place of the picture.
        QCOMPARE(page(), 4);
        QCOMPARE(part<QLabel>(window.get(), "label_pictureVorschauTimeLine")->text(),
                 QStringLiteral("This picture cannot be shown."));

        // No program to open files with.
        if (QStandardPaths::findExecutable(QStringLiteral("xdg-open")).isEmpty()) {
            // Only run where no opener program is installed, so the system's absence is what gets
            // reported.
            QTest::mouseClick(part<QPushButton>(window.get(), "pushButton_loadExternDocument"), Qt::LeftButton);
            QVERIFY(MessageBox::shown().last().text.startsWith(QStringLiteral("No program was found to open this file:")));
            QTest::mouseClick(part<QPushButton>(window.get(), "pushButton_openClientsFolderExtern"), Qt::LeftButton);
            QVERIFY(MessageBox::shown().last().text.startsWith(QStringLiteral("No file manager was found")));
        }

        // The client's folder cannot be written: a file stands where it should be.
        QVERIFY(QDir(folder).removeRecursively());
        // A file at the folder's path, so the folder cannot be made and nothing can be written
        // into it.
        QFile blocker(folder);
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        // Creating a text for a chosen time fails and says so, and no editor opens.
        QVERIFY(QMetaObject::invokeMethod(window.get(), "on_calendarClicked",
                                          Q_ARG(QDateTime, QDateTime(QDate(2030, 2, 3), QTime(4, 5)))));
        QVERIFY(MessageBox::shown().last().text.startsWith(QStringLiteral("The text could not be created")));
        QVERIFY(topLevels<TextEdit>().isEmpty());

        const QString picture = KelvTest::homePath() + QStringLiteral("/bild.png");
        QVERIFY(QImage::fromData(KelvTest::pngBytes(Qt::green, 12)).save(picture));
        FileDialog::setNextFileName(picture);
        answerChooser(QDateTime(QDate(2030, 1, 3), QTime(5, 6)));
        QVERIFY(invoke(window.get(), "on_addPicturefromDiskToTimeLine"));
        // Saving a picture into that path fails as well.
        QVERIFY(MessageBox::shown().last().text.startsWith(QStringLiteral("The picture could not be saved")));
        // The file at the folder's path stays an empty file.
        QVERIFY(QFileInfo(folder).isFile());
        QCOMPARE(QFileInfo(folder).size(), 0);
        // The time bound is skipped in sanitized builds.
        KELV_SKIP_SPEED_CHECK_IF_SANITIZED();
        // elapsed comes from the CpuTimer started before the huge picture was selected.
        QVERIFY2(elapsed < 2000, qPrintable(QString::number(elapsed)));
    }

    // Numbers in the preview tables are never cut, long labels keep their full text.
    void previewRatesAndLabelsReadWhole()
    {
        open();
        const QString folder = ClientFolder::path(KlientAktuellCamera);
        QFile analysis(folder + QStringLiteral("/2023_05_01___14-30-00___Anonym_Scan___KElV_Analyse.json"));
        QVERIFY(analysis.open(QIODevice::WriteOnly));
        // Rates of 8 and 13 digits; the wide column must show both whole.
        analysis.write(R"({"00001": {"destination": {"zeile00000": {"text": "Leber", "rate": "56126196", "intensity": 7}},
                           "target": {"zeile00000": {"text": "Niere", "rate": "1234567890123", "intensity": 2}}}})");
        analysis.close();
        const QString external = QStringLiteral("2023_05_01___14-31-00___Extern_Befundbericht_der_Hausarztpraxis.pdf");
        QFile pdf(folder + QLatin1Char('/') + external);
        QVERIFY(pdf.open(QIODevice::WriteOnly));
        pdf.close();
        relist();

        selectTimelineRow(rowOf(QFileInfo(analysis).fileName()));
        for (const char* name : {"tableWidget_destination", "tableWidget_target"}) {
            auto* table = part<QTableWidget>(window.get(), name);
            QCOMPARE(table->rowCount(), 1);
            auto* rate = qobject_cast<QLabel*>(table->cellWidget(0, 3));
            QVERIFY(rate);
            // Needed width is the text's advance plus the label's left and right margins.
            const int needed = rate->fontMetrics().horizontalAdvance(rate->text()) + rate->contentsMargins().left()
                               + rate->contentsMargins().right();
            QVERIFY2(table->columnWidth(3) >= needed, qPrintable(rate->text()));
        }
        // Column 1 holds the label. Its tooltip carries the full text even when the cell shortens
        // it.
        const QModelIndex label = timeline()->model()->index(rowOf(external), 1);
        QCOMPARE(label.data(Qt::ToolTipRole).toString(),
                 QStringLiteral("Extern: 2023_05_01___14-31-00___Extern_Befundbericht_der_Hausarztpraxis"));
        // Long labels are elided in the middle, so their start and end stay visible.
        QCOMPARE(timeline()->textElideMode(), Qt::ElideMiddle);
    }

    void sendAndPrintButtons()
    {
        open();
        selectClientRow(0);
        const QString analysis = addToFolder(dataFile("2023_05_01___14-30-00___Beispielhaft_Lena___KElV_Analyse.json"),
                                             QStringLiteral("2023_05_01___14-30-00___Beispielhaft_Lena___KElV_Analyse.json"));
        relist();
        const int row = rowOf(QFileInfo(analysis).fileName());
        QVERIFY(row >= 0);
        // Analysis rows have a background brush with alpha 75 in the label column.
        QCOMPARE(timeline()->model()->index(row, 1).data(Qt::BackgroundRole).value<QBrush>().color().alpha(), 75);

        // The signal carries the path of the file to open in the send area.
        QSignalSpy send(window.get(), &Klient::bitteDokumentInSendenOeffnen);
        QCOMPARE(timeline()->model()->index(row, 3).data(Qt::ToolTipRole).toString(),
                 QStringLiteral("open data in send area"));
        KelvTest::clickTimelineButton(timeline(), row, 3);
        QCOMPARE(send.size(), 1);
        // The first argument of the first emission is the analysis file's full path.
        QCOMPARE(send.first().first().toString(), analysis);

        // Column 4 opens a letter in a new editor that has no file name yet.
        KelvTest::clickTimelineButton(timeline(), row, 4);
        const QList<TextEdit*> letters = topLevels<TextEdit>();
        QCOMPARE(letters.size(), 1);
        QVERIFY(letters.first()->currentFileName().isEmpty());
        const QString letter = letters.first()->textArea()->toPlainText();
        // The letter uses the active client's name, birth date and street from the database.
        QVERIFY2(letter.contains(QStringLiteral("Analysis von Lena Beispielhaft, geb: 14.03.1978")), qPrintable(letter));
        QVERIFY(letter.contains(QStringLiteral("Birkenallee 7")));
        QVERIFY(letter.contains(QStringLiteral("1.  Leber")));
        // Rows other than analyses and broadcasts carry no buttons.
        const int pictureRow = rowOf(QStringLiteral("Profil_Picture.png"));
        // A row without a tooltip in column 3 has no send button, and clicking there emits
        // nothing.
        QVERIFY(timeline()->model()->index(pictureRow, 3).data(Qt::ToolTipRole).isNull());
        QSignalSpy noSend(window.get(), &Klient::bitteDokumentInSendenOeffnen);
        KelvTest::clickTimelineButton(timeline(), pictureRow, 3);
        QVERIFY(noSend.isEmpty());
    }

    // --- the register's life and the edits in it

    void closedWhileItsWaitRunsGoesAfterTheWait()
    {
        // The main window opens the register through its own slot, as its button would.
        auto main = std::make_unique<Camera>();
        QVERIFY(invoke(main.get(), "on_pushButton_klient_clicked"));
        QCOMPARE(klientListe.size(), 1);
        QPointer<Klient> klient = klientListe.first();
        const QString folder = ClientFolder::path(KlientAktuellCamera);
        const QString picture = KelvTest::homePath() + QStringLiteral("/bild.png");
        QVERIFY(QImage::fromData(KelvTest::pngBytes(Qt::green, 12)).save(picture));
        FileDialog::setNextFileName(picture);

        // "Load picture" from the "+" menu; the register is closed while the date chooser waits.
        whenWindowShows<QMenu>([klient](QMenu* menu) {
            // Guarded, because triggering the entry may close or delete the menu.
            QPointer<QMenu> guard(menu);
            // The chooser poll is set up before the entry is triggered, so it is armed when the
            // chooser shows.
            whenWindowShows<DateTimeChooser>([klient](DateTimeChooser* chooser) {
                // The register closes while the chooser is waiting.
                QVERIFY(klient->close());
                // The chooser goes on waiting for a while after the register closed.
                QTimer::singleShot(50, chooser, [chooser] {
                    // The chooser is answered 50 ms later. With the chooser as the timer's
                    // context, the answer is dropped if the chooser is gone first.
                    chooser->calendarWidget->setSelectedDate(QDate(2030, 1, 3));
                    chooser->timeEdit->setTime(QTime(5, 6));
                    chooser->pushButtonOk->click();
                });
            });
            for (QAction* action : menu->actions()) {
                // The entry's text is translated the way the register translates it, so the match
                // holds in any language.
                if (action->text() == QCoreApplication::translate("Klient", "Load picture"))
                    action->trigger();
            }
            if (guard)
                guard->close();
        });
        QTest::mouseClick(part<QPushButton>(klient.data(), "pushButton_addSomethingToTimeline"), Qt::LeftButton);
        // The main window drops the closed register from its list.
        QTRY_VERIFY(klientListe.isEmpty());
        // The register is deleted only after the chooser's wait, and its picture still lands in
        // the folder below.
        QTRY_VERIFY(!klient);
        // Nothing chosen during the wait is lost.
        QVERIFY(QFile::exists(folder + QStringLiteral("/2030_01_03___05-06-00___KElV_Picture.png")));
    }

    void profilePictureFromACameraThatOutlivesTheRegister()
    {
        open();
        selectClientRow(0);
        // The capture window opens for row 0, the active client.
        QVERIFY(invoke(window.get(), "on_pictureFromCameraTriggered"));
        QPointer<Camera_02> camera = topLevels<Camera_02>().value(0);
        QVERIFY(camera);
        // The register is destroyed before the picture arrives.
        window.reset();
        emit camera->camera_02HatBildFertig(QImage::fromData(KelvTest::pngBytes(Qt::blue, 16)));
        const QString lena = ClientFolder::path(named(QStringLiteral("Beispielhaft"), QStringLiteral("Lena")));
        // The picture still goes to the client active when the camera opened.
        QCOMPARE(ClientFiles::loadProfilePicture(lena).size(), QSize(16, 16));
        QTRY_VERIFY(!camera);
    }

    void closingAsksAboutTheEditedPreview()
    {
        open();
        const QString file = ClientFolder::path(KlientAktuellCamera) + QStringLiteral("/2023_05_02___10-00-00___KElV_Text.html");
        QFile out(file);
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write("<html><body><p>alt</p></body></html>");
        out.close();
        // A text an earlier version left readable by all.
        QVERIFY(KelvTest::setAccess(file, 0644));
        // The file was set to 0644 just before, and the listing now shows it.
        relist();
        // Selecting the text row opens it in the embedded editor.
        timeline()->selectRow(rowOf(QFileInfo(file).fileName()));
        auto* editor = window->findChild<TextEdit*>(QStringLiteral("textEditVorschau"));
        QCOMPARE(part<QStackedWidget>(window.get(), "stackedWidget")->currentWidget(), editor);
        editor->textArea()->moveCursor(QTextCursor::End);
        editor->textArea()->insertPlainText(QStringLiteral(" und neu"));
        QSignalSpy closing(window.get(), &Klient::closeSignalKlient);

        // Cancel keeps the window, the client and the text.
        MessageBox::setNextAnswer(QMessageBox::Cancel);
        // close returns false after Cancel.
        QVERIFY(!window->close());
        QVERIFY(window->isVisible());
        QVERIFY(closing.isEmpty());
        QCOMPARE(MessageBox::shown().last().text,
                 QStringLiteral("The text in the preview has been changed.\nDo you want to save your changes?"));
        // Choosing another client asks the same question. Cancel keeps the anonymous client active
        // and the edit in place.
        MessageBox::setNextAnswer(QMessageBox::Cancel);
        selectClientRow(0);
        QCOMPARE(KlientAktuellCamera.nachname, QStringLiteral("Anonym"));
        QVERIFY(editor->textArea()->toPlainText().contains(QStringLiteral("alt und neu")));

        // Save writes the text and lets the window close.
        MessageBox::setNextAnswer(QMessageBox::Save);
        // Save writes the text, and close then succeeds.
        QVERIFY(window->close());
        QCOMPARE(closing.size(), 1);
        QFile saved(file);
        QVERIFY(saved.open(QIODevice::ReadOnly));
        // The saved file holds the edit, and afterwards its access is reduced to 0600.
        QVERIFY(saved.readAll().contains("alt und neu"));
        // A file of the client's timeline is its owner's alone.
        QCOMPARE(KelvTest::accessOf(file), 0600);
    }

    void choosingAnotherEntryAsksAboutTheEditedPreview()
    {
        open();
        const QString folder = ClientFolder::path(KlientAktuellCamera);
        for (const char* name : {"/2023_05_02___10-00-00___KElV_Text.html", "/2023_05_03___10-00-00___KElV_Text.html"}) {
            QFile out(folder + QLatin1String(name));
            QVERIFY(out.open(QIODevice::WriteOnly));
            out.write("<html><body><p>alt</p></body></html>");
        }
        relist();
        const int first = rowOf(QStringLiteral("2023_05_02___10-00-00___KElV_Text.html"));
        const int second = rowOf(QStringLiteral("2023_05_03___10-00-00___KElV_Text.html"));
        // Opens the first text and edits it.
        timeline()->selectRow(first);
        auto* editor = window->findChild<TextEdit*>(QStringLiteral("textEditVorschau"));
        editor->textArea()->moveCursor(QTextCursor::End);
        editor->textArea()->insertPlainText(QStringLiteral(" und neu"));

        // Cancel stays on the edited entry with its text.
        MessageBox::setNextAnswer(QMessageBox::Cancel);
        // Cancel puts the timeline back on the edited entry.
        timeline()->selectRow(second);
        QCOMPARE(timeline()->currentIndex().row(), first);
        QVERIFY(editor->textArea()->toPlainText().contains(QStringLiteral("alt und neu")));

        // Discard shows the other entry and leaves the file as it was.
        MessageBox::setNextAnswer(QMessageBox::Discard);
        // Discard moves on to the other entry without saving.
        timeline()->selectRow(second);
        QCOMPARE(timeline()->currentIndex().row(), second);
        QFile kept(folder + QStringLiteral("/2023_05_02___10-00-00___KElV_Text.html"));
        QVERIFY(kept.open(QIODevice::ReadOnly));
        // The first file still lacks the edit.
        QVERIFY(!kept.readAll().contains("und neu"));
    }

    void closingAsksAboutAnEditedLetter()
    {
        open();
        selectClientRow(0);
        addToFolder(dataFile("2023_05_01___14-30-00___Beispielhaft_Lena___KElV_Analyse.json"),
                    QStringLiteral("2023_05_01___14-30-00___Beispielhaft_Lena___KElV_Analyse.json"));
        relist();
        const int row = rowOf(QStringLiteral("2023_05_01___14-30-00___Beispielhaft_Lena___KElV_Analyse.json"));
        KelvTest::clickTimelineButton(timeline(), row, 4);
        // The letter from the print button opens as a top-level editor.
        QPointer<TextEdit> letter = topLevels<TextEdit>().value(0);
        QVERIFY(letter);
        letter->textArea()->insertPlainText(QStringLiteral("Mit freundlichen Grüßen"));
        // Boxes counted so far, so exactly one further question can be checked.
        const int boxes = MessageBox::shown().size();

        MessageBox::setNextAnswer(QMessageBox::Cancel);
        // Cancel keeps the register open and the letter shown, after one question.
        QVERIFY(!window->close());
        QVERIFY(letter && letter->isVisible());
        QCOMPARE(MessageBox::shown().size(), boxes + 1);

        MessageBox::setNextAnswer(QMessageBox::No);
        // No closes without saving, and the letter is deleted later.
        QVERIFY(window->close());
        QTRY_VERIFY(!letter);
    }

    void untouchedLetterClosesWithoutAQuestion()
    {
        open();
        selectClientRow(0);
        addToFolder(dataFile("2023_05_01___14-30-00___Beispielhaft_Lena___KElV_Analyse.json"),
                    QStringLiteral("2023_05_01___14-30-00___Beispielhaft_Lena___KElV_Analyse.json"));
        relist();
        KelvTest::clickTimelineButton(timeline(), rowOf(QStringLiteral("2023_05_01___14-30-00___Beispielhaft_Lena___KElV_Analyse.json")), 4);
        QVERIFY(!topLevels<TextEdit>().isEmpty());
        const int boxes = MessageBox::shown().size();
        // A letter nobody typed in lets the register close without a question.
        QVERIFY(window->close());
        QCOMPARE(MessageBox::shown().size(), boxes);
    }

    // --- names as typed

    void longAndMarkedUpNamesShowAsTyped()
    {
        // Markup and 300 further characters.
        const QString surname = QStringLiteral("<b>Bold</b>") + QString(300, QLatin1Char('x'));
        QVERIFY(shell(QLatin1String(table)
                      + QStringLiteral("INSERT INTO Klienten (Nummer, Vorname, Nachname) VALUES (1, 'Scan', 'Anonym');")));
        // The active client is set before opening, so the register's label shows this name.
        KlientAktuellCamera = named(surname, QStringLiteral("Eva"));
        open();
        QApplication::processEvents();
        auto* label = part<QLabel>(window.get(), "label_nameActualClient");
        // Plain text, so the tags show as typed.
        QCOMPARE(label->textFormat(), Qt::PlainText);
        QVERIFY2(label->text().startsWith(QStringLiteral(" <b>Bold</b>")), qPrintable(label->text() + QString::number(label->width())));
        // The label shortens the long name, and the tooltip keeps it whole.
        QVERIFY(label->text().size() < surname.size());
        QCOMPARE(label->toolTip(), QStringLiteral(" ") + surname + QStringLiteral(", Eva"));
        const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
        // The long name does not push the window wider than the screen.
        QVERIFY2(window->frameGeometry().width() <= screen.width(),
                 qPrintable(QString::number(window->frameGeometry().width())));

        // Every header of the client table reads whole at the start size.
        QHeaderView* header = part<QTableView>(window.get(), "tableView")->horizontalHeader();
        // Every header section is wider than its title at the window's first size.
        for (int column = 0; column < header->count(); ++column) {
            const QString text = model()->headerData(column, Qt::Horizontal).toString();
            QVERIFY2(header->sectionSize(column) > header->fontMetrics().horizontalAdvance(text), qPrintable(text));
        }
    }

    void profilePictureFromAFileThatIsNoPicture()
    {
        open();
        const QString profile = ClientFiles::profilePicturePath(ClientFolder::path(KlientAktuellCamera));
        // The picture as it was, to compare after the failed replacement.
        const QImage before(profile);
        const QString notAPicture = KelvTest::homePath() + QStringLiteral("/befund.png");
        QFile file(notAPicture);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // A file named .png whose content is no picture.
        file.write("%PDF-1.4 no picture");
        file.close();
        FileDialog::setNextFileName(notAPicture);
        QVERIFY(invoke(window.get(), "on_pictureFromDiscActionTriggered"));
        QCOMPARE(MessageBox::shown().last().text,
                 QStringLiteral("This file cannot be read as a picture. The profile picture stays as it was."));
        // The profile picture is unchanged.
        QCOMPARE(QImage(profile), before);
    }

    // --- clients of the same name

    void clientsOfTheSameNameAreToldApart()
    {
        // Three clients with their own streets and birth dates.
        QVERIFY(shell(QLatin1String(table)
                      + QStringLiteral("INSERT INTO Klienten (Nummer, Vorname, Nachname, Strasse, Geburtsdatum) VALUES "
                                       "(1, 'Scan', 'Anonym', '', ''), (2, 'Lena', 'Beispielhaft', 'Birkenallee 7', "
                                       "'14.03.1978'), (3, 'Eva', 'Neu', 'Zweite Gasse 9', '01.01.2001');")));
        open();
        MessageBox::clearShown();
        // Renaming the third client to the second one's name says that they share a folder.
        QVERIFY(model()->setData(model()->index(2, 2), QStringLiteral("Lena")));
        // A first name alone does not yet match another client.
        QVERIFY(MessageBox::shown().isEmpty());
        QVERIFY(model()->setData(model()->index(2, 3), QStringLiteral("Beispielhaft")));
        // The surname completes the same name as row 1, so both share one folder, and one box says
        // so.
        QCOMPARE(MessageBox::shown().size(), 1);
        QVERIFY(MessageBox::shown().first().text.startsWith(QStringLiteral("Another client has the same name")));

        // A print from the shared folder never puts this client's address on the other's document.
        selectClientRow(2);
        // The third client is active, with its own street.
        QCOMPARE(KlientAktuellCamera.strasse, QStringLiteral("Zweite Gasse 9"));
        const QString analysis = addToFolder(dataFile("2023_05_01___14-30-00___Beispielhaft_Lena___KElV_Analyse.json"),
                                             QStringLiteral("2023_05_01___14-30-00___Beispielhaft_Lena___KElV_Analyse.json"));
        relist();
        KelvTest::clickTimelineButton(timeline(), rowOf(QFileInfo(analysis).fileName()), 4);
        const QString letter = topLevels<TextEdit>().value(0)->textArea()->toPlainText();
        QVERIFY(letter.contains(QStringLiteral("1.  Leber")));
        // A letter from the shared folder leaves out this client's street and birth date, and a
        // box says so.
        QVERIFY(!letter.contains(QStringLiteral("Zweite Gasse")));
        QVERIFY(!letter.contains(QStringLiteral("01.01.2001")));
        QVERIFY(MessageBox::shown().last().text.contains(QStringLiteral("leaves out the address")));
    }

    // The chosen client's new name takes its timeline to the folder of that name at once.
    void renamingTheChosenClientListsItsFolder()
    {
        QVERIFY(shell(QLatin1String(table)
                      + QStringLiteral("INSERT INTO Klienten (Nummer, Vorname, Nachname) VALUES (1, 'Scan', 'Anonym'), "
                                       "(2, '', '');")));
        // A folder named surname_firstname for the name the client is about to get.
        const QString folder = DataFolder::subFolder(QStringLiteral("Clients")) + QStringLiteral("/Alt_Ida");
        QVERIFY(QDir().mkpath(folder));
        QVERIFY(QFile::copy(dataFile("2023_05_01___14-30-00___Beispielhaft_Lena___KElV_Analyse.json"),
                            folder + QStringLiteral("/2023_05_01___14-30-00___Alt_Ida___KElV_Analyse.json")));
        open();
        selectClientRow(1);
        // The client with empty names lists nothing.
        QVERIFY(timelineFiles().isEmpty());
        QVERIFY(model()->setData(model()->index(1, 2), QStringLiteral("Ida")));
        // The second edit completes the name. The timeline then follows the client to that folder.
        QVERIFY(model()->setData(model()->index(1, 3), QStringLiteral("Alt")));
        QCOMPARE(KlientAktuellCamera.vorname, QStringLiteral("Ida"));
        QCOMPARE(KlientAktuellCamera.nachname, QStringLiteral("Alt"));
        // The folder's file is listed right after the rename.
        QCOMPARE(timelineFiles(), QStringList{QStringLiteral("2023_05_01___14-30-00___Alt_Ida___KElV_Analyse.json")});
    }

    // A text asked for before the register closed is still made, in the folder it was asked for.
    void textChosenAfterTheRegisterClosedIsStillMade()
    {
        open();
        const QString folder = ClientFolder::path(KlientAktuellCamera);
        // This call returns with the chooser still open, so the test answers it itself, after the
        // register is gone.
        QVERIFY(invoke(window.get(), "on_addTextToTimelineTriggered"));
        QTRY_COMPARE(topLevels<DateTimeChooser>().size(), 1);
        QPointer<DateTimeChooser> chooser = topLevels<DateTimeChooser>().first();
        // The register is destroyed while the chooser waits.
        window.reset();
        chooser->calendarWidget->setSelectedDate(QDate(2030, 6, 7));
        chooser->timeEdit->setTime(QTime(8, 9));
        chooser->pushButtonOk->click();
        const QString path = folder + QStringLiteral("/2030_06_07___08-09-00___KElV_Text.html");
        // The text is made in the folder captured before the register closed.
        QVERIFY(QFile::exists(path));
        QTRY_COMPARE(topLevels<TextEdit>().size(), 1);
        QPointer<TextEdit> editor = topLevels<TextEdit>().first();
        // The editor opened on that file.
        QCOMPARE(editor->currentFileName(), path);
        delete editor;
        // Deleting the editor and running deferred deletions also removes the chooser.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!chooser);
    }

public slots:
    // Stands in for the system's file manager and default applications.
    void catchUrl(const QUrl& url)
    {
        // Records the URL instead of opening it, so the test can compare it.
        lastUrl = url;
    }

private:
    // Reset before each check, so an empty URL shows that nothing was handed over.
    QUrl lastUrl;
};

KELV_TEST_MAIN(TestKlient)
#include "tst_klient.moc"
