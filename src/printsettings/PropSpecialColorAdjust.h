// A special colour adjust preset ("Special color adjust setting", version "1.00"): one
// ink-limit curve (output 0 to 65535) for each special ink of one special ink set. Kept in
// "Adjust/SpecialColor/<code><sub>/<set as at least 4 digits>/"; owned by the special colour
// adjust controller's table and used on the GUI thread.
#pragma once

#include "printsettings/CurveCodec.h"

#include "settings/AbTextProperty.h"

#include <memory>
#include <optional>

namespace kelp::settings {
class SpecialInksetItem;
}

namespace kelp::printsettings {

class AbAdjustControler;

class PropSpecialColorAdjust : public settings::AbTextProperty {
public:
    static constexpr const char *HEADER = "Special color adjust setting";
    static constexpr const char *MY_VERSION = "1.00";
    static constexpr const char *LIMIT_CURVE = "LimitCurve";
    static constexpr const char *LIMIT_CTRL = "LimitCtrl";
    static constexpr const char *LIMIT_SUPP = "LimitSupp";

    using Curve = CurveCodec::Curve;
    using Controls = CurveCodec::Controls;

    // New form (newFile true): bound to the ink set with a default limit curve for each special
    // ink; nothing written. Load form (newFile false): <registry folder>/<set>/<name>.properties,
    // loaded.
    PropSpecialColorAdjust(AbAdjustControler *controler, const QString &name,
                           const std::optional<settings::SpecialInksetItem> &inkset, bool newFile);

    std::unique_ptr<settings::AbTextProperty> clone() const override;

    void setInterpolationType(const QString &key, int type) { set(key, type); }
    void setCurve(const QString &key, const std::optional<Curve> &curve);
    void setControls(const QString &key, const std::optional<Controls> &controls);
    void setControl(const QString &key, const QPoint &point);
    // The stored "SpecialInkset" as at least 4 digits.
    QString getSpecialInksetDesc() const;
    // The codes of "SpecialInk"; empty when missing, empty or no list of integers.
    QList<int> getSpInks() const;
    int getOutputMax() const { return i_outMax; }
    int getOutputElements() const { return i_outElm; }
    QString getName() const { return i_sAdjust; }
    int getInterpolationType(const QString &key) const;
    int getInputMax() const { return i_inMax; }
    int getInputElements() const { return i_inElm; }
    // <registry folder>/<stored "SpecialInkset" as at least 4 digits>.
    QString getDir() const;
    // 0, 257, 514, ..., 65535.
    Curve getDefaultLimitCurve() const;
    std::optional<Curve> getCurve(const QString &key) const;
    std::optional<Controls> getControls(const QString &key) const;
    std::optional<QPoint> deleteControl(const QString &key, int x);

    // "LimitCurve_0129" and its "LimitCtrl"/"LimitSupp" twins.
    static QString getLimitCurvKey(int ink);
    static QString getLimitCtrlKey(int ink);
    static QString getLimitSuppKey(int ink);

protected:
    PropSpecialColorAdjust(const PropSpecialColorAdjust &other) = default;

    // For every special ink whose triple is incomplete: the default limit curve, the points
    // 0:0,255:65535 and straight interpolation.
    void _setDefaults() override;

private:
    AbAdjustControler *i_ctlrAdj;
    int i_inMax = 255;
    int i_outMax = 65535;
    int i_inElm = 256;
    int i_outElm = 256;
    QString i_sAdjust;
};

} // namespace kelp::printsettings
