// Numbers as text the way Java writes and reads them: Double.toString/Float.toString (shortest
// digits that read back the same value, "1.0", "1.0E-4", "1.5E7") and Double.parseDouble.
//
// Kept on purpose: toString gives the shortest digits, as Java 19 and later print them, not the
// Java 17 runtime's, which sometimes prints a digit more or a near miss (2.0E-3 as "0.0020",
// 1.0E23 as "9.999999999999999E22"). Both read back as the same double, so stored files stay
// equal in value either way. DecimalFormat, whose rounding starts from the runtime's digits,
// follows Java 17 there (see JavaDecimalFormat). Dates keep the pre-CLDR ja_JP styles (see
// JavaDateFormat).
#pragma once

#include <QtCore/QString>

#include <optional>

namespace kelp::foundation {

class JavaNumber {
public:
    static QString toString(double value);
    static QString toString(float value);
    // Double.parseDouble: surrounding blanks, a sign, "NaN", "Infinity" and a trailing
    // d/D/f/F are accepted; nullopt where Java raises NumberFormatException.
    static std::optional<double> parseDouble(const QString &text);
};

} // namespace kelp::foundation
