// The colour adjust preset for device profiles of major version 3 and above ("Color adjust
// setting (v3~)", version "1.00"): curves of output 0 to 65535, two ink-limit curves and one
// linearization curve per adjustable ink. Owned by the colour adjust controller's table.
#pragma once

#include "printsettings/AbPropColorAdjust.h"

namespace kelp::printsettings {

class PropColorAdjustV3 : public AbPropColorAdjust {
public:
    static constexpr const char *HEADER = "Color adjust setting (v3~)";
    static constexpr const char *MY_VERSION = "1.00";
    static constexpr const char *LINEAR_CURVE = "LinearCurve";
    static constexpr const char *LINEAR_CTRL = "LinearCtrl";
    static constexpr const char *LINEAR_SUPP = "LinearSupp";

    // Load form: the preset of the profile's folder.
    PropColorAdjustV3(AbAdjustControler *controler,
                      std::shared_ptr<const settings::DeviceProfile> profile, const QString &name);
    // New form: defaults from the profile, nothing written yet.
    PropColorAdjustV3(AbAdjustControler *controler, const QString &name,
                      std::shared_ptr<const settings::DeviceProfile> profile);
    // Migrate form: moves <folder>/<name>.properties into its profile's folder.
    PropColorAdjustV3(AbAdjustControler *controler, const QString &name);

    std::unique_ptr<settings::AbTextProperty> clone() const override;

    // The bound profile's factory linearization curve of the ink; none when it has none.
    std::optional<Curve> getDefaultLinearCurve(int ink) const;
    static QString getLinearSuppKey(int ink) { return inkKey(LINEAR_SUPP, ink); }
    static QString getLinearCtrlKey(int ink) { return inkKey(LINEAR_CTRL, ink); }
    static QString getLinearCurvKey(int ink) { return inkKey(LINEAR_CURVE, ink); }

protected:
    PropColorAdjustV3(const PropColorAdjustV3 &other) = default;

    void _setDefaults() override;
    void _initCoodinates() override;
};

} // namespace kelp::printsettings
