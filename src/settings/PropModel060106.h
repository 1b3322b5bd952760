// The capability table of model 060106 (flatbed): its own values for every key
// the file does not hold. Made by name through the model class table; see AbPropModel.
#pragma once

#include "settings/AbPropModelF.h"

namespace kelp::settings {

class PropModel060106 : public AbPropModelF {
public:
    explicit PropModel060106(const ModelItem &item);

    std::unique_ptr<AbTextProperty> clone() const override;

protected:
    PropModel060106(const PropModel060106 &other) = default;

    void _setDefaults() override;
};

} // namespace kelp::settings
