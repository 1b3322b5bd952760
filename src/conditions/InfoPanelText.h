// The texts and figures the read-only information panels show, apart from their widgets: the
// "name (count unit)" form, paper sizes in the environment's unit, scaled ink amounts, 0..255
// values as percents and the model's illumination texts. Static only; any thread.
#pragma once

#include <QtCore/QList>
#include <map>
#include <QtCore/QString>

#include <optional>

namespace kelp::jobmodel {
class XmlEdit;
class XmlPrint;
}

namespace kelp::settings {
class AbPropModel;
}

namespace kelp::conditions {

class InfoPanelText {
public:
    // The folder holding a file path; empty for an empty path.
    static QString parentFolder(const QString &path);
    // "{0} ({1}{2})": text, count and the literal text of unitKey, with no blank between the
    // count and the unit.
    static QString withCount(const QString &text, int count, const char *unitKey);
    // "{0} x {1} {2}" in millimetres with "u011", or in inches with "u014", both lengths
    // rounded to two decimals and shown with two.
    static QString paperSize(double widthMm, double heightMm);
    // A length text with fewer than two decimals, padded with zeros to two.
    static QString twoDecimals(const QString &length);

    // The factor a job's ink use is shown at: copies, then panels (by count, or by size over
    // the trimmed length; a trimmed length of 0 leaves that direction at 1), then layers above 1.
    static double jobInkFactor(const jobmodel::XmlEdit *edit, const jobmodel::XmlPrint *print);
    // A tile's: only its layers above 1.
    static double tileInkFactor(const jobmodel::XmlPrint *print);
    // Each amount times the factor, truncated toward zero as a 64-bit integer on its own.
    static std::map<int, qint64> scaleInks(const std::map<int, int> &inks, double factor);

    // A 0..255 value as a whole percent, rounded half up (128 gives 50).
    static int valueToPercent(int value);
    // The model's illumination entry whose number equals value, followed by the "u111" text
    // (the last of several matches); nullopt when none matches.
    static std::optional<QString> illumination(const settings::AbPropModel *model, int value);

private:
    InfoPanelText() = delete;
};

} // namespace kelp::conditions
