#include "themes.h"

#include "app/datafolder.h"
#include "app/globals.h"

#include <QDebug>

namespace {

struct BuiltInTheme
{
    const char* skin;
    const char* picture; // nullptr keeps the current picture
    const char* central;
    const char* listAndWidget;
    const char* menuBar;
};

const BuiltInTheme builtInThemes[] = {
    {"RetroGrungeBlue", ":/Hintergrund_RetroGrungeBlue.jpg", "", "",
     "color: #30819c;background-color: transparent;selection-color: Coral ;selection-background-color: LightSkyBlue ;"},
    {"WhiteWall", ":/Hintergrund_Standard.jpg", "", "",
     "color: grey;background-color: transparent;selection-color: white ;selection-background-color: #cacaca ;"},
    {"KelvBlue", nullptr, "background: #6295c0", "", "background: #6295c0"},
    {"KelvWhite", nullptr, "background: #ffffff", "", "background: #ffffff"},
    {"KelvLight", nullptr, "background: #fbf7ee; color: #201F1D;", "color: #201F1D",
     "color: #201F1D;background-color: #fbfbf9;selection-color: gray;selection-background-color: #48a8fb;"},
    {"KelvDark", nullptr, "background: #37404B; color: #C1C3C7;", "color: #C1C3C7",
     "color: #C1C3C7;background-color: #5A6169;selection-color: gray;selection-background-color: darkgray;"},
};

} // namespace

namespace Themes {

bool applyBuiltIn(const QString& skin)
{
    for (const BuiltInTheme& theme : builtInThemes) {
        if (skin != QLatin1String(theme.skin))
            continue;
        actualSkin = skin;
        if (theme.picture)
            hintergrundBild = QString::fromLatin1(theme.picture);
        colorStyleCentralwidget = QString::fromLatin1(theme.central);
        colorStylelistWidgetResult = QString::fromLatin1(theme.listAndWidget);
        colorStylewidget = colorStylelistWidgetResult;
        menuBarStyle = QString::fromLatin1(theme.menuBar);
        return true;
    }
    return false;
}

bool applyCustom(const QString& mode, const QColor& backgroundColor, const QColor& fontColor)
{
    if (mode == QLatin1String("color")) {
        colorStyleCentralwidget =
            QStringLiteral("background-color: %1; color: %2;").arg(backgroundColor.name(), fontColor.name());
        colorStylelistWidgetResult = QStringLiteral("color: #201d14");
        colorStylewidget = colorStylelistWidgetResult;
        menuBarStyle = QStringLiteral(
            "color: #201d14;background-color: #fbfbf9;selection-color: gray;selection-background-color: #48a8fb;");
    } else if (mode == QLatin1String("picture")) {
        colorStyleCentralwidget = QStringLiteral("color: %1;").arg(fontColor.name());
        colorStylelistWidgetResult = colorStyleCentralwidget;
        colorStylewidget = colorStyleCentralwidget;
        menuBarStyle = QStringLiteral(
            "color: grey;background-color: transparent;selection-color: white ;selection-background-color: #cacaca ;");
        hintergrundBild = customPicturePath();
        qDebug() << hintergrundBild;
    } else {
        return false;
    }
    actualSkin = QStringLiteral("custom");
    return true;
}

QString customPicturePath()
{
    return DataFolder::subFolder(QStringLiteral("Templates")) + QStringLiteral("/background.png");
}

QPixmap scaledBackground(const QString& path, const QSize& size)
{
    const QPixmap picture(path);
    if (picture.isNull())
        return picture;
    return picture.scaled(size, Qt::IgnoreAspectRatio, Qt::FastTransformation);
}

QString databaseListStyle()
{
    return QStringLiteral("QListWidget { background: transparent; }\n"
                          "QListWidget::indicator { width: 12px; height: 12px; border: 1px solid #808080;"
                          " background: #ffffff; }\n"
                          "QListWidget::indicator:checked { image: url(:/images/icons/tick.svg); }");
}

} // namespace Themes
