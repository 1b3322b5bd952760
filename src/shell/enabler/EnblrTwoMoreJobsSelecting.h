// Enable checker of the main window's actions (skeleton: agrees until its question is built).
#pragma once

#include "gui/IfEnableChecker.h"

namespace kelp::shell {

class EnblrTwoMoreJobsSelecting final : public gui::IfEnableChecker {
public:
    static EnblrTwoMoreJobsSelecting &getInstance();
    bool isEnabled(bool showMessage) override;

private:
    EnblrTwoMoreJobsSelecting() = default;
};

} // namespace kelp::shell
