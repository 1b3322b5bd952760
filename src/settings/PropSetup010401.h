// The set-up defaults of printers of model 010401, from the model's table
// (src/settings/models/010401.ini). Made by name through the set-up class table for each
// registered printer of the model; see AbPropPrnSetup.
#pragma once

#include "settings/TabledPropSetup.h"

namespace kelp::settings {

class PropSetup010401 final : public TabledPropSetup<PropSetup010401> {
public:
    static constexpr const char *MODEL_KEY = "010401";

    PropSetup010401(const QString &folder, const PrinterEnv &env) : TabledPropSetup(folder, env) {}
};

} // namespace kelp::settings
