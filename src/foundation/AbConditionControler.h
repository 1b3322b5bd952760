// Base type of the print-condition controller of one printer and method, as ClassUtil hands it
// out. The conditions subsystem's controllers derive from it and give it their operations;
// only the type is fixed here. Thread use is the concrete class's.
#pragma once

namespace kelp::foundation {

class AbConditionControler {
public:
    virtual ~AbConditionControler() = default;
    AbConditionControler(const AbConditionControler &) = delete;
    AbConditionControler &operator=(const AbConditionControler &) = delete;

protected:
    AbConditionControler() = default;
};

} // namespace kelp::foundation
