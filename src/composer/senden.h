#pragma once

#include "broadcasts/broadcastfile.h"
#include "broadcasts/sendungszeile.h"
#include "app/klientstruct.h"
#include "composer/ratengenerator.h"
#include "composer/singledevicestruct.h"
#include "composer/zeilenform.h"

#include <QColor>
#include <QDateTime>
#include <QHash>
#include <QIcon>
#include <QSharedPointer>
#include <QJsonDocument>
#include <QJsonObject>
#include <QList>
#include <QPersistentModelIndex>
#include <QPixmap>
#include <QString>
#include <QStringList>
#include <QVector>
#include <QWidget>

namespace Ui {
class Senden;
}

class FadingPictureLabel;
class QCloseEvent;
class QLabel;
class QListWidget;
class QListWidgetItem;
class QMenu;
class QProgressDialog;
class QPushButton;
class QTableWidgetItem;
class SendungsTabellenObjekt;
class QTableWidget;
class QTextEdit;
class QTimeLine;
class QTimer;

// The broadcast composer: a destination table (what is sent) and a target table (where
// it is sent), the load area that fills them from stored analyses, projects and
// databases, and the "Send-Table" tab that lists the stored broadcasts. Rows are added
// through addCompleteLineToTable only; the file formats live in sendprojectfile.h.
//
// The form's signals are connected with typed connections in the constructor; the
// receivers keep the names of the form objects they serve.
class Senden : public QWidget
{
    Q_OBJECT

public:
    explicit Senden(QWidget* parent = nullptr);
    ~Senden() override;

    Ui::Senden* ui = nullptr;
    RatenGenerator ratenGenerator;
    QString customDirective;
    QStringList databaseFiles;
    QStringList analysisFiles;
    QStringList savedProjectFiles;

    // The table behind one of the composer's table names; unknown names give the destination table.
    QTableWidget* tableForName(const QString& table) const;

    // --- window frame
    void setCustomDirective(QString text);
    void on_pushButton_4_clicked();
    void tabWidgetCurrentChanged(int index);
    void addItemsToListAddAnalysis(QStringList list);

    // --- rows
    void addCompleteLineToTable(QString table, Qt::CheckState checkState, QPixmap picture, QString text,
                                QString rate);
    // Appends many rows in one pass (loaded projects, previews, take-overs).
    void addRowsToTable(const QString& table, const QList<ZeilenForm>& rows);
    QList<ZeilenForm> readUniversalTable(QString table);
    // The table that shows `index`, or null.
    QTableWidget* tableOfIndex(const QModelIndex& index) const;
    void buttonInGroupPressed(const QPersistentModelIndex& rateCell);
    void buttonInGroupReleased(const QPersistentModelIndex& rateCell);
    void buttonDeleteInKlasseButtonGroupClicked(const QPersistentModelIndex& rateCell);
    void clickableLabelClicked(const QPersistentModelIndex& pictureCell);
    void on_loadPicActionTriggered(const QPersistentModelIndex& pictureCell);
    void on_captureButtonFromCameraActionTriggered(const QPersistentModelIndex& pictureCell);
    // A camera picture for the picture cell it was taken for; invalid once its row is gone.
    void empfangeFertigesBildVonCamera(QImage img, const QPersistentModelIndex& pictureCell);
    void on_removePicActionTriggered(const QPersistentModelIndex& pictureCell);
    void on_addNewLineAction_clicked(QString table);
    // The add menu behind both "+" buttons; built here, run by createMenu4AddButton.
    QMenu* buildMenu4AddButton(const QString& table);
    void createMenu4AddButton(QString table);
    void on_pushButton_insertPictureInTable_clicked();
    void on_pushButton_addTextTarget_clicked();

    // --- rates
    void calculateGesamtRate();

