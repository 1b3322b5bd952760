// Agrees when at least one row of the active table is selected.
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
