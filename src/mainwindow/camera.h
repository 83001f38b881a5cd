#pragma once

#include "analysis/analysisfile.h"
#include "app/colorpalette.h"
#include "app/panelwidths.h"
#include "app/datenbankform.h"
#include "app/installer.h"

#include <QCamera>
#include <QCameraImageCapture>
#include <QCameraInfo>
#include <QDateTime>
#include <QHBoxLayout>
#include <QJsonObject>
#include <QMainWindow>
#include <QModelIndex>
#include <QPixmap>
#include <QTimer>
#include <QTranslator>
#include <QVector>

#include <functional>
#include <memory>

namespace Ui {
class Camera;
}

namespace FurtherAnalyses {
class PfeilPuls;
}

class CaptureSession;
class QAction;
class QAudioEncoderSettings;
class QImageEncoderSettings;
class QMediaRecorder;
class QVideoEncoderSettings;
class QGraphicsEffect;
class QListWidgetItem;
class QPushButton;
class QTableWidgetItem;
class RangeSlider;
class ResultTableDelegate;
class SyncCenter;
class TextEdit;
class QTextDocument;

// The main window and hub of the program. Its members are defined per subsystem in
// camera_<topic>.cpp files next to the code that does the work.
class Camera : public QMainWindow
{
    Q_OBJECT

public:
    explicit Camera(QWidget* parent = nullptr);
    ~Camera() override;

    // --- members shared by several areas, in declaration order
    QString lastUsedEbenenSystem;
    QList<ColorPalette> colorPaletteMainList;
    ColorPalette aktuelleColorPaletteResultate;
    QString lastUsedColorPalette;
    bool isUserChangedWidthWidget = false;
    Ui::Camera* ui = nullptr;
    // The live camera with its capture, recorder and encoder settings; the members
    // below of the same names read them from it. It is started only by startCamera().
    CaptureSession* captureSession = nullptr;
    QCamera* camera() const;
    QCameraImageCapture* imageCapture() const;
    QMediaRecorder* mediaRecorder() const;
    QImageEncoderSettings imageSettings() const;
    QAudioEncoderSettings audioSettings() const;
    QVideoEncoderSettings videoSettings() const;
    QString videoContainerFormat() const;
    // The system's cameras are looked up once the window has painted, since that loads the
    // multimedia plugins; until then the menu and the buttons list no camera.
    bool camerasLookedUp() const { return m_camerasLookedUp; }
    bool isCapturingImage = false;
    bool applicationExiting = false;
    QTranslator language_de;
    QString m_sSettingsFile;
    QTimer manualTestTimer;
    int steps = 0;
    QHBoxLayout* pLayoutLegend = nullptr;
    RangeSlider* rsH = nullptr;
    QHBoxLayout* layoutRangeSlider = nullptr;
    bool isStatusPushButtonVideoOn = false;
    bool kameraIstBereit = false;
    QString customDirective;
    QString factoryDirective;
    int widthLogoPrint = 480;
    QStringList datenbankAuswahl;
    bool intensityIsPlusMinus = true;
    int intensityRange = 10;
    QPixmap backgroundPixmap;
    QColor backgroundColor;
    QColor fontColor;
    QString backgroundMode;
    QStringList myDatabasesList;
    SyncCenter* syncCenter = nullptr;
    bool showMsgBoxDisclaimerSync = true;

public slots:
    void resizeToActualSize();
    void listWidget_02_itemDoubleClicked(QListWidgetItem* item);

    // --- rate databases
    void createListWidget();
    void addItemsToListWidget(QStringList list);
    void createConnections();
    void highlightChecked(QListWidgetItem* item);
    void clearSelection();
    void showDatabaseBeschreibungInMainWindow(QString path);
    void showDatabasePictureInMainwindow(QString path);
    void slotInCamera_doAnalysisForGlobalSearch(QString databaseName);
    QJsonObject loadTemplateJSONObject();

