// Box of one optional signed 32-bit value, filled by a callee as a second result. Owned by its
// creator; used on one thread at a time.
#pragma once

#include "foundation/values/AbValueBox.h"

#include <cstdint>
#include <optional>

namespace kelp::foundation {

class INTEGER final : public AbValueBox<std::int32_t> {
public:
    INTEGER() = default;
    explicit INTEGER(std::int32_t value) : AbValueBox(value) {}
    explicit INTEGER(std::optional<std::int32_t> value) : AbValueBox(value) {}

    void setint(std::int32_t value) { _store(value); }
    void setInteger(std::optional<std::int32_t> value) { _store(value); }
    std::optional<std::int32_t> getInteger() const { return _stored(); }
    // 0 while the box is empty.
    std::int32_t intValue() const { return _plain(); }

    // Java's equals: false for no box, else the value equality of operator==.
    bool equals(const INTEGER *other) const
    {
        return other == this || (other && *this == *other);
    }
    INTEGER clone() const { return *this; }

    bool operator==(const INTEGER &) const = default;
};

} // namespace kelp::foundation
