// The capability table of model 060201 (flatbed); its values are the model's table
// (src/settings/models/060201.ini), filled for every key the file does not hold. Made by name
// through the model class table; see AbPropModel.
#pragma once

#include "settings/AbPropModelF.h"
#include "settings/TabledPropModel.h"

namespace kelp::settings {

class PropModel060201 final : public TabledPropModel<PropModel060201, AbPropModelF> {
public:
    static constexpr const char *MODEL_KEY = "060201";

    explicit PropModel060201(const ModelItem &item) : TabledPropModel(item) {}
};

} // namespace kelp::settings
