#pragma once

#include <QColor>
#include <QDateTime>
#include <QList>
#include <QPersistentModelIndex>
#include <QPixmap>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVector>
#include <QWidget>

class QAbstractItemView;
class QLabel;
class QPushButton;

// One entry of the status object's colour palette.
struct ColorStruct
{
    QString name;
    int r = 0;
    int g = 0;
    int b = 0;
};

// The status of one stored broadcast in the list of broadcasts. A broadcast is no
// process: this object works out from the stored request and the clock whether the
// broadcast waits, runs, has finished or was stopped, shows it, checks again once a second
// and tells its owner through signals. It writes nothing. All rows share one timer
// (BroadcastTicker); a row restyles only when its state changes, and its spinner stands
// still while it cannot be seen. While its window is hidden or minimised, or while the list
// has scrolled it away (unless it is the selected row), a row only looks whether its
// broadcast started or ended.
//
// The list of broadcasts does not show the object as a widget: the list's delegate draws
// the row's cell from what the object shows (fillColour, textColour, shownText,
// spinnerFrame, spinnerIcon). The object repaints that cell when what it shows changes; when
// only the spinner turned, it says so (spinnerTurned) and the list repaints the spinner's place.
// Its own widgets are laid out and get their style sheets only if they are ever shown themselves.
class SendungsTabellenObjekt : public QWidget
{
    Q_OBJECT

public:
    explicit SendungsTabellenObjekt(QWidget* parent = nullptr);
    ~SendungsTabellenObjekt() override;

    // Shows a stop, delete or abort by the user; the caller has rewritten or removed the file.
    void stopDurchButtonInTabelle();
    // Colours the row by its kind (or as waiting).
    void applyTypColor();
    // Names the row's file as damaged for good: no status is derived from it, nothing ticks.
    void showDamaged();

    // The row is drawn by `view` in its cell `cell` instead of showing itself: the view says
    // whether the row can be seen, and the cell is repainted whenever what it shows changes.
    void zeigeInListe(QAbstractItemView* view, const QPersistentModelIndex& cell);
    QPersistentModelIndex listenZelle() const { return zelle; }

    // What the row shows: its fill (invalid before the first check), the text colour on it,
    // the status text, and the spinner's frame or the end icon in its place.
    QColor fillColour() const { return shownFill; }
    QColor textColour() const { return shownTextColour; }
    QString shownText() const;
    QString spinnerFrame() const { return shownFrame; }
    QPixmap spinnerIcon() const { return shownIcon; }

    // The request's values, filled by the owner before the first check.
    QString nameSendung;
    QDateTime zeitErstellung;
    QDateTime startSendung;
    QDateTime endeSendung;
    QString pathToJson;
    QString typ;
    QString status;
    QString zeitplanText;
    bool active = false;
    bool waiting = false;
    bool damaged = false;
    QPushButton* myStopButton = nullptr;
    QPushButton* myDeleteButton = nullptr;

    QLabel* labelText = nullptr;
    QLabel* labelSpinner = nullptr;

    // True while the status is checked every statusInterval milliseconds.
    bool isCheckingStatus() const { return statusOn; }
    // True while the spinner turns (when it can be seen), every spinInterval() milliseconds.
    bool isSpinning() const { return spinOn; }
    int spinInterval() const { return spinIntervalMs; }
    // For the ticker: when this row next wants to be served, and serving it at `now` on the
    // ticker's steady clock; `clockNow` is the time of day in milliseconds since the epoch,
    // read once for all rows of a tick.
    qint64 nextDue() const;
    void serveTick(qint64 now, qint64 clockNow);

    QString asciZeichen;
    QString asciText;
    QStringList frames;
    QString currentFrame;
    int frameIndex = 0;
    int statusInterval = 1000;
    QVector<ColorStruct> palette;
    QStringList asciStrips;
    QList<QStringList> frameSets;

public slots:
    void checkMyStatus();
    void checkMyStatus_live();
    void checkMyStatus_paket();
    void createMultiASCI();
    QString createASCI();

protected:
    void showEvent(QShowEvent* event) override;

signals:
    void signalStarteAnimationInTabelle(QString name);
    void signalStoppeAnimationInTabelle(QString name);
    void signal_aktualisiereProgressBar(QString name, int minimum, int maximum, int value);
    void signal_disableStopButtonInTabelle(QPushButton* myStopButton);
    void signal_setTextInTabelleFirstPageLabel(QString text, QString name);
    // Kept for the owners that know them; this object never sends them.
    void signal_startProgressDialogFieldLoadingInSendetabelle(QString name);
    void signal_startAnimationMorphoFieldTimer(int milliSec);
    // A row drawn by a list turned its spinner in its cell: whoever draws the cell repaints
    // the spinner's place. Any other change repaints the whole cell.
    void spinnerTurned(const QModelIndex& cell);

private:
    // A moment as milliseconds since the epoch; an invalid date-time is no moment.
    struct Instant
    {
        bool valid = false;
        qint64 ms = 0;
    };
    // Converting a local date-time asks the system's time zone every time: the request's
    // times are converted once while they stay the same, and the clock is read as a moment.
    static Instant clockInstant();
    Instant startInstant() const;
    Instant endInstant() const;
    // Whole seconds from one moment to another, truncated toward zero; 0 without both.
    static qint64 secsFromTo(const Instant& from, const Instant& to);

    void checkStatusAt(const Instant& now);
    void applyColour(int r, int g, int b);
    void applyWidgetStyle();
    // The spinner and the text side by side; built when the widget is first shown.
    void layOut();
    void showFrameSet(int set, int spinInterval);
    void startStatusTimer();
    void stopTimers();
    // One reading of the clock serves a whole check.
    void checkLive(const Instant& now);
    void checkPaket(const Instant& now);
    void stopSpin();
    bool canAnimate() const;
    // Whether what a status step shows is seen: the row on screen, or the list's selected row.
    // Call after spinSeen is up to date.
    bool statusSeen() const;
    bool windowShown() const;
    static qint64 onGrid(qint64 now, int interval);
    // Which of start and end still lie ahead at now, as a set of bits.
    int phaseAt(const Instant& now) const;
    void showIcon(const QString& resource);
    void setStatusText(const QString& text);
    // Repaints the row's cell in its list once what it shows has changed.
    void repaintIfChanged();
    // Elapsed and total seconds of the span from the start to the end, as of now.
    void progressOf(const Instant& now, qint64* elapsed, qint64* total) const;
    void emitProgress(qint64 elapsed, qint64 total);
    QString percentText(qint64 elapsed, qint64 total) const;
    void showEnd();
    void showSaved(const char* debugLine);
    void showUpload();
    void emitStopped();

    bool statusOn = false;
    bool spinOn = false;
    // Whether the spinner could be seen when last asked; a row not seen asks no spinner ticks.
    bool spinSeen = true;
    int checkedPhase = -1;
    int spinIntervalMs = 0;
    qint64 statusDue = 0;
    qint64 spinDue = 0;
    mutable QDateTime convertedStart;
    mutable Instant startAt;
    mutable QDateTime convertedEnd;
    mutable Instant endAt;
    QColor shownFill;
    // The fill and text colour have not yet reached the widget's own style sheets.
    bool widgetStyleStale = false;
    QColor shownTextColour;
    QString shownFrame;
    QPixmap shownIcon;
    // What changed since the cell was last repainted: the whole cell, or only the spinner.
    enum Change { Unchanged = 0, SpinnerChanged = 1, CellChanged = 2 };
    int changed = Unchanged;
    QPointer<QAbstractItemView> liste;
    QPersistentModelIndex zelle;
};
