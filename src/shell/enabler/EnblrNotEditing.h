// Enable checker of the main window's actions (skeleton: agrees until its question is built).
#pragma once

#include "gui/IfEnableChecker.h"

namespace kelp::shell {

class EnblrNotEditing final : public gui::IfEnableChecker {
public:
    static EnblrNotEditing &getInstance();
    bool isEnabled(bool showMessage) override;

private:
    EnblrNotEditing() = default;
};

} // namespace kelp::shell
