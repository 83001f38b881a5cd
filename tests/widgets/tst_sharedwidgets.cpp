/*
 * Tests the shared widgets one group at a time: the delete-and-rate cell, the clickable and
 * picture labels, the date-time chooser, the check-box header, the wrapping header, the
 * size-keeping list delegate and the countdown row, plus their German texts. Layout tests pin
 * margins, spacing and child order. Behaviour tests drive the widgets with QTest mouse and key
 * events and observe them through QSignalSpy, a recording proxy style and a paint-counting event
 * filter. The header and delegate tests build one widget that measured before a change and a fresh
 * one built after it; both must end up showing the same sizes. Cleanup resets the clock that the
 * chooser tests set.
 */
#include "widgets/buttongroupdeleteandrate.h"
#include "widgets/checkboxheader.h"
#include "widgets/clickablelabel.h"
#include "widgets/datetimechooser.h"
#include "widgets/fortschrittobjekt.h"
#include "widgets/picturelabel.h"
#include "widgets/sizekeepingdelegate.h"
#include "widgets/wrappingheader.h"

#include "testenvironment.h"

#include <algorithm>

#include <QCalendarWidget>
#include <QEvent>
#include <QElapsedTimer>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QProgressBar>
#include <QProxyStyle>
#include <QPushButton>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QStyleOption>
#include <QTableView>
#include <QTimeEdit>
#include <QTimer>
#include <QTranslator>
#include <QVBoxLayout>

// Lets QMargins and Qt::MouseButton serve as QTest data columns and be read back through QFETCH
// and QVariant.
Q_DECLARE_METATYPE(QMargins)
Q_DECLARE_METATYPE(Qt::MouseButton)

namespace {

QPushButton* deleteButtonOf(ButtonGroupDeleteAndRate& group)
{
    // Returns null when no child QPushButton carries that object name; the layout test checks this
    // with QVERIFY before using the button.
    return group.findChild<QPushButton*>(QStringLiteral("pushButtonDelete"));
}

// Records what the check-box header asks the style to draw as a check box.
class RecordingStyle : public QProxyStyle
{
public:
    // One recorded check-box draw: the rectangle and the style state passed in the option.
    struct Indicator
    {
        QRect rect;
        QStyle::State state;
    };
    // Filled while painting; tests clear it so that they look only at later paints.
    QList<Indicator> indicators;

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override
    {
        // drawPrimitive is const, so recording needs const_cast. The call is still forwarded, so
        // the header paints as usual.
        if (element == PE_IndicatorCheckBox)
            const_cast<RecordingStyle*>(this)->indicators.append({option->rect, option->state});
        QProxyStyle::drawPrimitive(element, option, painter, widget);
    }
};

class PaintCounter : public QObject
{
public:
    // Counts Paint events reaching the watched object; tests set it back to zero to measure a
    // single step.
    int paints = 0;
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        // Returning false lets the paint event go on to the viewport, so counting does not
        // suppress drawing.
        return false;
    }
};

// A sortable three-column table whose horizontal header is a CheckBoxHeader.
struct HeaderFixture
{
    // Declared before the view, so both outlive it.
    RecordingStyle style;
    PaintCounter counter;
    QStandardItemModel model{2, 3};
    QTableView view;
    // Parented to the view, then installed as its horizontal header in place of the default one.
    CheckBoxHeader* header = new CheckBoxHeader(Qt::Horizontal, &view);

    HeaderFixture()
    {
        // The recording style is set on the header alone, so only the header's check boxes are
        // recorded.
        header->setStyle(&style);
        header->setSectionsClickable(true);
        view.setModel(&model);
        view.setHorizontalHeader(header);
        view.setSortingEnabled(true);
        view.resize(400, 200);
        // The filter sits on the viewport because the header paints there, not on the header
        // widget itself.
        header->viewport()->installEventFilter(&counter);
    }
};

// Three narrow columns whose captions wrap under a WrappingHeader.
struct WrappingFixture
{
    QStandardItemModel model{3, 3};
    QTableView view;
    WrappingHeader* header = new WrappingHeader(&view);

    WrappingFixture()
    {
        view.setHorizontalHeader(header);
        view.setModel(&model);
        model.setHorizontalHeaderLabels({"Name", "Text to project on target", "Source of data"});
        // At 70 px per column the longer captions need more than one line.
        for (int column = 0; column < 3; ++column)
            view.setColumnWidth(column, 70);
        view.resize(400, 200);
    }

    // What the header shows: its height as the table laid it out and the narrowest width of each section.
    QList<int> measures() const
    {
        // header->height() is the height the table gave the header, so it shows how many caption
        // lines the header asked for.
        QList<int> result{header->height()};
        for (int column = 0; column < 3; ++column)
            result << header->narrowestWholeWidth(column);
        return result;
    }
};

// Waits for the chooser's answer; should the wait not end by itself, deleting
// the chooser ends it after three seconds and sets *stuck.
bool waitBounded(QPointer<DateTimeChooser>& chooser, bool* stuck)
{
    // The guard is local, so it is destroyed when the function returns and can fire only while
    // waitForChoice is still waiting.
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, [&] {
        *stuck = true;
        // Deleting through the QPointer also clears it, so callers can see the chooser is gone.
        delete chooser;
    });
    guard.start(3000);
    // Returns what waitForChoice reports: the tests expect true after OK and false after a close.
    return chooser->waitForChoice();
}

} // namespace

