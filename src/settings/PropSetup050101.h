// The set-up defaults of printers of model 050101, from the model's table
// (src/settings/models/050101.ini). Made by name through the set-up class table for each
// registered printer of the model; see AbPropPrnSetup.
#pragma once

#include "settings/TabledPropSetup.h"

namespace kelp::settings {

class PropSetup050101 final : public TabledPropSetup<PropSetup050101> {
public:
    static constexpr const char *MODEL_KEY = "050101";

    PropSetup050101(const QString &folder, const PrinterEnv &env) : TabledPropSetup(folder, env) {}
};

} // namespace kelp::settings
