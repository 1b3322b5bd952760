// Base type of the printer-driver access of an engine core, as ClassUtil hands it out. The
// printer-driver wrapper derives from it and gives it its operations (and its native base);
// only the type is fixed here. Thread use is the concrete class's.
#pragma once

namespace kelp::foundation {

class AbPsDriver {
public:
    virtual ~AbPsDriver() = default;
    AbPsDriver(const AbPsDriver &) = delete;
    AbPsDriver &operator=(const AbPsDriver &) = delete;

protected:
    AbPsDriver() = default;
};

} // namespace kelp::foundation
