// Agrees when exactly one row of the active table is selected.
#pragma once

#include "gui/IfEnableChecker.h"

namespace kelp::shell {

class EnblrOnlyOneJobSelecting final : public gui::IfEnableChecker {
public:
    static EnblrOnlyOneJobSelecting &getInstance();
    bool isEnabled(bool showMessage) override;

private:
    EnblrOnlyOneJobSelecting() = default;
};

} // namespace kelp::shell
