#include "camera.h"
#include "ui_camera.h"

#include "analysis/furtheranalyses.h"
#include "analysis/testwiederholung.h"
#include "app/datafolder.h"
#include "app/globals.h"
#include "app/panelwidths.h"
#include "app/programfont.h"
#include "app/scaledpicture.h"
#include "app/screenplacement.h"
#include "app/themes.h"
#include "app/windowevents.h"
#include "capture/capturesession.h"
#include "clients/klient.h"
#include "composer/senden.h"
#include "databases/editor.h"
#include "documents/textedit.h"
#include "sync/synccenter.h"
#include "widgets/rangeslider.h"
#include "widgets/sizekeepingdelegate.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDebug>
#include <QKeyEvent>
#include <QPointer>
#include <QScreen>
#include <QSettings>
#include <QSslSocket>
#include <QStyle>
#include <QWindow>

Camera::Camera(QWidget* parent)
    : QMainWindow(parent)
    , ui(new Ui::Camera)
    , pLayoutLegend(new QHBoxLayout)
    , pfeilPulse(new FurtherAnalyses::PfeilPuls[3]{FurtherAnalyses::PfeilPuls(0), FurtherAnalyses::PfeilPuls(33),
                                                   FurtherAnalyses::PfeilPuls(66)})
{
    // Set before the form is built, so that no widget has to take the new font afterwards.
    ProgramFont::apply();

    ui->setupUi(this);
    ProgramFont::keepFonts(this);
    Themes::keepDisabledControlsReadable();
    Themes::fillOwnGroundWhenOpaque(ui->centralwidget);
    Themes::fillOwnGroundWhenOpaque(ui->menubar);

    // Menus.
    connect(ui->actionDeutsch, &QAction::triggered, this, &Camera::on_actionDeutsch_triggered);
    connect(ui->actionEnglish, &QAction::triggered, this, &Camera::on_actionEnglish_triggered);
    connect(ui->actionLicense, &QAction::triggered, this, &Camera::on_actionLicense_triggered);
    connect(ui->actionAbout, &QAction::triggered, this, &Camera::on_actionAbout_triggered);
    connect(ui->actionAppearance, &QAction::triggered, this, &Camera::on_actionAppearance_triggered);
    connect(ui->actionRadionc_Settings, &QAction::triggered, this, &Camera::on_actionRadionc_Settings_triggered);
    connect(ui->actionRetro_Grunge_Blue, &QAction::triggered, this, &Camera::on_actionRetro_Grunge_Blue_triggered);
    connect(ui->actionWhite_Wall, &QAction::triggered, this, &Camera::on_actionWhite_Wall_triggered);
    connect(ui->actionKElV_Blue, &QAction::triggered, this, &Camera::on_actionKElV_Blue_triggered);
    connect(ui->actionKElV_White, &QAction::triggered, this, &Camera::on_actionKElV_White_triggered);
    connect(ui->actionKElV_light, &QAction::triggered, this, &Camera::on_actionKElV_light_triggered);
    connect(ui->actionKElV_dark, &QAction::triggered, this, &Camera::on_actionKElV_dark_triggered);
    connect(ui->actionSet, &QAction::triggered, this, &Camera::on_actionSet_triggered);
    connect(ui->actionSettings_2, &QAction::triggered, this, &Camera::on_actionSettings_2_triggered);

    // Database list.
    connect(ui->lineEdit_listWidgetDatenbanken, &QLineEdit::textChanged, this,
            &Camera::on_lineEdit_listWidgetDatenbanken_textChanged);
    connect(ui->pushButton_selectAllCategories, &QPushButton::clicked, this,
            &Camera::on_pushButton_selectAllCategories_clicked);
    connect(ui->clearSelectionButton, &QPushButton::clicked, this, &Camera::on_clearSelectionButton_clicked);
    connect(ui->listWidget_2, &QListWidget::clicked, this, &Camera::on_listWidget_2_clicked);
    connect(ui->pushButton_openTemplateMenu, &QPushButton::clicked, this,
            &Camera::on_pushButton_openTemplateMenu_clicked);
    connect(ui->pushButton_globalSearch, &QPushButton::clicked, this, &Camera::on_pushButton_globalSearch_clicked);
    connect(ui->pushButton_editor, &QPushButton::clicked, this, &Camera::on_pushButton_editor_clicked);

    // Focus picture and text.
    connect(ui->pushButton_deleteFocusPicture, &QPushButton::clicked, this,
            &Camera::on_pushButton_deleteFocusPicture_clicked);
    connect(ui->pushButton_deleteFocusText, &QPushButton::clicked, this,
            &Camera::on_pushButton_deleteFocusText_clicked);

    // Analyses and results.
    connect(ui->checkBox_selectAllResults, &QCheckBox::stateChanged, this,
            &Camera::on_checkBox_selectAllResults_stateChanged);
    connect(ui->pushButton_clearResults, &QPushButton::clicked, this, &Camera::on_pushButton_clearResults_clicked);
    setupResultTable();
    connect(ui->tableWidgetResult, &QTableWidget::doubleClicked, this, &Camera::on_tableWidgetResult_doubleClicked);
    connect(ui->googleButton, &QPushButton::clicked, this, &Camera::on_googleButton_clicked);
    connect(ui->pushButton_helpResultMode, &QPushButton::clicked, this, &Camera::on_pushButton_helpResultMode_clicked);
    connect(ui->pushButton_colorPalettes, &QPushButton::clicked, this, &Camera::on_pushButton_colorPalettes_clicked);
    connect(ui->pushButton_ebenen, &QPushButton::clicked, this, &Camera::on_pushButton_ebenen_clicked);
    connect(ui->pushButton_autoDetection, &QPushButton::clicked, this, &Camera::on_pushButton_autoDetection_clicked);
    connect(ui->pushButton_ResonanzAnalyse, &QPushButton::clicked, this,
            &Camera::on_pushButton_ResonanzAnalyse_clicked);
    connect(ui->pushButton_potency, &QPushButton::clicked, this, &Camera::on_pushButton_potency_clicked);
    connect(ui->pushButton_manualAnalysis, &QPushButton::clicked, this, &Camera::on_pushButton_manualAnalysis_clicked);
    connect(ui->pushButton_Testwiederholung, &QPushButton::clicked, this,
            &Camera::on_pushButton_Testwiederholung_clicked);

    createCameraMenu();

    m_sSettingsFile = DataFolder::settingsFile();

    ui->stackedWidget->setCurrentIndex(0);
    ui->textBrowser->setMaximumHeight(height() / 9);
    ui->actionSettings->setVisible(false);

    connect(ui->slider_Intensitaet, &QSlider::valueChanged, this, &Camera::intensitaetsSliderChanged);
    connect(ui->tableWidgetResult, &QTableWidget::itemSelectionChanged, this,
            &Camera::on_itemSelectionChanged_tableResult);
    connectComposer();
    // Companion windows.
    connect(ui->pushButton_editor, &QPushButton::clicked, this, &Camera::on_pushButton_editor_clicked);
    connect(ui->pushButton_klient, &QPushButton::clicked, this, &Camera::on_pushButton_klient_clicked);
    connect(ui->pushButton_chooseClientWithName, &QPushButton::clicked, this,
            &Camera::on_pushButton_chooseClientWithName_clicked);

    // Before the installation: what it meets is worded as it happens, and shown later.
    applySavedLanguage();
    datenbankenInstallieren();
    templatesInstallieren();
    templateSendeTexteInstallieren();
    ebenenInstallieren();
    // Shown once the window stands and speaks the user's language.
    QTimer::singleShot(0, this, &Camera::meldeInstallationsFehler);

    // The theme styles the window before anything polishes it or fills the database list: a
    // style set afterwards polished the whole window and laid out the list once more.
    readSavedTheme();
    setSavedTheme();
    // The database list measures its names once, not again for each layout.
    new SizeKeepingDelegate(ui->listWidget_2);
    createListWidget();
    createConnections();
    createDocumentConnections();

    potenzen = builtInPotenzen();

    colorPaletteMainList = builtInColorPalettes();
    aktuelleColorPaletteResultate = colorPaletteMainList.at(1);

    ui->frame_manuellerTest->hide();
    connect(&manualTestTimer, &QTimer::timeout, this, &Camera::timerProgressManualTest);

    createRangeSlider();

    const int w = width();
    ui->widget->setMinimumWidth(w < 1000 ? 200 : w / 5);
    ui->widget->setMaximumWidth(1000);
    ui->label_picture->setFixedSize(180, 180);
    ui->widget_bedienung->setMinimumWidth(w < 800 ? 200 : w / 4);
    ui->widget_bedienung->setMaximumWidth(1000);

    ui->comboBox->insertItems(0, resultModeNames());
    m_modeBoxFormWidth = ui->comboBox->maximumWidth();
    fitResultModeBox();

    factoryDirective = tr(
        "*** DIRECTIVE ***\n\n"
        "The radionic analyses and the transmissions / projections / broadcasts are free from any disturbing, "
        "foreign, undesirable and negative influences.\n\n"
        "Transmissions only take place if they serve the good of the sender and the receiver and are in harmony "
        "with their lives and the whole of life.\n\n"
        "Intensity, frequency, timing and duration of the radionic processes are optimized for the benefit of "
        "the transmitter, the receiver, their environment and life as a whole.\n\n"
        "All radionic processes involving this system realize acceptance, freedom, peace, health, well-being and "
        "joy of life.\n\n"
        "All measures, changes, procedures, initiated processes and the interactions of all parties involved are "
        "carried out in a friendly, peaceful, loving and gentle manner.\n\n"
        "For the good of the whole.\n\n"
        "Z.B.D.G.\n\n");

    // Hidden before the panels take their widths from the room beside the other columns, which
    // would otherwise count the separators and leave the panels less than the window has.
    ui->line->hide();
    ui->line_2->hide();
    ui->line_6->hide();
    readSettings();

    qDebug() << "Modus HTTP/HTTPS: " << httpModus;

    loadBackgroundPicture();

    on_ebeneChoosenToLoad(lastUsedEbenenSystem);
    on_colorPaletteChoosen(lastUsedColorPalette);

    showMaximized();

    ui->label_picture->setMaximumHeight(200);
    ui->label_picture->setMinimumSize(200, 200);
    fitLogoToColumn();
    const int side = ui->label_picture->width();
    ui->label_picture->setPixmap(ScaledPicture::load(QStringLiteral(":/Kelv_mobil_circle_02_1024_1024_grauKelv_4.png"),
                                                     QSize(side, side), Qt::KeepAspectRatio, Qt::SmoothTransformation));
    ui->label_picture->setAlignment(Qt::AlignCenter);

    ui->label_focusBild->hide();
    ui->pushButton_deleteFocusPicture->hide();
    // The analysis picture is drawn at the size the camera panel has and takes the room the panel
    // has. Taken as the label's smallest size it would hold the panel at its size, so that an
    // analysis made the window taller, past the bottom of a small screen. The focus picture and
    // the arrows of the manual analysis draw themselves smaller where the panel is short of room,
    // down to the least size the form gives them (the arrows further only where the window would
    // not fit its screen otherwise). The form's stretch gives the camera picture what the panel
    // has left once the gaps between the analysis steps, the arrows and the focus picture have
    // their usual sizes; taken at its own size, larger than most panels, it made them all give
    // way alike.
    ui->label_5->setMinimumSize(1, 1);
    m_arrowLeast = ui->label_pfeil01->minimumSize();

    const int tableWidth = ui->tableWidgetResult->width();
    ui->slider_Intensitaet->setMaximumWidth(tableWidth < 800 ? 100 : tableWidth / 8);
    ui->slider_Intensitaet->setToolTip(tr("Change the visible results."));

    ui->widget_legend->setLayout(pLayoutLegend);

    qDebug() << "SSL-Version:" << QSslSocket::sslLibraryBuildVersionString();

    KlientAktuellCamera.vorname = QStringLiteral("Scan");
    KlientAktuellCamera.nachname = QStringLiteral("Anonym");
    klientWillInCamera();

    isStatusPushButtonVideoOn = true;
    WindowEvents::afterFirstPaint(this, [this] { lookUpCameras(); });
    createFocusPictureMenu();

    setupSynchronisation();
}