    // --- appearance and directive dialogs
    void setValuesBreiteDatenbankBereich(int value);
    void setValuesBreiteKonsole(int value);
    void setValuesMaximumResults(int value);
    void processRadionikText(QString text);

    // --- picture capture

    // --- analysis and results
    void on_colorPaletteChoosen(QString name);
    void createTableViewResult();
    void intensitaetsSliderChanged(int intensitaet);
    void tableWidgetHakenZaehlen();
    void popupLabel(QString text);
    void slotInCamera_uebernehmeResultateVonSearch(QList<DatenbankForm> list);
    void on_ebeneChoosenToLoad(QString name);
    void clearColorListWidget();

    // --- companion windows and the active client
    void klientWillInCamera();
    QString getAndCreateClientFolder();

    // --- broadcast composer
    void starteSenden();
    void openSendenWindow();
    void oeffneKlientenDokumentInSenden(QString path);
    void sendenGeschlossen();
    void on_pushButton_inputOutput_clicked();
    void slotInCamera_uebernehmeResultateVonSearchFuerSendebereich(QList<DatenbankForm> list);
    void on_pushButton_3_clicked();
    void on_pushButton_sendSelectedResults_clicked();
    void sendResultsToSendObject();
    void processSendResultsToSendObject(QStringList dialogList);
    // --- database editor
    void inCameraAendern();
    // --- client register
    void klientGeschlossen();
    // --- synchronisation
    void checkForNewFilesInSyncCenter();

