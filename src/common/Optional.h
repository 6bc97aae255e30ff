/*
 * Wraps `std::optional` and adds a null check for pointer-like types. The constructor that takes a
 * value is private, so callers go through the factories, which decide whether null is refused or
 * becomes empty. Readers then choose between an exception, a success flag and a fallback value.
 */
#pragma once

#include <memory>
#include <optional>
#include <type_traits>
#include <utility>

#include "common/Errors.h"

namespace toytrain::common {

namespace detail {
template <typename T>
struct IsNullable : std::is_pointer<T> {};
template <typename T>
struct IsNullable<std::shared_ptr<T>> : std::true_type {};
// Only raw pointers and these two smart pointers count as nullable. Another type that can be
// empty, such as `std::function`, is stored without a check.
template <typename T>
struct IsNullable<std::unique_ptr<T>> : std::true_type {};
}  // namespace detail

/// Holds a value or nothing. Pointer-like values can be null, which `Of` refuses.
template <typename T>
class Optional {
public:
    static Optional Of(T value)
    {
        // `if constexpr` drops the comparison for other types, so `T` need not be comparable with
        // `nullptr`.
        if constexpr (detail::IsNullable<T>::value) {
            if (value == nullptr) {
                throw ArgumentError(
                    "Source is null. Call 'Optional.OfNullable' if you want to create an empty "
                    "Optional from a potentially null source.");
            }
        }
        return Optional(std::move(value));
    }

    static Optional OfNullable(T value)
    {
        if constexpr (detail::IsNullable<T>::value) {
            if (value == nullptr) return Empty();
        }
        return Optional(std::move(value));
    }

    static Optional Empty() { return Optional(); }

    Optional() = default;

    bool IsPresent() const { return _value.has_value(); }

    const T& Get() const
    {
        if (!_value) {
            throw InvalidOperationError(
                "Cannot call get on empty Optional. Call 'Optional.GetOrElse' to provide an "
                "alternative.");
        }
        return *_value;
    }

    T& Get()
    {
        // Reuses the const overload with its exception; casting const away is valid because this
        // object is not const here.
        return const_cast<T&>(std::as_const(*this).Get());
    }

    bool TryGet(T& out) const
    {
        // `out` keeps its old value when there is nothing to copy.
        if (!_value) return false;
        out = *_value;
        return true;
    }

    T GetOrElse(T alternative) const { return _value ? *_value : std::move(alternative); }

    // Two empty objects are equal; pointers compare by address, not by what they point to.
    friend bool operator==(const Optional& a, const Optional& b) { return a._value == b._value; }

private:
    explicit Optional(T value) : _value(std::move(value)) {}

    std::optional<T> _value;
};

}  // namespace toytrain::common
