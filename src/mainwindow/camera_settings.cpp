// The settings file Settings/kelvSettings.conf, group "Camera".
#include "mainwindow/camera.h"
#include "ui_camera.h"

#include "app/checkedwrite.h"
#include "app/settingsfile.h"
#include "app/datafolder.h"
#include "app/datafoldernotice.h"
#include "app/failurereason.h"
#include "app/globals.h"
#include "app/messagebox.h"
#include "app/panelwidths.h"
#include "app/screenplacement.h"
#include "composer/senden.h"
#include "sync/syncprotocol.h"
#include "widgets/rangeslider.h"

#include <QDebug>
#include <QDir>
#include <QScreen>
#include <QSettings>

#include <limits>

namespace {

// A stored number held to the range the program can work with: a value that is no
// number or lies below every usable one (a width of 0, a negative count) gives the
// default, any other is clamped into the range. Corrected values are collected so
// they can be written back.
class BoundedReader
{
public:
    // Only a reference is kept, so the QSettings must outlive the reader.
    explicit BoundedReader(const QSettings& settings)
        : m_settings(settings)
    {
    }

    // A missing key gives the fallback and is not recorded. With a range of 50 to 1000, the
    // threshold is qMin(50, 1) = 1: a stored 0 gives the fallback, 30 is clamped to 50, 1200 to
    // 1000, and text that is no number gives the fallback. All of these except the missing key are
    // recorded for writing back. With a minimum of 0, only negatives fall back.
    int value(const QString& key, int fallback, int minimum, int maximum)
    {
        if (!m_settings.contains(key))
            return fallback;
        const QVariant stored = m_settings.value(key);
        bool isNumber = false;
        const int number = stored.toInt(&isNumber);
        const int result = !isNumber || number < qMin(minimum, 1) ? fallback : qBound(minimum, number, maximum);
        if (!isNumber || result != number) {
            qWarning() << "Setting" << key << "out of range:" << stored << "- using" << result;
            // The key is recorded without its group; readSettings adds "Camera/" when writing it
            // back.
            m_corrected.insert(key, result);
        }
        return result;
    }

    const QVariantMap& corrected() const { return m_corrected; }

private:
    const QSettings& m_settings;
    QVariantMap m_corrected;
};

// The ranges the appearance dialog offers.
constexpr int minimumBreiteDatenbanken = 50;
constexpr int minimumBreiteKonsole = 200;
constexpr int maximumBreite = 1000;
constexpr int maximumErgebnisse = 999;

} // namespace

