// The capability table of model 010201 (roll-media): its own values for every key
// the file does not hold. Made by name through the model class table; see AbPropModel.
#pragma once

#include "settings/AbPropModelV.h"

namespace kelp::settings {

class PropModel010201 : public AbPropModelV {
public:
    explicit PropModel010201(const ModelItem &item);

    std::unique_ptr<AbTextProperty> clone() const override;

protected:
    PropModel010201(const PropModel010201 &other) = default;

    void _setDefaults() override;
};

} // namespace kelp::settings
