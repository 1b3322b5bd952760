// Enable checker of the main window's actions (skeleton: agrees until its question is built).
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
