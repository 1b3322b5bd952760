// The capability table of model 040201 (flatbed): its own values for every key
// the file does not hold. Made by name through the model class table; see AbPropModel.
#pragma once

#include "settings/AbPropModelF.h"

namespace kelp::settings {

class PropModel040201 : public AbPropModelF {
public:
    explicit PropModel040201(const ModelItem &item);

    std::unique_ptr<AbTextProperty> clone() const override;

protected:
    PropModel040201(const PropModel040201 &other) = default;

    void _setDefaults() override;
};

} // namespace kelp::settings
