// The set-up defaults of printers of model 020301, from the model's table
// (src/settings/models/020301.ini). Made by name through the set-up class table for each
// registered printer of the model; see AbPropPrnSetup.
#pragma once

#include "settings/TabledPropSetup.h"

namespace kelp::settings {

class PropSetup020301 final : public TabledPropSetup<PropSetup020301> {
public:
    static constexpr const char *MODEL_KEY = "020301";

    PropSetup020301(const QString &folder, const PrinterEnv &env) : TabledPropSetup(folder, env) {}
};

} // namespace kelp::settings
