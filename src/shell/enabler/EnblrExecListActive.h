// Enable checker of the main window's actions (skeleton: agrees until its question is built).
#pragma once

#include "gui/IfEnableChecker.h"

namespace kelp::shell {

class EnblrExecListActive final : public gui::IfEnableChecker {
public:
    static EnblrExecListActive &getInstance();
    bool isEnabled(bool showMessage) override;

private:
    EnblrExecListActive() = default;
};

} // namespace kelp::shell
