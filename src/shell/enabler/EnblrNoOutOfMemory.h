// Enable checker of the main window's actions (skeleton: agrees until its question is built).
#pragma once

#include "gui/IfEnableChecker.h"

namespace kelp::shell {

class EnblrNoOutOfMemory final : public gui::IfEnableChecker {
public:
    static EnblrNoOutOfMemory &getInstance();
    bool isEnabled(bool showMessage) override;

private:
    EnblrNoOutOfMemory() = default;
};

} // namespace kelp::shell
