// The set-up defaults of printers of model 010401. Made by name through the set-up class
// table for each registered printer of the model; see AbPropPrnSetup.
#pragma once

#include "settings/AbPropPrnSetup.h"

namespace kelp::settings {

class PropSetup010401 : public AbPropPrnSetup {
public:
    PropSetup010401(const QString &folder, const PrinterEnv &env);

    std::unique_ptr<AbTextProperty> clone() const override;

protected:
    PropSetup010401(const PropSetup010401 &other) = default;

    void _setDefaults() override;
};

} // namespace kelp::settings
