// The capability table of model 060102 (flatbed): its own values for every key
// the file does not hold. Made by name through the model class table; see AbPropModel.
#pragma once

#include "settings/AbPropModelF.h"

namespace kelp::settings {

class PropModel060102 : public AbPropModelF {
public:
    explicit PropModel060102(const ModelItem &item);

    std::unique_ptr<AbTextProperty> clone() const override;

protected:
    PropModel060102(const PropModel060102 &other) = default;

    void _setDefaults() override;
};

} // namespace kelp::settings
