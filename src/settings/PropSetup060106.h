// The set-up defaults of printers of model 060106, from the model's table
// (src/settings/models/060106.ini). Made by name through the set-up class table for each
// registered printer of the model; see AbPropPrnSetup.
#pragma once

#include "settings/TabledPropSetup.h"

namespace kelp::settings {

class PropSetup060106 final : public TabledPropSetup<PropSetup060106> {
public:
    static constexpr const char *MODEL_KEY = "060106";

    PropSetup060106(const QString &folder, const PrinterEnv &env) : TabledPropSetup(folder, env) {}
};

} // namespace kelp::settings
