// The capability table of model 010501 (roll media); its values are the model's table
// (src/settings/models/010501.ini), filled for every key the file does not hold. Made by name
// through the model class table; see AbPropModel.
#pragma once

#include "settings/AbPropModelV.h"
#include "settings/TabledPropModel.h"

namespace kelp::settings {

class PropModel010501 final : public TabledPropModel<PropModel010501, AbPropModelV> {
public:
    static constexpr const char *MODEL_KEY = "010501";

    explicit PropModel010501(const ModelItem &item) : TabledPropModel(item) {}
};

} // namespace kelp::settings
