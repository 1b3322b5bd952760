/*
 * Lists the ink codes for the special-colour tabs by merging a job's ink set with the inks in the
 * printer's slots, and converts stored densities to percent and back.
 */
#include "color/SpecialInkList.h"

#include "jobmodel/XmlPrint.h"

#include "settings/AbPrnStat.h"
#include "settings/InkItem.h"
#include "settings/InkStat.h"

#include "foundation/logging/InkLiteral.h"
#include "foundation/lang/JavaMath.h"

#include <algorithm>

namespace kelp::color {

QList<int> SpecialInkList::getSetCodes(const jobmodel::XmlPrint &print)
{
    QList<int> codes;
    for (const settings::InkItem &ink : print.getSpecialInksetColorCodes())
        codes.append(ink.getCode().value_or(0));
    return codes;
}

std::optional<QList<int>> SpecialInkList::getPrinterInks(const settings::AbPrnStat *status)
{
    // No status gives no list, while a status without matching slots gives an empty one.
    if (!status)
        return std::nullopt;
    QList<int> inks;
    for (int slot = 0; slot < status->getInkSlotCount(); ++slot) {
        const int color = status->getInkStat(slot).getInkColor();
        if (color >= 9 && color <= 128)
            inks.append(color);
    }
    return inks;
}

QList<int> SpecialInkList::getInks(const jobmodel::XmlPrint &print,
                                   const std::optional<QList<int>> &printer)
{
    QList<int> codes = getSetCodes(print);
    // Both lists are matched by position: codes {131, 5, 133} with printer inks {20, 30} become
    // {20, 5, 133}, as position 2 has no printer ink.
    for (int i = 0; printer && i < codes.size(); ++i) {
        const int code = codes.at(i);
        if ((code == 131 || code == 133 || code == 134) && printer->size() > i)
            codes[i] = printer->at(i);
    }
    return codes;
}

bool SpecialInkList::isOnlyClear(const QList<int> &codes)
{
    return !codes.isEmpty() &&
           std::all_of(codes.cbegin(), codes.cend(), foundation::InkLiteral::isClearInk);
}

int SpecialInkList::toPercent(int stored)
{
    return int(foundation::JavaMath::round(stored * 100.0 / 255.0));
}

int SpecialInkList::fromPercent(int percent)
{
    // 50 percent is 127.5, stored as 128, which toPercent shows as 50 again.
    return int(foundation::JavaMath::round(percent * 255.0 / 100.0));
}

} // namespace kelp::color
