/*
 * Walks the print and edit settings in a fixed order and stops at the first one the engine cannot
 * use, so one call refuses at most one setting. A refusal is reported with the setting's name and
 * ends the check with VEX_FAILED; a number out of range is only logged and the walk goes on.
 * Neither document is changed, so a clamped ruling is not stored: orbScreenLpi gives it again to
 * whoever needs it.
 */
#include "OrbSettingsCheck.h"

#include "OrbPlanes.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <utility>

namespace kelp::vex::orb {

namespace {
namespace orbcheck {

const QString CHECK_FILE = QStringLiteral("OrbSettingsCheck.cpp");

// Read by both orbDischargeArea and orbCheckSettings, so the plate laid and the code checked hang
// on the same model attribute.
const QString DISCHARGE_KEY = QStringLiteral("F_AutoDischargeComposition");

// Ends the check: the setting and the value it holds go with the error.
int refuse(IfVexCallback *cb, const char *setting, const QString &value)
{
    // The line passed on is this one for every refusal, so only the setting's name in the detail
    // tells them apart.
    orbReportError(cb, ORB_ERR_SETTING, QStringLiteral("%1 %2").arg(QLatin1String(setting), value),
                   __LINE__);
    return VEX_FAILED;
}

int refuseCode(IfVexCallback *cb, const char *setting, int value)
{
    return refuse(cb, setting, QString::number(value));
}

bool known(int value, std::initializer_list<int> codes)
{
    return std::find(codes.begin(), codes.end(), value) != codes.end();
}

// Silent when the value was in range or there is no callback. An amLpi of 200 is logged as "amLpi
// 200 taken as 150".
void logClamp(IfVexCallback *cb, const char *setting, int value, int used)
{
    if (cb && value != used)
        cb->notifyLog(
            1, QStringLiteral("%1 %2 taken as %3").arg(QLatin1String(setting)).arg(value).arg(used),
            CHECK_FILE, __LINE__);
}

// A screen's ruling (clamped, logged) and its angles (any finite number).
int checkScreen(IfVexCallback *cb, const char *lpiName, int lpi,
                std::initializer_list<std::pair<const char *, float>> angles)
{
    // The ruling is logged before the angles are tested, so a clamp can stand in the log of a RIP
    // that is then refused. The cast loses nothing, as orbScreenLpi clamps whole numbers.
    logClamp(cb, lpiName, lpi, int(orbScreenLpi(lpi)));
    for (const auto &[name, angle] : angles) {
        if (!std::isfinite(angle))
            return refuse(cb, name, QString::number(double(angle)));
    }
    return VEX_SUCCESS;
}

// Composition densities are ink values: outside 0..255 they are clamped (logged).
void logDensities(IfVexCallback *cb, const char *setting, const QList<int> &densities)
{
    // Only logs: OrbSpecialPlates does its own clamping to the same range, and the two must stay
    // alike for the log to be true. A density of 300 is logged as 255, one of -5 as 0.
    for (const int density : densities)
        logClamp(cb, setting, density, std::clamp(density, 0, 255));
}

} // namespace orbcheck
} // namespace

double orbScreenLpi(int lpi)
{
    return std::clamp(lpi, ORB_LPI_MIN, ORB_LPI_MAX);
}

int orbDischargeArea(const IfVexPrint &print, const IfVexEdit &edit)
{
    // The document's code is passed on as it stands; orbCheckSettings refuses codes other than 0,
    // 1 and 2 under the same attribute.
    return print.queryModelBooleanAttribute(orbcheck::DISCHARGE_KEY)
               ? edit.queryAutoDischargeComposition()
               : 0;
}

int orbCheckSettings(IfVexCallback *cb, OrbRipKind kind, const IfVexPrint &print,
                     const IfVexEdit &edit)
{
    using namespace orbcheck;
    // RipSep reads its own shape, ruling and angles; the other kinds go by the halftone code
    // instead.
    if (kind == OrbRipKind::RipSep) {
        if (const int shape = print.queryRipSepShape(); shape < 0 || shape > AM_SHAPE_MAX)
            return refuseCode(cb, "ripSepShape", shape);
        if (checkScreen(cb, "ripSepLpi", print.queryRipSepLpi(),
                        {{"ripSepAngleCyan", print.queryRipSepAngleCyan()},
                         {"ripSepAngleMagenta", print.queryRipSepAngleMagenta()},
                         {"ripSepAngleYellow", print.queryRipSepAngleYellow()},
                         {"ripSepAngleBlack", print.queryRipSepAngleBlack()}}) != VEX_SUCCESS)
            return VEX_FAILED;
    } else {
        const int halftone = print.queryHalftone();
        if (halftone < 0 || halftone > VEX_HALFTONE_MAX)
            return refuseCode(cb, "halftone", halftone);
        // The AM ruling and angles are looked at only under the two AM codes, so an unusable angle
        // does not stop a RIP with another halftone.
        if (known(halftone, {VEX_HALFTONE_AM, VEX_HALFTONE_AM_FINE}) &&
            checkScreen(cb, "amLpi", print.queryAmLpi(),
                        {{"amAngleCyan", print.queryAmAngleCyan()},
                         {"amAngleMagenta", print.queryAmAngleMagenta()},
                         {"amAngleYellow", print.queryAmAngleYellow()},
                         {"amAngleBlack", print.queryAmAngleBlack()}}) != VEX_SUCCESS)
            return VEX_FAILED;
    }

    // The page turns by quarter turns only; another angle would swap the frame of a page that
    // is never turned.
    if (const int rotate = edit.queryRotate(); rotate % 90 != 0)
        return refuseCode(cb, "rotate", rotate);

    // The model decides how strict this is: a code of 7 ends the RIP where the model offers
    // discharge, and is only logged where it does not, since orbDischargeArea then answers 0.
    const int discharge = edit.queryAutoDischargeComposition();
    if (print.queryModelBooleanAttribute(DISCHARGE_KEY)) {
        if (!known(discharge, {0, 1, 2}))
            return refuseCode(cb, "autoDischargeComposition", discharge);
    } else if (discharge != 0 && cb) {
        cb->notifyLog(1,
                      QStringLiteral("autoDischargeComposition %1 not laid: the printer's model "
                                     "has no automatic discharge")
                          .arg(discharge),
                      CHECK_FILE, __LINE__);
    }

    if (kind == OrbRipKind::WhiteGenerate) {
        if (const int white = edit.queryAutoWhiteComposition(); !known(white, {0, 1, 2}))
            return refuseCode(cb, "autoWhiteComposition", white);
        if (const int order = edit.queryAutoWhiteCompositionOrder(); !known(order, {0, 1}))
            return refuseCode(cb, "autoWhiteCompositionOrder", order);
        // The order matters only when special colour is composed or overprinted, so an unknown
        // code passes while both are off.
        if (edit.querySpecialColorComposition() || print.querySpecialColorOverPrint()) {
            if (const int order = print.querySpecialColorCompositionOrder(); !known(order, {0, 1}))
                return refuseCode(cb, "specialColorCompositionOrder", order);
        }
    }

    if (print.querySpecialColorset() != 0) {
        const bool special = edit.querySpecialColorComposition();
        // The area is tested only while its composition is on; the clear area below follows the
        // same rule with its own switch.
        if (const int area = edit.querySpecialColorCompositionArea();
            special && !known(area, {1, 2}))
            return refuseCode(cb, "specialColorCompositionArea", area);
        if (const int area = edit.queryClearCompositionArea();
            edit.queryClearComposition() && !known(area, {1, 2}))
            return refuseCode(cb, "clearCompositionArea", area);
        // Logged even with special composition off, because the clear inks take their densities
        // from this same list.
        logDensities(cb, "specialColorCompositionDensity",
                     edit.querySpecialColorCompositionDensity());
        if (special && edit.querySpecialInkEmphasis())
            logDensities(cb, "specialInkEmphasisMaxDensity",
                         edit.querySpecialInkEmphasisMaxDensity());
    }
    return VEX_SUCCESS;
}

} // namespace kelp::vex::orb
