// The capability table of model 030204 (flatbed); its values are the model's table
// (src/settings/models/030204.ini), filled for every key the file does not hold. Made by name
// through the model class table; see AbPropModel.
#pragma once

#include "settings/AbPropModelF.h"
#include "settings/TabledPropModel.h"

namespace kelp::settings {

class PropModel030204 final : public TabledPropModel<PropModel030204, AbPropModelF> {
public:
    static constexpr const char *MODEL_KEY = "030204";

    explicit PropModel030204(const ModelItem &item) : TabledPropModel(item) {}
};

} // namespace kelp::settings
