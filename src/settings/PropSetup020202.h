// The set-up defaults of printers of model 020202, from the model's table
// (src/settings/models/020202.ini). Made by name through the set-up class table for each
// registered printer of the model; see AbPropPrnSetup.
#pragma once

#include "settings/TabledPropSetup.h"

namespace kelp::settings {

class PropSetup020202 final : public TabledPropSetup<PropSetup020202> {
public:
    static constexpr const char *MODEL_KEY = "020202";

    PropSetup020202(const QString &folder, const PrinterEnv &env) : TabledPropSetup(folder, env) {}
};

} // namespace kelp::settings