class TestSharedWidgets : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    // ButtonGroupDeleteAndRate
    void buttonGroupBuildsItsCell();
    void buttonGroupRatePressThenRelease();
    void buttonGroupDeleteClick();

    // ClickableLabel
    void labelMargins_data();
    void labelMargins();
    void labelResizeRecomputesMargins();
    void labelNullPixmapKeepsMargins();
    void labelKeepsFullPictureAndReportsEachLoad();
    void labelClickedByAnyButton_data();
    void labelClickedByAnyButton();

    // PictureLabel
    void pictureTakesTheRoomItsProportionsAllow_data();
    void pictureTakesTheRoomItsProportionsAllow();

    // DateTimeChooser
    void chooserBuildsItsWindow();
    void chooserAcceptedAtOnce();
    void chooserReportsEditedChoice();
    void chooserReturnInTimeFieldKeepsItOpen();
    void chooserClosedWithoutOkEndsTheWait();
    void chooserWaitEndsWithOk();

    // CheckBoxHeader
    void headerPaintsCheckedBoxInFirstSection_data();
    void headerPaintsCheckedBoxInFirstSection();
    void headerPressTogglesWithoutSorting();
    void headerSetCheckedRepaintsOnlyOnChange();
    void headerHiddenFirstSectionHasNoBox();

    // WrappingHeader
    void wrappingHeaderFollowsWhatItMeasures_data();
    void wrappingHeaderFollowsWhatItMeasures();

    // SizeKeepingDelegate
    void keptItemSizesFollowWhatTheyDependOn_data();
    void keptItemSizesFollowWhatTheyDependOn();

    // FortschrittObjekt
    void progressBuildsItsRow();
    void progressCountsDownToItsEndState();
    void progressFromZeroEndsAtOnce();
    void progressAbortThenDeleteRunsNothingMore();

    void germanTexts();
};

void TestSharedWidgets::initTestCase()
{
    // QSignalSpy on sortIndicatorChanged has to store a Qt::SortOrder argument, which needs the
    // type registered.
    qRegisterMetaType<Qt::SortOrder>();
}

void TestSharedWidgets::cleanup()
{
    // Runs after every test function and hands Clock a null QDateTime, so a time fixed by one
    // chooser test does not carry into the next.
    Clock::setCurrentDateTime(QDateTime());
}

// --- ButtonGroupDeleteAndRate

void TestSharedWidgets::buttonGroupBuildsItsCell()
{
    ButtonGroupDeleteAndRate group(nullptr);
    // Visible without a call to show(), so the constructor shows the cell itself.
    QVERIFY(group.isVisible());
    QCOMPARE(group.lineEditRate->text(), QStringLiteral("Rate"));
    QVERIFY(group.tableName.isEmpty());
    QCOMPARE(group.lineEditRate->maximumSize(), QSize(80, 40));
    QCOMPARE(group.lineEditRate->alignment(), Qt::AlignCenter);
    QCOMPARE(group.lineEditRate->font().family(), QStringLiteral("Roboto"));
    QCOMPARE(group.lineEditRate->font().pointSize(), 11);
    QCOMPARE(group.pushButtonRate->text(), QStringLiteral("random"));
    QCOMPARE(group.pushButtonRate->font().pointSize(), 11);
    QCOMPARE(group.pushButtonRate->sizePolicy().horizontalPolicy(), QSizePolicy::Expanding);

    QPushButton* deleteButton = deleteButtonOf(group);
    QVERIFY(deleteButton);
    QVERIFY(deleteButton->text().isEmpty());
    QVERIFY(!deleteButton->icon().isNull());
    QCOMPARE(deleteButton->iconSize(), QSize(14, 14));

    auto* layout = qobject_cast<QVBoxLayout*>(group.layout());
    QVERIFY(layout);
    QCOMPARE(layout->contentsMargins(), QMargins(9, 9, 9, 9));
    QCOMPARE(layout->spacing(), 6);
    QCOMPARE(layout->alignment(), Qt::AlignCenter);
    QCOMPARE(layout->count(), 4);
    QCOMPARE(layout->itemAt(0)->widget(), group.lineEditRate);
    QVERIFY(layout->itemAt(1)->spacerItem());
    // Item 1 is a spacer with a 20 x 40 size hint between the rate field and the rate button.
    QCOMPARE(layout->itemAt(1)->sizeHint(), QSize(20, 40));
    QCOMPARE(layout->itemAt(2)->widget(), group.pushButtonRate);
    QCOMPARE(layout->itemAt(3)->widget(), deleteButton);
}

void TestSharedWidgets::buttonGroupRatePressThenRelease()
{
    ButtonGroupDeleteAndRate group(nullptr);
    QStringList order;
    QList<ButtonGroupDeleteAndRate*> senders;
    connect(&group, &ButtonGroupDeleteAndRate::buttonGroupButtonRatePressed, this,
            [&](ButtonGroupDeleteAndRate* b) { order << "pressed"; senders << b; });
    connect(&group, &ButtonGroupDeleteAndRate::buttonGroupButtonRateReleased, this,
            [&](ButtonGroupDeleteAndRate* b) { order << "released"; senders << b; });
    QSignalSpy deleteSpy(&group, &ButtonGroupDeleteAndRate::buttonGroupButtonDeleteClicked);

    // Press and release are separate signals, each carrying the group as sender, and neither of
    // them emits the delete signal.
    QTest::mousePress(group.pushButtonRate, Qt::LeftButton);
    QCOMPARE(order, QStringList{"pressed"});
    QTest::mouseRelease(group.pushButtonRate, Qt::LeftButton);
    QCOMPARE(order, (QStringList{"pressed", "released"}));
    QCOMPARE(senders, (QList<ButtonGroupDeleteAndRate*>{&group, &group}));
    QCOMPARE(deleteSpy.count(), 0);
}

