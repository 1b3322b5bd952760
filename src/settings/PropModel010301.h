// The capability table of model 010301 (roll media); its values are the model's table
// (src/settings/models/010301.ini), filled for every key the file does not hold. Made by name
// through the model class table; see AbPropModel.
#pragma once

#include "settings/AbPropModelV.h"
#include "settings/TabledPropModel.h"

namespace kelp::settings {

class PropModel010301 final : public TabledPropModel<PropModel010301, AbPropModelV> {
public:
    static constexpr const char *MODEL_KEY = "010301";

    explicit PropModel010301(const ModelItem &item) : TabledPropModel(item) {}
};

} // namespace kelp::settings
