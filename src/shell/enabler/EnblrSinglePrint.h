// Agrees when every selected job prints once (its copies column at most 1).
#pragma once

#include "gui/IfEnableChecker.h"

namespace kelp::shell {

class EnblrSinglePrint final : public gui::IfEnableChecker {
public:
    static EnblrSinglePrint &getInstance();
    bool isEnabled(bool showMessage) override;

private:
    EnblrSinglePrint() = default;
};

} // namespace kelp::shell
