#include "themes.h"

#include "app/datafolder.h"
#include "app/globals.h"
#include "app/scaledpicture.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QDateTime>
#include <QEvent>
#include <QFileInfo>
#include <QDebug>
#include <QIconEngine>
#include <QPainter>
#include <QPixmapCache>
#include <QPointer>
#include <QRegularExpression>
#include <QWidget>

#include <QtMath>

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
    // Light text on the dark picture; the light input fields keep dark text.
    {"RetroGrungeBlue", ":/Hintergrund_RetroGrungeBlue.jpg",
     "QWidget { color: #e6eef2; } QComboBox, QLineEdit, QComboBox QAbstractItemView { color: #201F1D; }", "",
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

namespace {

// The one background in use: its file's identity, the decoded picture and its last scaling.
struct KeptBackground
{
    QString path;
    QDateTime modified;
    qint64 bytes = -1;
    bool decoded = false;
    QPixmap picture;
    QSize scaledSize;
    QPixmap scaled;
};

// Pixmaps exist only while the application does, so the kept one is made on first use
// and dropped with the application object.
KeptBackground* keptBackground = nullptr;
int decodes = 0;
int scalings = 0;
// The first scalings of a run are the sizes of the start (the designed size, maximized,
// the final layout); they are kept on disk so that the next start needs no decoding.
int scalingsKeptOnDisk = 0;
constexpr int startScalings = 3;

KeptBackground& keptPicture()
{
    if (!keptBackground) {
        keptBackground = new KeptBackground;
        qAddPostRoutine([] {
            delete keptBackground;
            keptBackground = nullptr;
        });
    }
    return *keptBackground;
}

} // namespace

QPixmap scaledBackground(const QString& path, const QSize& size)
{
    KeptBackground& kept = keptPicture();
    const QFileInfo file = ScaledPicture::sourceFile(path);
    const QDateTime modified = file.lastModified();
    const qint64 bytes = file.exists() ? file.size() : -1;
    if (kept.path != path || kept.modified != modified || kept.bytes != bytes) {
        kept = KeptBackground();
        kept.path = path;
        kept.modified = modified;
        kept.bytes = bytes;
    }
    if (bytes < 0)
        return QPixmap();
    if (kept.scaledSize == size && !kept.scaled.isNull())
        return kept.scaled;

    if (!kept.decoded) {
        const QPixmap fromDisk = ScaledPicture::kept(path, size, Qt::IgnoreAspectRatio, Qt::FastTransformation);
        if (!fromDisk.isNull()) {
            ++scalings;
            kept.scaled = fromDisk;
            kept.scaledSize = size;
            return fromDisk;
        }
        // Not through the pixmap cache, which knows a file by its name, size and second of
        // change: a picture rewritten within the second at the same size came back as before.
        kept.picture = QPixmap::fromImage(QImage(path));
        kept.decoded = true;
        ++decodes;
    }
    if (kept.picture.isNull())
        return kept.picture;
    kept.scaled = kept.picture.scaled(size, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    kept.scaledSize = size;
    ++scalings;
    if (scalingsKeptOnDisk < startScalings) {
        ++scalingsKeptOnDisk;
        ScaledPicture::keep(path, size, Qt::IgnoreAspectRatio, Qt::FastTransformation, kept.scaled);
    }
    return kept.scaled;
}

void forgetBackground()
{
    if (keptBackground)
        *keptBackground = KeptBackground();
    scalingsKeptOnDisk = 0;
}

void backgroundFileChanged(const QString& path)
{
    if (keptBackground && keptBackground->path == path)
        *keptBackground = KeptBackground();
    ScaledPicture::forget(path, Qt::IgnoreAspectRatio, Qt::FastTransformation);
}

int backgroundDecodes()
{
    return decodes;
}

int backgroundScalings()
{
    return scalings;
}

QString databaseListStyle()
{
    return QStringLiteral("QListWidget { background: transparent; }\n"
                          "QListWidget::indicator { width: 12px; height: 12px; border: 1px solid #808080;"
                          " background: #ffffff; }\n"
                          "QListWidget::indicator:checked { image: url(:/images/icons/tick.svg); }");
}

namespace {

// The colour at the opacity, as a style sheet names it.
QString withAlpha(const QColor& colour, int alpha)
{
    QColor faded = colour;
    faded.setAlpha(alpha);
    return faded.name(QColor::HexArgb);
}

} // namespace

QString scrollBarStyle(const QColor& textColour)
{
    // Without rules of their own the bars inherit the transparent ground of their view and
    // show only an outline.
    return QStringLiteral("\nQScrollBar:vertical { width: 12px; margin: 0; border: none; background: %1; }"
                          "\nQScrollBar:horizontal { height: 12px; margin: 0; border: none; background: %1; }"
                          "\nQScrollBar::handle:vertical { min-height: 24px; margin: 2px; border-radius: 4px;"
                          " background: %2; }"
                          "\nQScrollBar::handle:horizontal { min-width: 24px; margin: 2px; border-radius: 4px;"
                          " background: %2; }"
                          "\nQScrollBar::handle:hover, QScrollBar::handle:pressed { background: %3; }"
                          "\nQScrollBar::add-line, QScrollBar::sub-line { width: 0; height: 0; border: none;"
                          " background: none; }"
                          "\nQScrollBar::add-page, QScrollBar::sub-page { background: none; }"
                          "\nQAbstractScrollArea::corner { background: transparent; border: none; }")
        .arg(withAlpha(textColour, 26), withAlpha(textColour, 215), textColour.name());
}

QMargins pictureFrame(const QString& skin, const QSize& windowSize)
{
    if (skin != QLatin1String("RetroGrungeBlue"))
        return QMargins();
    // The retro picture is drawn at 1920 x 1080; its inner frame line ends 66 units inside
    // every edge, and the contents keep a few units more.
    const int horizontal = qCeil(windowSize.width() * 72.0 / 1920.0);
    const int vertical = qCeil(windowSize.height() * 72.0 / 1080.0);
    return QMargins(horizontal, vertical, horizontal, vertical);
}

QColor textColour(const QString& skin, const QColor& customFontColour)
{
    if (skin == QLatin1String("KelvDark"))
        return QColor(0xC1, 0xC3, 0xC7);
    if (skin == QLatin1String("RetroGrungeBlue"))
        return QColor(0xE6, 0xEE, 0xF2);
    if (skin == QLatin1String("custom") && customFontColour.isValid())
        return customFontColour;
    return QColor(Qt::black);
}

namespace {

// An icon is tinted only when all its visible pixels are grey: coloured pictures keep their colours.
bool isMonochrome(const QImage& image)
{
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < argb.height(); ++y) {
        const QRgb* line = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
        for (int x = 0; x < argb.width(); ++x) {
            if (qAlpha(line[x]) < 16)
                continue;
            const int r = qRed(line[x]), g = qGreen(line[x]), b = qBlue(line[x]);
            if (qMax(r, qMax(g, b)) - qMin(r, qMin(g, b)) > 24)
                return false;
        }
    }
    return true;
}

const char* const sourceIconProperty = "kelvSourceIcon";
// The colour of the tint a button got last and the key of the icon it got; a refresh with
// the same colour leaves such a button alone, which keeps resizing the window cheap.
const char* const tintColourProperty = "kelvTintColour";
const char* const tintedIconProperty = "kelvTintedIcon";

} // namespace

namespace {

// Draws the source icon in one colour, at the size and in the mode a painter asks for, when
// it asks: tinting every size up front cost more than the rest of the window's start.
class TintedIconEngine : public QIconEngine
{
public:
    TintedIconEngine(const QIcon& source, const QColor& colour)
        : m_source(source)
        , m_colour(colour)
    {
    }

    QIconEngine* clone() const override { return new TintedIconEngine(m_source, m_colour); }

    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        return m_source.actualSize(size, mode, state);
    }

    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) const override
    {
        return m_source.availableSizes(mode, state);
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        // Active and selected icons look like normal ones, disabled ones are faded.
        const bool disabled = mode == QIcon::Disabled;
        const QString key = QStringLiteral("kelv-tint-%1-%2-%3x%4-%5-%6")
                                .arg(m_source.cacheKey())
                                .arg(m_colour.rgba())
                                .arg(size.width())
                                .arg(size.height())
                                .arg(int(disabled))
                                .arg(int(state));
        QPixmap pixmap;
        if (QPixmapCache::find(key, &pixmap))
            return pixmap;
        pixmap = m_source.pixmap(size, QIcon::Normal, state);
        if (pixmap.isNull())
            return pixmap;
        QPainter painter(&pixmap);
        painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
        QColor fill = m_colour;
        if (disabled)
            fill.setAlphaF(0.4);
        painter.fillRect(pixmap.rect(), fill);
        painter.end();
        QPixmapCache::insert(key, pixmap);
        return pixmap;
    }

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override
    {
        const qreal ratio = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
        QPixmap picture = pixmap(rect.size() * ratio, mode, state);
        picture.setDevicePixelRatio(ratio);
        painter->drawPixmap(rect, picture);
    }

private:
    QIcon m_source;
    QColor m_colour;
};

} // namespace

