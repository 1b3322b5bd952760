// Base of the edition's file-open selector for input files, which ClassUtil creates by class
// name without arguments. The job store's selector derives from it. GUI thread.
#pragma once

namespace kelp::foundation {

class AbSpoolFileSelector {
public:
    virtual ~AbSpoolFileSelector() = default;
    AbSpoolFileSelector(const AbSpoolFileSelector &) = delete;
    AbSpoolFileSelector &operator=(const AbSpoolFileSelector &) = delete;

protected:
    AbSpoolFileSelector() = default;
};

} // namespace kelp::foundation
