// Enable checker of the main window's actions (skeleton: agrees until its question is built).
#pragma once

#include "gui/IfEnableChecker.h"

namespace kelp::shell {

class EnblrOneMoreJobsSelecting final : public gui::IfEnableChecker {
public:
    static EnblrOneMoreJobsSelecting &getInstance();
    bool isEnabled(bool showMessage) override;

private:
    EnblrOneMoreJobsSelecting() = default;
};

} // namespace kelp::shell
