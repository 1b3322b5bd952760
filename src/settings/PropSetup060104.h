// The set-up defaults of printers of model 060104, from the model's table
// (src/settings/models/060104.ini). Made by name through the set-up class table for each
// registered printer of the model; see AbPropPrnSetup.
#pragma once

#include "settings/TabledPropSetup.h"

namespace kelp::settings {

class PropSetup060104 final : public TabledPropSetup<PropSetup060104> {
public:
    static constexpr const char *MODEL_KEY = "060104";

    PropSetup060104(const QString &folder, const PrinterEnv &env) : TabledPropSetup(folder, env) {}
};

} // namespace kelp::settings
