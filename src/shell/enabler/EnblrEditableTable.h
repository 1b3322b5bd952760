// Enable checker of the main window's actions (skeleton: agrees until its question is built).
#pragma once

#include "gui/IfEnableChecker.h"

namespace kelp::shell {

class EnblrEditableTable final : public gui::IfEnableChecker {
public:
    static EnblrEditableTable &getInstance();
    bool isEnabled(bool showMessage) override;

private:
    EnblrEditableTable() = default;
};

} // namespace kelp::shell
