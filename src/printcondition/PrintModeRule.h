// The value rules of the print mode tab that do not depend on widgets: the feed after print,
// the drying pause and the three dot sizes. Stateless; any thread.
#pragma once

#include <QtCore/QList>

namespace kelp::printcondition {

class PrintModeRule {
public:
    // The feed after print is 0 or at least 1 mm: a value below 1 mm snaps to 0 when the
    // operator stepped down from the stored feed, else to 1 mm.
    static double snapAfterFeed(double feedMm, double storedMm);
    // The stored drying pause in 100 ms units. The seconds are rounded to one decimal first,
    // so 0.3 s (2.999... after the product) stores 3, not 2.
    static int scanDryOf(double seconds);
    // Dot sizes {small, medium, large} after one of them was set to value: large lowers medium
    // and small to it, medium is kept at most large and lowers small, small is kept at most
    // medium. Missing entries read as 0.
    enum class Dot { Small = 0, Medium = 1, Large = 2 };
    static QList<int> editDotSize(const QList<int> &sizes, Dot dot, int value);
    PrintModeRule() = delete;
};

} // namespace kelp::printcondition
