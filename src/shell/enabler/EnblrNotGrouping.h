// Enable checker of the main window's actions (skeleton: agrees until its question is built).
#pragma once

#include "gui/IfEnableChecker.h"

namespace kelp::shell {

class EnblrNotGrouping final : public gui::IfEnableChecker {
public:
    static EnblrNotGrouping &getInstance();
    bool isEnabled(bool showMessage) override;

private:
    EnblrNotGrouping() = default;
};

} // namespace kelp::shell