QIcon tintedIcon(const QIcon& source, const QColor& colour, const QSize& drawnSize)
{
    if (source.isNull())
        return source;
    // A drawing without sizes of its own is judged at the size it is drawn at: the picture
    // made for judging it (and kept in the pixmap cache) is then the one the drawing uses.
    const QList<QSize> sizes = source.availableSizes();
    const QSize judged = !sizes.isEmpty() ? sizes.last() : (drawnSize.isValid() ? drawnSize : QSize(64, 64));
    if (!isMonochrome(source.pixmap(judged).toImage()))
        return source;
    return QIcon(new TintedIconEngine(source, colour));
}

QImage inColour(const QImage& picture, const QColor& colour)
{
    QImage coloured = picture.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&coloured);
    painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
    painter.fillRect(coloured.rect(), colour);
    painter.end();
    return coloured;
}

namespace {

void tintButton(QAbstractButton* button, const QColor& colour);

// An icon set on a tinted button later (a status icon, a switched state) is tinted in
// its turn before the button draws it.
class IconTintKeeper : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) {
            auto* button = static_cast<QAbstractButton*>(watched);
            if (button->property(tintedIconProperty).toLongLong() != button->icon().cacheKey())
                tintButton(button, QColor(button->property(tintColourProperty).toString()));
        }
        return false;
    }
};

