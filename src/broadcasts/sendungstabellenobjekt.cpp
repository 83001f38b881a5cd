/*
 * Works out and shows the status of one stored broadcast row from its start and end times and the
 * clock. A shared ticker asks nextDue and calls serveTick, which runs checkStatusAt on the status
 * grid and createMultiASCI on the spinner grid, each only while the row is seen or its phase has
 * changed. checkStatusAt picks checkLive or checkPaket by typ, then lets showEnd, showSaved or
 * showUpload override the result. Each of these records colour, text and spinner in the shown
 * fields and marks the changed flag. repaintIfChanged turns that flag into one repaint of the list
 * cell or a spinnerTurned signal; a row outside a list styles and lays out its own labels instead.
 */
#include "sendungstabellenobjekt.h"

#include "app/cachedpixmap.h"
#include "app/clock.h"
#include "app/themes.h"
#include "broadcasts/broadcastticker.h"

#include <QAbstractItemView>
#include <QDebug>
#include <QFont>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>

#include <limits>

namespace {

// The kind names are compared against typ to pick colour, status text and progress handling; any
// other typ falls through to the default grey.
const QString kindImmediate = QStringLiteral("Sofort-Sendung");
const QString kindStaggered = QStringLiteral("Staffel-Sendung");
const QString kindContinuous = QStringLiteral("Dauer-Sendung");
const QString kindCopy = QStringLiteral("Kopie");
const QString kindUpload = QStringLiteral("Upload");

// Spinner periods in milliseconds: the waiting set turns faster than the running set.
const int spinWaitingMs = 80;
const int spinRunningMs = 120;
// checkPaket sends the schedule text to the first page only once more than this many whole seconds
// have elapsed since the start.
const int firstPageTextAfterSeconds = 33;

// Frame set 6: a block of up to 12 of 20 cells grows at the left edge, travels right
// and wraps around.
QStringList wanderingBlockFrames()
{
    // Frame i fills the cells i-k modulo 20 for k below min(i+1, 12), so i-k never goes negative.
    // For example, i=25 fills cells 14 to 19 and 0 to 5, a block that has wrapped past the right
    // edge.
    const int cells = 20;
    const int longest = 12;
    QStringList frames;
    for (int i = 0; i < 92; ++i) {
        QString bar(cells, QChar(0x2581));
        const int length = qMin(i + 1, longest);
        for (int k = 0; k < length; ++k)
            bar[(i - k) % cells] = QChar(0x2588);
        frames.append(bar);
    }
    return frames;
}

// The palette, strips and frame sets are the same for every row: built once, shared by all.
QVector<ColorStruct> sharedPalette()
{
    // Function-local statics are built on first use and kept for the program's lifetime.
    static const QVector<ColorStruct> shared{
        {QStringLiteral("Flickr Pink"), 234, 55, 136},
        {QStringLiteral("Sandy Brown"), 252, 159, 91},
        {QStringLiteral("Deep Champagne"), 251, 209, 162},
        {QStringLiteral("Lemon Meringue"), 236, 228, 183},
        {QStringLiteral("Middle BLue Green"), 125, 207, 182},
        {QStringLiteral("Emerald"), 51, 202, 127},
        {QStringLiteral("Cadet Blue Crayola"), 160, 175, 196},
        {QStringLiteral("tuffs Blue"), 57, 147, 221},
        {QStringLiteral("Princeton"), 250, 131, 52},
        {QStringLiteral("max yellow"), 255, 188, 66},
        {QStringLiteral("gainsboro"), 226, 218, 219},
        {QString(), 0, 175, 185},
        {QString(), 117, 142, 79},
        {QString(), 253, 252, 220},
        {QString(), 240, 113, 103},
        {QString(), 167, 109, 96},
        {QString(), 107, 94, 98},
        {QString(), 255, 155, 66},
        {QString(), 212, 197, 226},
        {QString(), 212, 197, 226},
        {QString(), 202, 196, 206},
        {QString(), 231, 229, 229},
        {QString(), 173, 122, 153},
        {QString(), 167, 160, 160},
        {QString(), 244, 237, 237},
    };
    return shared;
}

QStringList sharedAsciStrips()
{
    static const QStringList shared{
        QStringLiteral("←↖↑↗→↘↓↙"), QStringLiteral("▁▃▄▅▆▇█▇▆▅▄▃"), QStringLiteral("▉▊▋▌▍▎▏▎▍▌▋▊▉"),
        QStringLiteral("▖▘▝▗"), QStringLiteral("┤┘┴└├┌┬┐"), QStringLiteral("◢◣◤◥"),
        QStringLiteral("◰ ◳ ◲ ◱"), QStringLiteral("◴◷◶◵"), QStringLiteral("◐◓◑◒"),
        QStringLiteral("|/-\\"), QStringLiteral("◜◝◞◟"), QStringLiteral(".oO@*"), QStringLiteral("◇◈◆"),
    };
    return shared;
}

// Index 6 is the wandering block built above; the constructor picks it as the default and
// showFrameSet later picks sets 3 and 4 by index.
QList<QStringList> sharedFrameSets()
{
    static const QList<QStringList> shared{
        QStringList{QStringLiteral("◜ "), QStringLiteral(" ◝"), QStringLiteral(" ◞"), QStringLiteral("◟ ")},
        QStringList{QStringLiteral(".  "), QStringLiteral(".. "), QStringLiteral("..."), QStringLiteral(" .."),
         QStringLiteral("  ."), QStringLiteral("   ")},
        QStringList{QStringLiteral(">))'>"), QStringLiteral(" >))'>"), QStringLiteral("  >))'>"), QStringLiteral("   >))'>"),
         QStringLiteral("    >))'>"), QStringLiteral("   <'((<"), QStringLiteral("  <'((<"), QStringLiteral(" <'((<")},
        QStringList{QStringLiteral("( ●    )"), QStringLiteral("(  ●   )"), QStringLiteral("(   ●  )"), QStringLiteral("(    ● )"),
         QStringLiteral("(     ●)"), QStringLiteral("(    ● )"), QStringLiteral("(   ●  )"), QStringLiteral("(  ●   )"),
         QStringLiteral("( ●    )"), QStringLiteral("(●     )")},
        QStringList{QStringLiteral("▹▹▹▹▹▹▹▹"), QStringLiteral("▸▹▹▹▹▹▹▹"), QStringLiteral("▹▸▹▹▹▹▹▹"),
         QStringLiteral("▹▹▸▹▹▹▹▹"), QStringLiteral("▹▹▹▸▹▹▹▹"), QStringLiteral("▹▹▹▹▸▹▹▹"),
         QStringLiteral("▹▹▹▹▹▸▹▹"), QStringLiteral("▹▹▹▹▹▹▸▹"), QStringLiteral("▹▹▹▹▹▹▹▸")},
        QStringList{QStringLiteral("▰▱▱▱▱▱▱"), QStringLiteral("▰▰▱▱▱▱▱"), QStringLiteral("▰▰▰▱▱▱▱"), QStringLiteral("▰▰▰▰▱▱▱"),
         QStringLiteral("▰▰▰▰▰▱▱"), QStringLiteral("▰▰▰▰▰▰▱"), QStringLiteral("▰▰▰▰▰▰▰"), QStringLiteral("▰▱▱▱▱▱▱")},
        wanderingBlockFrames(),
    };
    return shared;
}

int toInt(qint64 value)
{
    // Clamps to the int range so that very long spans reach the progress signal as int's limit
    // rather than as a wrapped value.
    return static_cast<int>(qBound<qint64>(std::numeric_limits<int>::min(), value, std::numeric_limits<int>::max()));
}

} // namespace

