// The set-up defaults of printers of model 070101, from the model's table
// (src/settings/models/070101.ini). Made by name through the set-up class table for each
// registered printer of the model; see AbPropPrnSetup.
#pragma once

#include "settings/TabledPropSetup.h"

namespace kelp::settings {

class PropSetup070101 final : public TabledPropSetup<PropSetup070101> {
public:
    static constexpr const char *MODEL_KEY = "070101";

    PropSetup070101(const QString &folder, const PrinterEnv &env) : TabledPropSetup(folder, env) {}
};

} // namespace kelp::settings
