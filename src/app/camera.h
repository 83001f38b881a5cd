#pragma once

#include "app/colorpalette.h"

#include <QAudioEncoderSettings>
#include <QCamera>
#include <QCameraImageCapture>
#include <QHBoxLayout>
#include <QImageEncoderSettings>
#include <QMainWindow>
#include <QMediaRecorder>
#include <QPixmap>
#include <QTimer>
#include <QTranslator>
#include <QVideoEncoderSettings>

namespace Ui {
class Camera;
}

class QListWidgetItem;
class RangeSlider;
class SyncCenter;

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
    QCamera* camera = nullptr;
    QCameraImageCapture* imageCapture = nullptr;
    QMediaRecorder* mediaRecorder = nullptr;
    QImageEncoderSettings imageSettings;
    QAudioEncoderSettings audioSettings;
    QVideoEncoderSettings videoSettings;
    QString videoContainerFormat;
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

    // --- picture capture

    // --- analysis and results
    void on_colorPaletteChoosen(QString name);

    // --- companion windows and the active client
    void klientWillInCamera();

protected:
    void keyReleaseEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;

private slots:
    void centerAndResize();

    // --- settings file
    void readSettings();
    void writeSettings();
    void processRadionikText(QString text);
    void slot_saveWidthLogoInSettings(int width);
    void setValuesBreiteDatenbankBereich(int value);
    void setValuesBreiteKonsole(int value);

    // --- languages
    void on_actionDeutsch_triggered();
    void on_actionEnglish_triggered();

    // --- rate databases (private slots)

    // --- picture capture (private slots)

    // --- analysis and results (private slots)

private:
    void createRangeSlider();
    void applySavedLanguage();

    // --- rate databases (private members)

    // --- picture capture (private members)

    // --- analysis and results (private members)
};
