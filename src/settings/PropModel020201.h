// The capability table of model 020201 (roll-media): its own values for every key
// the file does not hold. Made by name through the model class table; see AbPropModel.
#pragma once

#include "settings/AbPropModelV.h"

namespace kelp::settings {

class PropModel020201 : public AbPropModelV {
public:
    explicit PropModel020201(const ModelItem &item);

    std::unique_ptr<AbTextProperty> clone() const override;

protected:
    PropModel020201(const PropModel020201 &other) = default;

    void _setDefaults() override;
};

} // namespace kelp::settings
