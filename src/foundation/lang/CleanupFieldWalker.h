// The visitor of the clean-up walk: an object's listCleanupFields hands it each member, and it
// applies the walk's rules to that member at once, in the listed order. Lives on the stack of
// ObjectUtil::cleanupField; one thread.
//
// Member rules: an absent member is skipped. A member object is entered (its own members walked)
// when it is a Cleaner, then cleaned up when it is Cleanable. A container member has each element
// (each value of a map) entered, never cleaned up itself, like the elements of Java's arrays,
// collections and maps; elements that are containers or plain numbers are passed over.
#pragma once

#include "foundation/lang/Cleanable.h"
#include "foundation/lang/Cleaner.h"
#include "foundation/lang/IfCleanupFields.h"

#include <memory>
#include <type_traits>
#include <utility>

namespace kelp::foundation {

class CleanupFieldWalker {
public:
    // One member holding an object; pass a by-value member by its address.
    template <class T>
    void field(T *value)
    {
        if (value)
            _member(as<IfCleanupFields>(value), as<Cleaner>(value), as<Cleanable>(value));
    }
    template <class T>
    void field(const std::unique_ptr<T> &value) { field(value.get()); }
    template <class T>
    void field(const std::shared_ptr<T> &value) { field(value.get()); }

    // One member that is a container of objects: raw or smart pointers, objects by value, or a
    // map (Qt maps iterate their values, std maps their pairs, whose value is taken).
    template <class Container>
    void fields(Container &container)
    {
        for (auto &&element : container)
            _element(element);
    }

private:
    template <class To, class T>
    static To *as(T *value)
    {
        using Plain = std::remove_cv_t<T>;
        if constexpr (std::is_base_of_v<To, Plain>)
            return const_cast<Plain *>(value);
        else if constexpr (std::is_polymorphic_v<Plain>)
            return dynamic_cast<To *>(const_cast<Plain *>(value));
        else
            return nullptr;
    }

    template <class T>
    struct IsIndirect : std::false_type {};
    template <class T>
    struct IsIndirect<std::unique_ptr<T>> : std::true_type {};
    template <class T>
    struct IsIndirect<std::shared_ptr<T>> : std::true_type {};
    template <class T>
    struct IsPair : std::false_type {};
    template <class K, class V>
    struct IsPair<std::pair<K, V>> : std::true_type {};

    template <class T>
    static void _element(T &&value)
    {
        using Element = std::remove_cvref_t<T>;
        if constexpr (std::is_pointer_v<Element>) {
            if (value)
                _enter(as<IfCleanupFields>(value));
        } else if constexpr (IsIndirect<Element>::value) {
            _element(value.get());
        } else if constexpr (IsPair<Element>::value) {
            _element(value.second);
        } else {
            _enter(as<IfCleanupFields>(&value));
        }
    }

    static void _enter(IfCleanupFields *object);
    void _member(IfCleanupFields *fields, Cleaner *cleaner, Cleanable *cleanable);
};

} // namespace kelp::foundation
