// The main window's themes and background picture.
#include "mainwindow/camera.h"
#include "ui_camera.h"

#include "analysis/resulttabledelegate.h"
#include "app/choosecustombackground.h"
#include "app/globals.h"
#include "app/themes.h"
#include "app/windowevents.h"
#include "databases/databaselist.h"

#include <QApplication>
#include <QDebug>
#include <QSet>
#include <QStyle>

namespace {

// The refresh runs on every resize; a missing picture is reported once, not per event.
QString reportedMissingPicture;

// Declarations without a selector need one once other rules follow them.
QString asRules(const QString& sheet)
{
    return sheet.contains(QLatin1Char('{')) ? sheet : QStringLiteral("* { %1 }").arg(sheet);
}

} // namespace

void Camera::on_actionRetro_Grunge_Blue_triggered()
{
    applyBuiltInTheme(QStringLiteral("RetroGrungeBlue"));
}

void Camera::on_actionWhite_Wall_triggered()
{
    applyBuiltInTheme(QStringLiteral("WhiteWall"));
}

void Camera::on_actionKElV_Blue_triggered()
{
    applyBuiltInTheme(QStringLiteral("KelvBlue"));
}

void Camera::on_actionKElV_White_triggered()
{
    applyBuiltInTheme(QStringLiteral("KelvWhite"));
}

void Camera::on_actionKElV_light_triggered()
{
    applyBuiltInTheme(QStringLiteral("KelvLight"));
}

void Camera::on_actionKElV_dark_triggered()
{
    applyBuiltInTheme(QStringLiteral("KelvDark"));
}

void Camera::applyBuiltInTheme(const QString& skin)
{
    const QRect before = geometry();
    setBuiltInTheme(skin);
    rebuildDatabaseListKeepingSelection();
    // Its controls or its picture's frame may need more room than the theme before.
    fitWindowToWhatItShows(before);
}

void Camera::setBuiltInTheme(const QString& skin)
{
    if (!Themes::applyBuiltIn(skin))
        return;
    if (skin == QLatin1String("KelvDark"))
        ui->tableWidgetResult->setAlternatingRowColors(false);
    refreshBackground();
}

void Camera::on_actionSet_triggered()
{
    const QRect before = geometry();
    setCustomTheme();
    rebuildDatabaseListKeepingSelection();
    fitWindowToWhatItShows(before);
}

void Camera::setCustomTheme()
{
    Themes::applyCustom(backgroundMode, backgroundColor, fontColor);
    ui->tableWidgetResult->setAlternatingRowColors(false);
    refreshBackground();
}

void Camera::setSavedTheme()
{
    if (actualSkin == QLatin1String("custom"))
        setCustomTheme();
    else
        setBuiltInTheme(actualSkin);
}

void Camera::on_actionSettings_2_triggered()
{
    auto* dialog = new ChooseCustomBackground(nullptr);
    connect(dialog, &ChooseCustomBackground::signal_datenVonCustomBgAnCameraUebergeben, this,
            &Camera::datenVonCustomNehmen);
    dialog->setModal(true);
    dialog->setBackgroundPicture(backgroundPixmap);
    dialog->setBackgroundColor(backgroundColor);
    dialog->setFontColor(fontColor);
    dialog->show();
}

void Camera::datenVonCustomNehmen(QString bgMode, QPixmap bgPixmap, QColor bgColor, QColor font)
{
    qDebug() << "daten" << bgPixmap.size() << bgColor << font;
    backgroundPixmap = bgPixmap;
    backgroundColor = bgColor;
    fontColor = font;
    backgroundMode = bgMode;
    // The dialog has just written the picture file, possibly within the file time's resolution.
    Themes::backgroundFileChanged(Themes::customPicturePath());
    on_actionSet_triggered();
}

void Camera::refreshBackground()
{
    // Before the window shows, its size is not yet the final one; the resize of the
    // showing brings the picture, so it is scaled once, at the size it is shown at.
    const QPixmap picture = isHidden() ? QPixmap() : Themes::scaledBackground(hintergrundBild, size());
    QPalette windowPalette = palette();
    if (isHidden()) {
        windowPalette.setBrush(QPalette::Window, QApplication::palette().brush(QPalette::Window));
    } else if (picture.isNull()) {
        // An unreadable picture paints the plain window colour instead of an undefined texture.
        if (reportedMissingPicture != hintergrundBild) {
            qWarning() << "Background picture not readable:" << hintergrundBild;
            reportedMissingPicture = hintergrundBild;
        }
        windowPalette.setBrush(QPalette::Window, QApplication::palette().brush(QPalette::Window));
    } else {
        reportedMissingPicture.clear();
        windowPalette.setBrush(QPalette::Window, QBrush(picture));
    }
    setPalette(windowPalette);

    // Selectors keep the transparency off the tool tips, which would turn black. Alternate rows
    // take a faint shade of the text colour, so the text reads on both kinds of row.
    const QColor text = Themes::textColour(actualSkin, fontColor);
    QColor alternate = text;
    alternate.setAlpha(28);
    const QString scrollBars = Themes::scrollBarStyle(text);
    Themes::applyStyleSheet(ui->tableWidgetResult,
                            QStringLiteral("QTableWidget { background: transparent; alternate-background-color: %1; }"
                                           "QHeaderView, QHeaderView::section, QTableCornerButton::section "
                                           "{ background-color: transparent; }")
                                    .arg(alternate.name(QColor::HexArgb))
                                + scrollBars + Themes::toolTipStyle());
    // The result rows draw their check boxes in the text colour, so they show on any background.
    if (resultDelegate)
        resultDelegate->setTextColour(text);
    Themes::applyStyleSheet(ui->listWidget_2, Themes::databaseListStyle() + scrollBars + Themes::toolTipStyle());
    const QString transparentBrowser = QStringLiteral("QTextBrowser { background: transparent; }") + scrollBars;
    Themes::applyStyleSheet(ui->textBrowser, transparentBrowser);
    Themes::applyStyleSheet(ui->textBrowserLink, transparentBrowser);
    Themes::applyStyleSheet(ui->textEdit, QStringLiteral("QTextEdit { background: transparent; }") + scrollBars);
    keepInsidePictureFrame(size());

    Themes::applyStyleSheet(ui->menubar, Themes::withMenuStyle(menuBarStyle, Themes::menuColours(actualSkin, backgroundMode,
                                                                                                 fontColor)));
    Themes::applyStyleSheet(ui->checkBox_selectAllResults, Themes::checkBoxStyle());
    Themes::applyStyleSheet(ui->slider_Intensitaet, Themes::sliderStyle(text) + Themes::toolTipStyle());

    Themes::applyStyleSheet(ui->centralwidget, withAreaMenuStyle(Themes::withDisabledLook(centralStyle())));
    Themes::tintButtonIcons(this, text);
    styleDatabaseFilter(ui->lineEdit_listWidgetDatenbanken->styleSheet());
    // The focus text field is transparent, so its hint stands on the theme's background.
    QPalette focusPalette = ui->textEdit->palette();
    focusPalette.setColor(QPalette::PlaceholderText, Themes::placeholderColour(text));
    ui->textEdit->setPalette(focusPalette);
    // The camera picture's page opens a menu of its own: a sheet set nearer to it outranks the
    // area's, so the area's rules for menus are repeated there.
    Themes::applyStyleSheet(ui->stackedWidget, withAreaMenuStyle(colorStyleCentralwidget));
    Themes::applyStyleSheet(ui->label_picture, colorStyleCentralwidget);
}

