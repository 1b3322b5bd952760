// Agrees until the program has run out of memory; then every guarded action is refused with a
// warning that asks for a restart.
#pragma once

#include "gui/IfEnableChecker.h"

namespace kelp::shell {

class EnblrNoOutOfMemory final : public gui::IfEnableChecker {
public:
    static EnblrNoOutOfMemory &getInstance();
    bool isEnabled(bool showMessage) override;

private:
    EnblrNoOutOfMemory() = default;
};

} // namespace kelp::shell