void TestSharedWidgets::buttonGroupDeleteClick()
{
    ButtonGroupDeleteAndRate group(nullptr);
    QSignalSpy deleteSpy(&group, &ButtonGroupDeleteAndRate::buttonGroupButtonDeleteClicked);
    QSignalSpy pressSpy(&group, &ButtonGroupDeleteAndRate::buttonGroupButtonRatePressed);
    // The click must print this debug line; an expected message that never comes also fails the
    // test.
    QTest::ignoreMessage(QtDebugMsg, "ButtonDeleteClicked in ButtonGroupDeleteAndRate");
    QTest::mouseClick(deleteButtonOf(group), Qt::LeftButton);
    QCOMPARE(deleteSpy.count(), 1);
    QCOMPARE(deleteSpy.at(0).at(0).value<ButtonGroupDeleteAndRate*>(), &group);
    QCOMPARE(pressSpy.count(), 0);
}

// --- ClickableLabel

void TestSharedWidgets::labelMargins_data()
{
    QTest::addColumn<QSize>("labelSize");
    QTest::addColumn<QSize>("pictureSize");
    QTest::addColumn<QMargins>("margins");
    // The picture is fitted into the label with its proportions kept, and the spare room is split
    // into equal margins. 200 x 100 around 100 x 100 leaves (200 - 100) / 2 = 50 on the left and
    // on the right.
    QTest::newRow("wide label") << QSize(200, 100) << QSize(100, 100) << QMargins(50, 0, 50, 0);
    QTest::newRow("tall label") << QSize(100, 200) << QSize(100, 100) << QMargins(0, 50, 0, 50);
    QTest::newRow("same proportions") << QSize(200, 100) << QSize(400, 200) << QMargins(0, 0, 0, 0);
    // Both divisions truncate: (100 - 224 / 3) / 2 = (100 - 74) / 2 = 13.
    QTest::newRow("truncating, wide") << QSize(100, 32) << QSize(7, 3) << QMargins(13, 0, 13, 0);
    // (51 - 101 / 3) / 2 = (51 - 33) / 2 = 9.
    QTest::newRow("truncating, tall") << QSize(101, 51) << QSize(3, 1) << QMargins(0, 9, 0, 9);
}

void TestSharedWidgets::labelMargins()
{
    QFETCH(QSize, labelSize);
    QFETCH(QSize, pictureSize);
    QFETCH(QMargins, margins);

    QWidget host;
    ClickableLabel label(&host);
    label.setGeometry(QRect(QPoint(0, 0), labelSize));
    host.show();
    QPixmap picture(pictureSize);
    picture.fill(Qt::darkGreen);
    label.setPixmap(picture);
    QCOMPARE(label.contentsMargins(), margins);
}

void TestSharedWidgets::labelResizeRecomputesMargins()
{
    QWidget host;
    ClickableLabel label(&host);
    label.setGeometry(0, 0, 200, 100);
    host.show();
    QVERIFY(QTest::qWaitForWindowExposed(&host));
    QPixmap picture(100, 100);
    picture.fill(Qt::darkGreen);
    label.setPixmap(picture);
    QCOMPARE(label.contentsMargins(), QMargins(50, 0, 50, 0));
    // Resizing alone recomputes the margins from the stored picture: 100 x 200 around 100 x 100
    // leaves 50 above and 50 below.
    label.resize(100, 200);
    QCOMPARE(label.contentsMargins(), QMargins(0, 50, 0, 50));
}

void TestSharedWidgets::labelNullPixmapKeepsMargins()
{
    QWidget host;
    ClickableLabel label(&host);
    label.setGeometry(0, 0, 200, 100);
    host.show();
    QPixmap picture(100, 100);
    picture.fill(Qt::darkGreen);
    label.setPixmap(picture);

    QSignalSpy loaded(&label, &ClickableLabel::newPixmapLoaded);
    // A null picture still counts as a load. The margins keep their last values, and a later
    // resize no longer changes them.
    label.setPixmap(QPixmap());
    QCOMPARE(loaded.count(), 1);
    QVERIFY(label.pixmap(Qt::ReturnByValue).isNull());
    QCOMPARE(label.contentsMargins(), QMargins(50, 0, 50, 0));
    label.resize(100, 200);
    QCOMPARE(label.contentsMargins(), QMargins(50, 0, 50, 0));
}

void TestSharedWidgets::labelKeepsFullPictureAndReportsEachLoad()
{
    QWidget host;
    ClickableLabel label(&host);
    label.setScaledContents(true);
    label.setGeometry(0, 0, 60, 60);
    host.show();
    QPixmap picture(640, 480);
    picture.fill(Qt::darkGreen);

    QSignalSpy loaded(&label, &ClickableLabel::newPixmapLoaded);
    label.setPixmap(picture);
    label.setPixmap(picture);
    QCOMPARE(loaded.count(), 2);
    QCOMPARE(label.pixmap(Qt::ReturnByValue).size(), QSize(640, 480));
    // The full 640 x 480 picture is kept, and only the margins fit it to the label. 60 * 480 / 640
    // = 45 high; (60 - 45) / 2 = 7 after truncation on each side, so 60 - 14 = 46.
    QCOMPARE(label.contentsRect().size(), QSize(60, 46));
}

void TestSharedWidgets::labelClickedByAnyButton_data()
{
    QTest::addColumn<Qt::MouseButton>("button");
    QTest::newRow("left") << Qt::LeftButton;
    QTest::newRow("right") << Qt::RightButton;
    QTest::newRow("middle") << Qt::MiddleButton;
}

void TestSharedWidgets::labelClickedByAnyButton()
{
    QFETCH(Qt::MouseButton, button);
    // The Qt::Tool flag passed here does not end up as the window type.
    ClickableLabel label(nullptr, Qt::Tool);
    QVERIFY(label.windowType() != Qt::Tool);
    label.resize(50, 50);
    QSignalSpy clicked(&label, &ClickableLabel::clicked);
    QTest::mousePress(&label, button);
    // clicked fires on the press, with the label as argument; the release adds nothing.
    QCOMPARE(clicked.count(), 1);
    QCOMPARE(clicked.at(0).at(0).value<ClickableLabel*>(), &label);
    QTest::mouseRelease(&label, button);
    QCOMPARE(clicked.count(), 1);
}

