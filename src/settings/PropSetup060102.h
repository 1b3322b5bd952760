// The set-up defaults of printers of model 060102. Made by name through the set-up class
// table for each registered printer of the model; see AbPropPrnSetup.
#pragma once

#include "settings/AbPropPrnSetup.h"

namespace kelp::settings {

class PropSetup060102 : public AbPropPrnSetup {
public:
    PropSetup060102(const QString &folder, const PrinterEnv &env);

    std::unique_ptr<AbTextProperty> clone() const override;

protected:
    PropSetup060102(const PropSetup060102 &other) = default;

    void _setDefaults() override;
};

} // namespace kelp::settings
