// The capability table of model 060105 (flatbed); its values are the model's table
// (src/settings/models/060105.ini), filled for every key the file does not hold. Made by name
// through the model class table; see AbPropModel.
#pragma once

#include "settings/AbPropModelF.h"
#include "settings/TabledPropModel.h"

namespace kelp::settings {

class PropModel060105 final : public TabledPropModel<PropModel060105, AbPropModelF> {
public:
    static constexpr const char *MODEL_KEY = "060105";

    explicit PropModel060105(const ModelItem &item) : TabledPropModel(item) {}
};

} // namespace kelp::settings
