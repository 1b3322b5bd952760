// The set-up defaults of printers of model 060201. Made by name through the set-up class
// table for each registered printer of the model; see AbPropPrnSetup.
#pragma once

#include "settings/AbPropPrnSetup.h"

namespace kelp::settings {

class PropSetup060201 : public AbPropPrnSetup {
public:
    PropSetup060201(const QString &folder, const PrinterEnv &env);

    std::unique_ptr<AbTextProperty> clone() const override;

protected:
    PropSetup060201(const PropSetup060201 &other) = default;

    void _setDefaults() override;
};

} // namespace kelp::settings
