/*
 * Qt Test cases for the text-block window, each driving a real window opened from an editor and
 * then checking the file on disk. Before every case, init clears recorded message boxes and
 * leftover backups and copies the built-in store into Templates, so cases start from the same
 * three rows unless a case installs its own rows. Fixture opens the window by clicking the
 * editor's button, finds it among top-level widgets and spies on its signal. Cases act through the
 * window's buttons, model, keys and close, then compare emitted texts, editor text, shown message
 * boxes and the store's rows or raw bytes.
 */
#include "renderedcolour.h"
#include "testenvironment.h"

#include "app/datafolder.h"
#include "documents/textblock.h"
#include "documents/textblockstore.h"
#include "documents/textedit.h"

#include <QDir>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlTableModel>
#include <QTableView>
#include <QTextCursor>
#include <QTextEdit>
#include <QToolButton>

namespace {

// Expected text of row 0 of the built-in store; the takeover and rebuild cases compare against it.
const QString firstSample = QStringLiteral("Trinken Sie über den Tag verteilt reichlich stilles Wasser.");

// The texts of the store in table order, as the file holds them.
QStringList storedTexts()
{
    // Reads the file through its own query rather than the window's model, so only what a submit
    // really wrote shows up; ordering by rowid gives insertion order.
    QStringList texts;
    for (const QVariantList& row : KelvTest::queryRows(TextBlockStore::path(),
                                                      QStringLiteral("SELECT column1 FROM textblocks ORDER BY rowid")))
        texts << row.value(0).toString();
    return texts;
}

// A file that cannot be opened yields an empty array instead of failing the case.
QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QPushButton* button(TextBlock* window, const char* name)
{
    // Looked up by object name among all descendants of the window.
    return window->findChild<QPushButton*>(QLatin1String(name));
}

QTableView* view(TextBlock* window)
{
    return window->findChild<QTableView*>(QStringLiteral("tableView"));
}

void selectRows(TextBlock* window, const QList<int>& rows)
{
    QTableView* table = view(window);
    // Clearing first makes the selection exactly the given rows; the Select flag then adds each
    // one without dropping the others.
    table->clearSelection();
    for (int row : rows)
        table->selectionModel()->select(window->model()->index(row, window->textColumn()),
                                        QItemSelectionModel::Select);
}

void setCurrentRow(TextBlock* window, int row)
{
    // The current index is the row that takeover and the Return key act on.
    view(window)->setCurrentIndex(window->model()->index(row, window->textColumn()));
}

} // namespace

class TestTextBlock : public QObject
{
    Q_OBJECT

private:
    // A fresh copy of the built-in store, as the installer puts it into Templates.
    void installStore(const QStringList& texts = {})
    {
        // QFile::copy refuses to overwrite, so the old store is removed before any new one is put
        // in place.
        QDir().mkpath(DataFolder::subFolder(QStringLiteral("Templates")));
        QFile::remove(TextBlockStore::path());
        if (texts.isEmpty()) {
            QVERIFY(QFile::copy(QStringLiteral(":/Templates/textblocks.db"), TextBlockStore::path()));
            // Files copied out of Qt resources keep their read-only flag, so the owner gets write
            // access back; otherwise submits could not write.
            QFile::setPermissions(TextBlockStore::path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
            return;
        }
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("fixture"));
            db.setDatabaseName(TextBlockStore::path());
            QVERIFY(db.open());
            QSqlQuery query(db);
            // A single text column and no key, filled in the given order.
            QVERIFY(query.exec(QStringLiteral("CREATE TABLE textblocks (column1 STRING)")));
            for (const QString& text : texts) {
                query.prepare(QStringLiteral("INSERT INTO textblocks (column1) VALUES (?)"));
                query.addBindValue(text);
                QVERIFY(query.exec());
            }
        }
        QSqlDatabase::removeDatabase(QStringLiteral("fixture"));
    }

    // An editor with text and the cursor at a position; its Text Block button opens the window.
    struct Fixture
    {
        // The editor has no parent and lives as long as the fixture.
        TextEdit editor{nullptr};
        // QPointer turns null if the window is deleted elsewhere, so the checks on it stay
        // meaningful.
        QPointer<TextBlock> window;
        // Created on the heap because the window is only known after the button click.
        QSignalSpy* sent = nullptr;

        // With the default text, position 17 is just after "Liebe Frau Berg, " (17 characters), so
        // a taken-over block lands between that and ". Viele Grüße".
        explicit Fixture(const QString& text = QStringLiteral("Liebe Frau Berg, . Viele Grüße"), int cursorAt = 17)
        {
            editor.textArea()->setPlainText(text);
            editor.textArea()->document()->setModified(false);
            QTextCursor cursor = editor.textArea()->textCursor();
            cursor.setPosition(cursorAt);
            editor.textArea()->setTextCursor(cursor);
            // Clicking the tool button labelled A2 opens the window; nothing returns it, hence the
            // search below.
            for (QToolButton* b : editor.findChildren<QToolButton*>()) {
                if (b->text() == QLatin1String("A2"))
                    b->click();
            }
            // Stays null when no visible text-block window exists, which cases check with
            // QVERIFY(f.window).
            for (QWidget* w : QApplication::topLevelWidgets()) {
                if (auto* block = qobject_cast<TextBlock*>(w); block && block->isVisible())
                    window = block;
            }
            // The spy is only attached when a window was found.
            if (window)
                sent = new QSignalSpy(window.data(), &TextBlock::aendereWasInTextEdit);
        }
        ~Fixture()
        {
            delete sent;
            // Deleting the window here is what lets ownConnectionLeavesDefaultAlone see the
            // window's database connection go away once the fixture's scope ends.
            delete window.data();
        }
        QStringList sentTexts() const
        {
            // First argument of each emission, in emission order.
            QStringList texts;
            for (const QList<QVariant>& args : *sent)
                texts << args.at(0).toString();
            return texts;
        }
    };

