// The capability table of model 060105 (flatbed): its own values for every key
// the file does not hold. Made by name through the model class table; see AbPropModel.
#pragma once

#include "settings/AbPropModelF.h"

namespace kelp::settings {

class PropModel060105 : public AbPropModelF {
public:
    explicit PropModel060105(const ModelItem &item);

    std::unique_ptr<AbTextProperty> clone() const override;

protected:
    PropModel060105(const PropModel060105 &other) = default;

    void _setDefaults() override;
};

} // namespace kelp::settings
