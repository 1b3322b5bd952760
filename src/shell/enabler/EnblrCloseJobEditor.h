// Agrees while no job editor is open.
#pragma once

#include "gui/IfEnableChecker.h"

namespace kelp::shell {

class EnblrCloseJobEditor final : public gui::IfEnableChecker {
public:
    static EnblrCloseJobEditor &getInstance();
    bool isEnabled(bool showMessage) override;

private:
    EnblrCloseJobEditor() = default;
};

} // namespace kelp::shell
