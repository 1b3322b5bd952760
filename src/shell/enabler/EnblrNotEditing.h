// Agrees when no selected job is under edit (always on an executing-job tab).
#pragma once

#include "gui/IfEnableChecker.h"

namespace kelp::shell {

class EnblrNotEditing final : public gui::IfEnableChecker {
public:
    static EnblrNotEditing &getInstance();
    bool isEnabled(bool showMessage) override;

private:
    EnblrNotEditing() = default;
};

} // namespace kelp::shell
