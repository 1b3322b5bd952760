// The set-up defaults of printers of model 010302. Made by name through the set-up class
// table for each registered printer of the model; see AbPropPrnSetup.
#pragma once

#include "settings/AbPropPrnSetup.h"

namespace kelp::settings {

class PropSetup010302 : public AbPropPrnSetup {
public:
    PropSetup010302(const QString &folder, const PrinterEnv &env);

    std::unique_ptr<AbTextProperty> clone() const override;

protected:
    PropSetup010302(const PropSetup010302 &other) = default;

    void _setDefaults() override;
};

} // namespace kelp::settings