IconTintKeeper* iconTintKeeper()
{
    static QPointer<IconTintKeeper> keeper;
    if (!keeper)
        keeper = new IconTintKeeper(QCoreApplication::instance());
    return keeper;
}

void tintButton(QAbstractButton* button, const QColor& colour)
{
    QVariant source = button->property(sourceIconProperty);
    const QVariant tinted = button->property(tintedIconProperty);
    if (!source.isValid() || (tinted.isValid() && tinted.toLongLong() != button->icon().cacheKey())) {
        if (button->icon().isNull())
            return;
        source = QVariant::fromValue(button->icon());
        button->setProperty(sourceIconProperty, source);
    }
    const QString tint = colour.name(QColor::HexArgb);
    if (button->property(tintColourProperty).toString() == tint && tinted.toLongLong() == button->icon().cacheKey())
        return;
    button->setIcon(tintedIcon(source.value<QIcon>(), colour, button->iconSize() * button->devicePixelRatioF()));
    button->setProperty(tintColourProperty, tint);
    button->setProperty(tintedIconProperty, button->icon().cacheKey());
    button->installEventFilter(iconTintKeeper());
}

} // namespace

void tintButtonIcons(QWidget* root, const QColor& colour)
{
    const QList<QAbstractButton*> buttons = root->findChildren<QAbstractButton*>();
    for (QAbstractButton* button : buttons)
        tintButton(button, colour);
}

namespace {

// Whether the widget paints itself a ground that hides everything behind it: a corner of it is
// drawn without any ground of its own filling, since a style sheet's ground is only known to
// the style and the widget.
bool paintsOpaqueGround(QWidget* widget)
{
    widget->setAutoFillBackground(false);
    QImage probe(8, 8, QImage::Format_ARGB32_Premultiplied);
    probe.fill(Qt::transparent);
    widget->render(&probe, QPoint(), QRegion(probe.rect()), QWidget::RenderFlags());
    for (int y = 0; y < probe.height(); ++y) {
        const QRgb* line = reinterpret_cast<const QRgb*>(probe.constScanLine(y));
        for (int x = 0; x < probe.width(); ++x) {
            if (qAlpha(line[x]) != 255)
                return false;
        }
    }
    return true;
}

// Polishing by a style sheet switches filling off, so the choice is made when the widget
// shows, polished, and after every later change of its style. Drawing it before it is
// polished would polish all of it early, and once more with the styles that follow.
class OwnGround : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* widget = static_cast<QWidget*>(watched);
        if (event->type() == QEvent::Show
            || (event->type() == QEvent::StyleChange && widget->testAttribute(Qt::WA_WState_Polished)))
            widget->setAutoFillBackground(paintsOpaqueGround(widget));
        return false;
    }
};

} // namespace

