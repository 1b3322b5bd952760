// Agrees while a printer's executing-job tab is the active table. Always silent.
#pragma once

#include "gui/IfEnableChecker.h"

namespace kelp::shell {

class EnblrExecListActive final : public gui::IfEnableChecker {
public:
    static EnblrExecListActive &getInstance();
    bool isEnabled(bool showMessage) override;

private:
    EnblrExecListActive() = default;
};

} // namespace kelp::shell
