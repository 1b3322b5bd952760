// The separation adjust preset of the "Ap" and "Rp" print methods ("Separation adjust setting",
// version "1.04"): the ink-limit curve of ink 4 that the plates of one separation device
// profile take, output 0 to 255. Owned by the separation adjust controller's table.
#pragma once

#include "printsettings/AbPropCurve.h"

namespace kelp::printsettings {

class PropSeparationAdjust : public AbPropCurve {
public:
    static constexpr const char *HEADER = "Separation adjust setting";
    static constexpr const char *MY_VERSION = "1.04";
    static constexpr int INK = 4;

    // Load form: the preset of the profile's folder.
    PropSeparationAdjust(AbAdjustControler *controler,
                         std::shared_ptr<const settings::DeviceProfile> profile,
                         const QString &name);
    // New form: defaults from the profile, nothing written yet.
    PropSeparationAdjust(AbAdjustControler *controler, const QString &name,
                         std::shared_ptr<const settings::DeviceProfile> profile);
    // Migrate form: moves <folder>/<name>.properties into its profile's folder.
    PropSeparationAdjust(AbAdjustControler *controler, const QString &name);

    std::unique_ptr<settings::AbTextProperty> clone() const override;

protected:
    PropSeparationAdjust(const PropSeparationAdjust &other) = default;

    void _setDefaults() override;
    void _initCoodinates() override;
    // Only by the stored "ProfileName", from the separation profiles; no fall-back to the code.
    bool _getProfileProperty(QString &reason) override;
};

} // namespace kelp::printsettings