// --- DateTimeChooser

// Where the label has less room than its picture, or its contents are scaled, the picture is drawn
// whole, centred and as large as the room allows with its proportions kept: rounded, not cut, so
// that a picture drawn for a roomier row fills the least room of its row.
void TestSharedWidgets::pictureTakesTheRoomItsProportionsAllow_data()
{
    QTest::addColumn<QSize>("picture");
    QTest::addColumn<bool>("scaled");
    QTest::addColumn<QSize>("room");
    QTest::addColumn<QSize>("drawn");
    // 122 x 92 limited by a height of 63 gives 122 * 63 / 92 = 83.5, which rounds to 84 where
    // truncation would give 83.
    QTest::newRow("drawn for a roomier row, given its least room") << QSize(122, 92) << false << QSize(338, 63)
                                                                   << QSize(84, 63);
    // 640 x 480 limited by a width of 84 gives 84 * 480 / 640 = 63 high, inside the 70 available.
    QTest::newRow("narrower room than its proportions") << QSize(640, 480) << false << QSize(84, 70) << QSize(84, 63);
    // Unscaled pictures are never enlarged: 50 x 40 stays as it is in 100 x 100.
    QTest::newRow("smaller than its room") << QSize(50, 40) << false << QSize(100, 100) << QSize(50, 40);
    QTest::newRow("scaled down into a wide row") << QSize(80, 80) << true << QSize(200, 48) << QSize(48, 48);
    // Scaled contents grow until the smaller side of the room is reached: 80 x 80 in 120 x 100
    // becomes 100 x 100.
    QTest::newRow("scaled up to its room") << QSize(80, 80) << true << QSize(120, 100) << QSize(100, 100);
}

void TestSharedWidgets::pictureTakesTheRoomItsProportionsAllow()
{
    QFETCH(QSize, picture);
    QFETCH(bool, scaled);
    QFETCH(QSize, room);
    QFETCH(QSize, drawn);
    PictureLabel label;
    label.setAlignment(Qt::AlignCenter);
    label.setScaledContents(scaled);
    QPixmap pixmap(picture);
    pixmap.fill(Qt::darkGreen);
    label.setPixmap(pixmap);
    label.resize(room);
    const QRect shown = label.pictureRect();
    QCOMPARE(shown.size(), drawn);
    // The drawn rectangle must fit inside the contents and be centred to within one pixel,
    // allowing for odd leftover pixels.
    QVERIFY(label.contentsRect().contains(shown));
    QVERIFY(qAbs(shown.center().x() - label.contentsRect().center().x()) <= 1);
    QVERIFY(qAbs(shown.center().y() - label.contentsRect().center().y()) <= 1);
}

void TestSharedWidgets::chooserBuildsItsWindow()
{
    // The chooser takes its starting date from Clock, so the selected date checked below is the
    // one set here.
    Clock::setCurrentDateTime(QDateTime(QDate(2024, 2, 29), QTime(10, 30)));
    DateTimeChooser chooser(nullptr);
    QVERIFY(chooser.isVisible());
    QVERIFY(chooser.isWindow());
    // dateTime stays null until a choice is confirmed with OK.
    QVERIFY(chooser.dateTime.isNull());
    QCOMPARE(chooser.calendarWidget->selectedDate(), QDate(2024, 2, 29));
    QVERIFY(chooser.calendarWidget->isGridVisible());
    QCOMPARE(chooser.pushButtonOk->text(), QStringLiteral("OK"));

    auto* layout = qobject_cast<QVBoxLayout*>(chooser.layout());
    QVERIFY(layout);
    QCOMPARE(layout->contentsMargins(), QMargins(9, 9, 9, 9));
    QCOMPARE(layout->spacing(), 18);
    QCOMPARE(layout->alignment(), Qt::AlignCenter);
    QCOMPARE(layout->count(), 4);
    auto* label = qobject_cast<QLabel*>(layout->itemAt(0)->widget());
    QVERIFY(label);
    QCOMPARE(label->text(),
             QStringLiteral("\n\nChoose date and time for the insertion point.\nPush 'OK' for current time.\n\n"));
    QCOMPARE(label->alignment(), Qt::AlignCenter);
    QCOMPARE(label->font().family(), QStringLiteral("Arial"));
    QCOMPARE(label->font().pointSize(), 12);
    QCOMPARE(layout->itemAt(1)->widget(), chooser.calendarWidget);
    QCOMPARE(layout->itemAt(2)->widget(), chooser.timeEdit);
    QCOMPARE(layout->itemAt(3)->widget(), chooser.pushButtonOk);
}

void TestSharedWidgets::chooserAcceptedAtOnce()
{
    // Just before midnight: date and time come from the same moment.
    const QDateTime now(QDate(2024, 2, 28), QTime(23, 59, 59, 500));
    Clock::setCurrentDateTime(now);
    // Held by a QPointer so the test can see that OK hides the chooser without deleting it.
    QPointer<DateTimeChooser> chooser = new DateTimeChooser(nullptr);
    QSignalSpy chosen(chooser.data(), &DateTimeChooser::dateAndTimeChoosen);

    // OK with no edits reports the clock's moment exactly, in local time. It stores that moment in
    // dateTime and hides the chooser.
    QTest::mouseClick(chooser->pushButtonOk, Qt::LeftButton);
    QCOMPARE(chosen.count(), 1);
    const QDateTime reported = chosen.at(0).at(0).toDateTime();
    QCOMPARE(reported, now);
    QCOMPARE(reported.timeSpec(), Qt::LocalTime);
    QCOMPARE(chooser->dateTime, reported);
    QVERIFY(!chooser->isVisible());
    QVERIFY(chooser);
    delete chooser;
}

