// Agrees when all selected jobs print on the printer of the first selected job.
#pragma once

#include "gui/IfEnableChecker.h"

namespace kelp::shell {

class EnblrSamePrinterSelecting final : public gui::IfEnableChecker {
public:
    static EnblrSamePrinterSelecting &getInstance();
    bool isEnabled(bool showMessage) override;

private:
    EnblrSamePrinterSelecting() = default;
};

} // namespace kelp::shell
