// Enable checker of the main window's actions (skeleton: agrees until its question is built).
#pragma once

#include "gui/IfEnableChecker.h"

namespace kelp::shell {

class EnblrSupportComposition final : public gui::IfEnableChecker {
public:
    static EnblrSupportComposition &getInstance();
    bool isEnabled(bool showMessage) override;

private:
    EnblrSupportComposition() = default;
};

} // namespace kelp::shell
