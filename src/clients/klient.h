#pragma once

#include "clients/klientstruct.h"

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
class QSqlTableModel;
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
    // Waits for a date chooser; touches no member, so the register may go meanwhile.
    static QDateTime chooseDateTime();
    int findFirstStartingWith(int column, const QString& text) const;
    // Appends a client row with the next free number, the given fields (column, value) and
    // every other field empty; logs `failure` and returns false when the model refuses it.
    bool appendClient(const QList<QPair<int, QString>>& fields, const char* failure);
    QString clientFolder() const;
    void showScaled(QLabel* label, const QPixmap& pixmap);
    void showDefaultClientPicture();
    void loadTimelinePreviewTable(const QString& path, bool withFocus);
    void popupAtCursor(class QMenu* menu);
    // The embedded editor of text previews; built again should anything have removed it.
    TextEdit* previewEditor();
    // Where a text file of the timeline and a printed letter are opened for editing.
    void openFileInEditor(const QString& path);
    void openLetterInEditor(QTextDocument* document);
    // Makes `klient` the active client and tells the main window.
    void makeActive(const KlientStruct& klient);

    Ui::Klient* ui;
    QSqlTableModel* model = nullptr;
    class TimelineModel* timelineModel = nullptr;
    QPointer<TextEdit> embeddedEditor;
    QList<QColor> timelineColours;
    // The client a camera picture for the profile was asked for; the picture may
    // arrive after another client was chosen.
    KlientStruct clientOfCameraPicture;
};