SendungsTabellenObjekt::SendungsTabellenObjekt(QWidget* parent)
    : QWidget(parent)
{
    // Its own style sheet carries the row's colour.
    setAttribute(Qt::WA_StyledBackground, true);
    // Each row takes the shared tables instead of building its own.
    palette = sharedPalette();
    asciStrips = sharedAsciStrips();
    frameSets = sharedFrameSets();

    labelSpinner = new QLabel(this);
    labelText = new QLabel(this);
    // Their text colour comes with the row's colour (applyColour).
    for (QLabel* label : {labelSpinner, labelText})
        label->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    labelSpinner->setAlignment(Qt::AlignVCenter);
    labelSpinner->setFont(QFont(QStringLiteral("Roboto"), 12));
    labelSpinner->setFixedWidth(80);
    labelText->setAlignment(Qt::AlignCenter);
    labelText->setFont(QFont(QStringLiteral("Roboto"), 11));
    labelText->setWordWrap(true);
    labelText->setMinimumWidth(150);

    // Defaults: strip 1 serves createASCI and frame set 6 serves createMultiASCI until
    // showFrameSet picks another set.
    asciZeichen = asciStrips.at(1);
    frames = frameSets.at(6);
    statusInterval = 1000;
}

SendungsTabellenObjekt::~SendungsTabellenObjekt()
{
    // Takes the row off the shared ticker so that the ticker does not serve it after destruction.
    BroadcastTicker::instance().remove(this);
}

