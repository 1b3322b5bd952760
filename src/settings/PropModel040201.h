// The capability table of model 040201 (flatbed); its values are the model's table
// (src/settings/models/040201.ini), filled for every key the file does not hold. Made by name
// through the model class table; see AbPropModel.
#pragma once

#include "settings/AbPropModelF.h"
#include "settings/TabledPropModel.h"

namespace kelp::settings {

class PropModel040201 final : public TabledPropModel<PropModel040201, AbPropModelF> {
public:
    static constexpr const char *MODEL_KEY = "040201";

    explicit PropModel040201(const ModelItem &item) : TabledPropModel(item) {}
};

} // namespace kelp::settings
