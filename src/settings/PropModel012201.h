// The capability table of model 012201 (roll media); its values are the model's table
// (src/settings/models/012201.ini), filled for every key the file does not hold. Made by name
// through the model class table; see AbPropModel.
#pragma once

#include "settings/AbPropModelV.h"
#include "settings/TabledPropModel.h"

namespace kelp::settings {

class PropModel012201 final : public TabledPropModel<PropModel012201, AbPropModelV> {
public:
    static constexpr const char *MODEL_KEY = "012201";

    explicit PropModel012201(const ModelItem &item) : TabledPropModel(item) {}
};

} // namespace kelp::settings
