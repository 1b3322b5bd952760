// The set-up defaults of printers of model 040202. Made by name through the set-up class
// table for each registered printer of the model; see AbPropPrnSetup.
#pragma once

#include "settings/AbPropPrnSetup.h"

namespace kelp::settings {

class PropSetup040202 : public AbPropPrnSetup {
public:
    PropSetup040202(const QString &folder, const PrinterEnv &env);

    std::unique_ptr<AbTextProperty> clone() const override;

protected:
    PropSetup040202(const PropSetup040202 &other) = default;

    void _setDefaults() override;
};

} // namespace kelp::settings
