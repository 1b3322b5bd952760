// Base type of the job builder of an engine core, as ClassUtil hands it out. The engine's job
// builder derives from it and gives it its operations; only the type is fixed here. Thread use
// is the concrete class's.
#pragma once

namespace kelp::foundation {

class AbJobBuilder {
public:
    virtual ~AbJobBuilder() = default;
    AbJobBuilder(const AbJobBuilder &) = delete;
    AbJobBuilder &operator=(const AbJobBuilder &) = delete;

protected:
    AbJobBuilder() = default;
};

} // namespace kelp::foundation
