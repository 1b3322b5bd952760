// The capability table of model 060102 (flatbed); its values are the model's table
// (src/settings/models/060102.ini), filled for every key the file does not hold. Made by name
// through the model class table; see AbPropModel.
#pragma once

#include "settings/AbPropModelF.h"
#include "settings/TabledPropModel.h"

namespace kelp::settings {

class PropModel060102 final : public TabledPropModel<PropModel060102, AbPropModelF> {
public:
    static constexpr const char *MODEL_KEY = "060102";

    explicit PropModel060102(const ModelItem &item) : TabledPropModel(item) {}
};

} // namespace kelp::settings