Camera::~Camera()
{
    // The repeat window has no parent and would outlive the main window.
    qDeleteAll(testWiederholungListe);
    testWiederholungListe.clear();
    delete syncCenter;
    // Before the form: the camera draws into its viewfinder.
    delete captureSession;
    delete ui;
}

void Camera::createRangeSlider()
{
    rsH = new RangeSlider(Qt::Horizontal, RangeSlider::BothHandles, nullptr);
    connect(rsH, &RangeSlider::lowerValueChanged, this,
            [this](int) { ui->label_rangeValueLow->setText(QString::number(rsH->lowerValue())); });
    connect(rsH, &RangeSlider::upperValueChanged, this,
            [this](int) { ui->label_rangeValueHigh->setText(QString::number(rsH->upperValue())); });
    layoutRangeSlider = new QHBoxLayout;
    layoutRangeSlider->addWidget(rsH);
    ui->widget_rangeSlider->setLayout(layoutRangeSlider);
    rsH->setMinimum(0);
    rsH->setMaximum(20);
    rsH->setLowerValue(1);
    rsH->setUpperValue(6);
}

void Camera::centerAndResize()
{
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    const QSize size(qRound(screen.width() * 0.8), qRound(screen.height() * 0.8));
    setGeometry(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, size, screen));
}