// The order matters. The geometry is restored first, because m_startWidth takes the restored
// width. The panel widths are set before fitWindowToPanels can widen the window. The slider
// maximum is set before the lower and upper values are bounded by it.
void Camera::readSettings()
{
    DataFolder::keepSettingsPrivate(m_sSettingsFile);
    QSettings settings(m_sSettingsFile, QSettings::IniFormat);
    settings.beginGroup(QStringLiteral("Camera"));
    BoundedReader bounded(settings);

    // The stored size decides whether the geometry is restored; a missing position then defaults
    // to (300, 200).
    if (settings.contains(QStringLiteral("size"))) {
        ScreenPlacement::restoreWithin(this, settings.value(QStringLiteral("pos"), QPoint(300, 200)).toPoint(),
                                       settings.value(QStringLiteral("size")).toSize());
    } else {
        centerAndResize();
    }

    aktuelleSprache = settings.value(QStringLiteral("aktuelleSprache"), QStringLiteral("deutsch")).toString();
    lastUsedEbenenSystem =
        settings.value(QStringLiteral("lastUsedEbenenSystem"), QStringLiteral("Fuenf_Koerper.json")).toString();
    lastUsedColorPalette =
        settings.value(QStringLiteral("lastUsedColorPalette"), QStringLiteral("RainbowPastel")).toString();

    // Taken before fitWindowToPanels may widen the window, so startWidths divides the width the
    // window started with.
    m_startWidth = width();
    const PanelWidths::StartWidths start = startWidths();
    // The window writes both widths or neither.
    m_panelsFromContents = !settings.contains(QStringLiteral("minimumWidthWidgetDatenbanken"))
                           && !settings.contains(QStringLiteral("minimumWidthWidgetKamera"));
    setValuesBreiteDatenbankBereich(bounded.value(QStringLiteral("minimumWidthWidgetDatenbanken"), start.datenbanken,
                                                  minimumBreiteDatenbanken, maximumBreite));
    setValuesBreiteKonsole(bounded.value(QStringLiteral("minimumWidthWidgetKamera"), start.konsole,
                                         minimumBreiteKonsole, maximumBreite));
    fitWindowToPanels();

    // The slider maximum lies between 0 and 999, default 20. With a maximum of 10 and a stored
    // upper value of 15, the upper value becomes 10 and is written back.
    const int maximumSlider = bounded.value(QStringLiteral("maximumResultsSlider"), 20, 0, maximumErgebnisse);
    rsH->setMaximum(maximumSlider);
    rsH->setLowerValue(bounded.value(QStringLiteral("lastUsedLowerValueSlider"), 1, 0, maximumSlider));
    rsH->setUpperValue(bounded.value(QStringLiteral("lastUsedUpperValueSlider"), 6, 0, maximumSlider));

    customDirective = settings.value(QStringLiteral("customDirective"), factoryDirective).toString();
    // The threshold here is 1, so a stored 0 gives 480 rather than 1.
    widthLogoPrint = bounded.value(QStringLiteral("widthLogoPrint"), 480, 1, std::numeric_limits<int>::max());
    // The index is bounded by the number of modes the box holds.
    ui->comboBox->setCurrentIndex(
        bounded.value(QStringLiteral("comboBoxModusIndex"), 2, 0, ui->comboBox->count() - 1));

    // These values are read as stored, without any range check.
    intensityIsPlusMinus = settings.value(QStringLiteral("intensityIsPlusMinus"), false).toBool();
    intensityRange = settings.value(QStringLiteral("intensityRange"), 100).toInt();
    searchEngineUrl =
        settings.value(QStringLiteral("searchEngineUrl"), QStringLiteral("https://www.google.com")).toString();
    syncSetting_onOff = settings.value(QStringLiteral("syncSetting_onOff"), true).toBool();
    syncSetting_manual = settings.value(QStringLiteral("syncSetting_manual"), true).toBool();
    syncSetting_atStart = settings.value(QStringLiteral("syncSetting_atStart"), false).toBool();
    syncSetting_databases = settings.value(QStringLiteral("syncSetting_databases"), true).toBool();
    syncSetting_analyzes = settings.value(QStringLiteral("syncSetting_analyzes"), true).toBool();
    syncSetting_sendings = settings.value(QStringLiteral("syncSetting_sendings"), true).toBool();
    showMsgBoxDisclaimerSync = settings.value(QStringLiteral("showMsgBoxDisclaimerSync"), true).toBool();
    httpModus = settings.value(QStringLiteral("httpModus"), QStringLiteral("modus1")).toString();
    // The account key is the user's own; it has no built-in value and is never logged.
    accountKey = settings.value(QStringLiteral("accountKey")).toString();
    // Without a stored host, the protocol's current host is kept.
    SyncProtocol::setHost(settings.value(QStringLiteral("serverHost"), SyncProtocol::host()).toString());

    settings.endGroup();

    // Written back at once, so a value that would make the window unusable does not come back.
    if (bounded.corrected().isEmpty())
        return;
    // The write-back goes through CheckedWrite, separate from the QSettings used for reading, and
    // changes only the corrected keys.
    CheckedWrite::SettingsFile file(m_sSettingsFile);
    for (auto it = bounded.corrected().cbegin(); it != bounded.corrected().cend(); ++it)
        file.settings().setValue(QStringLiteral("Camera/") + it.key(), it.value());
    QString reason;
    if (!file.commit(&reason))
        qWarning() << "Corrected settings not saved:" << m_sSettingsFile << reason;
}

// Read on its own, apart from readSettings, with a built-in default for each value.
void Camera::readSavedTheme()
{
    QSettings settings(m_sSettingsFile, QSettings::IniFormat);
    settings.beginGroup(QStringLiteral("Camera"));
    actualSkin = settings.value(QStringLiteral("actualSkin"), QStringLiteral("KelvLight")).toString();
    // Colours are stored as colour values; reading them as text yields "#rrggbb".
    backgroundColor.setNamedColor(settings.value(QStringLiteral("backgroundColor"), QStringLiteral("#f4f2ec")).toString());
    fontColor.setNamedColor(settings.value(QStringLiteral("fontColor"), QStringLiteral("#201d14")).toString());
    backgroundMode = settings.value(QStringLiteral("backgroundMode"), QStringLiteral("color")).toString();
}

