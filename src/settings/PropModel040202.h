// The capability table of model 040202 (flatbed): its own values for every key
// the file does not hold. Made by name through the model class table; see AbPropModel.
#pragma once

#include "settings/AbPropModelF.h"

namespace kelp::settings {

class PropModel040202 : public AbPropModelF {
public:
    explicit PropModel040202(const ModelItem &item);

    std::unique_ptr<AbTextProperty> clone() const override;

protected:
    PropModel040202(const PropModel040202 &other) = default;

    void _setDefaults() override;
};

} // namespace kelp::settings