void Camera::resizeToActualSize()
{
    const int w = ui->viewfinder->width();
    const int h = ui->viewfinder->height();
    ui->viewfinder->resize(w - 1, h);
    ui->viewfinder->resize(w + 1, h);
}

void Camera::listWidget_02_itemDoubleClicked(QListWidgetItem*)
{
}

void Camera::klientWillInCamera()
{
    // A button reads "&" as its shortcut mark; the name shows as it was typed. A long name
    // is shortened to the room of the button's row, and the whole name is its tool tip.
    const QString name = KlientAktuellCamera.nachname + QStringLiteral(", ") + KlientAktuellCamera.vorname;
    QPushButton* button = ui->pushButton_chooseClientWithName;
    const QFontMetrics metrics(button->font());
    const QString shown = metrics.elidedText(name, Qt::ElideRight, 24 * metrics.averageCharWidth());
    button->setText(QString(shown).replace(QLatin1Char('&'), QStringLiteral("&&")));
    button->setToolTip(shown == name ? QString() : name);
}

void Camera::keyReleaseEvent(QKeyEvent* event)
{
    if (event->isAutoRepeat())
        return;
    if (event->key() == Qt::Key_CameraFocus) {
        if (camera())
            camera()->unlock();
        return;
    }
    QMainWindow::keyReleaseEvent(event);
}

