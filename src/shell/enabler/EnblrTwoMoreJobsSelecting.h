// Agrees when at least two rows of the active table are selected.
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
