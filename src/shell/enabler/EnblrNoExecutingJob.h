// Agrees while no job executes.
#pragma once

#include "gui/IfEnableChecker.h"

namespace kelp::shell {

class EnblrNoExecutingJob final : public gui::IfEnableChecker {
public:
    static EnblrNoExecutingJob &getInstance();
    bool isEnabled(bool showMessage) override;

private:
    EnblrNoExecutingJob() = default;
};

} // namespace kelp::shell
