// Box of one optional boolean value, filled by a callee as a second result. Owned by its
// creator; used on one thread at a time.
#pragma once

#include "foundation/values/AbValueBox.h"

#include <optional>

namespace kelp::foundation {

class BOOLEAN final : public AbValueBox<bool> {
public:
    BOOLEAN() = default;
    explicit BOOLEAN(bool value) : AbValueBox(value) {}
    explicit BOOLEAN(std::optional<bool> value) : AbValueBox(value) {}

    void setboolean(bool value) { _store(value); }
    void setBoolean(std::optional<bool> value) { _store(value); }
    std::optional<bool> getBoolean() const { return _stored(); }
    // false while the box is empty.
    bool booleanValue() const { return _plain(); }

    // Java's equals: false for no box, else the value equality of operator==.
    bool equals(const BOOLEAN *other) const
    {
        return other == this || (other && *this == *other);
    }
    BOOLEAN clone() const { return *this; }

    bool operator==(const BOOLEAN &) const = default;
};

} // namespace kelp::foundation