    // --- projects
    QJsonObject saveProjectJson();
    QJsonObject createDestinationObjectForSave();
    QJsonObject createTargetObjectForSave();
    QJsonObject createJsonObjectFromZeilenListe(QList<ZeilenForm> list);
    // The typed name, the date-time default for an empty one, or a null text when cancelled.
    QString getNameForSaveJsonToDisk();
    bool saveJsonToDisk(QString name, QJsonDocument doc);
    bool saveJsonToDiskWithoutAskingForPath_client(QString name, QJsonDocument doc);
    // Both files of a broadcast or none: the project file is taken back when its client copy fails.
    bool saveJsonToDiskWithClientCopy(QString name, QJsonDocument doc);
    void on_pushButton_saveDestinationTable_clicked();
    void on_pushButton_newProject_clicked();
    static QList<ZeilenForm> readZeilenListFromJsonTable(QJsonObject table);
    static QList<QList<ZeilenForm>> readZeilenListsFromSendung(QJsonObject project);

    // --- load area
    void on_pushButton_loadArea_clicked();
    void openLoadArea(int tab);
    void createFileListAddAnalyse();
    void createFileListAddDatabase();
    void createFileListAddSave();
    void on_lineEdit_filterAddAnalysis_textChanged(QString text);
    void on_lineEdit_filterAddDatabase_textChanged(QString text);
    void on_lineEdit_filterAddSave_textChanged(QString text);
    void itemSelectionChangedListWidgetFilesAnalysis();
    void itemSelectionChangedFilesDatabase();
    void itemSelectionChangedListWidgetFilesAddSavedProject();
    void itemClickedAddAnalysis(QListWidgetItem* item);
    void itemClickedAddSave(QListWidgetItem* item);
    void fillTableVorschauAddAnalysis(QJsonObject* object);
    void fillTableVorschauAddSave(QJsonObject* object);
    void itemClickedLoadDatabase(QListWidgetItem* item);
    // Returns the number of rows added.
    int jsonToTable(QString tableJson, QString tableToLoad, QJsonObject object);
    int copyAndAddUniversalTables(QString source, QString dest);
    void on_pushButton_takeOverAddAnalysis_clicked();
    void on_pushButton_takeOverAddSave_clicked();
    void on_pushButton_takeOverAddDatabase_clicked();
    // Both return the number of rows added to the composer tables.
    int openKlientDocument(QString path);
    int openSendeTabDocument(QString path);
    void on_openDataInSendArea_clicked(QObject* button);
    // A stored analysis or project for the load area; a damaged or empty file is named to the
    // user, left untouched, and gives an empty object with `opened` false.
    QJsonObject readLoadAreaFile(const QString& path, bool* opened);

    // --- row sources
    // The names of the register's clients for the "+" menu, which keeps them in clientsList; empty,
    // with what to tell the user in `problem`, where the register cannot be read.
    QStringList clients4Menu(QString* problem = nullptr);
    void on_clientChoosenToLoad_Senden(KlientStruct klient, QString table);
    QPixmap loadClientProfilPicture(KlientStruct klient);
    void on_addDevices_clicked(QString table);
    QList<SingleDeviceStruct> getDevicesStructList();
    QStringList getStringListDevicesFromJsonSave(QList<SingleDeviceStruct> devList);
    void slotGetChoosenDevicesFromVorschauTarget(QList<SingleDeviceStruct> deviceList, QString table);
    void on_addDirective_clicked(QString table);
    QMenu* buildTemplateMenu(const QPersistentModelIndex& textCell);
    void templateEditorButtonClicked(const QPersistentModelIndex& textCell);
    QJsonObject loadTemplateJSONObjectSenden();
    // Inserts the template at the cursor of the row's text, which opens for editing.
    void on_templateChoosenToLoadSenden(QString string, const QPersistentModelIndex& textCell);
    // The open text edit of a row's text cell (opened when it is not), or null.
    QTextEdit* textEditorOf(const QPersistentModelIndex& textCell);
    void on_saveTemplateTriggeredSenden(QString text);
    void on_deleteTemplateTriggeredSenden(QString string);

signals:
    void closeSignalSenden();
    void bitteHauptCameraAusschalten();
    void bitteHauptCameraEinschalten();

protected:
    void closeEvent(QCloseEvent* e) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Widens the window, once it first shows, as far as the list of broadcasts needs to show
    // every column at its designed width and as the screen allows; where the screen is too
    // narrow, the columns give way (fitListColumns).
    void widenForList();
    bool widenedForList = false;
    void setupComposerTable(QTableWidget* table, const QString& header2);
    void setupPreviewTable(QTableWidget* table);
    // The checked rows of a table; `decodePictures` as in SendRows::readRow.
    QList<ZeilenForm> readRows(const QString& table, bool decodePictures);
    // Gives a composer or preview table the row delegate and wires its buttons.
    void setupRowDelegate(QTableWidget* table, const QString& name);
    // File names and tab labels of the load area elide and show in full as tool tips.
    void setupLoadArea();
    // Keeps a composer table wide enough for the header text of its stretching column.
    static void keepHeaderTextWhole(QTableWidget* table);
    void setupSendeTabellePreview(QTableWidget* table);
    void connectForm();
    // Fills a list widget with the entries of `all` matching `text` and colours the filter line.
    void filterList(const QStringList& all, QListWidget* list, class QLineEdit* line, const QString& text,
                    bool viaAnalysisList);
    // Loads a stored analysis or project straight into the composer tables.
    int openDocumentIntoComposer(const QString& path);
    static QPoint menuPosition();

