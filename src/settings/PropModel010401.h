// The capability table of model 010401 (roll-media): its own values for every key
// the file does not hold. Made by name through the model class table; see AbPropModel.
#pragma once

#include "settings/AbPropModelV.h"

namespace kelp::settings {

class PropModel010401 : public AbPropModelV {
public:
    explicit PropModel010401(const ModelItem &item);

    std::unique_ptr<AbTextProperty> clone() const override;

protected:
    PropModel010401(const PropModel010401 &other) = default;

    void _setDefaults() override;
};

} // namespace kelp::settings
