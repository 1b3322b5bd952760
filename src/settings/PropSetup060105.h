// The set-up defaults of printers of model 060105, from the model's table
// (src/settings/models/060105.ini). Made by name through the set-up class table for each
// registered printer of the model; see AbPropPrnSetup.
#pragma once

#include "settings/TabledPropSetup.h"

namespace kelp::settings {

class PropSetup060105 final : public TabledPropSetup<PropSetup060105> {
public:
    static constexpr const char *MODEL_KEY = "060105";

    PropSetup060105(const QString &folder, const PrinterEnv &env) : TabledPropSetup(folder, env) {}
};

} // namespace kelp::settings
