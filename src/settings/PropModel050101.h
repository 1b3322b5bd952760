// The capability table of model 050101 (roll media); its values are the model's table
// (src/settings/models/050101.ini), filled for every key the file does not hold. Made by name
// through the model class table; see AbPropModel.
#pragma once

#include "settings/AbPropModelV.h"
#include "settings/TabledPropModel.h"

namespace kelp::settings {

class PropModel050101 final : public TabledPropModel<PropModel050101, AbPropModelV> {
public:
    static constexpr const char *MODEL_KEY = "050101";

    explicit PropModel050101(const ModelItem &item) : TabledPropModel(item) {}
};

} // namespace kelp::settings
