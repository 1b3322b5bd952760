// Enable checker of the main window's actions (skeleton: agrees until its question is built).
#pragma once

#include "gui/IfEnableChecker.h"

namespace kelp::shell {

class EnblrSinglePrint final : public gui::IfEnableChecker {
public:
    static EnblrSinglePrint &getInstance();
    bool isEnabled(bool showMessage) override;

private:
    EnblrSinglePrint() = default;
};

} // namespace kelp::shell
