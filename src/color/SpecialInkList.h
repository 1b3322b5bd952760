// The special inks of a job's special ink set as the special-colour tabs show them: the set's
// colour codes with the placeholders 131, 133 and 134 replaced by the extra inks the printer
// last reported, the clear-only test and the percent conversion of stored densities. Stateless.
#pragma once

#include <QtCore/QList>

#include <optional>

namespace kelp::jobmodel {
class XmlPrint;
}

namespace kelp::settings {
class AbPrnStat;
}

namespace kelp::color {

class SpecialInkList {
public:
    // The colour codes of the set's inks, in set order (an ink without code counts as 0).
    static QList<int> getSetCodes(const jobmodel::XmlPrint &print);
    // The extra inks (codes 9 to 128) of the printer's status, in slot order; none without a
    // status.
    static std::optional<QList<int>> getPrinterInks(const settings::AbPrnStat *status);
    // The set's codes with the placeholder at position i (131, 133, 134) replaced by the
    // printer's extra ink i when the printer reported at least i + 1 of them.
    static QList<int> getInks(const jobmodel::XmlPrint &print,
                              const std::optional<QList<int>> &printerInks);
    // A set of only clear inks (an empty set is not).
    static bool isOnlyClear(const QList<int> &codes);
    // Stored 0..255 shown as 0..100 percent and back, rounded half up.
    static int toPercent(int stored);
    static int fromPercent(int percent);

    SpecialInkList() = delete;
};

} // namespace kelp::color
