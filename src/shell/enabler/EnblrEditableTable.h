// Agrees while the job list shows an editable print method ("Cl", "Ap", "Rp"), whose jobs
// have layouts; printer-command files ("Vq") have none.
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
