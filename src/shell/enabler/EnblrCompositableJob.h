// Whether the selected jobs can be composed into one layout: each prints once, unpanelled and
// untiled, one page, and its layout composes no special colours on a printer that would.
#pragma once

#include "gui/IfEnableChecker.h"

namespace kelp::jobstore {
class JobDir;
}

namespace kelp::shell {

class EnblrSelection;

class EnblrCompositableJob final : public gui::IfEnableChecker {
public:
    static EnblrCompositableJob &getInstance();
    bool isEnabled(bool showMessage) override;

private:
    EnblrCompositableJob() = default;
    // The special-colour condition: the job's printer composes special colours automatically,
    // and its layout overprints them or a job placed there composes special colours or clear.
    static bool _isSpecialColorComposed(const EnblrSelection &selection, jobstore::JobDir &job);
};

} // namespace kelp::shell
