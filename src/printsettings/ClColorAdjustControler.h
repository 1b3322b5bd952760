// The controller of the colour adjust presets of the "Cl" print method for one printer model, in
// "Adjust/Color/<code><sub>/<profile>/". Made and kept by ClColorAdjustControlers;
// thread use as AbColorAdjustControler.
#pragma once

#include "printsettings/AbColorAdjustControler.h"

namespace kelp::printsettings {

class ClColorAdjustControler final : public AbColorAdjustControler {
public:
    // Makes the model's folder when missing and lists it (moving old flat presets).
    explicit ClColorAdjustControler(const settings::ModelItem &model);
    ~ClColorAdjustControler() override;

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
