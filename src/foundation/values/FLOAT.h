// Box of one optional 32-bit floating value, filled by a callee as a second result. Owned by its
// creator; used on one thread at a time.
#pragma once

#include "foundation/values/AbValueBox.h"

#include <optional>

namespace kelp::foundation {

class FLOAT final : public AbValueBox<float> {
public:
    FLOAT() = default;
    explicit FLOAT(float value) : AbValueBox(value) {}
    explicit FLOAT(std::optional<float> value) : AbValueBox(value) {}

    void setfloat(float value) { _store(value); }
    void setFloat(std::optional<float> value) { _store(value); }
    std::optional<float> getFloat() const { return _stored(); }
    // 0.0 while the box is empty.
    float floatValue() const { return _plain(); }

    // Java's equals: false for no box, else the value equality of operator==.
    bool equals(const FLOAT *other) const
    {
        return other == this || (other && *this == *other);
    }
    FLOAT clone() const { return *this; }

    bool operator==(const FLOAT &) const = default;
};

} // namespace kelp::foundation
