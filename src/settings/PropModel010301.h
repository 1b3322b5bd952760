// The capability table of model 010301 (roll-media): its own values for every key
// the file does not hold. Made by name through the model class table; see AbPropModel.
#pragma once

#include "settings/AbPropModelV.h"

namespace kelp::settings {

class PropModel010301 : public AbPropModelV {
public:
    explicit PropModel010301(const ModelItem &item);

    std::unique_ptr<AbTextProperty> clone() const override;

protected:
    PropModel010301(const PropModel010301 &other) = default;

    void _setDefaults() override;
};

} // namespace kelp::settings
