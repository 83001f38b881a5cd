#pragma once

#include <QColor>
#include <QIcon>
#include <QImage>
#include <QMargins>
#include <QPalette>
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
// a null pixmap when the picture cannot be loaded. The picture is decoded once per file and
// version (a file changed on disk is decoded again) and scaled once per size, since every
// resize of the window asks for it. The first scalings of a run are kept in the cache
// folder, so a later start at the same sizes decodes nothing.
QPixmap scaledBackground(const QString& path, const QSize& size);

// Drops the background kept in memory and keeps the next scalings on disk, as at a start.
void forgetBackground();

// The picture file has just been rewritten: nothing kept of it, in memory or on disk, is
// used again.
void backgroundFileChanged(const QString& path);

// How many times a background picture has been decoded in this process.
int backgroundDecodes();

// How many scalings of a background picture have been made or read from disk in this process.
int backgroundScalings();

// The database list shows the background through; its check boxes are drawn explicitly,
// because the theme's text colour would otherwise fill unchecked boxes as if checked.
QString databaseListStyle();

// Scroll bars of the views that let the background show through: a faint groove and a handle in
// the theme's text colour, so both stand out on any background the theme gives them.
QString scrollBarStyle(const QColor& textColour);

// The room at each edge of a window of that size that the theme's background picture takes with
// its drawn frame. The picture is stretched to the window, so the frame moves with the window's
// size; the window's contents keep inside it. Empty for a theme without a framed picture.
QMargins pictureFrame(const QString& skin, const QSize& windowSize);

// The colour of the texts and icons on a theme's background.
QColor textColour(const QString& skin, const QColor& customFontColour);

// A monochrome icon drawn in the colour; any other icon comes back unchanged. A drawing
// without sizes of its own is judged at `drawnSize` when given.
QIcon tintedIcon(const QIcon& source, const QColor& colour, const QSize& drawnSize = QSize());

// The picture drawn all in the colour, its shape and transparency kept.
QImage inColour(const QImage& picture, const QColor& colour);

// Gives every monochrome button icon below `root` the colour. The drawn icon of each button is
// kept, so a later theme tints the original, not an earlier tint. An icon that is set on such a
// button later (a status icon) is tinted as well before the button draws it.
void tintButtonIcons(QWidget* root, const QColor& colour);

// From now on the widget fills itself whenever its style (a style sheet's background) paints it
// an opaque ground, so its window does not first paint its picture beneath it: the picture is
// hidden there, and drawing it touches every row, which kept all of it in memory.
void fillOwnGroundWhenOpaque(QWidget* widget);

// Gives the widget the style sheet unless it carries exactly that one already: an equal sheet
// set again still repolishes the widget and everything below it, which made every resize of
// the main window lay out its lists anew.
void applyStyleSheet(QWidget* widget, const QString& sheet);

// The window's style sheet with a rule that greys the text of disabled controls. A sheet
// that gives a window one text colour holds for every state, so disabled buttons would
// otherwise read exactly like enabled ones; a sheet with its own disabled rule, or without a
// text colour, stays as it is.
QString withDisabledLook(const QString& sheet);

// From now on every window that is shown with a style sheet giving the whole window one
// text colour (as the editor's and the text-block window's do) gets the disabled rule
// above added to it, whichever window style is in use.
void keepDisabledControlsReadable();

// Tool tips keep dark text on a light ground whatever the theme or style sheet around them.
QString toolTipStyle();

// The colours of the menu bar's titles and of the menus it opens, chosen to read on the theme:
// the bar's text on its background or picture, the menus opaque, and the highlighted entry's
// text black or white by its fill. Invalid colours for a name that is no theme.
struct MenuColours
{
    QColor barText;
    QColor popupText;
    QColor popupBackground;
    QColor selectionText;
    QColor selectionBackground;
};
MenuColours menuColours(const QString& skin, const QString& customMode, const QColor& customFontColour);

// The theme's menu bar style followed by rules in the menu colours; the style alone for invalid
// colours.
QString withMenuStyle(const QString& menuBarStyle, const MenuColours& colours);

// Rules that give menus the menu colours, their disabled entries faded; for the menus an area of
// a window opens (a context menu), which would otherwise take the area's text colour onto the
// style's own ground. Empty for invalid colours.
QString popupMenuStyle(const MenuColours& colours);

// A check box drawn as a white box with a grey frame, visible on light and dark backgrounds.
QString checkBoxStyle();

// A slider whose groove and handle stand out from the background in the theme's text colour.
QString sliderStyle(const QColor& textColour);

// Rules that give input fields, combo boxes with their lists and raised buttons a text that reads
// on the ground the window style paints them with (the palette's base and button colours). A theme
// that gives its central area only a text colour (the custom picture theme) leaves them on that
// ground, where the user's colour, chosen to read on the picture, may not.
QString readableControlsStyle(const QPalette& palette);

// The hint of an empty text field: the text colour, faded, so it does not look like typed text.
QColor placeholderColour(const QColor& textColour);

// The relative luminance of a colour, 0 for black to 1 for white, as the usual
// accessibility measure defines it.
double relativeLuminance(const QColor& colour);

// How far two colours stand apart for reading: 1 (none) to 21 (black on white).
double contrastRatio(const QColor& a, const QColor& b);

// Black or white, whichever reads better on the fill; never below 4.5:1.
QColor textColourOn(const QColor& fill);

// A style sheet's declarations for a field filled with the colour: that fill and the text colour
// that reads on it, whatever text colour the theme around gives the field.
QString filledFieldStyle(const QColor& fill);

} // namespace Themes
