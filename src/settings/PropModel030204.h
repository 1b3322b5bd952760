// The capability table of model 030204 (flatbed): its own values for every key
// the file does not hold. Made by name through the model class table; see AbPropModel.
#pragma once

#include "settings/AbPropModelF.h"

namespace kelp::settings {

class PropModel030204 : public AbPropModelF {
public:
    explicit PropModel030204(const ModelItem &item);

    std::unique_ptr<AbTextProperty> clone() const override;

protected:
    PropModel030204(const PropModel030204 &other) = default;

    void _setDefaults() override;
};

} // namespace kelp::settings
