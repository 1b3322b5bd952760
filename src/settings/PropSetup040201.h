// The set-up defaults of printers of model 040201. Made by name through the set-up class
// table for each registered printer of the model; see AbPropPrnSetup.
#pragma once

#include "settings/AbPropPrnSetup.h"

namespace kelp::settings {

class PropSetup040201 : public AbPropPrnSetup {
public:
    PropSetup040201(const QString &folder, const PrinterEnv &env);

    std::unique_ptr<AbTextProperty> clone() const override;

protected:
    PropSetup040201(const PropSetup040201 &other) = default;

    void _setDefaults() override;
};

} // namespace kelp::settings
