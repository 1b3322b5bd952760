// Agrees when every selected job stands by (failed, cancelled, ready or printed; a pending
// power-off mark does not count), so nothing spools, waits, runs or is edited.
#pragma once

#include "gui/IfEnableChecker.h"

namespace kelp::shell {

class EnblrJobStandby final : public gui::IfEnableChecker {
public:
    static EnblrJobStandby &getInstance();
    bool isEnabled(bool showMessage) override;

private:
    EnblrJobStandby() = default;
};

} // namespace kelp::shell
