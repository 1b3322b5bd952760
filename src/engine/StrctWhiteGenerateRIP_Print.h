// The generation of a job's white or special-colour plates, then the plates printed as page
// layers: one white generation RIP request, then one page-layer print per pass. Only requests
// of exactly those classes run the handlers. When the layout ends (success, failure or
// cancel) every job's RIP document returns to page 1 and is saved.
// Owned as every structure (AbJobStructure).
#pragma once

#include "engine/AbRipPrintJobStructure.h"

namespace kelp::engine {

class StrctWhiteGenerateRIP_Print : public AbRipPrintJobStructure {
protected:
    using AbRipPrintJobStructure::AbRipPrintJobStructure;

    bool _isRipRequest(const AbMethodRequest &request) const override;
    bool _isPrintRequest(const AbMethodRequest &request) const override;
    int _getPrintStatus() const override;
    PrintKeys _getPrintKeys() const override { return LAYER_KEYS; }
    // Page 1 on every job's RIP document, each saved; false when a save failed.
    bool _updateRipInfo() override;
};

} // namespace kelp::engine
