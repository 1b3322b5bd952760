// Box of one optional signed 8-bit value, filled by a callee as a second result. Owned by its
// creator; used on one thread at a time.
#pragma once

#include "foundation/values/AbValueBox.h"

#include <cstdint>
#include <optional>

namespace kelp::foundation {

class BYTE final : public AbValueBox<std::int8_t> {
public:
    BYTE() = default;
    explicit BYTE(std::int8_t value) : AbValueBox(value) {}
    explicit BYTE(std::optional<std::int8_t> value) : AbValueBox(value) {}

    void setbyte(std::int8_t value) { _store(value); }
    void setByte(std::optional<std::int8_t> value) { _store(value); }
    std::optional<std::int8_t> getByte() const { return _stored(); }
    // 0 while the box is empty.
    std::int8_t byteValue() const { return _plain(); }

    // Java's equals: false for no box, else the value equality of operator==.
    bool equals(const BYTE *other) const
    {
        return other == this || (other && *this == *other);
    }
    BYTE clone() const { return *this; }

    bool operator==(const BYTE &) const = default;
};

} // namespace kelp::foundation
