// The set-up defaults of printers of model 010501. Made by name through the set-up class
// table for each registered printer of the model; see AbPropPrnSetup.
#pragma once

#include "settings/AbPropPrnSetup.h"

namespace kelp::settings {

class PropSetup010501 : public AbPropPrnSetup {
public:
    PropSetup010501(const QString &folder, const PrinterEnv &env);

    std::unique_ptr<AbTextProperty> clone() const override;

protected:
    PropSetup010501(const PropSetup010501 &other) = default;

    void _setDefaults() override;
};

} // namespace kelp::settings