    // --- broadcast runs
public:
    void setUpBroadcastRuns();
    // True while a live broadcast ("Sofort-Sendung" or "Kopie") waits for its start or runs.
    bool hasActiveLiveBroadcast() const;
    QJsonObject loadSendeDatenFromFile(QString fileName);
    QJsonObject loadSendeDatenFromFolder(const QString& folder, const QString& fileName);
    void loadActiveSendungen();
    QJsonObject readSendungJson(QString path);
    QJsonObject setSendungStatus(QJsonObject project, QString key, QString value);
    bool writeSendungJson(QString path, QJsonObject project);
    // Stop and delete act on the row's file, asked about first; the object shows the stop.
    void stopSendung(const QString& path, SendungsTabellenObjekt* objekt);
    void deleteSendung(const QString& path, SendungsTabellenObjekt* objekt);
    void deleteSendungFile(QString path);
    void addSendungToActiveList(QJsonObject project);
    void addSendungRow(const SendungsZeile& zeile);
    // The status object of a row of the list, or null.
    SendungsTabellenObjekt* sendungsObjekt(int row) const;
    // Whether a row has a button in `column` (8 to 11), and whether it can be used.
    bool hasListButton(int row, int column) const;
    bool isListButtonEnabled(int row, int column) const;
    // A click on a button of the list: take over, print, stop or delete the row's file.
    void listButtonClicked(const QPersistentModelIndex& index);
    // Rows are found by their broadcast file (the items' Qt::UserRole), never by the
    // name they show: two files may hold broadcasts of one name.
    void setTextInFirstPageLabel(QString text, QString path);
    int rowOfSendungFile(const QString& path) const;
    bool isSendungFileSelected(const QString& path) const;
    void progressPopupFieldLoading(QString name);
    void copyAnimationProgressDialog(QString name);
    void showSelectedSendung();
    void showSelectedSendungOfCell(int row, int column);
    void showSendungOfItem(QTableWidgetItem* item);
    void showSendungTables(QString path);
    void fillVorschauTable(QString tableName, QJsonObject table);
    void stopSendingProcess();
    void printSendung(const QString& path);
    QString printInfoText(QJsonObject project);
    QString printAddressBlock();
    QString readPrintHeader();
    QString readPrintFooter();