// The width is the larger of the form's limit and the width that shows the longest item, but never
// more than a third of the screen. With a form limit of 150, items needing 220 and a 1920 px
// screen (cap 640), the result is 220.
void Camera::fitResultModeBox()
{
    // The form's limit is too narrow for the German names of the modes.
    ui->comboBox->setMaximumWidth(qMin(qMax(m_modeBoxFormWidth, PanelWidths::comboWidthShowingAllItems(ui->comboBox)),
                                       screen()->availableGeometry().width() / 3));
}

// The panels are sized again only when their widths came from the contents and the user has not
// changed them. The window is widened only when it is neither maximized nor full screen.
void Camera::fitPanelsToLanguage()
{
    fitResultModeBox();
    if (m_panelsFromContents && !isUserChangedWidthWidget) {
        const PanelWidths::StartWidths start = startWidths();
        setValuesBreiteDatenbankBereich(start.datenbanken);
        setValuesBreiteKonsole(start.konsole);
        fitLogoToColumn();
    }
    if (!isMaximized() && !isFullScreen())
        fitWindowToPanels();
}

void Camera::fitLogoToColumn()
{
    // The logo may be as wide as the column less its layout margins: a 300 px column with 9 px
    // margins gives 282.
    const QMargins margins = ui->widget->layout()->contentsMargins();
    ui->label_picture->setMaximumWidth(ui->widget->maximumWidth() - margins.left() - margins.right());
}

// Each Panel holds its usual share, the width its contents need, and its minimum and maximum. A
// start width of 1200 gives shares of 200 for the databases and 300 for the console.
PanelWidths::StartWidths Camera::startWidths()
{
    const int comboWidth =
        qMin(PanelWidths::comboWidthShowingAllItems(ui->comboBox), ui->comboBox->maximumWidth());
    // The usual shares are those of the window as the start found it, before the panels widened
    // it, so that a change of language gives the widths of a start in that language.
    const PanelWidths::Panel datenbanken{
        m_startWidth / 6,
        PanelWidths::panelWidthFor(ui->widget, ui->listWidget_2,
                                   PanelWidths::listWidthShowingAllItems(ui->listWidget_2)),
        minimumBreiteDatenbanken, maximumBreite};
    const PanelWidths::Panel konsole{m_startWidth / 4,
                                     PanelWidths::panelWidthFor(ui->widget_bedienung, ui->comboBox, comboWidth),
                                     minimumBreiteKonsole, maximumBreite};
    // The window is shown maximized, so the room is the screen's width beside the results column;
    // less the frame of the window un-maximized, which can be no narrower than its panels.
    const int room = screen()->availableGeometry().marginsRemoved(ScreenPlacement::frameAllowance(this)).width()
                     - PanelWidths::widthBeside(ui->centralwidget, {ui->widget, ui->widget_bedienung});
    return PanelWidths::startWidths(room, datenbanken, konsole);
}

// The needed width is what lies beside both panels plus their two minimums. With 600 beside, 200
// and 300, a 1000 px window is resized to 1100 and kept on its screen; the window is only ever
// widened, never narrowed.
void Camera::fitWindowToPanels()
{
    const int needed = PanelWidths::widthBeside(ui->centralwidget, {ui->widget, ui->widget_bedienung})
                       + ui->widget->minimumWidth() + ui->widget_bedienung->minimumWidth();
    if (width() >= needed)
        return;
    resize(needed, height());
    ScreenPlacement::placeWithin(this, screen());
}

