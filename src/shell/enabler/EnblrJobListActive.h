// Agrees while the job list (not an executing-job tab) is the active table. Always silent.
#pragma once

#include "gui/IfEnableChecker.h"

namespace kelp::shell {

class EnblrJobListActive final : public gui::IfEnableChecker {
public:
    static EnblrJobListActive &getInstance();
    bool isEnabled(bool showMessage) override;

private:
    EnblrJobListActive() = default;
};

} // namespace kelp::shell
