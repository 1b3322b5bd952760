// Common storage of the value boxes: one optional value that a callee writes and the caller reads
// after the call (a second result next to a return code). Owned by whoever created it; not
// thread-safe, a box is filled and read on one thread or handed over with its result.
#pragma once

#include <bit>
#include <cmath>
#include <optional>
#include <type_traits>
#include <utility>

namespace kelp::foundation {

template <class T>
class AbValueBox {
public:
    // Value equality: both empty, or both holding the same value. Floating values compare like
    // Java's Double.equals (NaN equals NaN, 0.0 differs from -0.0), so a clone always equals its
    // source.
    bool operator==(const AbValueBox &other) const
    {
        if (!i_oValue || !other.i_oValue)
            return i_oValue.has_value() == other.i_oValue.has_value();
        if constexpr (std::is_floating_point_v<T>) {
            if (std::isnan(*i_oValue) || std::isnan(*other.i_oValue))
                return std::isnan(*i_oValue) && std::isnan(*other.i_oValue);
            return std::bit_cast<Bits>(*i_oValue) == std::bit_cast<Bits>(*other.i_oValue);
        } else {
            return *i_oValue == *other.i_oValue;
        }
    }

protected:
    AbValueBox() = default;
    explicit AbValueBox(std::optional<T> value) : i_oValue(std::move(value)) {}

    void _store(std::optional<T> value) { i_oValue = std::move(value); }
    const std::optional<T> &_stored() const { return i_oValue; }
    // An empty box reads as the type's zero.
    T _plain() const { return i_oValue.value_or(T{}); }

private:
    using Bits = std::conditional_t<sizeof(T) == 8, unsigned long long, unsigned int>;

    std::optional<T> i_oValue;
};

} // namespace kelp::foundation
