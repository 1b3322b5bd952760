// Agrees on an executing-job tab whose printer can switch itself off after a job and whose
// port takes printer commands.
#pragma once

#include "gui/IfEnableChecker.h"

namespace kelp::shell {

class EnblrSupportPowerOff final : public gui::IfEnableChecker {
public:
    static EnblrSupportPowerOff &getInstance();
    bool isEnabled(bool showMessage) override;

private:
    EnblrSupportPowerOff() = default;
};

} // namespace kelp::shell