void SendungsTabellenObjekt::zeigeInListe(QAbstractItemView* view, const QPersistentModelIndex& cell)
{
    liste = view;
    // liste is a QPointer: if the view is deleted it reads null, and the row then behaves as a
    // standalone widget in windowShown, canAnimate and applyColour.
    zelle = cell;
    // Drawn by the list only: the widget stays hidden when its parent window shows.
    hide();
}

QString SendungsTabellenObjekt::shownText() const
{
    return labelText->text();
}

void SendungsTabellenObjekt::setStatusText(const QString& text)
{
    // Setting the same text again marks nothing, so a status step that repeats itself causes no
    // repaint.
    if (labelText->text() == text)
        return;
    labelText->setText(text);
    changed |= CellChanged;
}

void SendungsTabellenObjekt::repaintIfChanged()
{
    if (changed == Unchanged)
        return;
    // A whole-cell change wins over a spinner-only change made in the same step.
    const bool wholeCell = changed & CellChanged;
    // The flag is cleared before the visibility test, so changes made while the list is hidden are
    // dropped here rather than held back for later.
    changed = Unchanged;
    // A list not on screen paints nothing; asking it for the cell would lay it out early.
    if (!liste || !zelle.isValid() || !liste->isVisible())
        return;
    if (wholeCell)
        liste->viewport()->update(liste->visualRect(zelle));
    else
        emit spinnerTurned(zelle);
}

qint64 SendungsTabellenObjekt::nextDue() const
{
    // max() means "never": a row with neither timer, or only an unseen spinner, asks for no
    // wake-up.
    qint64 due = std::numeric_limits<qint64>::max();
    if (statusOn)
        due = statusDue;
    if (spinOn && spinSeen)
        due = qMin(due, spinDue);
    return due;
}

void SendungsTabellenObjekt::serveTick(qint64 now, qint64 clockNow)
{
    // The next due time is set before the check runs, so it stays on the grid however long the
    // check takes.
    if (statusOn && now >= statusDue) {
        statusDue = onGrid(now, statusInterval);
        // A row scrolled back into view, or a window shown again, turns its spinner from here on.
        spinSeen = canAnimate();
        // A row nobody sees gets no texts and no colours: only a change of the broadcast's
        // state (started, finished) is worth a full check, the rest is derived again once
        // the row shows.
        const Instant moment{true, clockNow};
        // checkedPhase starts at -1, which no phase matches, so the first tick always makes a full
        // check.
        if (statusSeen() || phaseAt(moment) != checkedPhase)
            checkStatusAt(moment);
    }
    if (spinOn && spinSeen && now >= spinDue) {
        // The spinner keeps turning only while canAnimate holds; once it fails, nextDue ignores
        // the spinner until a status tick finds the row visible again.
        spinDue = onGrid(now, spinIntervalMs);
        spinSeen = canAnimate();
        if (spinSeen)
            createMultiASCI();
    }
}

qint64 SendungsTabellenObjekt::onGrid(qint64 now, int interval)
{
    // Rows that share an interval share their due times, so that one wake-up serves them all.
    const qint64 step = qMax(1, interval);
    // Always strictly after now: with interval 1000, now 2500 gives 3000 and now 3000 gives 4000;
    // an interval of 0 or less is treated as 1 ms.
    return (now / step + 1) * step;
}

bool SendungsTabellenObjekt::windowShown() const
{
    // A row drawn by a list is seen when the list is; a minimised window still counts as visible.
    const QWidget* shown = liste ? static_cast<const QWidget*>(liste.data()) : this;
    return shown->isVisible() && !shown->window()->isMinimized();
}

