/*
 * Builds the fixed lists of colour palettes and potencies from literal strings, anew on each call;
 * palette() turns a name and hex strings into a ColorPalette.
 */
#include "colorpalette.h"

namespace {
ColorPalette palette(const char* name, std::initializer_list<const char*> colors)
{
    ColorPalette p;
    p.name = QString::fromLatin1(name);
    for (const char* c : colors)
        p.colors.append(QColor(QString::fromLatin1(c)));
    return p;
}
} // namespace

QList<ColorPalette> builtInColorPalettes()
{
    return {
        palette("No color palette", {}),
        palette("Vintage", {"#797d62", "#9b9b7a", "#d9ae94", "#f1dca7", "#ffcb69", "#d08c60", "#997b66"}),
        palette("Cold", {"#826aed", "#c879ff", "#3bf4fb", "#f4e04d", "#caff8a", "#88a096", "#ffa69e"}),
        palette("Warm", {"#264653", "#2a9d8f", "#e9c46a", "#f4a261", "#e76f51"}),
        palette("SummerParadise", {"#ef476f", "#ffd166", "#06d6a0", "#118ab2", "#073b4c"}),
        palette("RainbowPastel",
                {"#ffadad", "#ffd6a5", "#fdffb6", "#caffbf", "#9bf6ff", "#a0c4ff", "#bdb2ff", "#ffc6ff"}),
    };
}

QStringList builtInPotenzen()
{
    // Holds 41 strings in this order: Urtinktur, 11 D, 13 C and 13 LM potencies, then three
    // ranges; the last three contain an en dash, built with fromUtf8.
    return {
        QStringLiteral("Urtinktur"), QStringLiteral("D3"), QStringLiteral("D6"), QStringLiteral("D12"),
        QStringLiteral("D24"), QStringLiteral("D30"), QStringLiteral("D60"), QStringLiteral("D100"),
        QStringLiteral("D200"), QStringLiteral("D400"), QStringLiteral("D600"), QStringLiteral("D1000"),
        QStringLiteral("C3"), QStringLiteral("C6"), QStringLiteral("C12"), QStringLiteral("C30"),
        QStringLiteral("C60"), QStringLiteral("C100"), QStringLiteral("C200"), QStringLiteral("C1.000"),
        QStringLiteral("C10.000"), QStringLiteral("C50.000"), QStringLiteral("C100.000"),
        QStringLiteral("C500.000"), QStringLiteral("C1.000.000"), QStringLiteral("LM1"), QStringLiteral("LM2"),
        QStringLiteral("LM3"), QStringLiteral("LM4"), QStringLiteral("LM6"), QStringLiteral("LM8"),
        QStringLiteral("LM10"), QStringLiteral("LM12"), QStringLiteral("LM15"), QStringLiteral("LM20"),
        QStringLiteral("LM24"), QStringLiteral("LM28"), QStringLiteral("LM30"),
        QString::fromUtf8("LM30 \u2013 LM40"), QString::fromUtf8("LM40 \u2013 LM50"),
        QString::fromUtf8("LM50 \u2013 LM100"),
    };
}
