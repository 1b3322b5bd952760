// Box of one optional 64-bit floating value, filled by a callee as a second result. Owned by its
// creator; used on one thread at a time.
#pragma once

#include "foundation/values/AbValueBox.h"

#include <optional>

namespace kelp::foundation {

class DOUBLE final : public AbValueBox<double> {
public:
    DOUBLE() = default;
    explicit DOUBLE(double value) : AbValueBox(value) {}
    explicit DOUBLE(std::optional<double> value) : AbValueBox(value) {}

    void setdouble(double value) { _store(value); }
    void setDouble(std::optional<double> value) { _store(value); }
    std::optional<double> getDouble() const { return _stored(); }
    // 0.0 while the box is empty.
    double doubleValue() const { return _plain(); }

    // Java's equals: false for no box, else the value equality of operator==.
    bool equals(const DOUBLE *other) const
    {
        return other == this || (other && *this == *other);
    }
    DOUBLE clone() const { return *this; }

    bool operator==(const DOUBLE &) const = default;
};

} // namespace kelp::foundation
