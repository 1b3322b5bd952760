// The set-up defaults of printers of model 060102, from the model's table
// (src/settings/models/060102.ini). Made by name through the set-up class table for each
// registered printer of the model; see AbPropPrnSetup.
#pragma once

#include "settings/TabledPropSetup.h"

namespace kelp::settings {

class PropSetup060102 final : public TabledPropSetup<PropSetup060102> {
public:
    static constexpr const char *MODEL_KEY = "060102";

    PropSetup060102(const QString &folder, const PrinterEnv &env) : TabledPropSetup(folder, env) {}
};

} // namespace kelp::settings
