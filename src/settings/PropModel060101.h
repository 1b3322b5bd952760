// The capability table of model 060101 (flatbed): its own values for every key
// the file does not hold. Made by name through the model class table; see AbPropModel.
#pragma once

#include "settings/AbPropModelF.h"

namespace kelp::settings {

class PropModel060101 : public AbPropModelF {
public:
    explicit PropModel060101(const ModelItem &item);

    std::unique_ptr<AbTextProperty> clone() const override;

protected:
    PropModel060101(const PropModel060101 &other) = default;

    void _setDefaults() override;
};

} // namespace kelp::settings
