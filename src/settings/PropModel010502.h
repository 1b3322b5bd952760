// The capability table of model 010502 (roll media); its values are the model's table
// (src/settings/models/010502.ini), filled for every key the file does not hold. Made by name
// through the model class table; see AbPropModel.
#pragma once

#include "settings/AbPropModelV.h"
#include "settings/TabledPropModel.h"

namespace kelp::settings {

class PropModel010502 final : public TabledPropModel<PropModel010502, AbPropModelV> {
public:
    static constexpr const char *MODEL_KEY = "010502";

    explicit PropModel010502(const ModelItem &item) : TabledPropModel(item) {}
};

} // namespace kelp::settings
