// The controller of the separation adjust presets of the "Ap" and "Rp" print methods for one
// printer model, in "Adjust/Separation/<code><sub>/<profile>/". Made and kept by
// SpColorAdjustControlers; thread use as AbColorAdjustControler.
#pragma once

#include "printsettings/AbColorAdjustControler.h"

namespace kelp::printsettings {

class SpColorAdjustControler final : public AbColorAdjustControler {
public:
    // Makes the model's folder when missing and lists it (moving old flat presets).
    explicit SpColorAdjustControler(const settings::ModelItem &model);
    ~SpColorAdjustControler() override;

protected:
    void _initConcrete() override;
    std::shared_ptr<AbPropCurve>
    _createNew(const QString &name,
               std::shared_ptr<const settings::DeviceProfile> profile) override;
    std::shared_ptr<AbPropCurve>
    _createLoaded(const QString &name,
                  std::shared_ptr<const settings::DeviceProfile> profile) override;
    void _migrate(const QString &name) override;
};

} // namespace kelp::printsettings
