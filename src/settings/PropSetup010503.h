// The set-up defaults of printers of model 010503. Made by name through the set-up class
// table for each registered printer of the model; see AbPropPrnSetup.
#pragma once

#include "settings/AbPropPrnSetup.h"

namespace kelp::settings {

class PropSetup010503 : public AbPropPrnSetup {
public:
    PropSetup010503(const QString &folder, const PrinterEnv &env);

    std::unique_ptr<AbTextProperty> clone() const override;

protected:
    PropSetup010503(const PropSetup010503 &other) = default;

    void _setDefaults() override;
};

} // namespace kelp::settings