    QVector<AnimationsZeile> animationsZeilen;
    int indexAnimationLabels = 0;
    int indexFieldAnimation = 0;
    QLabel* labelAnimationText = nullptr;
    FadingPictureLabel* labelAnimationPicture = nullptr;
    QTimer* timerAnimationLabels = nullptr;
    QTimer* timerFieldAnimation = nullptr;
    QTimeLine* timeLineFadeIn = nullptr;
    QTimeLine* timeLineFadeHold = nullptr;
    QTimeLine* timeLineFadeOut = nullptr;
    QTimeLine* timeLineFieldIn = nullptr;
    QTimeLine* timeLineFieldHold = nullptr;
    QTimeLine* timeLineFieldOut = nullptr;
    QColor fieldColor;
    bool pulseActive = false;
    // Sets pulseActive and runs the emblem's pulse timer while it is set.
    void setPulseActive(bool on);
    QTimer* pulseTimer = nullptr;
    bool pulseRising = true;
    double pulseOpacity = 0.06;
    QProgressDialog* progressDialogFieldLoading = nullptr;
    QLabel* labelProgressFieldLoading = nullptr;
    QProgressDialog* progressDialogCopy = nullptr;
    QLabel* labelProgressCopy = nullptr;
    QTimer* timerProgressDialog = nullptr;
    // Black or white, whichever reads on the page's ground.
    QColor pageTextColour;

signals:
    void signal_deleteFileInClientAreaVonSendenAus(QString name);

public slots:
    void on_pushButtonSend_clicked();
    void slot_SendenGewaehltInStaffel(QJsonObject daten, QString name, QString typ);
    void slot_deleteFileInCLientArea(QString name);
    int fontSizeCalculation(QString text);
    void updateSendenActive();
    void slot_starteAnimationInTabelle(QString path);
    void slot_stoppeAnimationInTabelle(QString path);
    void slot_aktualisiereProgress(QString path, int minimum, int maximum, int value);
    void animationLabels();
    void animationStaffelSendungInMorphogeneticField();
    void stopAnimationFieldLoading(QString name);
    void on_abortLoadingField(QString name);

private:
    void rewriteAsAborted(const QString& path);
    void showSaveFailed(const QString& path);
    // Appends a row with the texts of columns 0 to 4, 6 and 7, each item holding the row's file.
    int appendListRow(const QStringList& texts, const QString& path);
    // Sorts the list, measures and fits its columns and selects its top row, unless the list is
    // being filled.
    void finishListRow();
    // Measures what each column of the list needs (its header, its widest text, the buttons as
    // drawn) and fits the columns to the list.
    void measureListColumns();
    // The columns of the list at their designed widths where the list has room for them, else
    // closer to what they need, so that a whole row shows; only where even that is too wide
    // does the list scroll sideways.
    void fitListColumns();
    // The width the list's columns take at their designed widths, or wider where they need it.
    int listWidthWanted() const;
    void addDamagedRow(const SendungsZeile& zeile);
    // "Deleting file failed" for `path`, with the reason (a refusal, the system's) where known.
    void showDeleteFailed(const QString& path, const QString& reason = QString());
    // Hands a row's status object to the list, which draws it in the row's status cell.
    void placeObjekt(int row, SendungsTabellenObjekt* objekt);
    void addListButton(int row, int column, const QString& icon, const QString& toolTip);
    void disableListButton(const QModelIndex& rowCell, int column);
    void setListButtonEnabled(const QString& path, int column, bool enabled);
    void highlight(const AnimationsZeile& zeile, bool withRateCell);
    void unhighlight(const AnimationsZeile& zeile, bool withRateCell);
    // The picture of record `index` of the animation, decoded the first time it is shown.
    QPixmap animationPicture(int index);
    // A picture scaled to the animation label's size, kept while the label keeps its size.
    QPixmap pictureForLabel(const QPixmap& picture);
    void showFadedPicture(const QPixmap& picture, int frame);
    void labelFadeFrame(int frame);
    void fieldFadeFrame(int frame);
    void openFieldDialog(bool copy, const QString& name);
    // Names of broadcasts being deleted everywhere, with the client copy found for each.
    QHash<QString, BroadcastFile::ClientCopy> clientCopiesToDelete;
    // Files read by loadSendeDatenFromFile that hold no readable broadcast, until listed.
    QHash<QString, BroadcastFile::Damage> fileDamage;
    bool fillingList = false;
    // The designed widths of the list's columns; column 1 is hidden and the name's column 2
    // takes the width the others leave.
    static constexpr int listColumnWidths[12] = {140, 0, 400, 140, 140, 250, 140, 70, 70, 70, 70, 70};
    // By measureListColumns: the least width of each column of the list, and how far the name
    // and the status give way beyond it (the name to its header, the status to its spinner).
    QVector<int> listLeastWidths;
    int listNameFloor = 0;
    int listStatusFloor = 0;
    // The parent of the list's status objects, a widget of its own that is never shown.
    QWidget* statusObjekte = nullptr;
    QHash<qint64, QPixmap> labelPictures;
    QSize labelPicturesSize;
    // Table items of records that belong to no table.
    QList<QSharedPointer<QTableWidgetItem>> ownedAnimationItems;
    // --- end of broadcast runs
};
