// The capability table of model 040202 (flatbed); its values are the model's table
// (src/settings/models/040202.ini), filled for every key the file does not hold. Made by name
// through the model class table; see AbPropModel.
#pragma once

#include "settings/AbPropModelF.h"
#include "settings/TabledPropModel.h"

namespace kelp::settings {

class PropModel040202 final : public TabledPropModel<PropModel040202, AbPropModelF> {
public:
    static constexpr const char *MODEL_KEY = "040202";

    explicit PropModel040202(const ModelItem &item) : TabledPropModel(item) {}
};

} // namespace kelp::settings
