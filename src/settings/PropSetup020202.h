// The set-up defaults of printers of model 020202. Made by name through the set-up class
// table for each registered printer of the model; see AbPropPrnSetup.
#pragma once

#include "settings/AbPropPrnSetup.h"

namespace kelp::settings {

class PropSetup020202 : public AbPropPrnSetup {
public:
    PropSetup020202(const QString &folder, const PrinterEnv &env);

    std::unique_ptr<AbTextProperty> clone() const override;

protected:
    PropSetup020202(const PropSetup020202 &other) = default;

    void _setDefaults() override;
};

} // namespace kelp::settings
