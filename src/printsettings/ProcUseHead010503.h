// Head-unit rule of model 0105 sub code 03: the same adjacent-run rule. Owned like its base; GUI
// thread.
#pragma once

#include "ProcUseHead010501.h"

namespace kelp::printsettings {

class ProcUseHead010503 : public ProcUseHead010501 {
public:
    explicit ProcUseHead010503(int headunitCount) : ProcUseHead010501(headunitCount) {}
};

} // namespace kelp::printsettings
