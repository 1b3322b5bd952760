// Enable checker of the main window's actions (skeleton: agrees until its question is built).
#pragma once

#include "gui/IfEnableChecker.h"

namespace kelp::shell {

class EnblrOnlyOneJobSelecting final : public gui::IfEnableChecker {
public:
    static EnblrOnlyOneJobSelecting &getInstance();
    bool isEnabled(bool showMessage) override;

private:
    EnblrOnlyOneJobSelecting() = default;
};

} // namespace kelp::shell
