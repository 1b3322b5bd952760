// The capability table of model 030203 (flatbed): its own values for every key
// the file does not hold. Made by name through the model class table; see AbPropModel.
#pragma once

#include "settings/AbPropModelF.h"

namespace kelp::settings {

class PropModel030203 : public AbPropModelF {
public:
    explicit PropModel030203(const ModelItem &item);

    std::unique_ptr<AbTextProperty> clone() const override;

protected:
    PropModel030203(const PropModel030203 &other) = default;

    void _setDefaults() override;
};

} // namespace kelp::settings
