// Enable checker of the main window's actions (skeleton: agrees until its question is built).
#pragma once

#include "gui/IfEnableChecker.h"

namespace kelp::shell {

class EnblrJobStandby final : public gui::IfEnableChecker {
public:
    static EnblrJobStandby &getInstance();
    bool isEnabled(bool showMessage) override;

private:
    EnblrJobStandby() = default;
};

} // namespace kelp::shell
