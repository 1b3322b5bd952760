// The set-up defaults of printers of model 010302, from the model's table
// (src/settings/models/010302.ini). Made by name through the set-up class table for each
// registered printer of the model; see AbPropPrnSetup.
#pragma once

#include "settings/TabledPropSetup.h"

namespace kelp::settings {

class PropSetup010302 final : public TabledPropSetup<PropSetup010302> {
public:
    static constexpr const char *MODEL_KEY = "010302";

    PropSetup010302(const QString &folder, const PrinterEnv &env) : TabledPropSetup(folder, env) {}
};

} // namespace kelp::settings
