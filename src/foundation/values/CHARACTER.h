// Box of one optional UTF-16 code unit value, filled by a callee as a second result. Owned by its
// creator; used on one thread at a time.
#pragma once

#include "foundation/values/AbValueBox.h"

#include <optional>

namespace kelp::foundation {

class CHARACTER final : public AbValueBox<char16_t> {
public:
    CHARACTER() = default;
    explicit CHARACTER(char16_t value) : AbValueBox(value) {}
    explicit CHARACTER(std::optional<char16_t> value) : AbValueBox(value) {}

    void setchar(char16_t value) { _store(value); }
    void setCharacter(std::optional<char16_t> value) { _store(value); }
    std::optional<char16_t> getCharacter() const { return _stored(); }
    // 0 while the box is empty.
    char16_t charValue() const { return _plain(); }

    // Java's equals: false for no box, else the value equality of operator==.
    bool equals(const CHARACTER *other) const
    {
        return other == this || (other && *this == *other);
    }
    CHARACTER clone() const { return *this; }

    bool operator==(const CHARACTER &) const = default;
};

} // namespace kelp::foundation
