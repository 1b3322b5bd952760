// The capability table of model 020202 (roll-media): its own values for every key
// the file does not hold. Made by name through the model class table; see AbPropModel.
#pragma once

#include "settings/AbPropModelV.h"

namespace kelp::settings {

class PropModel020202 : public AbPropModelV {
public:
    explicit PropModel020202(const ModelItem &item);

    std::unique_ptr<AbTextProperty> clone() const override;

protected:
    PropModel020202(const PropModel020202 &other) = default;

    void _setDefaults() override;
};

} // namespace kelp::settings