// All values are written through CheckedWrite and reach the file only on commit.
void Camera::writeSettings()
{
    CheckedWrite::SettingsFile file(m_sSettingsFile);
    QSettings& settings = file.settings();
    settings.beginGroup(QStringLiteral("Camera"));

    settings.setValue(QStringLiteral("size"), size());
    settings.setValue(QStringLiteral("pos"), pos());
    settings.setValue(QStringLiteral("colorStyleCentralwidget"), colorStyleCentralwidget);
    settings.setValue(QStringLiteral("colorStylelistWidgetResult"), colorStylelistWidgetResult);
    settings.setValue(QStringLiteral("colorStylewidget"), colorStylewidget);
    settings.setValue(QStringLiteral("actualSkin"), actualSkin);
    settings.setValue(QStringLiteral("aktuelleSprache"), aktuelleSprache);
    settings.setValue(QStringLiteral("lastUsedEbenenSystem"), lastUsedEbenenSystem);
    settings.setValue(QStringLiteral("lastUsedColorPalette"), lastUsedColorPalette);
    settings.setValue(QStringLiteral("isUserChangedWidthWidget"), isUserChangedWidthWidget);

    // The widths and the slider maximum are written only after the user has changed the widths, so
    // readSettings can otherwise work them out from the contents. Keys saved earlier are not
    // removed here.
    if (isUserChangedWidthWidget) {
        settings.setValue(QStringLiteral("minimumWidthWidgetDatenbanken"), ui->widget->width());
        settings.setValue(QStringLiteral("minimumWidthWidgetKamera"), ui->widget_bedienung->width());
        settings.setValue(QStringLiteral("maximumResultsSlider"), rsH->maximum());
    }

    settings.setValue(QStringLiteral("lastUsedLowerValueSlider"), rsH->lowerValue());
    settings.setValue(QStringLiteral("lastUsedUpperValueSlider"), rsH->upperValue());
    settings.setValue(QStringLiteral("customDirective"), customDirective);
    settings.setValue(QStringLiteral("widthLogoPrint"), widthLogoPrint);
    settings.setValue(QStringLiteral("comboBoxModusIndex"), ui->comboBox->currentIndex());
    settings.setValue(QStringLiteral("intensityRange"), intensityRange);
    settings.setValue(QStringLiteral("intensityIsPlusMinus"), intensityIsPlusMinus);
    settings.setValue(QStringLiteral("searchEngineUrl"), searchEngineUrl);
    settings.setValue(QStringLiteral("backgroundColor"), backgroundColor);
    settings.setValue(QStringLiteral("fontColor"), fontColor);
    settings.setValue(QStringLiteral("backgroundMode"), backgroundMode);
    settings.setValue(QStringLiteral("syncSetting_onOff"), syncSetting_onOff);
    settings.setValue(QStringLiteral("syncSetting_manual"), syncSetting_manual);
    settings.setValue(QStringLiteral("syncSetting_atStart"), syncSetting_atStart);
    settings.setValue(QStringLiteral("syncSetting_databases"), syncSetting_databases);
    settings.setValue(QStringLiteral("syncSetting_analyzes"), syncSetting_analyzes);
    settings.setValue(QStringLiteral("syncSetting_sendings"), syncSetting_sendings);
    settings.setValue(QStringLiteral("showMsgBoxDisclaimerSync"), showMsgBoxDisclaimerSync);
    settings.setValue(QStringLiteral("httpModus"), httpModus);
    settings.setValue(QStringLiteral("serverHost"), SyncProtocol::host());

    settings.endGroup();

    QString reason;
    if (file.commit(&reason))
        return;
    qWarning() << "Settings not saved:" << m_sSettingsFile << reason;
    // When the data folder is reported as read-only, that report is the only message shown.
    if (DataFolder::reportReadOnly(this, tr("the settings")))
        return;
    // A file in the way is named with what is wrong with it, so that the user can clear it.
    MessageBox::warning(this, tr("Settings not saved"),
                        !file.obstacle().isEmpty()
                            ? file.obstacle()
                            : FailureReason::addedTo(tr("The settings could not be saved to\n%1\n\nThe settings file "
                                                        "there was left as it was.")
                                                         .arg(QDir::toNativeSeparators(m_sSettingsFile)),
                                                     reason));
}

// All settings are saved, and then an open composer receives the new directive.
void Camera::processRadionikText(QString text)
{
    customDirective = text;
    writeSettings();
    // An open composer takes the new directive at once, not only when brought to the front.
    if (aktuellesSenden)
        aktuellesSenden->setCustomDirective(customDirective);
}

// Saving writes every setting, not just the width.
void Camera::slot_saveWidthLogoInSettings(int width)
{
    widthLogoPrint = width;
    writeSettings();
}

// Setting the minimum and maximum to the same value fixes the panel's width exactly.
void Camera::setValuesBreiteDatenbankBereich(int value)
{
    ui->widget->setMinimumWidth(value);
    ui->widget->setMaximumWidth(value);
}

// The console panel's width is fixed the same way.
void Camera::setValuesBreiteKonsole(int value)
{
    ui->widget_bedienung->setMinimumWidth(value);
    ui->widget_bedienung->setMaximumWidth(value);
}
