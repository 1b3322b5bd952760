// The text forms of curves, control points and interpolation types in the adjustment presets:
// a curve is its output values joined by ",", control points are "x:y" pairs in ascending x
// joined by ",", the type a decimal integer; an empty text stands for none. Read and written
// through the preset's key table; a list with an element that is no integer reads as none
// (logged). Stateless; used on the preset's thread.
#pragma once

#include <QtCore/QList>
#include <QtCore/QMap>
#include <QtCore/QPoint>
#include <QtCore/QString>

#include <optional>

namespace kelp::settings {
class AbTextProperty;
}

namespace kelp::printsettings {

class CurveCodec {
public:
    using Curve = QList<int>;
    // Control points by input level.
    using Controls = QMap<int, QPoint>;

    static void setCurve(settings::AbTextProperty &preset, const QString &key,
                         const std::optional<Curve> &curve);
    static std::optional<Curve> getCurve(const settings::AbTextProperty &preset,
                                         const QString &key);
    static void setControls(settings::AbTextProperty &preset, const QString &key,
                            const std::optional<Controls> &controls);
    static std::optional<Controls> getControls(const settings::AbTextProperty &preset,
                                               const QString &key);
    // Puts the point under its input level; nothing changes while the key holds no points.
    static void setControl(settings::AbTextProperty &preset, const QString &key,
                           const QPoint &point);
    // Removes and answers the point at input level x; none when there was none.
    static std::optional<QPoint> deleteControl(settings::AbTextProperty &preset, const QString &key,
                                               int x);
    // Java's Integer.parseInt: an optional sign and ASCII digits only, within int's range.
    static std::optional<int> parseInt(QStringView text);
    // 0 (none) when the key is missing.
    static int getInterpolationType(const settings::AbTextProperty &preset, const QString &key);

private:
    CurveCodec() = delete;
};

} // namespace kelp::printsettings