bool SendungsTabellenObjekt::statusSeen() const
{
    if (!windowShown())
        return false;
    // A standalone row counts as seen whenever its window is shown.
    if (!liste)
        return true;
    // The list's selected row drives the window's progress bar and texts wherever the list
    // has scrolled; any other row is seen only on screen.
    if (spinSeen)
        return true;
    const QItemSelectionModel* selection = liste->selectionModel();
    // Tested through the selection model by row and parent, so any selected column of the row
    // counts.
    return selection && zelle.isValid() && selection->isRowSelected(zelle.row(), zelle.parent());
}

bool SendungsTabellenObjekt::canAnimate() const
{
    if (!windowShown())
        return false;
    // A row the list has scrolled away shows nothing.
    if (liste)
        return zelle.isValid() && liste->viewport()->rect().intersects(liste->visualRect(zelle));
    // A standalone widget is seen only if some part of it is not covered or clipped.
    return !visibleRegion().isEmpty();
}

SendungsTabellenObjekt::Instant SendungsTabellenObjekt::clockInstant()
{
    return {true, Clock::currentMSecsSinceEpoch()};
}

SendungsTabellenObjekt::Instant SendungsTabellenObjekt::startInstant() const
{
    // The cached moment is rebuilt whenever the stored date-time differs from the one last
    // converted or its validity no longer matches the cache.
    if (!(startSendung == convertedStart) || startSendung.isValid() != startAt.valid) {
        convertedStart = startSendung;
        startAt = {startSendung.isValid(), startSendung.isValid() ? startSendung.toMSecsSinceEpoch() : 0};
    }
    return startAt;
}

SendungsTabellenObjekt::Instant SendungsTabellenObjekt::endInstant() const
{
    if (!(endeSendung == convertedEnd) || endeSendung.isValid() != endAt.valid) {
        convertedEnd = endeSendung;
        endAt = {endeSendung.isValid(), endeSendung.isValid() ? endeSendung.toMSecsSinceEpoch() : 0};
    }
    return endAt;
}

qint64 SendungsTabellenObjekt::secsFromTo(const Instant& from, const Instant& to)
{
    // Truncates toward zero: 999 ms ahead gives 0 and 1500 ms behind gives -1, so "ahead" and
    // "past" each need at least one whole second.
    return from.valid && to.valid ? (to.ms - from.ms) / 1000 : 0;
}

int SendungsTabellenObjekt::phaseAt(const Instant& now) const
{
    // The same whole-second comparisons the full check makes: before the start, before the end.
    auto ahead = [&now](const Instant& moment) { return moment.valid && secsFromTo(now, moment) > 0; };
    // Bit 1 means the start is ahead and bit 2 means the end is ahead: 3 while waiting, 2 while
    // running, 0 once ended. A missing time never sets its bit.
    return (ahead(startInstant()) ? 1 : 0) | (ahead(endInstant()) ? 2 : 0);
}

void SendungsTabellenObjekt::stopTimers()
{
    statusOn = false;
    spinOn = false;
    // Clears both flags before removing the row, so nextDue would report nothing even if the row
    // were served again.
    BroadcastTicker::instance().remove(this);
}

void SendungsTabellenObjekt::stopSpin()
{
    // The row stays registered because statusOn may still be set; nextDue then reports only
    // statusDue.
    spinOn = false;
    // Still woken for its status, if that is checked; no longer for a spinner.
    BroadcastTicker::instance().add(this);
}

void SendungsTabellenObjekt::applyColour(int r, int g, int b)
{
    // Only a change of state restyles the row.
    const QColor fill(r, g, b);
    if (shownFill == fill)
        return;
    shownFill = fill;
    // Text on the fill in black or white, whichever reads better, so that light fills stay readable.
    shownTextColour = Themes::textColourOn(shownFill);
    // The cell's colours change, so the whole cell is repainted, not just the spinner.
    changed |= CellChanged;
    // A list draws the row from these colours. The widget's own style sheets are costly to set
    // and to polish, so a row drawn by a list gets them only if the widget itself is shown.
    widgetStyleStale = true;
    // A row drawn by a list waits for showEvent to apply the stale style.
    if (!liste)
        applyWidgetStyle();
}

void SendungsTabellenObjekt::applyWidgetStyle()
{
    widgetStyleStale = false;
    // The fill goes on the widget itself, which WA_StyledBackground lets paint; both labels get
    // the text colour chosen in applyColour.
    setStyleSheet(QStringLiteral("background: rgb(%1,%2,%3);")
                      .arg(shownFill.red())
                      .arg(shownFill.green())
                      .arg(shownFill.blue()));
    const QString textColour = QStringLiteral("color: %1;").arg(shownTextColour.name());
    labelText->setStyleSheet(textColour);
    labelSpinner->setStyleSheet(textColour);
}