void TestSharedWidgets::chooserReportsEditedChoice()
{
    DateTimeChooser chooser(nullptr);
    QSignalSpy chosen(&chooser, &DateTimeChooser::dateAndTimeChoosen);
    // On OK the edited calendar date and the time field are combined into one local date-time.
    chooser.calendarWidget->setSelectedDate(QDate(2024, 2, 29));
    chooser.timeEdit->setTime(QTime(13, 45, 10));
    QTest::mouseClick(chooser.pushButtonOk, Qt::LeftButton);
    QCOMPARE(chosen.count(), 1);
    const QDateTime expected(QDate(2024, 2, 29), QTime(13, 45, 10), Qt::LocalTime);
    QCOMPARE(chosen.at(0).at(0).toDateTime(), expected);
    QCOMPARE(chooser.dateTime, expected);
}

void TestSharedWidgets::chooserReturnInTimeFieldKeepsItOpen()
{
    DateTimeChooser chooser(nullptr);
    QSignalSpy chosen(&chooser, &DateTimeChooser::dateAndTimeChoosen);
    QSignalSpy closed(&chooser, &DateTimeChooser::chooserClosed);
    chooser.activateWindow();
    chooser.timeEdit->setFocus();
    // Neither Return nor Enter in the time field may confirm or close the chooser.
    QTest::keyClick(chooser.timeEdit, Qt::Key_Return);
    QTest::keyClick(chooser.timeEdit, Qt::Key_Enter);
    QVERIFY(chooser.isVisible());
    QCOMPARE(chosen.count(), 0);
    QCOMPARE(closed.count(), 0);

    // OK still confirms the time that was edited.
    chooser.timeEdit->setTime(QTime(8, 15, 0));
    QTest::mouseClick(chooser.pushButtonOk, Qt::LeftButton);
    QCOMPARE(chosen.count(), 1);
    QCOMPARE(chooser.dateTime.time(), QTime(8, 15, 0));
}

void TestSharedWidgets::chooserClosedWithoutOkEndsTheWait()
{
    QPointer<DateTimeChooser> chooser = new DateTimeChooser(nullptr);
    QSignalSpy chosen(chooser.data(), &DateTimeChooser::dateAndTimeChoosen);
    // As the title bar's close button does it: a close event from outside.
    QTimer::singleShot(0, chooser.data(), &QWidget::close);
    bool stuck = false;
    // The outside close ends the wait with false long before the three-second guard. It emits no
    // choice and leaves dateTime null.
    QVERIFY(!waitBounded(chooser, &stuck));
    QVERIFY(!stuck);
    QCOMPARE(chosen.count(), 0);
    QVERIFY(chooser->dateTime.isNull());
    QVERIFY(!chooser->isVisible());
    // A closed chooser has nothing more to wait for.
    QVERIFY(!waitBounded(chooser, &stuck));
    QVERIFY(!stuck);
    delete chooser;
}

void TestSharedWidgets::chooserWaitEndsWithOk()
{
    QPointer<DateTimeChooser> chooser = new DateTimeChooser(nullptr);
    chooser->calendarWidget->setSelectedDate(QDate(2023, 12, 24));
    chooser->timeEdit->setTime(QTime(18, 0, 0));
    // The click is queued, so it runs inside the wait, which then returns true with the edited
    // moment.
    QTimer::singleShot(0, chooser->pushButtonOk, &QPushButton::click);
    bool stuck = false;
    QVERIFY(waitBounded(chooser, &stuck));
    QVERIFY(!stuck);
    QCOMPARE(chooser->dateTime, QDateTime(QDate(2023, 12, 24), QTime(18, 0, 0), Qt::LocalTime));
    delete chooser;
}

// --- CheckBoxHeader

void TestSharedWidgets::headerPaintsCheckedBoxInFirstSection_data()
{
    QTest::addColumn<bool>("moveFirstSection");
    QTest::newRow("first section in place") << false;
    // The box stays at the viewport's left edge even when its section moves away.
    QTest::newRow("first section moved to the end") << true;
}

void TestSharedWidgets::headerPaintsCheckedBoxInFirstSection()
{
    QFETCH(bool, moveFirstSection);
    HeaderFixture f;
    if (moveFirstSection)
        f.header->moveSection(0, 2);
    f.view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f.view));
    QTRY_VERIFY(!f.style.indicators.isEmpty());
    for (const auto& indicator : f.style.indicators) {
        // Every recorded box has the same 20 x 20 rectangle at 1,3 and is checked, enabled and
        // active, whether or not section 0 was moved.
        QCOMPARE(indicator.rect, QRect(1, 3, 20, 20));
        QVERIFY(indicator.state & QStyle::State_On);
        QVERIFY(indicator.state & QStyle::State_Enabled);
        QVERIFY(indicator.state & QStyle::State_Active);
    }
    // One box per painting of the header, not one per section.
    QVERIFY(f.style.indicators.size() <= f.counter.paints);
}

