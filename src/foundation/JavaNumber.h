// Numbers as text the way Java writes and reads them: Double.toString/Float.toString (shortest
// digits that read back the same value, "1.0", "1.0E-4", "1.5E7") and Double.parseDouble.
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