void fillOwnGroundWhenOpaque(QWidget* widget)
{
    widget->installEventFilter(new OwnGround(widget));
    // An unpolished widget is measured when it shows: drawing it now would polish it early.
    if (widget->testAttribute(Qt::WA_WState_Polished))
        widget->setAutoFillBackground(paintsOpaqueGround(widget));
}

void applyStyleSheet(QWidget* widget, const QString& sheet)
{
    if (widget->styleSheet() != sheet)
        widget->setStyleSheet(sheet);
}

QString withDisabledLook(const QString& sheet)
{
    // A sheet without a text colour leaves the disabled controls their style's own look.
    static const QRegularExpression givesTextColour(QStringLiteral("(^|[^-\\w])color\\s*:"));
    if (!sheet.contains(givesTextColour) || sheet.contains(QLatin1String(":disabled")))
        return sheet;
    // Declarations without a selector must get one once a rule follows them.
    const QString rules = sheet.contains(QLatin1Char('{')) ? sheet : QStringLiteral("* { %1 }").arg(sheet);
    // A mid grey reads as "not available" on the light and the dark grounds alike. Named for the
    // buttons too, it outranks a rule that gives raised buttons their own text colour.
    return rules + QStringLiteral("\n*:disabled, QPushButton:disabled { color: #8a8a8a; }");
}

namespace {

class DisabledLook : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show && watched->isWidgetType()) {
            auto* window = static_cast<QWidget*>(watched);
            // Only a window whose sheet gives all of it one text colour is concerned; the
            // main window's sheets name their widgets and keep the toolkit's disabled look.
            const QString sheet = window->styleSheet();
            if (window->isWindow() && sheet.contains(QLatin1String("color")) && !sheet.contains(QLatin1Char('{')))
                applyStyleSheet(window, withDisabledLook(sheet));
        }
        return false;
    }
};

} // namespace

void keepDisabledControlsReadable()
{
    static QPointer<DisabledLook> look;
    if (!look) {
        look = new DisabledLook(QCoreApplication::instance());
        QCoreApplication::instance()->installEventFilter(look);
    }
}

QString toolTipStyle()
{
    return QStringLiteral("\nQToolTip { color: #000000; background-color: #ffffe1; border: 1px solid #767676; }");
}

MenuColours menuColours(const QString& skin, const QString& customMode, const QColor& customFontColour)
{
    struct Row
    {
        const char* skin;
        const char* barText;
        const char* popupText;
        const char* popupBackground;
        const char* selectionBackground;
    };
    // The selection fills are the themes' own; the texts on them are chosen by contrast.
    static const Row rows[] = {
        {"RetroGrungeBlue", "#8fd3ea", "#e6eef2", "#10263a", "#87cefa"},
        {"WhiteWall", "#4d4d4d", "#201F1D", "#f4f2ec", "#cacaca"},
        {"KelvBlue", "#000000", "#000000", "#6295c0", "#2f5f8a"},
        {"KelvWhite", "#000000", "#000000", "#ffffff", "#48a8fb"},
        {"KelvLight", "#201F1D", "#201F1D", "#fbfbf9", "#48a8fb"},
        {"KelvDark", "#e6e7ea", "#e6e7ea", "#5A6169", "#a9a9a9"},
    };
    MenuColours colours;
    if (skin == QLatin1String("custom")) {
        if (customMode == QLatin1String("picture")) {
            // The user's text colour is the one chosen to read on the user's picture.
            colours.barText = customFontColour.isValid() ? customFontColour : QColor(0x20, 0x1d, 0x14);
            colours.popupText = QColor(0x20, 0x1F, 0x1D);
            colours.popupBackground = QColor(0xf4, 0xf2, 0xec);
            colours.selectionBackground = QColor(0xca, 0xca, 0xca);
        } else {
            colours.barText = QColor(0x20, 0x1d, 0x14);
            colours.popupText = colours.barText;
            colours.popupBackground = QColor(0xfb, 0xfb, 0xf9);
            colours.selectionBackground = QColor(0x48, 0xa8, 0xfb);
        }
    }
    for (const Row& row : rows) {
        if (skin != QLatin1String(row.skin))
            continue;
        colours.barText = QColor(QLatin1String(row.barText));
        colours.popupText = QColor(QLatin1String(row.popupText));
        colours.popupBackground = QColor(QLatin1String(row.popupBackground));
        colours.selectionBackground = QColor(QLatin1String(row.selectionBackground));
    }
    if (colours.selectionBackground.isValid())
        colours.selectionText = textColourOn(colours.selectionBackground);
    return colours;
}

