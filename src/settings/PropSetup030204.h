// The set-up defaults of printers of model 030204, from the model's table
// (src/settings/models/030204.ini). Made by name through the set-up class table for each
// registered printer of the model; see AbPropPrnSetup.
#pragma once

#include "settings/TabledPropSetup.h"

namespace kelp::settings {

class PropSetup030204 final : public TabledPropSetup<PropSetup030204> {
public:
    static constexpr const char *MODEL_KEY = "030204";

    PropSetup030204(const QString &folder, const PrinterEnv &env) : TabledPropSetup(folder, env) {}
};

} // namespace kelp::settings
