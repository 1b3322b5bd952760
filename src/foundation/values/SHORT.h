// Box of one optional signed 16-bit value, filled by a callee as a second result. Owned by its
// creator; used on one thread at a time.
#pragma once

#include "foundation/values/AbValueBox.h"

#include <cstdint>
#include <optional>

namespace kelp::foundation {

class SHORT final : public AbValueBox<std::int16_t> {
public:
    SHORT() = default;
    explicit SHORT(std::int16_t value) : AbValueBox(value) {}
    explicit SHORT(std::optional<std::int16_t> value) : AbValueBox(value) {}

    void setshort(std::int16_t value) { _store(value); }
    void setShort(std::optional<std::int16_t> value) { _store(value); }
    std::optional<std::int16_t> getShort() const { return _stored(); }
    // 0 while the box is empty.
    std::int16_t shortValue() const { return _plain(); }

    // Java's equals: false for no box, else the value equality of operator==.
    bool equals(const SHORT *other) const
    {
        return other == this || (other && *this == *other);
    }
    SHORT clone() const { return *this; }

    bool operator==(const SHORT &) const = default;
};

} // namespace kelp::foundation
