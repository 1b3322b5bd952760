// Enable checker of the main window's actions (skeleton: agrees until its question is built).
#pragma once

#include "gui/IfEnableChecker.h"

namespace kelp::shell {

class EnblrNotArranged final : public gui::IfEnableChecker {
public:
    static EnblrNotArranged &getInstance();
    bool isEnabled(bool showMessage) override;

private:
    EnblrNotArranged() = default;
};

} // namespace kelp::shell
