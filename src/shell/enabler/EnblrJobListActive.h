// Enable checker of the main window's actions (skeleton: agrees until its question is built).
#pragma once

#include "gui/IfEnableChecker.h"

namespace kelp::shell {

class EnblrJobListActive final : public gui::IfEnableChecker {
public:
    static EnblrJobListActive &getInstance();
    bool isEnabled(bool showMessage) override;

private:
    EnblrJobListActive() = default;
};

} // namespace kelp::shell
