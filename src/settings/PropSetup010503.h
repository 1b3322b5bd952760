// The set-up defaults of printers of model 010503, from the model's table
// (src/settings/models/010503.ini). Made by name through the set-up class table for each
// registered printer of the model; see AbPropPrnSetup.
#pragma once

#include "settings/TabledPropSetup.h"

namespace kelp::settings {

class PropSetup010503 final : public TabledPropSetup<PropSetup010503> {
public:
    static constexpr const char *MODEL_KEY = "010503";

    PropSetup010503(const QString &folder, const PrinterEnv &env) : TabledPropSetup(folder, env) {}
};

} // namespace kelp::settings
