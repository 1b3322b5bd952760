// Box of one optional signed 64-bit value, filled by a callee as a second result. Owned by its
// creator; used on one thread at a time.
#pragma once

#include "foundation/values/AbValueBox.h"

#include <cstdint>
#include <optional>

namespace kelp::foundation {

class LONG final : public AbValueBox<std::int64_t> {
public:
    LONG() = default;
    // No constructor from a value: callers create it empty and the callee sets it.

    void setlong(std::int64_t value) { _store(value); }
    void setLong(std::optional<std::int64_t> value) { _store(value); }
    std::optional<std::int64_t> getLong() const { return _stored(); }
    // 0 while the box is empty.
    std::int64_t longValue() const { return _plain(); }

    // Java's equals: false for no box, else the value equality of operator==.
    bool equals(const LONG *other) const
    {
        return other == this || (other && *this == *other);
    }
    LONG clone() const { return *this; }

    bool operator==(const LONG &) const = default;
};

} // namespace kelp::foundation