void SendungsTabellenObjekt::layOut()
{
    // The spinner sits in its own inner widget so that its margins differ from the row's.
    auto* inner = new QWidget(this);
    auto* spinnerLayout = new QHBoxLayout(inner);
    spinnerLayout->setSpacing(0);
    spinnerLayout->setContentsMargins(12, 6, 6, 3);
    spinnerLayout->setAlignment(Qt::AlignCenter);
    spinnerLayout->addWidget(labelSpinner);

    auto* rowLayout = new QHBoxLayout(this);
    rowLayout->setSpacing(0);
    rowLayout->setContentsMargins(3, 3, 3, 3);
    rowLayout->setAlignment(Qt::AlignCenter);
    rowLayout->addWidget(inner);
    rowLayout->addWidget(labelText);
}

void SendungsTabellenObjekt::showEvent(QShowEvent* event)
{
    // The layout is built only on the first show and reused afterwards.
    if (!layout())
        layOut();
    if (widgetStyleStale)
        applyWidgetStyle();
    QWidget::showEvent(event);
}

void SendungsTabellenObjekt::applyTypColor()
{
    // Waiting is tested first, so a waiting row of any kind shows the waiting colour.
    if (waiting)
        applyColour(0, 175, 185);
    else if (typ == kindImmediate)
        applyColour(240, 113, 103);
    else if (typ == kindStaggered)
        applyColour(255, 155, 66);
    else if (typ == kindContinuous)
        applyColour(173, 122, 153);
    else if (typ == kindCopy)
        applyColour(91, 192, 235);
    else
        applyColour(231, 229, 229);
    // Repaints right away because applyTypColor is also called on its own, outside a status check.
    repaintIfChanged();
}

void SendungsTabellenObjekt::startStatusTimer()
{
    // Already running: the grid and ticker registration stay as they are, so repeated status
    // checks can call this freely.
    if (statusOn)
        return;
    BroadcastTicker& ticker = BroadcastTicker::instance();
    statusOn = true;
    statusDue = onGrid(ticker.now(), statusInterval);
    ticker.add(this);
}

void SendungsTabellenObjekt::showFrameSet(int set, int spinInterval)
{
    // The frame set changes at once, but while the spinner already turns its interval stays as
    // first set; frameIndex is not reset, and createMultiASCI wraps it on the next turn.
    frames = frameSets.at(set);
    if (spinOn)
        return;
    BroadcastTicker& ticker = BroadcastTicker::instance();
    labelSpinner->setFont(QFont(QStringLiteral("Roboto"), 12));
    spinOn = true;
    // The spinner is treated as seen at start; the next tick corrects this through canAnimate.
    spinSeen = true;
    spinIntervalMs = spinInterval;
    spinDue = onGrid(ticker.now(), spinInterval);
    ticker.add(this);
}

void SendungsTabellenObjekt::showIcon(const QString& resource)
{
    changed |= CellChanged;
    // Clearing the frame means a later createMultiASCI always sees a new frame and marks the
    // spinner changed.
    shownFrame.clear();
    // Rows that end together show the same icon: it is decoded and scaled once for all of them.
    shownIcon = CachedPixmap::scaled(resource, QSize(18, 18));
    // A resource that fails to load leaves the spinner empty rather than showing the last frame.
    if (shownIcon.isNull())
        labelSpinner->clear();
    else
        labelSpinner->setPixmap(shownIcon);
}

void SendungsTabellenObjekt::progressOf(const Instant& now, qint64* elapsed, qint64* total) const
{
    *elapsed = secsFromTo(startInstant(), now);
    *total = secsFromTo(startInstant(), endInstant());
}

void SendungsTabellenObjekt::emitProgress(qint64 elapsed, qint64 total)
{
    // The bar runs from 0 to total seconds, with elapsed seconds as its value.
    emit signal_aktualisiereProgressBar(nameSendung, 0, toInt(total), toInt(elapsed));
}

QString SendungsTabellenObjekt::percentText(qint64 elapsed, qint64 total) const
{
    // A span without length has no share to show.
    const qint64 percent = total > 0 ? elapsed * 100 / total : 0;
    return QString::number(percent) + QLatin1Char('%');
}

