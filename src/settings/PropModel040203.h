// The capability table of model 040203 (flatbed): its own values for every key
// the file does not hold. Made by name through the model class table; see AbPropModel.
#pragma once

#include "settings/AbPropModelF.h"

namespace kelp::settings {

class PropModel040203 : public AbPropModelF {
public:
    explicit PropModel040203(const ModelItem &item);

    std::unique_ptr<AbTextProperty> clone() const override;

protected:
    PropModel040203(const PropModel040203 &other) = default;

    void _setDefaults() override;
};

} // namespace kelp::settings