QString withMenuStyle(const QString& menuBarStyle, const MenuColours& colours)
{
    if (!colours.barText.isValid())
        return menuBarStyle;
    // A style without selector holds for the bar and its menus alike; once other rules follow it
    // needs one. The typed selectors then outrank it.
    return QStringLiteral("* { %1 }\nQMenuBar { color: %2; selection-color: %3; selection-background-color: %4; }\n")
               .arg(menuBarStyle, colours.barText.name(), colours.selectionText.name(),
                    colours.selectionBackground.name())
        + popupMenuStyle(colours);
}

QString popupMenuStyle(const MenuColours& colours)
{
    if (!colours.popupText.isValid())
        return QString();
    // A colour given to the menu holds for its disabled entries too, which then looked available:
    // they take the colour halfway between the text and the ground.
    const QColor& text = colours.popupText;
    const QColor& ground = colours.popupBackground;
    const QColor disabled((text.red() + ground.red()) / 2, (text.green() + ground.green()) / 2,
                          (text.blue() + ground.blue()) / 2);
    return QStringLiteral("QMenu { color: %1; background-color: %2; selection-color: %3;"
                          " selection-background-color: %4; }\nQMenu::item:disabled { color: %5; }")
        .arg(text.name(), ground.name(), colours.selectionText.name(), colours.selectionBackground.name(),
             disabled.name());
}

QString checkBoxStyle()
{
    return QStringLiteral("QCheckBox::indicator { width: 13px; height: 13px; border: 1px solid #808080;"
                          " background: #ffffff; }\n"
                          "QCheckBox::indicator:checked { image: url(:/images/icons/tick.svg); }");
}

QString sliderStyle(const QColor& textColour)
{
    return QStringLiteral("QSlider::groove:horizontal { height: 4px; border-radius: 2px; background: %1; }\n"
                          "QSlider::sub-page:horizontal { border-radius: 2px; background: %2; }\n"
                          "QSlider::handle:horizontal { width: 12px; margin: -5px 0; border-radius: 6px;"
                          " border: 1px solid #808080; background: #ffffff; }")
        .arg(withAlpha(textColour, 90), withAlpha(textColour, 170));
}

QString readableControlsStyle(const QPalette& palette)
{
    return QStringLiteral("\nQLineEdit, QAbstractSpinBox, QComboBox QAbstractItemView { color: %1; }"
                          "\nQComboBox, QPushButton:!flat { color: %2; }")
        .arg(textColourOn(palette.color(QPalette::Base)).name(), textColourOn(palette.color(QPalette::Button)).name());
}

QColor placeholderColour(const QColor& textColour)
{
    QColor hint = textColour;
    hint.setAlpha(110);
    return hint;
}

double relativeLuminance(const QColor& colour)
{
    const auto linear = [](double channel) {
        return channel <= 0.03928 ? channel / 12.92 : qPow((channel + 0.055) / 1.055, 2.4);
    };
    const QColor rgb = colour.toRgb();
    return 0.2126 * linear(rgb.redF()) + 0.7152 * linear(rgb.greenF()) + 0.0722 * linear(rgb.blueF());
}

double contrastRatio(const QColor& a, const QColor& b)
{
    const double la = relativeLuminance(a);
    const double lb = relativeLuminance(b);
    return (qMax(la, lb) + 0.05) / (qMin(la, lb) + 0.05);
}

QColor textColourOn(const QColor& fill)
{
    const QColor black(Qt::black);
    const QColor white(Qt::white);
    return contrastRatio(fill, black) >= contrastRatio(fill, white) ? black : white;
}

QString filledFieldStyle(const QColor& fill)
{
    return QStringLiteral("background-color: %1; color: %2;").arg(fill.name(), textColourOn(fill).name());
}

} // namespace Themes
