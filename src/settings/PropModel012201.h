// The capability table of model 012201 (roll-media): its own values for every key
// the file does not hold. Made by name through the model class table; see AbPropModel.
#pragma once

#include "settings/AbPropModelV.h"

namespace kelp::settings {

class PropModel012201 : public AbPropModelV {
public:
    explicit PropModel012201(const ModelItem &item);

    std::unique_ptr<AbTextProperty> clone() const override;

protected:
    PropModel012201(const PropModel012201 &other) = default;

    void _setDefaults() override;
};

} // namespace kelp::settings
