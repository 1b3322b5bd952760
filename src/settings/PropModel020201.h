// The capability table of model 020201 (roll media); its values are the model's table
// (src/settings/models/020201.ini), filled for every key the file does not hold. Made by name
// through the model class table; see AbPropModel.
#pragma once

#include "settings/AbPropModelV.h"
#include "settings/TabledPropModel.h"

namespace kelp::settings {

class PropModel020201 final : public TabledPropModel<PropModel020201, AbPropModelV> {
public:
    static constexpr const char *MODEL_KEY = "020201";

    explicit PropModel020201(const ModelItem &item) : TabledPropModel(item) {}
};

} // namespace kelp::settings