void TestSharedWidgets::headerPressTogglesWithoutSorting()
{
    HeaderFixture f;
    f.view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f.view));
    QSignalSpy toggled(f.header, &CheckBoxHeader::checkBoxClicked);
    QSignalSpy sorted(f.header, &QHeaderView::sortIndicatorChanged);
    QSignalSpy sectionClicked(f.header, &QHeaderView::sectionClicked);
    QSignalSpy sectionPressed(f.header, &QHeaderView::sectionPressed);
    // A point 5 px inside the second section at half the header height; the box reacts to a press
    // there, not only over itself.
    const QPoint inSecondSection(f.header->sectionViewportPosition(1) + 5, f.header->height() / 2);

    QTest::mouseClick(f.header->viewport(), Qt::LeftButton, {}, inSecondSection);
    QCOMPARE(toggled.count(), 1);
    // The header starts checked, so the first toggle reports false and the second true.
    QCOMPARE(toggled.at(0).at(0).toBool(), false);
    QTest::mouseClick(f.header->viewport(), Qt::LeftButton, {}, inSecondSection);
    QCOMPARE(toggled.count(), 2);
    QCOMPARE(toggled.at(1).at(0).toBool(), true);
    // The press is taken by the box: there is no sorting, no sectionClicked or sectionPressed
    // signal and no column selection.
    QCOMPARE(sorted.count(), 0);
    QCOMPARE(sectionClicked.count(), 0);
    QCOMPARE(sectionPressed.count(), 0);
    QVERIFY(f.view.selectionModel()->selectedIndexes().isEmpty());

    // The box follows the state.
    QTest::mouseClick(f.header->viewport(), Qt::LeftButton, {}, inSecondSection);
    // Cleared after the third click so that only draws from the following repaint are checked; the
    // box must now lack State_On.
    f.style.indicators.clear();
    QTRY_VERIFY(!f.style.indicators.isEmpty());
    QVERIFY(!(f.style.indicators.last().state & QStyle::State_On));
}

void TestSharedWidgets::headerSetCheckedRepaintsOnlyOnChange()
{
    HeaderFixture f;
    f.view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f.view));
    QSignalSpy toggled(f.header, &CheckBoxHeader::checkBoxClicked);
    QTest::mousePress(f.header->viewport(), Qt::LeftButton, {}, QPoint(5, 5));
    QCOMPARE(toggled.count(), 1);
    QTRY_VERIFY(f.counter.paints > 0);
    // Lets the repaint caused by the press finish before counting starts again from zero.
    QTest::qWait(50);

    f.counter.paints = 0;
    // The press left the box unchecked, so setting false again must cause no repaint within 100
    // ms.
    f.header->setChecked(false);
    QTest::qWait(100);
    QCOMPARE(f.counter.paints, 0);

    f.header->setChecked(true);
    QTRY_VERIFY(f.counter.paints > 0);
    // setChecked repaints but does not emit checkBoxClicked, whose count stays at the one from the
    // press.
    QCOMPARE(toggled.count(), 1);
}

void TestSharedWidgets::headerHiddenFirstSectionHasNoBox()
{
    HeaderFixture f;
    f.header->hideSection(0);
    f.view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f.view));
    QTRY_VERIFY(f.counter.paints > 0);
    // With section 0 hidden, the header paints without drawing any box.
    QVERIFY(f.style.indicators.isEmpty());
}

// --- WrappingHeader

void TestSharedWidgets::wrappingHeaderFollowsWhatItMeasures_data()
{
    QTest::addColumn<QString>("change");
    // As when the language changes.
    QTest::newRow("caption") << "caption";
    QTest::newRow("font") << "font";
    QTest::newRow("style sheet") << "style sheet";
}

void TestSharedWidgets::wrappingHeaderFollowsWhatItMeasures()
{
    QFETCH(QString, change);
    const auto apply = [&change](WrappingFixture& f) {
        if (change == QLatin1String("caption")) {
            f.model.setHeaderData(1, Qt::Horizontal, QStringLiteral("Projektionstext für das Ziel"));
        } else if (change == QLatin1String("font")) {
            QFont font = f.header->font();
            font.setPointSizeF(font.pointSizeF() * 1.5);
            f.header->setFont(font);
        } else {
            f.header->setStyleSheet(QStringLiteral("QHeaderView::section { padding: 0 14px; }"));
        }
    };
    // A header that measured its captions before the change ...
    WrappingFixture measured;
    measured.view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&measured.view));
    // The header height and the narrowest whole width of each column, taken after the first
    // layout.
    const QList<int> before = measured.measures();
    apply(measured);

    // ... shows them as one that measures them only after it.
    WrappingFixture fresh;
    apply(fresh);
    fresh.view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&fresh.view));
    // The change must really alter the measures; otherwise the final comparison would prove
    // nothing.
    QVERIFY(fresh.measures() != before);
    // QTRY_COMPARE polls, since the header that measured earlier may catch up only after further
    // events.
    QTRY_COMPARE(measured.measures(), fresh.measures());
}

// --- SizeKeepingDelegate

namespace {

// A list of database names inside a panel, as the main window has it.
struct ItemList
{
    explicit ItemList(bool keepSizes)
    {
        auto* layout = new QVBoxLayout(&panel);
        layout->addWidget(list);
        // One long name and names with non-ASCII characters decide the width the list needs.
        for (const char* name : {"Aminosäuren.pro", "Homoeopathie_System_sat_2750_Einträge.pro", "Chakren.pro"}) {
            auto* item = new QListWidgetItem(QString::fromUtf8(name), list);
            item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
            item->setCheckState(Qt::Unchecked);
        }
        // Only the kept list gets a SizeKeepingDelegate, parented to the list; the plain list gets
        // none.
        if (keepSizes)
            new SizeKeepingDelegate(list);
    }

    // The width the list needs and the height of each row, as the view asks its delegate.
    QList<int> measures() const
    {
        // sizeHintForColumn(0) is the width the widest item needs; each row height comes from the
        // item size hints the view asks for.
        QList<int> sizes{list->sizeHintForColumn(0)};
        for (int row = 0; row < list->count(); ++row)
            sizes << list->sizeHintForRow(row);
        return sizes;
    }

    // panel is declared before list, so it already exists when the initialiser parents the list to
    // it, and the list is deleted with the panel.
    QWidget panel;
    QListWidget* list = new QListWidget(&panel);
};

} // namespace

