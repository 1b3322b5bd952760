// The set-up defaults of printers of model 040201, from the model's table
// (src/settings/models/040201.ini). Made by name through the set-up class table for each
// registered printer of the model; see AbPropPrnSetup.
#pragma once

#include "settings/TabledPropSetup.h"

namespace kelp::settings {

class PropSetup040201 final : public TabledPropSetup<PropSetup040201> {
public:
    static constexpr const char *MODEL_KEY = "040201";

    PropSetup040201(const QString &folder, const PrinterEnv &env) : TabledPropSetup(folder, env) {}
};

} // namespace kelp::settings
