// Agrees when the printer of every selected job can compose layouts. Always silent.
#pragma once

#include "gui/IfEnableChecker.h"

namespace kelp::shell {

class EnblrSupportComposition final : public gui::IfEnableChecker {
public:
    static EnblrSupportComposition &getInstance();
    bool isEnabled(bool showMessage) override;

private:
    EnblrSupportComposition() = default;
};

} // namespace kelp::shell