void TestSharedWidgets::keptItemSizesFollowWhatTheyDependOn_data()
{
    QTest::addColumn<QString>("sheet");
    QTest::addColumn<QString>("change");
    QTest::addColumn<bool>("changesSize");
    QTest::newRow("text") << "" << "text" << true;
    QTest::newRow("font") << "" << "font" << true;
    QTest::newRow("icon") << "" << "icon" << true;
    QTest::newRow("style sheet of the list") << "" << "list sheet" << true;
    QTest::newRow("style sheet of its panel") << "" << "panel sheet" << true;
    // The sheet stays; only the state the items are measured in changes.
    QTest::newRow("state, by a sheet for it") << "QListWidget::item:disabled { padding: 7px 15px; }" << "disable" << true;
    // Check state and colour must leave every size unchanged, and even so the kept list must match
    // the plain one.
    QTest::newRow("check state") << "" << "check" << false;
    QTest::newRow("colour") << "" << "colour" << false;
}

void TestSharedWidgets::keptItemSizesFollowWhatTheyDependOn()
{
    QFETCH(QString, sheet);
    QFETCH(QString, change);
    QFETCH(bool, changesSize);
    const auto apply = [&change](ItemList& l) {
        // Text, icon, check and colour act on the third item. Font, sheets and the enabled state
        // act on the whole list or its panel.
        QListWidgetItem* item = l.list->item(2);
        if (change == QLatin1String("text")) {
            item->setText(QStringLiteral("Chakren_und_Meridiane_erweitert_mit_Zuordnungen.pro"));
        } else if (change == QLatin1String("font")) {
            QFont font = l.list->font();
            font.setPointSizeF(font.pointSizeF() * 1.5);
            l.list->setFont(font);
        } else if (change == QLatin1String("icon")) {
            QPixmap square(32, 32);
            square.fill(Qt::darkCyan);
            item->setIcon(QIcon(square));
        } else if (change == QLatin1String("list sheet")) {
            l.list->setStyleSheet(QStringLiteral("QListWidget::item { padding: 7px 15px; }"));
        } else if (change == QLatin1String("panel sheet")) {
            l.panel.setStyleSheet(QStringLiteral("QListWidget::item { padding: 7px 15px; }"));
        } else if (change == QLatin1String("disable")) {
            l.list->setEnabled(false);
        } else if (change == QLatin1String("check")) {
            item->setCheckState(Qt::Checked);
        } else {
            item->setForeground(Qt::darkRed);
        }
    };
    // A list that measured its items before the change ...
    ItemList kept(true);
    // Both lists get the row's sheet before they are shown, so only the applied change sets them
    // apart.
    kept.list->setStyleSheet(sheet);
    kept.panel.show();
    QVERIFY(QTest::qWaitForWindowExposed(&kept.panel));
    const QList<int> before = kept.measures();
    apply(kept);

    // ... gives the sizes a plain list gives after it.
    ItemList plain(false);
    plain.list->setStyleSheet(sheet);
    apply(plain);
    plain.panel.show();
    QVERIFY(QTest::qWaitForWindowExposed(&plain.panel));
    // Whether the change altered any size must match the row's expectation.
    QCOMPARE(plain.measures() != before, changesSize);
    // Compared without waiting, so the kept list must already report the new sizes when it is
    // asked again right after the change.
    QCOMPARE(kept.measures(), plain.measures());
}

// --- FortschrittObjekt

namespace {

// A finished countdown shows its time in a pale grey: none of the grey text pixels is
// darker than that, where black text leaves dark ones. The step buttons at the right
// and the coloured mark of the selected field are no part of the text, nor is what
// the field leaves transparent.
bool isGreyedOut(QWidget* field)
{
    // grab renders the field into a pixmap, so the check sees the field's current look.
    const QImage image = field->grab().toImage();
    int darkest = 255;
    for (int y = 0; y < image.height(); ++y) {
        // Only the left three quarters are scanned, which leaves out the step buttons at the
        // right.
        for (int x = 0; x < image.width() * 3 / 4; ++x) {
            const QColor pixel = image.pixelColor(x, y);
            // Only opaque pixels (alpha above 200) with little colour (saturation below 40) are
            // counted; coloured or transparent ones are skipped.
            if (pixel.alpha() > 200 && pixel.saturation() < 40)
                darkest = qMin(darkest, pixel.lightness());
        }
    }
    // Black text leaves a lightness near 0 and fails; greyed text keeps every counted pixel above
    // 150.
    return darkest > 150;
}

} // namespace

void TestSharedWidgets::progressBuildsItsRow()
{
    FortschrittObjekt fort(nullptr);
    QVERIFY(fort.isVisible());
    auto* layout = qobject_cast<QVBoxLayout*>(fort.layout());
    QVERIFY(layout);
    QCOMPARE(layout->contentsMargins(), QMargins(9, 9, 9, 9));
    QCOMPARE(layout->spacing(), 6);
    QCOMPARE(layout->alignment(), Qt::AlignCenter);
    QCOMPARE(layout->count(), 2);
    const QList<QPair<QWidget*, QWidget*>> rows{{fort.timeEdit, fort.labelText},
                                                {fort.progressBar, fort.pushButtonAbort}};
    for (int i = 0; i < 2; ++i) {
        // Each of the two items is a horizontal row: time field and text first, then progress bar
        // and abort button.
        auto* row = qobject_cast<QHBoxLayout*>(layout->itemAt(i)->layout());
        QVERIFY(row);
        QCOMPARE(row->contentsMargins(), QMargins(6, 6, 6, 6));
        QCOMPARE(row->spacing(), 12);
        QCOMPARE(row->alignment(), Qt::AlignCenter);
        QCOMPARE(row->count(), 2);
        QCOMPARE(row->itemAt(0)->widget(), rows.at(i).first);
        QCOMPARE(row->itemAt(1)->widget(), rows.at(i).second);
    }
    QVERIFY(fort.labelText->wordWrap());
    QCOMPARE(fort.labelText->font().pointSize(), 10);
    QCOMPARE(fort.timeEdit->font().pointSize(), 22);
    QCOMPARE(fort.timeEdit->font().weight(), 75);
    QVERIFY(!fort.timeEdit->hasFrame());
    QVERIFY(!fort.progressBar->isTextVisible());
    QCOMPARE(fort.progressBar->maximumHeight(), 20);
    QVERIFY(!fort.pushButtonAbort->icon().isNull());
}

