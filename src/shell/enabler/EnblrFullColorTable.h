// Agrees while the job list shows the colour method ("Cl").
#pragma once

#include "gui/IfEnableChecker.h"

namespace kelp::shell {

class EnblrFullColorTable final : public gui::IfEnableChecker {
public:
    static EnblrFullColorTable &getInstance();
    bool isEnabled(bool showMessage) override;

private:
    EnblrFullColorTable() = default;
};

} // namespace kelp::shell