QString Camera::centralStyle() const
{
    if (!themeGivesAreaOnlyTextColour())
        return colorStyleCentralwidget;
    // The picture themes give the area only a text colour, chosen to read on the picture; the
    // controls that keep the style's own ground read on that ground instead. The analyse button
    // lets the picture show through, so its text stays in the theme's colour while it is enabled.
    return asRules(colorStyleCentralwidget) + Themes::readableControlsStyle(QApplication::palette())
        + QStringLiteral("\nQPushButton#takeImageButton:enabled { color: %1; }")
              .arg(Themes::textColour(actualSkin, fontColor).name());
}

QString Camera::withAreaMenuStyle(const QString& sheet) const
{
    if (!themeGivesAreaOnlyTextColour())
        return sheet;
    return asRules(sheet) + QLatin1Char('\n')
        + Themes::popupMenuStyle(Themes::menuColours(actualSkin, backgroundMode, fontColor));
}

bool Camera::themeGivesAreaOnlyTextColour() const
{
    return actualSkin == QLatin1String("RetroGrungeBlue")
           || (actualSkin == QLatin1String("custom") && backgroundMode == QLatin1String("picture"));
}

void Camera::styleDatabaseFilter(const QString& sheet)
{
    QLineEdit* filter = ui->lineEdit_listWidgetDatenbanken;
    Themes::applyStyleSheet(filter, sheet);
    // The hint must not look like typed text: the field's own text colour, faded.
    QPalette filterPalette = filter->palette();
    filterPalette.setColor(QPalette::PlaceholderText, Themes::placeholderColour(filterPalette.color(QPalette::Text)));
    filter->setPalette(filterPalette);
}

void Camera::refreshBackgroundWhenExposed()
{
    if (!windowHandle() || m_backgroundAwaitsExposure)
        return;
    m_backgroundAwaitsExposure = true;
    WindowEvents::whenNextExposed(this, [this] {
        m_backgroundAwaitsExposure = false;
        refreshBackground();
    });
}

void Camera::keepInsidePictureFrame(const QSize& windowSize)
{
    QWidget* central = ui->centralwidget;
    const QStyle* style = central->style();
    // The frame is measured from the window's edges, the layout's margins from the central
    // area's, below the menu bar. Only the rows of controls at the top and bottom cross the
    // frame's lines; the side columns keep their width, since the window is already as wide as
    // its panels need.
    const QMargins frame = Themes::pictureFrame(actualSkin, windowSize);
    const QRect area = central->geometry();
    const int top = frame.top() - area.top();
    const int bottom = frame.bottom() - (height() - area.top() - area.height());
    central->layout()->setContentsMargins(
        style->pixelMetric(QStyle::PM_LayoutLeftMargin, nullptr, central),
        qMax(style->pixelMetric(QStyle::PM_LayoutTopMargin, nullptr, central), top),
        style->pixelMetric(QStyle::PM_LayoutRightMargin, nullptr, central),
        qMax(style->pixelMetric(QStyle::PM_LayoutBottomMargin, nullptr, central), bottom));
}

void Camera::loadBackgroundPicture()
{
    // An empty picture is a valid state: no custom picture has been saved yet.
    backgroundPixmap = QPixmap(Themes::customPicturePath());
}

void Camera::rebuildDatabaseListKeepingSelection()
{
    // Refilling the list unchecks every entry, while the analysis would still use the old choice.
    const QStringList selected = datenbankAuswahl;
    createListWidget();
    const QSet<QString> chosen(selected.cbegin(), selected.cend());
    DatabaseList::changeQuietly(ui->listWidget_2, [&] {
        for (int row = 0; row < ui->listWidget_2->count(); ++row) {
            QListWidgetItem* item = ui->listWidget_2->item(row);
            if (chosen.contains(item->text()))
                item->setCheckState(Qt::Checked);
        }
    });
    datenbankAuswahl = DatabaseList::checkedTexts(ui->listWidget_2);
}
