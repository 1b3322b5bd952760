// The colour adjust preset for device profiles of major version below 3 ("Color adjust setting
// (~v2)", version "1.04"): curves of output 0 to 255, one ink-limit curve per profile ink and,
// for gray-balance profiles, one gray-balance curve per gray ink. Also the form every preset of
// the older flat folder is moved as. Owned by the colour adjust controller's table.
#pragma once

#include "printsettings/AbPropColorAdjust.h"

namespace kelp::printsettings {

class PropColorAdjustV1_2 : public AbPropColorAdjust {
public:
    static constexpr const char *HEADER = "Color adjust setting (~v2)";
    static constexpr const char *MY_VERSION = "1.04";
    static constexpr const char *GRAY_CURVE = "GrayCurve";
    static constexpr const char *GRAY_CTRL = "GrayCtrl";
    static constexpr const char *GRAY_SUPP = "GraySupp";

    // Load form: the preset of the profile's folder.
    PropColorAdjustV1_2(AbAdjustControler *controler,
                        std::shared_ptr<const settings::DeviceProfile> profile,
                        const QString &name);
    // New form: defaults from the profile, nothing written yet.
    PropColorAdjustV1_2(AbAdjustControler *controler, const QString &name,
                        std::shared_ptr<const settings::DeviceProfile> profile);
    // Migrate form: moves <folder>/<name>.properties into its profile's folder.
    PropColorAdjustV1_2(AbAdjustControler *controler, const QString &name);

    std::unique_ptr<settings::AbTextProperty> clone() const override;

    // The bound profile's factory gray-balance curve of the ink; none when it has none.
    std::optional<Curve> getDefaultGrayCurve(int ink) const;
    static QString getGraySuppKey(int ink) { return inkKey(GRAY_SUPP, ink); }
    static QString getGrayCtrlKey(int ink) { return inkKey(GRAY_CTRL, ink); }
    static QString getGrayCurvKey(int ink) { return inkKey(GRAY_CURVE, ink); }

protected:
    PropColorAdjustV1_2(const PropColorAdjustV1_2 &other) = default;

    void _versionChange(const QString &storedVersion, const QString &classVersion) override;
    void _setDefaults() override;
    void _initCoodinates() override;
};

} // namespace kelp::printsettings
