/*
 * Applies the rules of colour replacement to packed KCMY values and ink codes. A pixel test runs
 * from isReplaceable through getGradationKcmy to isTone, and the preview reader enters the same
 * path through a rules object that install registers. The ink list is built in two passes, first
 * over the profile's inks and then over those of the special set. Apart from that registered
 * object, nothing here keeps state between calls.
 */
#include "color/ColorUtil.h"

#include "foundation/logging/InkLiteral.h"
#include "jobstore/BmfUtil.h"
#include "jobstore/IfReplaceColorUtil.h"
#include "settings/AbPrnStat.h"
#include "settings/DeviceProfile.h"
#include "settings/InkNames.h"
#include "settings/SpecialInksetItem.h"

namespace kelp::color {

namespace {
namespace colorutil {

// The first argument must be 250 or more and the other three exactly 2 or 3, so 0 and 1 fail too.
// For 0x02FC0303, c is 252 and k, m and y are 2, 3 and 3, which gives GRADATION_C.
bool isTone(int full, int a, int b, int c)
{
    auto low = [](int v) { return v == 2 || v == 3; };
    return full >= 250 && low(a) && low(b) && low(c);
}

// The preview reader's view of the rules.
class ReplaceColorRules final : public jobstore::IfReplaceColorUtil {
public:
    bool isReplaceablePixel(bool vector, int colorSpace, std::int32_t kcmy,
                            int spotIndex) const override
    {
        return ColorUtil::isReplaceable(vector, colorSpace, kcmy, spotIndex);
    }
    int getRasterColorCode(std::int32_t kcmy) const override
    {
        return ColorUtil::getGradationKcmy(kcmy);
    }
};

} // namespace colorutil
} // namespace

std::int32_t ColorUtil::getGradationKcmy(std::int32_t kcmy)
{
    const int k = getK(kcmy);
    const int c = getC(kcmy);
    const int m = getM(kcmy);
    const int y = getY(kcmy);
    // At most one of the four tests can pass, because a channel at 250 or more is never 2 or 3, so
    // their order does not affect the result.
    if (colorutil::isTone(k, c, m, y))
        return GRADATION_K;
    if (colorutil::isTone(c, k, m, y))
        return GRADATION_C;
    if (colorutil::isTone(m, k, c, y))
        return GRADATION_M;
    if (colorutil::isTone(y, k, c, m))
        return GRADATION_Y;
    return GRADATION_NONE;
}

bool ColorUtil::isReplaceable(bool vector, int colorSpace, std::int32_t kcmy, int spotIndex)
{
    if (colorSpace != CS_GRAY && colorSpace != CS_CMYK)
        return false;
    // Vector pixels are accepted before the spot index is looked at. A raster pixel with a spot
    // index of 0 or below goes on to the tone test.
    if (vector)
        return true;
    if (spotIndex > 0)
        return false;
    return getGradationKcmy(kcmy) != GRADATION_NONE;
}

std::int32_t ColorUtil::getComplementaryKcmy(std::int32_t kcmy)
{
    const std::int32_t rgb = jobstore::BmfUtil::KcmyToRgb(kcmy);
    // Inverting the integer also inverts its top byte, so the mask keeps just the 24 colour bits:
    // 0x00FFFF becomes 0xFF0000.
    return jobstore::BmfUtil::RgbToKcmy(~rgb & 0x00FFFFFF);
}

bool ColorUtil::isSpecialPlaceholder(int code)
{
    using foundation::InkLiteral;
    return code == InkLiteral::SPECIAL || code == InkLiteral::SPECIAL2 ||
           code == InkLiteral::SPECIAL3;
}

QList<int> ColorUtil::getInks(const settings::DeviceProfile *profile,
                              std::optional<int> specialColorset,
                              const std::optional<QList<int>> &installed, bool includeMarked,
                              bool resolve, bool includeClear)
{
    QList<int> inks;
    if (!profile)
        return inks;
    for (const settings::InkItem &ink : profile->getProfileInks()) {
        if (!ink.getCode())
            continue;
        // An ink without an attribute counts as 0, that is, as unmarked.
        if (!includeMarked && (ink.getAttr().value_or(0) & 1) != 0)
            continue;
        inks.append(*ink.getCode());
    }
    const std::optional<settings::SpecialInksetItem> set =
        profile->getSpecialInksetItem(specialColorset);
    if (!set)
        return inks;
    // A null pointer turns the substitution off; otherwise it refers to the caller's list, which
    // is not copied.
    const QList<int> *fitted = resolve && installed ? &*installed : nullptr;
    qsizetype j = 0;
    for (const settings::InkItem &ink : set->getInks()) {
        if (!ink.getCode())
            continue;
        int code = *ink.getCode();
        if (!includeClear && foundation::InkLiteral::isClearInk(code))
            continue;
        // A profile that carries the special ink among its own inks (a white of a "4 colors +
        // White" set) names it once: it is one plate, not two columns.
        if (inks.contains(code))
            continue;
        if (fitted && j < fitted->size() && isSpecialPlaceholder(code))
            code = fitted->at(j);
        // j counts every set ink that is kept, placeholder or not, while skipped inks leave it
        // alone. With installed inks 20 and 21, a set of the ordinary ink 40 followed by a
        // placeholder gives 40 and 21.
        ++j;
        inks.append(code);
    }
    return inks;
}

QMap<int, QString> ColorUtil::getInkNames(const settings::DeviceProfile *profile,
                                          std::optional<int> specialColorset)
{
    return settings::InkNames::ofProfile(profile, specialColorset).getNames();
}

std::optional<QList<int>> ColorUtil::getInstalledSpecialInks(const settings::AbPrnStat *status)
{
    if (!status)
        return std::nullopt;
    QList<int> slotInks;
    const int count = status->getInkSlotCount();
    for (int slot = 0; slot < count; ++slot)
        slotInks.append(status->getInkStat(slot).getInkColor());
    return getInstalledSpecialInks(slotInks);
}

QList<int> ColorUtil::getInstalledSpecialInks(const QList<int> &slotInks)
{
    // Process inks 1 to 8 and the special codes from 129 on are no installed special inks.
    QList<int> inks;
    for (const int code : slotInks) {
        if (code >= 9 && code <= 128)
            inks.append(code);
    }
    return inks;
}

void ColorUtil::install()
{
    // Static storage keeps the registered address valid after this method returns.
    static colorutil::ReplaceColorRules c_oRules;
    jobstore::IfReplaceColorUtil::setInstance(&c_oRules);
}

} // namespace kelp::color
