/*
 * Builds the component chooser with its four create steps and checks its title, group label,
 * buttons and fully ticked list. It also checks the list the chooser emits on OK, that Abort emits
 * nothing, and the background an item gets when its tick changes. Each test makes a fresh Fixture.
 * The fixture's parent widget owns the dialog, so the dialog is deleted with it. The dialog is
 * shown so that clicks and visibility can be observed.
 */
#include "testenvironment.h"

#include "documents/customdialog.h"

#include <QDialogButtonBox>
#include <QGroupBox>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>

class TestCustomDialog : public QObject
{
    Q_OBJECT

private:
    // Built in the callers' order; the spy is connected before the list exists.
    struct Fixture
    {
        // Declared first so it is destroyed last, taking the dialog, its child, with it after the
        // destructor body has deleted the spy.
        QWidget parent;
        CustomDialog* dialog = nullptr;
        QSignalSpy* spy = nullptr;
        QListWidget* list = nullptr;

        explicit Fixture(const QStringList& components)
        {
            dialog = new CustomDialog(&parent);
            // Made before the list is built, so an emission during building would be counted.
            // okEmitsTickedInOrder expects exactly one emission, from the OK click.
            spy = new QSignalSpy(dialog, &CustomDialog::signal_listComponentsForPrint);
            // The create steps run in this fixed order before show; the list and button box then
            // exist as children that findChild can reach.
            dialog->createListWidget(components);
            dialog->createButtonBox();
            dialog->createLayout();
            dialog->createConnections();
            dialog->show();
            // The first QListWidget child; the tests rely on the dialog holding exactly one.
            list = dialog->findChild<QListWidget*>();
        }
        ~Fixture() { delete spy; }

        // Returns the standard button from the dialog's button box, or null when the box has no
        // such button; the Cancel check depends on that null.
        QPushButton* button(QDialogButtonBox::StandardButton which) const
        {
            return dialog->findChild<QDialogButtonBox*>()->button(which);
        }
    };

    // Six names, in the order the list must show them and the OK signal must report them.
    const QStringList components{QStringLiteral("Picture"), QStringLiteral("Result Text"), QStringLiteral("Database"),
                                 QStringLiteral("Intensity"), QStringLiteral("Description"),
                                 QStringLiteral("Focus text")};

private slots:
    void builtWithEveryItemTicked()
    {
        Fixture f(components);
        QCOMPARE(f.dialog->windowTitle(), QStringLiteral("Takeover of components"));
        QCOMPARE(f.dialog->findChild<QGroupBox*>()->title(), QStringLiteral("Required components"));
        QVERIFY(f.button(QDialogButtonBox::Ok));
        QVERIFY(f.button(QDialogButtonBox::Abort));
        QVERIFY(!f.button(QDialogButtonBox::Cancel));
        QCOMPARE(f.list->count(), components.size());
        for (int i = 0; i < f.list->count(); ++i) {
            QCOMPARE(f.list->item(i)->text(), components.at(i));
            QCOMPARE(f.list->item(i)->checkState(), Qt::Checked);
            QVERIFY(f.list->item(i)->flags() & Qt::ItemIsUserCheckable);
            // An item whose tick was never changed has no background brush; a colour appears only
            // after a change, as checkStateColoursBackground shows.
            QCOMPARE(f.list->item(i)->background().style(), Qt::NoBrush);
        }
    }

    // untick holds row indices; expected keeps the remaining names in list order, so unticking
    // rows 0, 3 and 5 leaves rows 1, 2 and 4.
    void okEmitsTickedInOrder_data()
    {
        QTest::addColumn<QList<int>>("untick");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("unchanged") << QList<int>() << components;
        QTest::newRow("some unticked") << QList<int>{0, 3, 5}
                                       << QStringList{components[1], components[2], components[4]};
        QTest::newRow("none ticked") << QList<int>{0, 1, 2, 3, 4, 5} << QStringList();
    }
    void okEmitsTickedInOrder()
    {
        QFETCH(QList<int>, untick);
        QFETCH(QStringList, expected);
        Fixture f(components);
        for (int row : untick)
            f.list->item(row)->setCheckState(Qt::Unchecked);
        f.button(QDialogButtonBox::Ok)->click();
        // One click gives one emission, whose only argument is the list of ticked names.
        QCOMPARE(f.spy->count(), 1);
        QCOMPARE(f.spy->at(0).at(0).toStringList(), expected);
        // OK only hides the dialog; it stays alive and stays a child of the fixture's parent.
        QVERIFY(!f.dialog->isVisible());
        QCOMPARE(f.dialog->parent(), &f.parent);
    }

    void abortClosesWithoutSignal()
    {
        Fixture f(components);
        f.button(QDialogButtonBox::Abort)->click();
        // Abort closes the dialog and emits nothing.
        QCOMPARE(f.spy->count(), 0);
        QVERIFY(!f.dialog->isVisible());
    }

    void checkStateColoursBackground()
    {
        Fixture f(components);
        QListWidgetItem* item = f.list->item(2);
        item->setCheckState(Qt::Unchecked);
        // The colour follows the tick both ways: white when unticked, light blue when ticked
        // again.
        QCOMPARE(item->background().color(), QColor(QStringLiteral("#ffffff")));
        item->setCheckState(Qt::Checked);
        QCOMPARE(item->background().color(), QColor(QStringLiteral("#BFDEEF")));
        QCOMPARE(item->checkState(), Qt::Checked);
        // A neighbouring item stays without a brush, so only the changed item is painted.
        QCOMPARE(f.list->item(1)->background().style(), Qt::NoBrush);
    }
};

KELV_TEST_MAIN(TestCustomDialog)
#include "tst_customdialog.moc"
