// The set-up defaults of printers of model 060103. Made by name through the set-up class
// table for each registered printer of the model; see AbPropPrnSetup.
#pragma once

#include "settings/AbPropPrnSetup.h"

namespace kelp::settings {

class PropSetup060103 : public AbPropPrnSetup {
public:
    PropSetup060103(const QString &folder, const PrinterEnv &env);

    std::unique_ptr<AbTextProperty> clone() const override;

protected:
    PropSetup060103(const PropSetup060103 &other) = default;

    void _setDefaults() override;
};

} // namespace kelp::settings
