// The set-up defaults of printers of model 030201, from the model's table
// (src/settings/models/030201.ini). Made by name through the set-up class table for each
// registered printer of the model; see AbPropPrnSetup.
#pragma once

#include "settings/TabledPropSetup.h"

namespace kelp::settings {

class PropSetup030201 final : public TabledPropSetup<PropSetup030201> {
public:
    static constexpr const char *MODEL_KEY = "030201";

    PropSetup030201(const QString &folder, const PrinterEnv &env) : TabledPropSetup(folder, env) {}
};

} // namespace kelp::settings