void TestSharedWidgets::progressCountsDownToItsEndState()
{
    FortschrittObjekt fort(nullptr);
    fort.timeEdit->setTime(QTime(0, 0, 3));
    fort.labelText->setText(QStringLiteral("Sendung"));
    QSignalSpy timeOut(&fort, &FortschrittObjekt::timeOutFortschritt);

    QElapsedTimer clock;
    clock.start();
    // startCountdown takes one second off at once: 3 s becomes 2 s, and the bar, with maximum 3,
    // shows 1.
    fort.startCountdown();
    QCOMPARE(fort.timeEdit->time(), QTime(0, 0, 2));
    QCOMPARE(fort.progressBar->maximum(), 3);
    QCOMPARE(fort.progressBar->value(), 1);
    QVERIFY(fort.progressBar->isVisible());
    QCOMPARE(timeOut.count(), 0);
    QVERIFY(!isGreyedOut(fort.timeEdit));

    // The remaining two seconds take at least about 1.9 s; the 100 ms slack allows for timer
    // granularity.
    QVERIFY(KelvTest::waitForSignal(timeOut));
    QVERIFY2(clock.elapsed() >= 1900, qPrintable(QString::number(clock.elapsed())));
    QCOMPARE(timeOut.count(), 1);
    QCOMPARE(timeOut.at(0).at(0).value<FortschrittObjekt*>(), &fort);
    QCOMPARE(fort.timeEdit->time(), QTime(0, 0, 0));
    // At the end the bar switches to a maximum of 100 and shows 100, and the time field turns
    // pale.
    QCOMPARE(fort.progressBar->maximum(), 100);
    QCOMPARE(fort.progressBar->value(), 100);
    QVERIFY(isGreyedOut(fort.timeEdit));

    // Finished means finished: no further tick wraps the time past midnight.
    QTest::qWait(1200);
    QCOMPARE(timeOut.count(), 1);
    QCOMPARE(fort.timeEdit->time(), QTime(0, 0, 0));
}

void TestSharedWidgets::progressFromZeroEndsAtOnce()
{
    FortschrittObjekt fort(nullptr);
    fort.timeEdit->setTime(QTime(0, 0, 0));
    QSignalSpy timeOut(&fort, &FortschrittObjekt::timeOutFortschritt);
    fort.startCountdown();
    // Starting at zero finishes inside startCountdown: timeOutFortschritt is emitted before the
    // call returns.
    QCOMPARE(timeOut.count(), 1);
    QCOMPARE(fort.timeEdit->time(), QTime(0, 0, 0));
    QCOMPARE(fort.progressBar->value(), 100);
    QVERIFY(isGreyedOut(fort.timeEdit));
}

void TestSharedWidgets::progressAbortThenDeleteRunsNothingMore()
{
    QWidget owner;
    auto* fort = new FortschrittObjekt(&owner);
    owner.show();
    fort->timeEdit->setTime(QTime(0, 0, 2));
    QSignalSpy aborted(fort, &FortschrittObjekt::pushButtonDeleteFortschritt);
    fort->startCountdown();
    // One tick has already run, so a tick for the remaining second is pending when abort is
    // clicked.
    QCOMPARE(fort->timeEdit->time(), QTime(0, 0, 1));

    QTest::mouseClick(fort->pushButtonAbort, Qt::LeftButton);
    QCOMPARE(aborted.count(), 1);
    QCOMPARE(aborted.at(0).at(0).value<FortschrittObjekt*>(), fort);
    // The abort only reports; the owner ends the row by deleting it, with a tick pending.
    QVERIFY(fort->isVisible());
    const QList<QTimer*> timers = fort->findChildren<QTimer*>();
    // Finds the active QTimer among the row's children: that is the pending tick.
    const auto pending = std::find_if(timers.cbegin(), timers.cend(), [](QTimer* t) { return t->isActive(); });
    QVERIFY(pending != timers.cend());

    // The pending tick goes with the row, so it can never run on a deleted object.
    const QPointer<QTimer> tick = *pending;
    delete fort;
    // The timer was a child of the row, so deleting the row deleted it and cleared the QPointer.
    QVERIFY(tick.isNull());
}

void TestSharedWidgets::germanTexts()
{
    QTranslator german;
    // The translator must load from the resource; otherwise the checks below would compare
    // untranslated texts.
    QVERIFY(german.load(QStringLiteral(":/kelv_en.qm")));
    QCoreApplication::installTranslator(&german);
    ButtonGroupDeleteAndRate group(nullptr);
    DateTimeChooser chooser(nullptr);
    // Removed right after construction. The texts are set when the widgets are built, so they stay
    // German afterwards.
    QCoreApplication::removeTranslator(&german);

    QCOMPARE(group.pushButtonRate->text(), QStringLiteral("Zufall"));
    // The rate field's text, like OK, is the same in both languages.
    QCOMPARE(group.lineEditRate->text(), QStringLiteral("Rate"));
    auto* label = qobject_cast<QLabel*>(chooser.layout()->itemAt(0)->widget());
    QCOMPARE(label->text(), QStringLiteral("\n\nDatum und Uhrzeit für den Einfügezeitpunkt wählen.\n"
                                           "'OK' drücken für die aktuelle Zeit.\n\n"));
    QCOMPARE(chooser.pushButtonOk->text(), QStringLiteral("OK"));
}

KELV_TEST_MAIN(TestSharedWidgets)

#include "tst_sharedwidgets.moc"
