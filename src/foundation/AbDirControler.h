// Base type of the job-folder controller of one print method, as ClassUtil hands it out. The
// job store's folder controllers derive from it and give it their operations; only the type is
// fixed here. Thread use is the concrete class's.
#pragma once

namespace kelp::foundation {

class AbDirControler {
public:
    virtual ~AbDirControler() = default;
    AbDirControler(const AbDirControler &) = delete;
    AbDirControler &operator=(const AbDirControler &) = delete;

protected:
    AbDirControler() = default;
};

} // namespace kelp::foundation
