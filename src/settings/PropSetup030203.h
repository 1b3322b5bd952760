// The set-up defaults of printers of model 030203. Made by name through the set-up class
// table for each registered printer of the model; see AbPropPrnSetup.
#pragma once

#include "settings/AbPropPrnSetup.h"

namespace kelp::settings {

class PropSetup030203 : public AbPropPrnSetup {
public:
    PropSetup030203(const QString &folder, const PrinterEnv &env);

    std::unique_ptr<AbTextProperty> clone() const override;

protected:
    PropSetup030203(const PropSetup030203 &other) = default;

    void _setDefaults() override;
};

} // namespace kelp::settings
