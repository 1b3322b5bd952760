// The set-up defaults of printers of model 010501, from the model's table
// (src/settings/models/010501.ini). Made by name through the set-up class table for each
// registered printer of the model; see AbPropPrnSetup.
#pragma once

#include "settings/TabledPropSetup.h"

namespace kelp::settings {

class PropSetup010501 final : public TabledPropSetup<PropSetup010501> {
public:
    static constexpr const char *MODEL_KEY = "010501";

    PropSetup010501(const QString &folder, const PrinterEnv &env) : TabledPropSetup(folder, env) {}
};

} // namespace kelp::settings
