// Enable checker of the main window's actions (skeleton: agrees until its question is built).
#pragma once

#include "gui/IfEnableChecker.h"

namespace kelp::shell {

class EnblrSamePrinterSelecting final : public gui::IfEnableChecker {
public:
    static EnblrSamePrinterSelecting &getInstance();
    bool isEnabled(bool showMessage) override;

private:
    EnblrSamePrinterSelecting() = default;
};

} // namespace kelp::shell
