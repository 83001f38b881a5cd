#pragma once

#include "app/klientstruct.h"

#include <QColor>
#include <QDateTime>
#include <QDialog>
#include <QImage>
#include <QItemSelection>
#include <QJsonObject>
#include <QList>
#include <QModelIndex>
#include <QPixmap>
#include <QPointer>

namespace Ui {
class Klient;
}

class QLabel;
class QPushButton;
class ClientTableModel;
class QTimer;
class QTableWidget;
class QTextDocument;
class TextEdit;

// The client register: the client database as a table, the active client, and the
// active client's folder as a timeline with previews, a profile picture and print and
// send buttons. The constructor shows the window.
class Klient : public QDialog
{
    Q_OBJECT

public:
    explicit Klient(QWidget* parent = nullptr);
    ~Klient() override;

    // Deletes the window later, once no wait of it (a capture window, a chooser, a
    // question, a menu) runs any more: deleting it inside its own wait would pull the
    // window from under the code that waits.
    void deleteWhenIdle();

signals:
    void klientAnCamera();
    void closeSignalKlient();
    void bitteDokumentInSendenOeffnen(QString path);

private slots:
    void tableViewSelectionChanged(QItemSelection select, QItemSelection deselect);
    void tableStart();
    void on_pushButton_2_clicked();
    void addClientAnonymScan();
    void on_pushButton_3_clicked();
    void setNameToLabel();
    void on_pushButton_NoClient_clicked();
    void itemSelectionChangedTableWidgetTimeLine();
    void handleTypesTimeLine(QString path);
    void handleType_Analyse_Vorschau(QString path);
    void handleType_SendVorschau(QString path);
    void handleType_TextVorschau(QString path);
    void handleType_pictureVorschau(QString path);
    void handleType_Unknown_Vorschau(QString path);
    void fillTables_Destination_Target(QString tableToLoad, QJsonObject object);
    void addCompleteLineToTable(QString table, Qt::CheckState checkState, QPixmap pixmap, QString text, QString rate);
    void on_pushButton_addClientPicture_clicked();
    void on_pushButton_removeClientPicture_clicked();
    void on_pictureFromDiscActionTriggered();
    void on_pictureFromCameraTriggered();
    void empfangeFertigesBildVonCamera(QImage img);
    void saveClientPictureToDisc(QPixmap pixmap);
    void loadClientPictureFromDisc();
    void on_calendarClicked(QDateTime dateTime);
    void textEditGeschlossen();
    void refreshKlient(QModelIndex index);
    void on_pushButton_minusTimeline_clicked();
    void on_pushButton_loadExternDocument_clicked();
    void on_pushButton_addSomethingToTimeline_clicked();
    void createClientFolder();
    void on_addTextToTimelineTriggered();
    void on_addPictureToTimeLineTriggered();
    void showPictureInStackedWidget(QImage img);
    QDateTime giveMeAnDateTime();
    void saveImageToDisk(QImage img, QDateTime dateTime);
    void on_addPicturefromDiskToTimeLine();
    void on_addExternalFileToTimeLineTriggered();
    void on_pushButton_openClientsFolderExtern_clicked();
    void on_directSendingClicked(const QString& path);
    void on_printClicked(const QString& path);
    void on_pushButton_useThisClient_clicked();

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void connectForm();
    void setupPreviewTables();
    // The timeline's model and delegate, set once; listing only replaces the rows.
    void setupTimelineView();
    void createTableWidgetTimeLine();
    void listTimelineAndShowLast();
    // The file of the selected timeline row; empty when none is selected.
    QString currentTimelinePath() const;
    // Shows the picture, asks for its date and files it in the client's timeline. The
    // register may be closed and deleted during the wait; `self` tells whether it is still there.
    static void addPictureToTimeline(QPointer<Klient> self, const QString& folder, const QImage& picture);
    static void addTextToTimeline(QPointer<Klient> self, const QString& folder, const QDateTime& dateTime);
    // Waits for a date chooser; touches no member, so the register may go meanwhile.
    static QDateTime chooseDateTime();
    // The first row, over the whole table, whose `column` starts with `text`; the model
    // fetches up to it. -1 when there is none.
    int findFirstStartingWith(int column, const QString& text) const;
    // Selects a client row (fetched already) and scrolls the table to it.
    void selectAndShowClient(int row);
    // Every client of the table, read in SQL whatever the view has fetched.
    QList<KlientStruct> allClients() const;
    // Appends a client row with the next number, the given fields (column, value) and
    // every other field empty, and returns its row. When the file refuses it, logs
    // `failure`, says so, keeps the active client and returns -1.
    int appendClient(const QList<QPair<int, QString>>& fields, const char* failure);
    void fieldWritten(const QModelIndex& index);
    void writeFailed();
    // Says so when the name of the client in `row` cannot name its folder or files, and
    // when other clients of the table share the folder of that client.
    void warnOfNameProblems(int row);
    // A message whose text is shown as it stands (names are never read as markup).
    void tell(const QString& text, const QString& informative = QString());
    // Asks about edits in the embedded text preview: true when they were saved or
    // discarded (or there were none), false when the user cancelled.
    bool previewTextKeptOrSaved();
    // Closes the letter windows printed from here, each asking about its edits; false
    // when one of them stayed open.
    bool lettersClosed();
    // Gives each column of the client table at least the width of its header.
    void fitClientColumns();
    // Says that the profile picture for `folder` was not written, and why; the old one stays.
    // `parent` is null when the register has gone.
    static void tellPictureNotSaved(QWidget* parent, const QString& folder, const QString& error);
    void showElidedName();
    QString clientFolder() const;
    // The largest picture the window can show, in pixels: its screen's size.
    QSize largestShown() const;
    void showScaled(QLabel* label, const QPixmap& pixmap);
    void showDefaultClientPicture();
    void loadTimelinePreviewTable(const QString& path, bool withFocus);
    void popupAtCursor(class QMenu* menu);
    // The embedded editor of text previews; built again should anything have removed it.
    TextEdit* previewEditor();
    // Where a text file of the timeline and a printed letter are opened for editing.
    static void openFileInEditor(QPointer<Klient> self, const QString& path);
    void openLetterInEditor(QTextDocument* document);
    // Makes `klient` the active client and tells the main window.
    void makeActive(const KlientStruct& klient);
    // Nothing can be written into the register, for `reason`: adding and deleting are off.
    void refuseRegisterWrites(const QString& reason);

    Ui::Klient* ui;
    ClientTableModel* model = nullptr;
    // The register is shown and never written: a folder of another user's stands in its way, or
    // the file cannot be used.
    bool registerReadOnly = false;
    class TimelineModel* timelineModel = nullptr;
    QPointer<TextEdit> embeddedEditor;
    QList<QColor> timelineColours;
    // The client a camera picture for the profile was asked for; the picture may
    // arrive after another client was chosen.
    KlientStruct clientOfCameraPicture;
    // The event loop depth the window was made at; deeper means one of its waits runs.
    int idleLoopLevel = 0;
    QTimer* idleCheck = nullptr;
    // The whole name of the active client; the label shows it elided.
    QString nameText;
};
