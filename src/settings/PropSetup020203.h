// The set-up defaults of printers of model 020203, from the model's table
// (src/settings/models/020203.ini). Made by name through the set-up class table for each
// registered printer of the model; see AbPropPrnSetup.
#pragma once

#include "settings/TabledPropSetup.h"

namespace kelp::settings {

class PropSetup020203 final : public TabledPropSetup<PropSetup020203> {
public:
    static constexpr const char *MODEL_KEY = "020203";

    PropSetup020203(const QString &folder, const PrinterEnv &env) : TabledPropSetup(folder, env) {}
};

} // namespace kelp::settings
