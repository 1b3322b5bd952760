/*
 * Computes the values the print mode tab stores or shows from its arguments alone, so each result
 * depends on nothing but the call.
 */
#include "printcondition/PrintModeRule.h"

#include <algorithm>
#include <cmath>

namespace kelp::printcondition {

double PrintModeRule::snapAfterFeed(double feedMm, double storedMm)
{
    if (feedMm >= 1.0)
        return feedMm;
    // Stored 1.0 and stepped to 0.9 gives 0; stored 0 and stepped to 0.1 gives 1.
    return feedMm < storedMm ? 0.0 : 1.0;
}

int PrintModeRule::scanDryOf(double seconds)
{
    const double tenths = std::round(seconds * 10.0);
    return int(tenths);
}

QList<int> PrintModeRule::editDotSize(const QList<int> &sizes, Dot dot, int value)
{
    int small = sizes.value(0);
    int medium = sizes.value(1);
    int large = sizes.value(2);
    switch (dot) {
    case Dot::Large:
        large = value;
        medium = std::min(medium, large);
        small = std::min(small, large);
        break;
    case Dot::Medium:
        // The new medium is capped first, because small is then measured against the capped value.
        // From {10, 20, 30}, medium 40 gives {10, 30, 30} and medium 5 gives {5, 5, 30}.
        medium = std::min(value, large);
        small = std::min(small, medium);
        break;
    case Dot::Small:
        small = std::min(value, medium);
        break;
    }
    return {small, medium, large};
}

} // namespace kelp::printcondition
