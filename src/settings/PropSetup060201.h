// The set-up defaults of printers of model 060201, from the model's table
// (src/settings/models/060201.ini). Made by name through the set-up class table for each
// registered printer of the model; see AbPropPrnSetup.
#pragma once

#include "settings/TabledPropSetup.h"

namespace kelp::settings {

class PropSetup060201 final : public TabledPropSetup<PropSetup060201> {
public:
    static constexpr const char *MODEL_KEY = "060201";

    PropSetup060201(const QString &folder, const PrinterEnv &env) : TabledPropSetup(folder, env) {}
};

} // namespace kelp::settings
