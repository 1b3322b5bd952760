// The set-up defaults of printers of model 010502, from the model's table
// (src/settings/models/010502.ini). Made by name through the set-up class table for each
// registered printer of the model; see AbPropPrnSetup.
#pragma once

#include "settings/TabledPropSetup.h"

namespace kelp::settings {

class PropSetup010502 final : public TabledPropSetup<PropSetup010502> {
public:
    static constexpr const char *MODEL_KEY = "010502";

    PropSetup010502(const QString &folder, const PrinterEnv &env) : TabledPropSetup(folder, env) {}
};

} // namespace kelp::settings
