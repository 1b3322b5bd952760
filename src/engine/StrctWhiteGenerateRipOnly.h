// The generation of a job's white or special-colour plates without printing: one white
// generation RIP request. The page list the builder wrote into the job's RIP document tells
// the engine which plates to make; the job's RIP document returns to page 1 when the job ends.
// Only a request of exactly the generation class runs the handlers.
// Owned as every structure (AbJobStructure).
#pragma once

#include "engine/AbRipJobStructure.h"
#include "engine/ReqOrbWhiteGenerateRip.h"

namespace kelp::engine {

class StrctWhiteGenerateRipOnly : public AbRipJobStructure {
protected:
    using AbRipJobStructure::AbRipJobStructure;

    bool _isRipRequest(const AbMethodRequest &request) const override;
    // The page list back to page 1, then the save of the RIP document.
    int _succeed() override;
    // The page list back to page 1 in memory; the document is not saved.
    int _failed() override;
    int _canceled() override;
    int _retryOver() override;

private:
    void _resetPages();
};

} // namespace kelp::engine