void SendungsTabellenObjekt::showDamaged()
{
    // Later status checks return at once because of this flag; only this method sets it.
    damaged = true;
    active = false;
    waiting = false;
    stopTimers();
    applyColour(120, 40, 40);
    setStatusText(tr("Damaged file"));
    showIcon(QStringLiteral(":/broadcasts/cancel.png"));
    repaintIfChanged();
}

void SendungsTabellenObjekt::checkMyStatus()
{
    checkStatusAt(clockInstant());
}

void SendungsTabellenObjekt::checkStatusAt(const Instant& now)
{
    // A damaged row keeps what showDamaged put on it.
    if (damaged)
        return;
    // The phase is recorded before any step, so serveTick can compare the next tick's phase
    // against it.
    checkedPhase = phaseAt(now);
    applyTypColor();
    if (typ == kindImmediate)
        checkLive(now);
    else
        checkPaket(now);
    // Runs after the live or package step, so a broadcast a whole second or more past its end
    // shows its final state over whatever that step set.
    if (secsFromTo(now, endInstant()) < 0)
        showEnd();
    // These kinds override every earlier step and keep the status timer, stopping only the
    // spinner.
    if (typ == QLatin1String("Sicherung"))
        showSaved("spinTimer stopped checkMyStatusv Sicherung Saved");
    if (typ == QLatin1String("Datei"))
        showSaved("spinTimer stopped checkMyStatus Datei Saved");
    if (typ == kindUpload)
        showUpload();
    // All the steps above only mark changes; the repaint happens once, here.
    repaintIfChanged();
}

void SendungsTabellenObjekt::checkMyStatus_live()
{
    checkLive(clockInstant());
    repaintIfChanged();
}

void SendungsTabellenObjekt::checkLive(const Instant& now)
{
    // Before the start: waiting set, fast spinner, and an empty bar of 0 out of 1.
    if (secsFromTo(now, startInstant()) > 0) {
        active = true;
        waiting = true;
        setStatusText(tr("Waiting for start "));
        showFrameSet(3, spinWaitingMs);
        startStatusTimer();
        emit signal_aktualisiereProgressBar(nameSendung, 0, 1, 0);
        return;
    }
    // Running only while the end is at least a whole second ahead; without a valid end nothing is
    // set here.
    if (secsFromTo(now, endInstant()) > 0) {
        active = true;
        waiting = false;
        emit signalStarteAnimationInTabelle(nameSendung);
        qDebug("inSendung emit signalStarteAnimationInTabelle( nameDirektSendung );");
        startStatusTimer();
        qint64 elapsed = 0;
        qint64 total = 0;
        progressOf(now, &elapsed, &total);
        emitProgress(elapsed, total);
        setStatusText(tr("Immediately broadcast ") + percentText(elapsed, total));
        showFrameSet(4, spinRunningMs);
    }
}

void SendungsTabellenObjekt::checkMyStatus_paket()
{
    checkPaket(clockInstant());
    repaintIfChanged();
}

void SendungsTabellenObjekt::checkPaket(const Instant& now)
{
    // Nothing to do once the end is not a whole second ahead; checkStatusAt then calls showEnd
    // when the end is at least a second past. Between those, for example 500 ms after the end,
    // neither happens until the next tick.
    if (secsFromTo(now, endInstant()) <= 0)
        return;

    // A staggered broadcast started "Later" waits for its start instead of counting
    // a negative share.
    if (secsFromTo(now, startInstant()) > 0) {
        active = true;
        waiting = true;
        setStatusText(tr("Waiting for start "));
        showFrameSet(3, spinWaitingMs);
        startStatusTimer();
        emit signal_aktualisiereProgressBar(nameSendung, 0, 1, 0);
        return;
    }

    active = true;
    waiting = false;
    startStatusTimer();
    qint64 elapsed = 0;
    qint64 total = 0;
    progressOf(now, &elapsed, &total);
    // A continuous broadcast has no share to show, so it sends no progress and no percentage.
    if (typ != kindContinuous)
        emitProgress(elapsed, total);
    if (typ == kindStaggered) {
        setStatusText(tr("Relay broadcast ") + percentText(elapsed, total));
        showFrameSet(4, spinRunningMs);
    } else if (typ == kindContinuous) {
        setStatusText(tr("Permanent broadcast "));
        showFrameSet(4, spinRunningMs);
    } else if (typ == kindCopy) {
        setStatusText(tr("Copying process running ") + percentText(elapsed, total));
        showFrameSet(4, spinRunningMs);
    }
    // Sent on every status check past that point, not just once.
    if (elapsed > firstPageTextAfterSeconds)
        emit signal_setTextInTabelleFirstPageLabel(zeitplanText, nameSendung);
}

