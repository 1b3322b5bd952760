// The set-up defaults of printers of model 012201, from the model's table
// (src/settings/models/012201.ini). Made by name through the set-up class table for each
// registered printer of the model; see AbPropPrnSetup.
#pragma once

#include "settings/TabledPropSetup.h"

namespace kelp::settings {

class PropSetup012201 final : public TabledPropSetup<PropSetup012201> {
public:
    static constexpr const char *MODEL_KEY = "012201";

    PropSetup012201(const QString &folder, const PrinterEnv &env) : TabledPropSetup(folder, env) {}
};

} // namespace kelp::settings
