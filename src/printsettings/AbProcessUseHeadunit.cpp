/*
 * Chooses the head-unit rule for a printer model and holds the unit count and current mask that
 * the rule classes work on.
 */
#include "AbProcessUseHeadunit.h"

#include "ProcUseHead010501.h"
#include "ProcUseHead010502.h"
#include "ProcUseHead010503.h"

#include <algorithm>

namespace kelp::printsettings {

namespace {
// An int mask holds at most 30 units without reaching the sign bit.
constexpr int kMaxHeadunitCount = 30;
} // namespace

// A count of 40 becomes 30 and a negative one 0, so _bitOf stays within bits 0 to 29 for every
// valid unit index.
AbProcessUseHeadunit::AbProcessUseHeadunit(int headunitCount)
    : i_nHeadunit(std::clamp(headunitCount, 0, kMaxHeadunitCount))
{
}

AbProcessUseHeadunit::~AbProcessUseHeadunit() = default;

std::unique_ptr<AbProcessUseHeadunit> AbProcessUseHeadunit::create(const QString &modelCode,
                                                                   const QString &subCode,
                                                                   int headunitCount)
{
    // Model "0105" with sub code "01" gives "ProcUseHead010501"; a name that matches no rule ends
    // in null.
    const QString name = QLatin1String(CLASS_PREFIX) + modelCode + subCode;
    if (name == QLatin1String("ProcUseHead010501"))
        return std::make_unique<ProcUseHead010501>(headunitCount);
    if (name == QLatin1String("ProcUseHead010502"))
        return std::make_unique<ProcUseHead010502>(headunitCount);
    if (name == QLatin1String("ProcUseHead010503"))
        return std::make_unique<ProcUseHead010503>(headunitCount);
    return nullptr;
}

void AbProcessUseHeadunit::setUseHeadunitValue(int value)
{
    // Kept as a mask, -1 would have every bit set and read as all units selected.
    i_nValue = value == -1 ? 0 : value;
}

int AbProcessUseHeadunit::getUseHeadunitValue() const
{
    return i_nValue;
}

} // namespace kelp::printsettings
