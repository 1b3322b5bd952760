// Null-safe comparisons and emptiness tests over absent-or-present values, and the clean-up walk
// that releases what an object's members hold before the object is dropped. Stateless; any thread
// (the walk runs on the thread that drops the object).
#pragma once

#include <QtCore/QString>

#include <optional>
#include <type_traits>

class QVariant;

namespace kelp::foundation {

class IfCleanupFields;

class ObjectUtil {
public:
    // Both absent: true; one absent: false; else value equality. An invalid QVariant, a null
    // QString and an empty optional are absent. Variants of different types are never equal,
    // as Java's Integer 1 does not equal Long 1.
    static bool equals(const QVariant &a, const QVariant &b);
    static bool equals(const QString &a, const QString &b);
    template <class T>
    static bool equals(const std::optional<T> &a, const std::optional<T> &b)
    {
        return a == b;
    }
    static bool equalsIgnoreCase(const QString &a, const QString &b);

    // True for an absent value or the empty text; false for anything else, blank texts included.
    static bool isNull(const QVariant &value);
    static bool isNull(const QString &value) { return value.isEmpty(); }
    template <class T>
    static bool isNull(const std::optional<T> &value)
    {
        if constexpr (std::is_same_v<T, QString>)
            return !value || value->isEmpty();
        else
            return !value;
    }

    // True for an absent value, an 8/16/32/64-bit integer 0, a float or double 0.0 (NaN is not
    // zero), and anything that is not a number at all.
    static bool isZero(const QVariant &value);
    template <class T>
    static bool isZero(const std::optional<T> &value)
    {
        if constexpr (isNumber<T>())
            return !value || *value == 0;
        else
            return true;
    }

    // Walks the members that the object lists (IfCleanupFields), its own class's first, then its
    // base's: container members have each element walked the same way; a member that is a
    // Cleaner is walked, then cleaned up when Cleanable. Nothing records visited objects, so an
    // object graph must not lead back to an object still being walked. nullptr does nothing.
    static void cleanupField(IfCleanupFields *object);

private:
    // Flags and characters are arithmetic in C++ but not numbers in the callers' sense.
    template <class T>
    static constexpr bool isNumber()
    {
        return std::is_arithmetic_v<T> && !std::is_same_v<T, bool> && !std::is_same_v<T, char>
            && !std::is_same_v<T, char8_t> && !std::is_same_v<T, char16_t>
            && !std::is_same_v<T, char32_t> && !std::is_same_v<T, wchar_t>;
    }
};

} // namespace kelp::foundation
