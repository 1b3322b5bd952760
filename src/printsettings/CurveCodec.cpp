/*
 * Converts curves and control points to and from comma-separated text stored under a preset key.
 * Reading is all or nothing: parseInt judges each number, and one bad element logs the text and
 * gives none. Single-point edits read the whole list, change the map and write the whole list
 * back, so the preset's text is the only state.
 */
#include "printsettings/CurveCodec.h"

#include "settings/AbTextProperty.h"

#include "foundation/lang/ExceptionUtil.h"
#include "foundation/logging/SimpleExceptionHandler.h"

#include <QtCore/QStringList>

namespace kelp::printsettings {

namespace {

void codecLogAbnormal(const QString &text)
{
    // What abnormalReturn throws stops here and goes to the handler, so a malformed preset is
    // logged and the getter can still return none.
    try {
        foundation::ExceptionUtil::abnormalReturn(text);
    } catch (...) {
        foundation::SimpleExceptionHandler::handleCurrent();
    }
}

} // namespace

std::optional<int> CurveCodec::parseInt(QStringView text)
{
    qsizetype index = 0;
    if (!text.isEmpty() && (text.at(0) == QLatin1Char('-') || text.at(0) == QLatin1Char('+')))
        index = 1;
    // Catches both an empty text (0 == 0) and a lone sign (1 == 1).
    if (index == text.size())
        return std::nullopt;
    // toInt alone would be too lenient, since it ignores surrounding whitespace; " 5" has to fail
    // here.
    for (qsizetype i = index; i < text.size(); ++i) {
        if (text.at(i) < QLatin1Char('0') || text.at(i) > QLatin1Char('9'))
            return std::nullopt;
    }
    bool ok = false;
    const int value = text.toInt(&ok, 10);
    // With the characters checked, only the range can still fail: 2147483648 passes the loop but
    // leaves ok false.
    return ok ? std::optional<int>(value) : std::nullopt;
}

void CurveCodec::setCurve(settings::AbTextProperty &preset, const QString &key,
                          const std::optional<Curve> &curve)
{
    // None and an empty curve both become an empty text, so an empty curve reads back as none.
    QStringList values;
    if (curve) {
        values.reserve(curve->size());
        for (int value : *curve)
            values.append(QString::number(value));
    }
    preset.set(key, values.join(QLatin1Char(',')));
}

std::optional<CurveCodec::Curve> CurveCodec::getCurve(const settings::AbTextProperty &preset,
                                                      const QString &key)
{
    const QString text = preset.getString(key);
    if (text.isEmpty())
        return std::nullopt;
    Curve curve;
    // split keeps empty parts, so "1,,3" or a trailing comma yields an empty element and the whole
    // curve is refused.
    for (QStringView element : QStringView(text).split(QLatin1Char(','))) {
        const std::optional<int> value = parseInt(element);
        if (!value) {
            codecLogAbnormal(QStringLiteral("no curve in %1=%2").arg(key, text));
            return std::nullopt;
        }
        curve.append(*value);
    }
    return curve;
}

void CurveCodec::setControls(settings::AbTextProperty &preset, const QString &key,
                             const std::optional<Controls> &controls)
{
    QStringList points;
    if (controls) {
        // The map's order gives ascending x. Its keys are not written, so each key must equal its
        // point's x or the point moves when read back.
        for (const QPoint &point : *controls)
            points.append(QString::number(point.x()) + QLatin1Char(':') +
                          QString::number(point.y()));
    }
    preset.set(key, points.join(QLatin1Char(',')));
}

std::optional<CurveCodec::Controls> CurveCodec::getControls(const settings::AbTextProperty &preset,
                                                            const QString &key)
{
    const QString text = preset.getString(key);
    if (text.isEmpty())
        return std::nullopt;
    Controls controls;
    for (QStringView pair : QStringView(text).split(QLatin1Char(','))) {
        // A pair without its colon is as malformed as a non-integer part.
        const qsizetype colon = pair.indexOf(QLatin1Char(':'));
        const std::optional<int> x = colon < 0 ? std::nullopt : parseInt(pair.left(colon));
        // Only the first colon separates: "10:20:30" leaves "20:30" for y, which parseInt refuses.
        const std::optional<int> y = colon < 0 ? std::nullopt : parseInt(pair.mid(colon + 1));
        if (!x || !y) {
            codecLogAbnormal(QStringLiteral("no control points in %1=%2").arg(key, text));
            return std::nullopt;
        }
        // A repeated x keeps the later pair: "0:5,0:9" gives only (0, 9).
        controls.insert(*x, QPoint(*x, *y));
    }
    return controls;
}

void CurveCodec::setControl(settings::AbTextProperty &preset, const QString &key,
                            const QPoint &point)
{
    std::optional<Controls> controls = getControls(preset, key);
    if (!controls || controls->isEmpty())
        return;
    controls->insert(point.x(), point);
    setControls(preset, key, controls);
}

std::optional<QPoint> CurveCodec::deleteControl(settings::AbTextProperty &preset,
                                                const QString &key, int x)
{
    std::optional<Controls> controls = getControls(preset, key);
    if (!controls || controls->isEmpty())
        return std::nullopt;
    const auto found = controls->find(x);
    if (found == controls->end())
        return std::nullopt;
    // Copied before the erase, which invalidates the iterator.
    const QPoint removed = found.value();
    controls->erase(found);
    // Removing the last point stores an empty text, after which setControl adds nothing to this
    // key.
    setControls(preset, key, controls);
    return removed;
}

int CurveCodec::getInterpolationType(const settings::AbTextProperty &preset, const QString &key)
{
    return preset.containsKey(key) ? preset.getInteger(key) : 0;
}

} // namespace kelp::printsettings
