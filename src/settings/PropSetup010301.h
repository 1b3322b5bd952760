// The set-up defaults of printers of model 010301, from the model's table
// (src/settings/models/010301.ini). Made by name through the set-up class table for each
// registered printer of the model; see AbPropPrnSetup.
#pragma once

#include "settings/TabledPropSetup.h"

namespace kelp::settings {

class PropSetup010301 final : public TabledPropSetup<PropSetup010301> {
public:
    static constexpr const char *MODEL_KEY = "010301";

    PropSetup010301(const QString &folder, const PrinterEnv &env) : TabledPropSetup(folder, env) {}
};

} // namespace kelp::settings
