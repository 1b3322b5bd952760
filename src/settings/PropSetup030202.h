// The set-up defaults of printers of model 030202. Made by name through the set-up class
// table for each registered printer of the model; see AbPropPrnSetup.
#pragma once

#include "settings/AbPropPrnSetup.h"

namespace kelp::settings {

class PropSetup030202 : public AbPropPrnSetup {
public:
    PropSetup030202(const QString &folder, const PrinterEnv &env);

    std::unique_ptr<AbTextProperty> clone() const override;

protected:
    PropSetup030202(const PropSetup030202 &other) = default;

    void _setDefaults() override;
};

} // namespace kelp::settings
