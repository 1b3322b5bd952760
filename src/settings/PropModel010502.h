// The capability table of model 010502 (roll-media): its own values for every key
// the file does not hold. Made by name through the model class table; see AbPropModel.
#pragma once

#include "settings/AbPropModelV.h"

namespace kelp::settings {

class PropModel010502 : public AbPropModelV {
public:
    explicit PropModel010502(const ModelItem &item);

    std::unique_ptr<AbTextProperty> clone() const override;

protected:
    PropModel010502(const PropModel010502 &other) = default;

    void _setDefaults() override;
};

} // namespace kelp::settings
