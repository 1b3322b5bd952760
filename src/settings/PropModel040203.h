// The capability table of model 040203 (flatbed); its values are the model's table
// (src/settings/models/040203.ini), filled for every key the file does not hold. Made by name
// through the model class table; see AbPropModel.
#pragma once

#include "settings/AbPropModelF.h"
#include "settings/TabledPropModel.h"

namespace kelp::settings {

class PropModel040203 final : public TabledPropModel<PropModel040203, AbPropModelF> {
public:
    static constexpr const char *MODEL_KEY = "040203";

    explicit PropModel040203(const ModelItem &item) : TabledPropModel(item) {}
};

} // namespace kelp::settings
