#pragma once

#include <QColor>
#include <QPixmap>
#include <QSize>
#include <QString>

// The process-wide theme values (the globals actualSkin, hintergrundBild, colorStyleCentralwidget,
// colorStylelistWidgetResult, colorStylewidget and menuBarStyle) and how each theme sets them.
namespace Themes {

// Sets the values of a built-in theme ("RetroGrungeBlue", "WhiteWall", "KelvBlue", "KelvWhite",
// "KelvLight", "KelvDark"). Returns false and changes nothing for any other name.
bool applyBuiltIn(const QString& skin);

// Sets the values of the custom theme for the mode "color" or "picture". Returns false and
// changes nothing for any other mode (compared case-sensitively).
bool applyCustom(const QString& mode, const QColor& backgroundColor, const QColor& fontColor);

// The custom background picture: Templates/background.png in the data folder.
QString customPicturePath();

// The picture of hintergrundBild stretched to the size, fast and without keeping proportions;
// a null pixmap when the picture cannot be loaded.
QPixmap scaledBackground(const QString& path, const QSize& size);

// The database list shows the background through; its check boxes are drawn explicitly,
// because the theme's text colour would otherwise fill unchecked boxes as if checked.
QString databaseListStyle();

} // namespace Themes
