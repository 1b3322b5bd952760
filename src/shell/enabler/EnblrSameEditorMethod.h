// Enable checker of the main window's actions (skeleton: agrees until its question is built).
#pragma once

#include "gui/IfEnableChecker.h"

namespace kelp::shell {

class EnblrSameEditorMethod final : public gui::IfEnableChecker {
public:
    static EnblrSameEditorMethod &getInstance();
    bool isEnabled(bool showMessage) override;

private:
    EnblrSameEditorMethod() = default;
};

} // namespace kelp::shell