    // --- themes and backgrounds
    void datenVonCustomNehmen(QString bgMode, QPixmap bgPixmap, QColor bgColor, QColor font);
    void refreshBackground();
    void loadBackgroundPicture();

signals:
    // --- analysis and results
    void signalWhenProcessTestWiederholungFinished(QList<int> list);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool event(QEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    // Closes every open companion window; false when one of them stays open.
    bool closeCompanions();
    // The names of the result modes, in the list's order, in the current language.
    static QStringList resultModeNames();

private slots:
    void centerAndResize();

    // --- settings file
    void readSettings();
    void writeSettings();
    void slot_saveWidthLogoInSettings(int width);

    // --- languages
    void on_actionDeutsch_triggered();
    void on_actionEnglish_triggered();
    void on_actionLicense_triggered();
    void on_actionAbout_triggered();

    // --- appearance and directive dialogs (private slots)
    void on_actionAppearance_triggered();
    void on_actionRadionc_Settings_triggered();

    // --- themes and backgrounds (private slots)
    void on_actionRetro_Grunge_Blue_triggered();
    void on_actionWhite_Wall_triggered();
    void on_actionKElV_Blue_triggered();
    void on_actionKElV_White_triggered();
    void on_actionKElV_light_triggered();
    void on_actionKElV_dark_triggered();
    void on_actionSet_triggered();
    void on_actionSettings_2_triggered();

    // --- synchronisation (private slots)
    void on_pushButton_syncCenter_clicked();
    void on_actionSync_Settings_triggered();

    // --- rate databases (private slots)
    void datenbankenInstallieren();
    void templatesInstallieren();
    void templateSendeTexteInstallieren();
    void ebenenInstallieren();
    void on_lineEdit_listWidgetDatenbanken_textChanged(QString arg1);
    void on_pushButton_selectAllCategories_clicked();
    void on_clearSelectionButton_clicked();
    void on_listWidget_2_clicked(QModelIndex index);
    void on_pushButton_openTemplateMenu_clicked();
    void on_saveTemplateTriggered();
    void on_templateChoosenToLoad(QString string);
    void on_deleteTemplateTriggered(QString string);
    void on_pushButton_globalSearch_clicked();

    // --- database editor (private slots)
    void on_pushButton_editor_clicked();

    // --- picture capture (private slots)
    void setCamera(QCameraInfo cameraInfo);
    void startCamera();
    void stopCamera();
    void updateCameraDevice(QAction* action);
    void updateCameraState(QCamera::State state);
    void updateCaptureMode();
    void readyForCapture(bool ready);
    void displayCaptureError(int id, QCameraImageCapture::Error error, QString errorString);
    void displayRecorderError();
    void displayCameraError();
    void setExposureCompensation(int index);
    void toggleLock();
    void updateLockStatus(QCamera::LockStatus status, QCamera::LockChangeReason reason);
    void record();
    void pause();
    void stop();
    void setMuted(bool muted);
    void updateRecordTime();
    void displayViewfinder();
    void displayCapturedImage();
    void configureCaptureSettings();
    void configureImageSettings();
    void configureVideoSettings();
    void setCameraIcons();
    void on_pushButton_videoOnOff_clicked(QPushButton* receivedButton);
    void on_cameraNumberButtonClicked(QCameraInfo info);
    void on_pictureFromCameraTriggered();
    void on_pictureFromDiscActionTriggered();
    void empfangeFertigesBildVonCamera(QImage img);
    void on_pushButton_deleteFocusPicture_clicked();
    void on_pushButton_deleteFocusText_clicked();
    void takeImage();
    void imageSaved(int id, QString fileName);

    // --- client register (private slots)
    void on_pushButton_klient_clicked();
    void on_pushButton_chooseClientWithName_clicked();

    // --- analysis and results (private slots)
    void on_checkBox_selectAllResults_stateChanged(int arg1);
    void on_pushButton_clearResults_clicked();
    void on_tableWidgetResult_doubleClicked(QModelIndex index);
    void on_googleButton_clicked();
    void on_pushButton_helpResultMode_clicked();
    void on_pushButton_colorPalettes_clicked();
    void on_pushButton_ebenen_clicked();
    void on_pushButton_autoDetection_clicked();
    void on_pushButton_ResonanzAnalyse_clicked();
    void slotCameraEmpfaengtTestWiederholen(int anzahl);
    void processMatrix(int requestId, QImage img);
    void analyseKino(int requestId, QImage imgKino);
    QJsonObject createJsonForSave(QList<DatenbankForm> sortedList);
    void saveTestJSON(QList<DatenbankForm> sortedList);
    void saveResult();
    void processDatenbankenAutomatik(int requestId, QImage img);
    void resonanzAnalyse(int requestId, QImage img);
    void processTestWiederholung(int requestId, QImage img);
    void on_pushButton_potency_clicked();
    void on_pushButton_manualAnalysis_clicked();
    void timerProgressManualTest();
    void on_pushButton_Testwiederholung_clicked();
    void slotWhenTestwiederholungClosed();

private:
    void createRangeSlider();

    // --- broadcast composer (private members)
    void connectComposer();
    // The six component texts of the hand-over, translated, in the dialog's order.
    static QStringList handOverComponentTexts();
    void applySavedLanguage();

    // --- first-run installation (private members)
    // What the installers of this start could not install: each folder of the data folder with
    // the installer's result.
    QList<QPair<QString, Installer::Result>> installationsFehler;
    // Tells the user what could not be installed, if anything.
    void meldeInstallationsFehler();

    // --- rate databases (private members)
    // Runs a change of many items of the database list; the selection then follows it once.
    void changeDatabaseItems(const std::function<void()>& change);

    // --- synchronisation (private members)
    // Makes the synchronisation window when synchronisation is on, else hides its button.
    void setupSynchronisation();

    // --- panel widths at the first start
    // Used when the settings hold no width: wide enough for the longest database name and for
    // the longest result mode, within a third of the screen.
    PanelWidths::StartWidths startWidths();
    // A window narrower than its panels and results need grows, within the screen with its
    // frame, and is centred again rather than reaching past the screen's right edge.
    void fitWindowToPanels();
    // The result mode box as wide as its longest mode needs, within a third of the screen.
    void fitResultModeBox();
    // The logo as wide as the database column within its margins, so that it stands in the
    // column's middle.
    void fitLogoToColumn();
    // After a change of language, the panels take the widths the start gave them had it been in
    // that language, where the settings and the user gave none, and the window keeps to its
    // screen. At a start the window takes its language before it measures its panels.
    void fitPanelsToLanguage();
    // The form's own limit of the result mode box's width.
    int m_modeBoxFormWidth = 0;
    // The panels' widths were measured from what they show: the settings gave none.
    bool m_panelsFromContents = false;
    // The window's width when readSettings() gave the panels their widths, their usual shares
    // being taken from it; 0 before.
    int m_startWidth = 0;

    // --- themes and backgrounds (private members)
    void applyBuiltInTheme(const QString& skin);
    // The theme's values and styles, without refilling the database list in its colours.
    void setBuiltInTheme(const QString& skin);
    void setCustomTheme();
    // The theme of the settings file, read and set while the window is built.
    void readSavedTheme();
    void setSavedTheme();
    void rebuildDatabaseListKeepingSelection();
    // A picture with a drawn frame keeps the window's controls inside the frame, which is drawn
    // with the window and so grows with it: as it is drawn on a window of that size.
    void keepInsidePictureFrame(const QSize& windowSize);
    // The least size of the window, at least `size`, with its controls inside the frame the
    // picture has at that size.
    QSize leastSizeFrom(const QSize& size);
    // Refreshes the picture when the window is next exposed, at the size it shows at.
    void refreshBackgroundWhenExposed();
    // The theme's style of the central area, with the rules it needs to keep its controls readable.
    QString centralStyle() const;
    // Whether the theme gives the central area a text colour on its picture and no ground.
    bool themeGivesAreaOnlyTextColour() const;
    // The sheet of a widget of the central area, with rules that give the menus it opens (the
    // camera picture's, a text field's) the theme's menu colours where the area gives only a
    // text colour, which the menus' own ground would otherwise take.
    QString withAreaMenuStyle(const QString& sheet) const;
    // Gives the database filter its style sheet, keeping its font and its faded hint, which a
    // new sheet would otherwise replace.
    void styleDatabaseFilter(const QString& sheet);
    // A resize or show before the window was on the screen leaves the picture to its exposure.
    bool m_backgroundAwaitsExposure = false;

    // --- rate databases (private members)
    // The database the global search handed over; checked again by the next refill.
    QString datenbankVonGlobalerSuche;

    // --- picture capture (private members)
    void createCameraMenu();
    void lookUpCameras();
    bool m_camerasLookedUp = false;
    // The camera is to run: startCamera() asked for it and stopCamera() has not been asked
    // since. A capture window's hold on the device, or a companion window that needs it for a
    // while, only pauses it.
    bool m_cameraWanted = false;
    void pauseCamera();
    // Starts a paused camera again, unless the user stopped it or the device is held.
    void resumeCamera();
    void createFocusPictureMenu();
    // The texts of the camera picture's menu, in the current language.
    void translateFocusPictureMenu();
    QAction* m_focusFromCamera = nullptr;
    QAction* m_focusFromFile = nullptr;
    void showFocusPicture(const QPixmap& picture, int minimumViewfinderHeight);
    // After the camera panel showed or hid the manual analysis or the focus picture, or a theme
    // was chosen, the window's client area having been `before`. The arrows keep the least size
    // the form gives them unless the window could then no longer fit its screen. A window that is
    // not maximised and has to grow for what it shows (the toolkit grows it downwards at once)
    // grows in one step with its frame on the screen, and takes back its size and place once that
    // has gone again.
    void fitWindowToWhatItShows(const QRect& before);
    // Shows or hides the parts of the camera panel and fits the window to it as above.
    void showInCameraPanel(const QList<QWidget*>& parts, bool shown);
    QSize m_arrowLeast;
    // The window's client area before the panel made it grow, and what the window manager gave it.
    QRect m_beforeGrowing;
    QRect m_grown;
    // Where the photo of a capture goes once it is on disk; the analyses hook in here.
    void dispatchPhoto(int id, const QImage& photo);

    // --- analysis and results (private members)
    // The brightness of the manual test's three arrows, a third of a pulse apart.
    std::unique_ptr<FurtherAnalyses::PfeilPuls[]> pfeilPulse;
    // Read once per run from the clock, so the run's files and its log line agree.
    QDateTime analysisTime;
    QImage applyEffectToImage(QImage src, QGraphicsEffect* effect, int extent);
    void delay();
    void delayResult();
    QList<quint32> radionicCalculationMatrix(QImage img, int anzahlZahlen);
    QList<int> randomEbenenList(uint seed, int anzahlEbenen);
    QVector<int> randomDatenbankenFairnessList(uint seed, int anzahlDatenbanken, int anzahlResultate);
    QList<DatenbankForm> zusammenfuehrenDatenbankenSQL();
    QList<DatenbankForm> gesamtDatenbankModusMatrix(QList<quint32> matrixList, QList<DatenbankForm> BigList);
    QList<DatenbankForm> jedeDatenbankModusMatrix(QList<quint32> matrixList, QList<DatenbankForm> BigList);
    QList<DatenbankForm> datenbankFairness(QList<quint32> matrixList, QList<DatenbankForm> BigList);
    QList<DatenbankForm> handleDoppelteUndSort_gesamtModus(QList<DatenbankForm> rawList);
    QList<DatenbankForm> handleDoppelteUndSort_einzelModus(QList<DatenbankForm> rawList);
    QList<DatenbankForm> handleDoppelteUndSort_DBFairnessModus(QList<DatenbankForm> kalkList);
    void createProgressIntensityPlusMinus(int i);
    QString chunkColor_plus(int i);
    void keyDeletePressed();
    void on_itemSelectionChanged_tableResult();
    void beschreibungInTabelle(int row, int column);
    void bildInTabelleResult(int row, int column);
    void openWebSearch(const QString& name);
    QStringList loadEbenenJSONObject();
    void legendeErzeugen(SingleEbeneStruct single);
    QPixmap createEbenenChart(QList<int> ebenenProzente);
    void on_ebenenPictureClicked(QTableWidgetItem* item);
    void on_ebenenEditorTriggered();
    void clearLayout(QLayout* layout);
    // Scheme and host of the web search engine; "/search" is appended.
    QString searchEngineUrl;
    // Paints the result rows; owned by the result table.
    ResultTableDelegate* resultDelegate = nullptr;
    void setupResultTable();

    // --- documents, printing and invoices
public slots:
    // Menu entries and buttons of the form, connected in createDocumentConnections.
    void on_actionPrint_triggered();
    void on_pushButton_printSelectedResults_clicked();
    void on_actionInvoice_triggered();
    void on_actionPrint_Settings_triggered();
    void processPrint(QStringList list);
    void textEditGeschlossen();
    // Copies a document its editor saved into `folder`, the folder its print or invoice went to.
    void saveDocumentFromTextedit(QString fileName, QTextDocument* dokument, QString folder);

public:
    QString loadHeader();
    QString loadUeberschrift();
    void loadBottom();
    void loadHeaderInvoice();
    void loadUeberschriftInvoice();
    void loadBodyInvoice();
    void loadBottomInvoice();
    QPixmap loadLogo();
    void client4Print();

    QString clientAddress4Print;
    QString bottomText;
    QString headerInvoiceText;
    QString ueberschriftInvoiceText;
    QString bodyInvoiceText;
    QString bottomInvoiceText;

private:
    void createDocumentConnections();
    // Sizes, centres and shows the editor of a print or invoice with its document.
    void openPrintEditor(TextEdit* editor, QTextDocument* document);
    // An editor for a print or invoice that went into `folder`.
    TextEdit* newPrintEditor(QWidget* parent, const QString& folder);

    // --- analysis file and data checks
private:
    // The focus text and picture as the analysis file records them.
    AnalysisFile::Focus analysisFocus() const;
};
