// Agrees when every job of every layout a selected job belongs to has its raster data on disk.
#pragma once

#include "gui/IfEnableChecker.h"

namespace kelp::shell {

class EnblrRipped final : public gui::IfEnableChecker {
public:
    static EnblrRipped &getInstance();
    bool isEnabled(bool showMessage) override;

private:
    EnblrRipped() = default;
};

} // namespace kelp::shell
