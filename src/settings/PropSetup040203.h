// The set-up defaults of printers of model 040203, from the model's table
// (src/settings/models/040203.ini). Made by name through the set-up class table for each
// registered printer of the model; see AbPropPrnSetup.
#pragma once

#include "settings/TabledPropSetup.h"

namespace kelp::settings {

class PropSetup040203 final : public TabledPropSetup<PropSetup040203> {
public:
    static constexpr const char *MODEL_KEY = "040203";

    PropSetup040203(const QString &folder, const PrinterEnv &env) : TabledPropSetup(folder, env) {}
};

} // namespace kelp::settings
