// Base type of the hot-folder controller of an engine core, as ClassUtil hands it out. The job
// store's hot-folder controller derives from it and gives it its operations; only the type is
// fixed here. Thread use is the concrete class's.
#pragma once

namespace kelp::foundation {

class AbHotControler {
public:
    virtual ~AbHotControler() = default;
    AbHotControler(const AbHotControler &) = delete;
    AbHotControler &operator=(const AbHotControler &) = delete;

protected:
    AbHotControler() = default;
};

} // namespace kelp::foundation
