// Base type of the colour-adjustment file controller of one printer, as ClassUtil hands it out.
// The print settings subsystem's controllers derive from it and give it their operations; only
// the type is fixed here. Thread use is the concrete class's.
#pragma once

namespace kelp::foundation {

class AbColorAdjustControler {
public:
    virtual ~AbColorAdjustControler() = default;
    AbColorAdjustControler(const AbColorAdjustControler &) = delete;
    AbColorAdjustControler &operator=(const AbColorAdjustControler &) = delete;

protected:
    AbColorAdjustControler() = default;
};

} // namespace kelp::foundation
