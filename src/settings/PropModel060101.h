// The capability table of model 060101 (flatbed); its values are the model's table
// (src/settings/models/060101.ini), filled for every key the file does not hold. Made by name
// through the model class table; see AbPropModel.
#pragma once

#include "settings/AbPropModelF.h"
#include "settings/TabledPropModel.h"

namespace kelp::settings {

class PropModel060101 final : public TabledPropModel<PropModel060101, AbPropModelF> {
public:
    static constexpr const char *MODEL_KEY = "060101";

    explicit PropModel060101(const ModelItem &item) : TabledPropModel(item) {}
};

} // namespace kelp::settings
