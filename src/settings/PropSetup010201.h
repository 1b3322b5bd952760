// The set-up defaults of printers of model 010201, from the model's table
// (src/settings/models/010201.ini). Made by name through the set-up class table for each
// registered printer of the model; see AbPropPrnSetup.
#pragma once

#include "settings/TabledPropSetup.h"

namespace kelp::settings {

class PropSetup010201 final : public TabledPropSetup<PropSetup010201> {
public:
    static constexpr const char *MODEL_KEY = "010201";

    PropSetup010201(const QString &folder, const PrinterEnv &env) : TabledPropSetup(folder, env) {}
};

} // namespace kelp::settings