void Camera::resizeEvent(QResizeEvent* event)
{
    // Until the window is on the screen its size may still change: a window manager gives a
    // maximized window its size only after mapping it. The picture is scaled once, at the
    // size the window shows at, just before it paints.
    const QWindow* handle = windowHandle();
    if (handle && handle->isExposed()) {
        refreshBackground();
    } else {
        keepInsidePictureFrame(size());
        refreshBackgroundWhenExposed();
    }
    // Made larger because what it shows needs more than it had, not by the user, who cannot make
    // it smaller than that: the window grew downwards and keeps its frame on the screen.
    const QSize old = event->oldSize();
    if (old.isValid() && (old.width() < minimumWidth() || old.height() < minimumHeight()))
        ScreenPlacement::keepOnScreen(this);
    QMainWindow::resizeEvent(event);
}

void Camera::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    // The size may have settled before the window had a handle to wait with: a window that
    // starts at the size it was closed at gets no resize once it is shown.
    refreshBackgroundWhenExposed();
}

void Camera::closeEvent(QCloseEvent* event)
{
    if (isCapturingImage) {
        // The photo is still on its way; the capture handler closes the window when done.
        setEnabled(false);
        applicationExiting = true;
        event->ignore();
        return;
    }
    if (!closeCompanions()) {
        event->ignore();
        return;
    }
    writeSettings();
    event->accept();
    QCoreApplication::quit();
}

bool Camera::closeCompanions()
{
    // Every companion gets its own close, so it can ask about unsaved work before the
    // program ends; the tracked ones are asked even while hidden.
    QList<QPointer<QWidget>> companions;
    const auto add = [&companions, this](QWidget* window) {
        if (window && window != this && !companions.contains(window))
            companions.append(window);
    };
    for (Senden* senden : qAsConst(sendenListe))
        add(senden);
    for (Klient* klient : qAsConst(klientListe))
        add(klient);
    for (Editor* editor : qAsConst(editorListe))
        add(editor);
    for (TextEdit* editor : qAsConst(textEditListe))
        add(editor);
    for (TestWiederholung* wiederholung : qAsConst(testWiederholungListe))
        add(wiederholung);
    const QWidgetList windows = QApplication::topLevelWidgets();
    for (QWidget* window : windows) {
        const Qt::WindowType type = window->windowType();
        if (window->isVisible() && type != Qt::Popup && type != Qt::ToolTip && type != Qt::SplashScreen)
            add(window);
    }
    for (const QPointer<QWidget>& companion : qAsConst(companions)) {
        if (!companion)
            continue;
        const bool wasShown = companion->isVisible();
        // A window that refuses (the user chose Cancel) keeps the program running. One whose
        // close only hides it (the Sync Center) has let go all the same.
        if (!companion->close() && companion && (!wasShown || companion->isVisible()))
            return false;
    }
    return true;
}
