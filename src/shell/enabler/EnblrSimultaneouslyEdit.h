// Enable checker of the main window's actions (skeleton: agrees until its question is built).
#pragma once

#include "gui/IfEnableChecker.h"

namespace kelp::shell {

class EnblrSimultaneouslyEdit final : public gui::IfEnableChecker {
public:
    static EnblrSimultaneouslyEdit &getInstance();
    bool isEnabled(bool showMessage) override;

private:
    EnblrSimultaneouslyEdit() = default;
};

} // namespace kelp::shell
