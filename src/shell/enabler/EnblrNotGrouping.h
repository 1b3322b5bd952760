// Agrees when no selected job shares its layout with other jobs.
#pragma once

#include "gui/IfEnableChecker.h"

namespace kelp::shell {

class EnblrNotGrouping final : public gui::IfEnableChecker {
public:
    static EnblrNotGrouping &getInstance();
    bool isEnabled(bool showMessage) override;

private:
    EnblrNotGrouping() = default;
};

} // namespace kelp::shell
