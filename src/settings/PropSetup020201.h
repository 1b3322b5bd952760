// The set-up defaults of printers of model 020201, from the model's table
// (src/settings/models/020201.ini). Made by name through the set-up class table for each
// registered printer of the model; see AbPropPrnSetup.
#pragma once

#include "settings/TabledPropSetup.h"

namespace kelp::settings {

class PropSetup020201 final : public TabledPropSetup<PropSetup020201> {
public:
    static constexpr const char *MODEL_KEY = "020201";

    PropSetup020201(const QString &folder, const PrinterEnv &env) : TabledPropSetup(folder, env) {}
};

} // namespace kelp::settings
