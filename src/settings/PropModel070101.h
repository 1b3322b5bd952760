// The capability table of model 070101 (roll-media): its own values for every key
// the file does not hold. Made by name through the model class table; see AbPropModel.
#pragma once

#include "settings/AbPropModelV.h"

namespace kelp::settings {

class PropModel070101 : public AbPropModelV {
public:
    explicit PropModel070101(const ModelItem &item);

    std::unique_ptr<AbTextProperty> clone() const override;

protected:
    PropModel070101(const PropModel070101 &other) = default;

    void _setDefaults() override;
};

} // namespace kelp::settings
