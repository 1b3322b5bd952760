/*
 * Turns figures from job, print and model data into the texts and numbers that information panels
 * show. Unit texts come from the literal localizer by key, and paper sizes also follow the length
 * unit of the application environment. jobInkFactor() and tileInkFactor() give the multiplier that
 * scaleInks() applies to a map of amounts. Nothing is kept between calls.
 */
#include "conditions/InfoPanelText.h"

#include "jobmodel/XmlEdit.h"
#include "jobmodel/XmlPrint.h"

#include "settings/AbPropModel.h"

#include "foundation/logging/IfAppEnv.h"
#include "foundation/lang/JavaMath.h"
#include "foundation/lang/JavaMessageFormat.h"
#include "foundation/logging/LiteralLocalizer.h"
#include "foundation/values/SizeCalc.h"

#include <QtCore/QFileInfo>

namespace kelp::conditions {

namespace {

QString infoLiteralText(const char *key)
{
    return foundation::LiteralLocalizer::getString(QString::fromLatin1(key));
}

// Panel size over trimmed length; a zero length leaves the direction unscaled.
double infoSizeShare(double panelMm, double trimmedMm)
{
    return trimmedMm == 0 ? 1.0 : panelMm / trimmedMm;
}

} // namespace

QString InfoPanelText::parentFolder(const QString &path)
{
    return path.isEmpty() ? QString() : QFileInfo(path).absolutePath();
}

QString InfoPanelText::withCount(const QString &text, int count, const char *unitKey)
{
    return foundation::JavaMessageFormat::format(QStringLiteral("{0} ({1}{2})"),
                                                 {text, count, infoLiteralText(unitKey)});
}

QString InfoPanelText::paperSize(double widthMm, double heightMm)
{
    // Without an environment the size is shown in millimetres; 1 is the only unit value that
    // selects inches.
    const foundation::IfAppEnv *env = foundation::IfAppEnv::get();
    const bool inch = env && env->getLengthUnit() == 1;
    // Both lengths with two decimals ("100.00 x 60.00"), where the shortest text of a rounded
    // length would drop the zeros of one and not of the other.
    const auto text = [inch](double mm) {
        return twoDecimals(inch ? foundation::SizeCalc::convMmToInchStr(mm, 2)
                                : foundation::SizeCalc::roundMmStr(mm, 2));
    };
    return foundation::JavaMessageFormat::format(
        QStringLiteral("{0} x {1} {2}"),
        {text(widthMm), text(heightMm), infoLiteralText(inch ? "u014" : "u011")});
}

// Counts the digits after the point and adds the missing ones: "5" becomes "5.00" and "12.5"
// becomes "12.50". Longer decimals are not cut.
QString InfoPanelText::twoDecimals(const QString &length)
{
    constexpr qsizetype DECIMALS = 2;
    // A length in the exponent form is written as it is.
    if (length.contains(QLatin1Char('E')))
        return length;
    const qsizetype point = length.indexOf(QLatin1Char('.'));
    const qsizetype shown = point < 0 ? 0 : length.size() - point - 1;
    if (shown >= DECIMALS)
        return length;
    return length + (point < 0 ? QStringLiteral(".") : QString())
         + QString(DECIMALS - shown, QLatin1Char('0'));
}

double InfoPanelText::jobInkFactor(const jobmodel::XmlEdit *edit, const jobmodel::XmlPrint *print)
{
    double factor = 1.0;
    if (edit) {
        factor = edit->queryDuplicate();
        if (edit->queryPaneling() != 0) {
            // By count, 2 copies of 3 by 2 panels with 2 layers give 2 * 3 * 2 * 2 = 24. By size,
            // a 500 mm panel over a 1000 mm trimmed length gives 0.5 for that direction.
            if (edit->queryPanelSizeWay() != 0) {
                factor = factor * edit->queryPanelScanCounts() * edit->queryPanelFeedCounts();
            } else {
                factor = factor
                    * infoSizeShare(edit->getPanelScanSize().value_or(0), edit->calcTrimedScanMm())
                    * infoSizeShare(edit->getPanelFeedSize().value_or(0), edit->calcTrimedFeedMm());
            }
        }
    }
    return factor * tileInkFactor(print);
}

double InfoPanelText::tileInkFactor(const jobmodel::XmlPrint *print)
{
    // A missing print document counts as 0 layers, and 0 or 1 gives 1.0, so the ink is not
    // multiplied down to nothing.
    const int layers = print ? print->queryOverprint() : 0;
    return layers > 1 ? double(layers) : 1.0;
}

std::map<int, qint64> InfoPanelText::scaleInks(const std::map<int, int> &inks, double factor)
{
    // Because amounts are truncated one by one, the shown figures need not add up to the scaled
    // total: two inks of 3 at factor 1.5 show 4 each, while the total would be 9.
    std::map<int, qint64> shown;
    for (const auto &[ink, amount] : inks)
        shown[ink] = foundation::JavaMath::toLong(factor * amount);
    return shown;
}

int InfoPanelText::valueToPercent(int value)
{
    // Working in double keeps the fraction until the rounding: 127 gives about 49.8 and so 50,
    // where integer division would give 49.
    return int(foundation::JavaMath::round(double(value) * 100 / 255));
}

std::optional<QString> InfoPanelText::illumination(const settings::AbPropModel *model, int value)
{
    if (!model)
        return std::nullopt;
    const QList<int> numbers = model->getUvIlluminationValue();
    const QStringList texts = model->getUvIlluminationString();
    std::optional<QString> found;
    // The lists are paired by index, so the loop stops at the end of the shorter one.
    for (int i = 0; i < numbers.size() && i < texts.size(); ++i)
        if (numbers[i] == value)
            found = texts[i] + infoLiteralText("u111");
    return found;
}

} // namespace kelp::conditions
