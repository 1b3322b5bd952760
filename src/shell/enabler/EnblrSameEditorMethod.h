// Agrees when no job editor is open or the open one edits the method the job list shows.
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
