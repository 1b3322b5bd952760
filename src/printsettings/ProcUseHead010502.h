// Head-unit rule of model 0105 sub code 02: the same adjacent-run rule. Owned like its base; GUI
// thread.
#pragma once

#include "ProcUseHead010501.h"

namespace kelp::printsettings {

class ProcUseHead010502 : public ProcUseHead010501 {
public:
    explicit ProcUseHead010502(int headunitCount) : ProcUseHead010501(headunitCount) {}
};

} // namespace kelp::printsettings
