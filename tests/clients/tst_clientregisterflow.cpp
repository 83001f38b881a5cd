/*
 * Drives the main window and the client register together along one client's whole path. It opens
 * the register from the main window's button and adds a client by editing the register's SQL
 * model. It then runs an analysis through the main window's processMatrix slot and selects the row
 * again, so the register's timeline lists and previews the new analysis file and its send button
 * opens the composer. A second, data-driven test function saves a text document over a file of the
 * same name in a client folder. It checks that the scripted answer to the single question decides
 * whether the old content stays. Both start from a cleared home folder and a fresh main window.
 * The registers opened are followed through the global klientListe and the composers through
 * sendenListe.
 */
#include "testenvironment.h"
#include "timelinesupport.h"

#include "mainwindow/camera.h"
#include "app/clientfolder.h"
#include "app/globals.h"
#include "clients/klient.h"
#include "composer/senden.h"
#include "ui_camera.h"

#include <QDir>
#include <QJsonDocument>
#include <QJsonObject>
#include <QListWidget>
#include <QPushButton>
#include <QSqlTableModel>
#include <QStackedWidget>
#include <QTableView>
#include <QTableWidget>
#include <QTextDocument>
#include <QTextEdit>

#include <memory>

// The road of a client through the program: chosen in the register, named on the main
// window's client button, analysed, and found again in the timeline with a preview.
class TestClientRegisterFlow : public QObject
{
    Q_OBJECT

    // Pictures of the windows for looking at them, when a folder is named.
    void shoot(QWidget* widget, const QString& name)
    {
        // When the variable is unset or empty no picture is written, so ordinary runs leave
        // nothing on disk.
        const QString folder = qEnvironmentVariable("KELV_CLIENT_SHOTS");
        if (!folder.isEmpty())
            widget->grab().save(folder + QLatin1Char('/') + name + QStringLiteral(".png"));
    }

private slots:
    void chooseAnalyseAndFindInTimeline()
    {
        KelvTest::clearHome();
        // The main window is built only after clearHome, so the register it opens finds no
        // database or client folders from an earlier run.
        auto window = std::make_unique<Camera>();
        QTest::mouseClick(window->ui->pushButton_klient, Qt::LeftButton);
        // Each register the button opens is appended to klientListe, so a count of one shows that
        // the click made exactly one.
        QCOMPARE(klientListe.size(), 1);
        QPointer<Klient> klient = klientListe.first();
        QVERIFY(klient->isVisible());
        // Window-modal, so the register blocks input to the main window while the test still
        // drives both through direct calls.
        QCOMPARE(klient->windowModality(), Qt::WindowModal);
        // A second press raises the open register, and brings it back when minimised.
        QTest::mouseClick(window->ui->pushButton_chooseClientWithName, Qt::LeftButton);
        // The count stays at one: the name button reaches the register already open instead of
        // building a second one.
        QCOMPARE(klientListe.size(), 1);
        klient->showMinimized();
        QVERIFY(klient->isMinimized());
        QTest::mouseClick(window->ui->pushButton_klient, Qt::LeftButton);
        QCOMPARE(klientListe.size(), 1);
        QVERIFY(!klient->isMinimized());
        QVERIFY(klient->isVisible());

        auto* table = klient->findChild<QTableView*>(QStringLiteral("tableView"));
        auto* model = qobject_cast<QSqlTableModel*>(table->model());
        QTest::mouseClick(klient->findChild<QPushButton*>(QStringLiteral("pushButton_2")), Qt::LeftButton);
        // pushButton_2 appends a row, so the new client is the model's last row.
        const int row = model->rowCount() - 1;
        // Columns follow the Klienten table: 1 Anrede, 2 Vorname, 3 Nachname, 7 Wohnort. Each
        // setData writes at once.
        QVERIFY(model->setData(model->index(row, 1), QStringLiteral("Frau")));
        QVERIFY(model->setData(model->index(row, 2), QStringLiteral("Clara")));
        QVERIFY(model->setData(model->index(row, 3), QStringLiteral("Neumann")));
        QVERIFY(model->setData(model->index(row, 7), QStringLiteral("Musterstadt")));
        // The main window's button shows "surname, first name" straight after the edit, with no
        // separate selection of the row.
        QCOMPARE(window->ui->pushButton_chooseClientWithName->text(), QStringLiteral("Neumann, Clara"));

        // An analysis over one built-in database for the active client.
        QVERIFY(window->ui->listWidget_2->count() > 0);
        // The first built-in database is checked so that the analysis has one database to run
        // over.
        window->ui->listWidget_2->item(0)->setCheckState(Qt::Checked);
        QImage photo(320, 240, QImage::Format_RGB32);
        photo.fill(QColor(120, 80, 200));
        // The slot is called by name, so a false return also catches a renamed or missing slot.
        // The photo is a plain colour, so only the file that is written matters here.
        QVERIFY(QMetaObject::invokeMethod(window.get(), "processMatrix", Q_ARG(int, 1), Q_ARG(QImage, photo)));
        const QString folder = ClientFolder::path(KlientAktuellCamera);
        // The folder is named surname_firstname under Documents/Kelv/Clients: Neumann and Clara
        // give Neumann_Clara.
        QCOMPARE(folder, KelvTest::documentsPath() + QStringLiteral("/Kelv/Clients/Neumann_Clara"));
        // Exactly one file ending in ___KElV_Analyse.json is expected, and its name carries the
        // client between triple underscores.
        const QStringList analyses = QDir(folder).entryList({QStringLiteral("*___KElV_Analyse.json")}, QDir::Files);
        QCOMPARE(analyses.size(), 1);
        QVERIFY(analyses.first().contains(QStringLiteral("___Neumann_Clara___")));

        // Choosing the client again lists its folder; the analysis is the last row, previewed as tables.
        table->selectRow(row);
        // Selecting a row that is already selected changes nothing. Clearing in between makes the
        // second selectRow a real change, which has the register list the folder again.
        table->clearSelection();
        table->selectRow(row);
        auto* timeline = klient->findChild<QTableView*>(QStringLiteral("tableWidget_timeLineFiles"));
        QCOMPARE(timeline->model()->rowCount(), 1);
        // German is the default language.
        QCOMPARE(KelvTest::timelineLabel(timeline, 0), QStringLiteral("Analyse"));
        // After listing, the last row is current, which here is the only row.
        QCOMPARE(timeline->currentIndex().row(), 0);
        // Page 0 of the stacked widget holds the destination and target tables of an analysis
        // preview.
        QCOMPARE(klient->findChild<QStackedWidget*>(QStringLiteral("stackedWidget"))->currentIndex(), 0);
        auto* destination = klient->findChild<QTableWidget*>(QStringLiteral("tableWidget_destination"));
        auto* target = klient->findChild<QTableWidget*>(QStringLiteral("tableWidget_target"));
        QFile file(folder + QLatin1Char('/') + analyses.first());
        QVERIFY(file.open(QIODevice::ReadOnly));
        // The file is read back directly. Under the key "00001", "destination" holds one object
        // per row, keyed like "zeile00000".
        const QJsonObject tables = QJsonDocument::fromJson(file.readAll()).object().value("00001").toObject();
        const QJsonObject rows = tables.value("destination").toObject();
        QVERIFY(!rows.isEmpty());
        // The preview has one destination row for each entry in the file.
        QCOMPARE(destination->rowCount(), rows.size());
        // The client row of the target table and the focus row after it.
        QCOMPARE(target->rowCount(), 2);
        // The first row's text cell is "text [ intensity ]", built from the entry's "text" and
        // integer "intensity" values.
        const QJsonObject first = rows.value("zeile00000").toObject();
        QCOMPARE(destination->cellWidget(0, 2)->findChild<QTextEdit*>()->toPlainText(),
                 first.value("text").toString() + QStringLiteral(" [ ")
                     + QString::number(first.value("intensity").toInt()) + QStringLiteral(" ]"));
        // The send button hands the analysis to the composer.
        KelvTest::clickTimelineButton(timeline, 0, 3);
        // Column 3 of the timeline is the send button. Each composer it opens is listed in
        // sendenListe.
        QCOMPARE(sendenListe.size(), 1);
        QVERIFY(sendenListe.first()->isVisible());
        QVERIFY(sendenListe.first()->findChild<QTableWidget*>(QStringLiteral("tableWidgetResult"))->rowCount() > 0);
        // The composer is closed before the screenshots, so only the register and the main window
        // remain in them.
        sendenListe.first()->close();

        klient->showMaximized();
        // The short wait lets the maximised window lay itself out before it is grabbed.
        QTest::qWait(50);
        shoot(klient, QStringLiteral("register"));
        shoot(window.get(), QStringLiteral("mainwindow"));

        // Closing the register deletes it and empties the list.
        klient->close();
        // Closing removes the register from klientListe at once. The object itself goes later
        // through the event loop, hence QTRY_VERIFY on the QPointer.
        QVERIFY(klientListe.isEmpty());
        QTRY_VERIFY(!klient);
    }