void SendungsTabellenObjekt::emitStopped()
{
    emit signalStoppeAnimationInTabelle(nameSendung);
    // Resets the bar to 0 out of 1, the same empty bar shown while waiting.
    emit signal_aktualisiereProgressBar(nameSendung, 0, 1, 0);
    emit signal_disableStopButtonInTabelle(myStopButton);
}

void SendungsTabellenObjekt::showEnd()
{
    active = false;
    waiting = false;
    stopTimers();
    // The status value decides between a finished and an aborted look; anything other than
    // "Aborted" counts as finished.
    if (status != QLatin1String("Aborted")) {
        applyColour(117, 142, 79);
        setStatusText(tr("Finished"));
        qDebug("spinTimer stopped checkMyStatus Finished");
        showIcon(QStringLiteral(":/broadcasts/check-mark.png"));
    } else {
        applyColour(167, 160, 160);
        setStatusText(tr("Aborted"));
        qDebug("spinTimer stopped  checkMyStatus  if(status == Aborted)");
        showIcon(QStringLiteral(":/broadcasts/cancel.png"));
    }
    emitStopped();
}

void SendungsTabellenObjekt::showSaved(const char* debugLine)
{
    // Only the spinner stops; the status timer, if running, keeps checking this row.
    applyColour(255, 188, 66);
    setStatusText(tr("Saved"));
    stopSpin();
    qDebug("%s", debugLine);
    showIcon(QStringLiteral(":/broadcasts/file-check.png"));
    emit signal_disableStopButtonInTabelle(myStopButton);
}

void SendungsTabellenObjekt::showUpload()
{
    applyColour(57, 147, 221);
    setStatusText(tr("Upload"));
    stopSpin();
    qDebug("spinTimer stopped checkMyStatus Upload");
    showIcon(QStringLiteral(":/cloud-computing.png"));
    emit signal_disableStopButtonInTabelle(myStopButton);
}

void SendungsTabellenObjekt::stopDurchButtonInTabelle()
{
    active = false;
    waiting = false;
    // The timers stop first, so no tick can overwrite the aborted state shown next.
    stopTimers();
    qDebug("spinTimer stopped stopDurchButtonInTabelle");
    showIcon(QStringLiteral(":/broadcasts/cancel.png"));
    setStatusText(tr("Aborted"));
    applyColour(167, 160, 160);
    // Repaints before the stop signals go out, so receivers find the cell already showing the
    // aborted state.
    repaintIfChanged();
    emitStopped();
}

void SendungsTabellenObjekt::createMultiASCI()
{
    // Wraps to 0 at the last frame or beyond, so an index left over from a longer frame set
    // restarts at the first frame of the new set.
    frameIndex = frameIndex < frames.size() - 1 ? frameIndex + 1 : 0;
    currentFrame = frames.at(frameIndex);
    // A row drawn by a list shows its frame through the list; its own rich-text label, never
    // on screen then, would lay out a document for every frame.
    if (!liste)
        labelSpinner->setText(QStringLiteral("<pre>") + currentFrame + QStringLiteral("</pre>"));
    // A turning spinner replaces any end icon in the spinner's place.
    shownIcon = QPixmap();
    if (shownFrame != currentFrame) {
        shownFrame = currentFrame;
        // A frame equal to the last one marks nothing, so a one-frame set repaints nothing after
        // its first frame.
        changed |= SpinnerChanged;
    }
    repaintIfChanged();
}

QString SendungsTabellenObjekt::createASCI()
{
    // Uses the same frameIndex as createMultiASCI, stepping it through the strip in asciZeichen
    // instead of the frame set.
    frameIndex = frameIndex + 1 == asciZeichen.size() ? 0 : frameIndex + 1;
    // An index outside the strip gives a space followed by a null character instead of reading
    // past the end.
    asciText = QLatin1Char(' ') + (frameIndex >= 0 && frameIndex < asciZeichen.size() ? asciZeichen.at(frameIndex) : QChar());
    return asciText;
}