private slots:
    void init()
    {
        // Runs before every case, so MessageBox::shown() holds only the boxes of the current case.
        MessageBox::clearShown();
        QDir templates(DataFolder::subFolder(QStringLiteral("Templates")));
        // Stale backups would make rebuildKeepsBackup see a second backup that this run did not
        // create.
        for (const QString& backup : templates.entryList({QStringLiteral("textblocks.db.backup*")}, QDir::Files))
            templates.remove(backup);
        installStore();
    }

    void acceptTakesBlockOverAtCursor()
    {
        Fixture f;
        QVERIFY(f.window);
        QVERIFY(f.window->isVisible());
        QCOMPARE(f.window->windowTitle(), QStringLiteral("TextBlock"));
        // Application-modal, so the editor cannot be used while the window is open.
        QCOMPARE(f.window->windowModality(), Qt::ApplicationModal);
        QCOMPARE(f.window->model()->rowCount(), 3);
        setCurrentRow(f.window, 0);
        button(f.window, "pushButton_uebernahme")->click();
        // Takeover emits the block and then an empty string; quitting alone emits only the empty
        // string (see missingStore).
        QCOMPARE(f.sentTexts(), (QStringList{firstSample, QString()}));
        QCOMPARE(f.editor.textArea()->toPlainText(), QStringLiteral("Liebe Frau Berg, ") + firstSample
                                                          + QStringLiteral(". Viele Grüße"));
        QVERIFY(!f.window->isVisible());
        QVERIFY(MessageBox::shown().isEmpty());
    }

    void returnKeyTakesOver()
    {
        Fixture f;
        setCurrentRow(f.window, 0);
        // Return on the table does the same as the takeover button.
        QTest::keyClick(view(f.window), Qt::Key_Return);
        QCOMPARE(f.sentTexts(), (QStringList{firstSample, QString()}));
    }

    void addEditSubmitAndTakeOver()
    {
        Fixture f;
        button(f.window, "addRowButton")->click();
        // The built-in three rows plus the new one, so its index is 3.
        QCOMPARE(f.window->model()->rowCount(), 4);
        QVERIFY(f.window->model()->setData(f.window->model()->index(3, f.window->textColumn()),
                                           QStringLiteral("Bitte bringen Sie Ihre Unterlagen mit.")));
        button(f.window, "submitButton")->click();
        // After the submit the file holds four rows with the new text last.
        QCOMPARE(MessageBox::shown().last().text, QStringLiteral("Submit successful."));
        QCOMPARE(storedTexts().size(), 4);
        QCOMPARE(storedTexts().last(), QStringLiteral("Bitte bringen Sie Ihre Unterlagen mit."));

        // Edited, not submitted: the editor gets the edited text, then the question comes; No drops the edit.
        QVERIFY(f.window->model()->setData(f.window->model()->index(3, f.window->textColumn()),
                                           QStringLiteral("Bitte bringen Sie Ihre Befunde mit.")));
        setCurrentRow(f.window, 3);
        MessageBox::clearShown();
        // Answers the next box; No here means the unsubmitted edit is dropped while the editor
        // still gets the edited text.
        MessageBox::setNextAnswer(QMessageBox::No);
        button(f.window, "pushButton_uebernahme")->click();
        QCOMPARE(MessageBox::shown().size(), 1);
        QCOMPARE(MessageBox::shown().first().text, QStringLiteral("The document has been modified."));
        QVERIFY(f.editor.textArea()->toPlainText().contains(QStringLiteral("Bitte bringen Sie Ihre Befunde mit.")));
        // The file still holds the submitted text, not the dropped edit.
        QCOMPARE(storedTexts().last(), QStringLiteral("Bitte bringen Sie Ihre Unterlagen mit."));
    }

    void addRowKeepsEmptyTextNotNull()
    {
        Fixture f;
        button(f.window, "addRowButton")->click();
        f.window->submit();
        // Raw rows are read here because toString would turn a NULL into an empty string too and
        // hide the difference.
        const QList<QVariantList> rows =
            KelvTest::queryRows(TextBlockStore::path(), QStringLiteral("SELECT column1 FROM textblocks ORDER BY rowid"));
        QCOMPARE(rows.size(), 4);
        QVERIFY(!rows.last().value(0).isNull());
        QCOMPARE(rows.last().value(0).toString(), QString());
    }

    void addAndDeleteWithSelection()
    {
        // Six one-letter rows so positions are easy to follow.
        installStore({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("d"),
                      QStringLiteral("e"), QStringLiteral("f")});
        Fixture f;
        selectRows(f.window, {2, 5});
        button(f.window, "addRowButton")->click();
        // Two selected rows give two new empty rows, found at 2 and 5, for 8 in all.
        QCOMPARE(f.window->model()->rowCount(), 8);
        QVERIFY(f.window->model()->data(f.window->model()->index(2, f.window->textColumn())).isNull());
        QVERIFY(f.window->model()->data(f.window->model()->index(5, f.window->textColumn())).isNull());
        // Revert drops both unsubmitted rows, so the delete below works on the original six.
        button(f.window, "revertButton")->click();
        QCOMPARE(MessageBox::shown().last().text, QStringLiteral("Changes reverted."));

        selectRows(f.window, {1});
        button(f.window, "deleteRowButton")->click();
        // Row 1 is "b", so the file keeps a, c, d, e, f.
        f.window->submit();
        QCOMPARE(storedTexts(), (QStringList{QStringLiteral("a"), QStringLiteral("c"), QStringLiteral("d"),
                                            QStringLiteral("e"), QStringLiteral("f")}));
    }

    // Two identical blocks are two rows: editing or deleting one leaves the other alone.
    void identicalBlocksAreSeparateRows_data()
    {
        QTest::addColumn<bool>("remove");
        QTest::addColumn<QStringList>("expected");
        // Only the middle row changes, so the window has to tell rows apart by more than their
        // text.
        QTest::newRow("edit") << false << QStringList{"Gleich", "Anders", "Gleich"};
        QTest::newRow("delete") << true << QStringList{"Gleich", "Gleich"};
    }
    void identicalBlocksAreSeparateRows()
    {
        QFETCH(bool, remove);
        QFETCH(QStringList, expected);
        // Three rows with the same text; only row 1 is edited or deleted.
        installStore({QStringLiteral("Gleich"), QStringLiteral("Gleich"), QStringLiteral("Gleich")});
        Fixture f;
        if (remove) {
            selectRows(f.window, {1});
            button(f.window, "deleteRowButton")->click();
        } else {
            QVERIFY(f.window->model()->setData(f.window->model()->index(1, f.window->textColumn()),
                                               QStringLiteral("Anders")));
        }
        // submit reports success as a bool; false here would mean the write failed.
        QVERIFY(f.window->submit());
        QCOMPARE(storedTexts(), expected);
    }

    void blocksKeepTheirDigits()
    {
        Fixture f;
        // The column is declared STRING, which in SQLite has numeric affinity, so "007" could read
        // back as 7 and "12.50" as 12.5 unless the value is stored as text.
        for (const QString& text : {QStringLiteral("12.50"), QStringLiteral("007"), QStringLiteral("123")}) {
            const int row = f.window->model()->rowCount();
            f.window->model()->insertRow(row);
            f.window->model()->setData(f.window->model()->index(row, f.window->textColumn()), text);
        }
        QVERIFY(f.window->submit());
        // mid(3) skips the three built-in rows.
        QCOMPARE(storedTexts().mid(3), (QStringList{"12.50", "007", "123"}));
    }

    void ownConnectionLeavesDefaultAlone()
    {
        const QString other = KelvTest::homePath() + QStringLiteral("/other.db");
        {
            // An open default connection to another file; the window must not reuse or close it.
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"));
            db.setDatabaseName(other);
            QVERIFY(db.open());
        }
        QStringList windowConnections;
        {
            Fixture f;
            QVERIFY(f.window->model());
            QCOMPARE(QSqlDatabase::database().databaseName(), other);
            // The window's model runs on a connection of its own, not the default.
            QVERIFY(f.window->model()->database().connectionName() != QLatin1String(QSqlDatabase::defaultConnection));
            windowConnections = QSqlDatabase::connectionNames();
            windowConnections.removeAll(QLatin1String(QSqlDatabase::defaultConnection));
            QCOMPARE(windowConnections.size(), 1);
        }
        // Destroying the fixture also removed the window's connection.
        QVERIFY(!QSqlDatabase::connectionNames().contains(windowConnections.first()));
        // Removes the default connection opened above so it does not carry into later cases.
        QSqlDatabase::removeDatabase(QLatin1String(QSqlDatabase::defaultConnection));
    }

    void missingStore()
    {
        // No store file at all: one box, all editing buttons disabled, and quitting leaves the
        // editor text unchanged.
        QFile::remove(TextBlockStore::path());
        Fixture f;
        QVERIFY(f.window);
        QCOMPARE(MessageBox::shown().size(), 1);
        QCOMPARE(MessageBox::shown().first().text,
                 QStringLiteral("The database for the textblock function is missed.\n\nPlease reinstall the software."));
        for (const char* name : {"addRowButton", "deleteRowButton", "submitButton", "revertButton"})
            QVERIFY(!button(f.window, name)->isEnabled());
        button(f.window, "quitButton")->click();
        // Quitting emits only the empty string, with no block.
        QCOMPARE(f.sentTexts(), QStringList{QString()});
        QCOMPARE(f.editor.textArea()->toPlainText(), QStringLiteral("Liebe Frau Berg, . Viele Grüße"));
        QVERIFY(!f.window->isVisible());
    }

    void failedSubmitKeepsWindowOpen()
    {
        Fixture f;
        QVERIFY(f.window->model()->setData(f.window->model()->index(0, f.window->textColumn()),
                                           QStringLiteral("geändert")));
        // The table vanishes behind the window's back, so the database refuses the update.
        KelvTest::queryRows(TextBlockStore::path(), QStringLiteral("DROP TABLE textblocks"));
        // Yes asks to save on close; the save fails, so close() returns false because the close is
        // refused.
        MessageBox::setNextAnswer(QMessageBox::Yes);
        QVERIFY(!f.window->close());
        QVERIFY(f.window->isVisible());
        // Nothing is emitted while the window stays open, and the edit is still pending in the
        // model.
        QVERIFY(f.sentTexts().isEmpty());
        const MessageBox::Shown warning = MessageBox::shown().last();
        QCOMPARE(warning.title, QStringLiteral("TextBlock"));
        QVERIFY(warning.text.startsWith(QStringLiteral("The database reported an error: ")));
        QVERIFY(f.window->model()->isDirty());

        // Cancel keeps it open as well; No leaves with the edit dropped.
        MessageBox::setNextAnswer(QMessageBox::Cancel);
        QVERIFY(!f.window->close());
        MessageBox::setNextAnswer(QMessageBox::No);
        // No closes and drops the edit; only the empty string is emitted.
        QVERIFY(f.window->close());
        QCOMPARE(f.sentTexts(), QStringList{QString()});
    }

    // A store of another layout is read, never rebuilt: its extra columns stay.
    void storeOfAnotherLayoutLeftAsItIs()
    {
        QFile::remove(TextBlockStore::path());
        // A query that creates a table returns no rows; it is used here only to write the file.
        QVERIFY(KelvTest::queryRows(TextBlockStore::path(),
                                    QStringLiteral("CREATE TABLE textblocks (column1 STRING, \"Kategorie-1\" TEXT, "
                                                   "\"Kategorie-2\" TEXT)"))
                    .isEmpty());
        KelvTest::queryRows(TextBlockStore::path(),
                            QStringLiteral("INSERT INTO textblocks VALUES ('Ruhe', 'Schlaf', 'Abend'), "
                                           "('Bewegung', 'Alltag', 'Morgen')"));
        // Raw bytes before opening, to prove the window writes nothing back.
        const QByteArray before = readAll(TextBlockStore::path());

        Fixture f;
        QVERIFY(f.window);
        QCOMPARE(MessageBox::shown().size(), 1);
        QVERIFY(MessageBox::shown().first().text.contains(QStringLiteral("layout")));
        // Both rows are read despite the extra columns, but editing stays disabled.
        QCOMPARE(f.window->model()->rowCount(), 2);
        for (const char* name : {"addRowButton", "deleteRowButton", "submitButton", "revertButton"})
            QVERIFY(!button(f.window, name)->isEnabled());
        setCurrentRow(f.window, 1);
        button(f.window, "pushButton_uebernahme")->click();
        QCOMPARE(f.sentTexts().first(), QStringLiteral("Bewegung"));
        QCOMPARE(readAll(TextBlockStore::path()), before);
        // No backup either, since nothing was rebuilt.
        QVERIFY(!QFile::exists(TextBlockStore::path() + QStringLiteral(".backup")));
    }

    void damagedStoreNamedAsDamaged_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("not a database") << QByteArray("Dies ist keine Datenbank, sondern nur Text.\n").repeated(40);
        // SQLite opens an empty file as an empty database with no tables; the window still names
        // it damaged.
        QTest::newRow("empty file") << QByteArray();
    }
    void damagedStoreNamedAsDamaged()
    {
        QFETCH(QByteArray, bytes);
        QFile file(TextBlockStore::path());
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
        file.close();

        Fixture f;
        QVERIFY(f.window);
        QCOMPARE(MessageBox::shown().size(), 1);
        QCOMPARE(MessageBox::shown().first().text,
                 QStringLiteral("The text-block store \"%1\" is damaged and cannot be read. It was left as it is.")
                     .arg(QDir::toNativeSeparators(TextBlockStore::path())));
        for (const char* name : {"addRowButton", "deleteRowButton", "submitButton", "revertButton"})
            QVERIFY(!button(f.window, name)->isEnabled());
        button(f.window, "quitButton")->click();
        // The damaged bytes are left exactly as written.
        QCOMPARE(readAll(TextBlockStore::path()), bytes);
    }

    // The store as shipped gets its key once, with a copy of it as it was beside it.
    void rebuildKeepsBackup()
    {
        // The built-in store as copied by init, before any window opens it.
        const QByteArray shipped = readAll(TextBlockStore::path());
        const QString backup = TextBlockStore::path() + QStringLiteral(".backup");
        {
            Fixture f;
            QVERIFY(MessageBox::shown().isEmpty());
            QCOMPARE(f.window->model()->rowCount(), 3);
        }
        QCOMPARE(readAll(backup), shipped);
        QCOMPARE(KelvTest::queryRows(TextBlockStore::path(),
                                     QStringLiteral("SELECT count(*) FROM pragma_table_info('textblocks') WHERE pk > 0"))
                     .first()
                     .first()
                     .toInt(),
                 1);
        QCOMPARE(storedTexts().first(), firstSample);
        {
            // A second opening must find the key already there and make no further backup.
            Fixture again;
        }
        QVERIFY(!QFile::exists(backup + QStringLiteral("2")));
        // Removed so the backup does not stay in Templates after the case.
        QFile::remove(backup);
    }

    // Disabled buttons read as disabled: their text lies much closer to their fill.
    void disabledButtonsLookDisabled()
    {
        // A missing store disables the editing buttons while quit stays enabled, giving an enabled
        // reference on the same window.
        QFile::remove(TextBlockStore::path());
        Fixture f;
        QVERIFY(!button(f.window, "addRowButton")->isEnabled());
        QVERIFY(button(f.window, "quitButton")->isEnabled());
        const auto contrast = [](QPushButton* b) {
            return qAbs(KelvTest::renderedInk(b).lightness() - KelvTest::renderedFill(b).lightness());
        };
        const int enabled = contrast(button(f.window, "quitButton"));
        for (const char* name : {"addRowButton", "deleteRowButton", "submitButton", "revertButton"})
            QVERIFY2(contrast(button(f.window, name)) < enabled * 6 / 10, name);
    }

    void windowHalfTheScreen()
    {
        Fixture f;
        const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
        // A small test screen can be below what the form needs; then the form's minimum holds.
        const QSize half(int(available.width() * 0.5), int(available.height() * 0.5));
        QCOMPARE(f.window->size(), half.expandedTo(f.window->minimumSizeHint()));
    }
};

KELV_TEST_MAIN(TestTextBlock)
#include "tst_textblock.moc"
