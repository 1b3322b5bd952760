#include "foundation/logging/ColorLiteral.h"

#include "foundation/lang/JavaMessageFormat.h"
#include "foundation/logging/LiteralLocalizer.h"

#include <QtCore/QLocale>

namespace kelp::foundation {

namespace {

constexpr QColor BLACK{0, 0, 0};
constexpr QColor WHITE{255, 255, 255};
constexpr QColor PALE{240, 240, 240};
constexpr QColor PALER{248, 248, 248};

// Display colours of the process and light inks, indexed by code 1 to 24.
constexpr QColor c_aProcessInk[] = {
    {0, 255, 255},   // 1 cyan
    {255, 0, 255},   // 2 magenta
    {255, 255, 0},   // 3 yellow
    BLACK,           // 4 black
    {128, 255, 255}, // 5 light cyan
    {255, 128, 255}, // 6 light magenta
    {255, 128, 0},   // 7 orange
    {0, 255, 0},     // 8 green
    {255, 0, 0},     // 9 red
    {0, 0, 255},     // 10 blue
    {255, 200, 0},   // 11
    {128, 128, 128}, // 12
    {128, 0, 255},   // 13
    {128, 128, 255}, // 14
    WHITE,           // 15
    {255, 255, 128}, // 16
    {92, 92, 92},    // 17
    BLACK, BLACK, BLACK, BLACK, BLACK, BLACK, // 18 to 23
    PALE,            // 24
};

// Display colours of the special inks, indexed by code 129 to 143.
constexpr QColor c_aSpecialInk[] = {
    PALER,         // 129 binder
    {64, 0, 0},    // 130 mixed black
    WHITE,         // 131 special
    BLACK,         // 132 discharge
    WHITE, WHITE,  // 133, 134 further specials
    PALER,         // 135 cleaner
    PALE, PALE,    // 136, 137 clear inks
    BLACK, BLACK, BLACK, BLACK, BLACK, BLACK, // 138 to 143
};

// The key is a table key, so it never takes the digits or grouping of the operator's locale.
QString inkKey(const char *pattern, int code)
{
    return JavaMessageFormat::format(QString::fromLatin1(pattern), {code}, QLocale::c());
}

} // namespace

QString ColorLiteral::getColorName(int code)
{
    return LiteralLocalizer::getString(inkKey("i{0,number,###000}", code));
}

QString ColorLiteral::getColorShortName(int code)
{
    return LiteralLocalizer::getString(inkKey("n{0,number,###000}", code));
}

QColor ColorLiteral::getInkColor(int code)
{
    if (code >= 1 && code <= 24)
        return c_aProcessInk[code - 1];
    if (code >= 129 && code <= 143)
        return c_aSpecialInk[code - 129];
    if (code >= 144 && code <= 161)
        return WHITE;
    return BLACK;
}

} // namespace kelp::foundation
