// The colour- or separation-adjustment preset controller of one printer model, as ClassUtil
// hands it out: the print-settings subsystem's AbColorAdjustControler implements it. Callers
// below that subsystem only pass it on; the controller's own operations are in its class. Thread
// use is the concrete class's.
#pragma once

namespace kelp::foundation {

class IfColorAdjustControler {
public:
    virtual ~IfColorAdjustControler() = default;
    IfColorAdjustControler(const IfColorAdjustControler &) = delete;
    IfColorAdjustControler &operator=(const IfColorAdjustControler &) = delete;

protected:
    IfColorAdjustControler() = default;
};

} // namespace kelp::foundation
