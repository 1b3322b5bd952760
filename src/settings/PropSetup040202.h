// The set-up defaults of printers of model 040202, from the model's table
// (src/settings/models/040202.ini). Made by name through the set-up class table for each
// registered printer of the model; see AbPropPrnSetup.
#pragma once

#include "settings/TabledPropSetup.h"

namespace kelp::settings {

class PropSetup040202 final : public TabledPropSetup<PropSetup040202> {
public:
    static constexpr const char *MODEL_KEY = "040202";

    PropSetup040202(const QString &folder, const PrinterEnv &env) : TabledPropSetup(folder, env) {}
};

} // namespace kelp::settings
