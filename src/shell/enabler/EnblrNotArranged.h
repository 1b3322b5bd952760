// Agrees when no selected job belongs to an arranged layout.
#pragma once

#include "gui/IfEnableChecker.h"

namespace kelp::shell {

class EnblrNotArranged final : public gui::IfEnableChecker {
public:
    static EnblrNotArranged &getInstance();
    bool isEnabled(bool showMessage) override;

private:
    EnblrNotArranged() = default;
};

} // namespace kelp::shell