    // Each row pairs the scripted answer with the content the client file must hold afterwards.
    void savedDocumentAsksBeforeReplacingAClientFile_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<QString>("content");

        QTest::newRow("no keeps the file") << int(QMessageBox::No) << "alter Brief";
        QTest::newRow("yes replaces it") << int(QMessageBox::Yes) << "neuer Brief";
    }

    void savedDocumentAsksBeforeReplacingAClientFile()
    {
        QFETCH(int, answer);
        QFETCH(QString, content);

        KelvTest::clearHome();
        auto window = std::make_unique<Camera>();
        // Returns the active client's folder, making it when missing, so the old file can be
        // written into it.
        const QString folder = window->getAndCreateClientFolder();
        const QString inFolder = folder + QStringLiteral("/Brief.txt");
        QFile old(inFolder);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("alter Brief");
        old.close();

        QTextDocument document;
        document.setPlainText(QStringLiteral("neuer Brief"));
        // Boxes from opening the window are cleared first, so the count below sees only the
        // question of this save.
        MessageBox::clearShown();
        MessageBox::setNextAnswer(MessageBox::Button(answer));
        // The document is saved from the home folder into the client folder, where a file of the
        // same name already exists. That conflict is what raises the question.
        QVERIFY(QMetaObject::invokeMethod(window.get(), "saveDocumentFromTextedit",
                                          Q_ARG(QString, KelvTest::homePath() + QStringLiteral("/Brief.txt")),
                                          Q_ARG(QTextDocument*, &document), Q_ARG(QString, folder)));
        // One question in both cases. With No the old text stays, and with Yes the new one
        // replaces it.
        QCOMPARE(MessageBox::shown().size(), 1);
        QFile file(inFolder);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // Compares the whole file: "alter Brief" for No, "neuer Brief" for Yes.
        QCOMPARE(QString::fromUtf8(file.readAll()), content);
    }
};

KELV_TEST_MAIN(TestClientRegisterFlow)
#include "tst_clientregisterflow.moc"
