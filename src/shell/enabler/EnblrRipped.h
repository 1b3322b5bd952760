// Enable checker of the main window's actions (skeleton: agrees until its question is built).
#pragma once

#include "gui/IfEnableChecker.h"

namespace kelp::shell {

class EnblrRipped final : public gui::IfEnableChecker {
public:
    static EnblrRipped &getInstance();
    bool isEnabled(bool showMessage) override;

private:
    EnblrRipped() = default;
};

} // namespace kelp::shell
