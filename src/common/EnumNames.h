#pragma once

#include <concepts>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

namespace toytrain::common {

template <typename E>
struct EnumName {
    E value;
    std::string_view name;
};

/// Declares, in the enumeration's own namespace, its name table (`NameTable`, defined in a source
/// file: the named values in declaration order) and its type name, and makes `ToString` of that
/// namespace find the generic one below (also for the log's formatter, which finds it by argument).
#define TOYTRAIN_ENUM_NAMES(Type, Name)                                                         \
    std::span<const ::toytrain::common::EnumName<Type>> NameTable(Type);                        \
    [[maybe_unused]] constexpr std::string_view EnumTypeName(Type) { return Name; }             \
    using ::toytrain::common::ToString

/// Defines one entry of a name table inside a `NameTable` definition whose enumeration is `E`.
#define TOYTRAIN_NAMED(value) ::toytrain::common::EnumName<E>{E::value, #value}

template <typename E>
concept NamedEnumeration = std::is_enum_v<E> && requires(E value) {
    { NameTable(value) } -> std::convertible_to<std::span<const EnumName<E>>>;
    { EnumTypeName(value) } -> std::convertible_to<std::string_view>;
};

/// The named values of `E` in declaration order.
template <NamedEnumeration E>
std::span<const EnumName<E>> EnumEntries()
{
    return NameTable(E{});
}

/// The enumeration's type name ("SoundTarget").
template <NamedEnumeration E>
constexpr std::string_view EnumTypeNameOf()
{
    return EnumTypeName(E{});
}

/// The value's name, or its number when it has none.
template <NamedEnumeration E>
std::string ToString(E value)
{
    for (const auto& entry : EnumEntries<E>()) {
        if (entry.value == value) return std::string(entry.name);
    }
    return std::to_string(static_cast<long long>(static_cast<std::underlying_type_t<E>>(value)));
}

/// The value with exactly this name (case-sensitive), or nothing.
template <NamedEnumeration E>
std::optional<E> TryParseEnum(std::string_view name)
{
    for (const auto& entry : EnumEntries<E>()) {
        if (entry.name == name) return entry.value;
    }
    return std::nullopt;
}

}  // namespace toytrain::common
