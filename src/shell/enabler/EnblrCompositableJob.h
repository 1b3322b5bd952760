// Enable checker of the main window's actions (skeleton: agrees until its question is built).
#pragma once

#include "gui/IfEnableChecker.h"

namespace kelp::shell {

class EnblrCompositableJob final : public gui::IfEnableChecker {
public:
    static EnblrCompositableJob &getInstance();
    bool isEnabled(bool showMessage) override;

private:
    EnblrCompositableJob() = default;
};

} // namespace kelp::shell
