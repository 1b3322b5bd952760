/*
 * Maps the status library's numeric codes to localized texts through literal keys, and tests codes
 * for the remote line and for unreported values. Engine states are decoded in two ways, by bit
 * priority below ENGN_BIT_LIMIT and by exact value from there on. Lengths go to UnitUtil for
 * formatting.
 */
#include "foundation/native/PrnStatLiteral.h"

#include "foundation/logging/LiteralLocalizer.h"
#include "foundation/values/UnitUtil.h"

namespace kelp::foundation {

namespace {

QString literal(const char *key)
{
    return LiteralLocalizer::getString(QString::fromLatin1(key));
}

QString emptyText()
{
    return QString(QLatin1String(""));
}

} // namespace

QString PrnStatLiteral::getEngineStatus(int state)
{
    if (state < ENGN_BIT_LIMIT) {
        // Bit 0x01 wins over 0x04, which wins over 0x02.
        if (state & ENGN_BIT_1)
            return literal("s001");
        // State 6 (0x04 and 0x02) ends here with "s003"; state 8 has none of the three bits and
        // falls through to "s000".
        if (state & ENGN_BIT_4)
            return literal("s003");
        if (state & ENGN_BIT_2)
            return literal("s002");
        return literal("s000");
    }
    switch (state) {
    case 16:
        return literal("s004");
    case 17:
        return literal("s005");
    case 32:
        return literal("s006");
    case 33:
        return literal("s007");
    case 34:
        return literal("s008");
    default:
        return emptyText();
    }
}

QString PrnStatLiteral::getHeaterStatus(int state)
{
    switch (state) {
    case HEATER_OFF:
        return literal("s050");
    case 1:
        return literal("s042");
    case 2:
        return literal("s043");
    case 3:
        return literal("s044");
    default:
        return emptyText();
    }
}

QString PrnStatLiteral::getWiperStatus(int state)
{
    switch (state) {
    case WIPER_OFF:
        return literal("s050");
    case WIPER_ON:
        return literal("s051");
    default:
        return emptyText();
    }
}

bool PrnStatLiteral::isRemote(int state)
{
    // The low four bits are ignored: 33 (0x21) masks to 0x20 and is remote, 17 (0x11) masks to
    // 0x10 and is not.
    return (state & MASK_ENGN_LINE) == ENGN_LINE_REMOTE;
}

QString PrnStatLiteral::getMediaHeightString(double mm)
{
    // An exact comparison works here because -1.0 has an exact double representation.
    if (mm == LENGTH_NOT_REPORTED)
        return literal("c326");
    return UnitUtil::getLengthString(mm);
}

QString PrnStatLiteral::getMediaWidthString(double mm)
{
    return UnitUtil::getLengthString(mm);
}

bool PrnStatLiteral::isNotReported(std::int64_t value)
{
    return value == VALUE_NOT_REPORTED;
}

} // namespace kelp::foundation
