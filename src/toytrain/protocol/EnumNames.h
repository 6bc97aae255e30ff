#pragma once

#include <concepts>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

namespace toytrain::protocol {

template <typename E>
struct EnumName {
    E value;
    std::string_view name;
};

/// Specialised for every enumeration of the protocol with `TypeName` and `Entries()`: the named
/// values in declaration order, which is also the order in which the values are enumerated.
template <typename E>
struct EnumNames;

/// Declares the name table of an enumeration; the table itself is defined in a source file.
#define TOYTRAIN_ENUM_NAMES(Type, Name)                           \
    template <>                                                   \
    struct EnumNames<Type> {                                      \
        static constexpr std::string_view TypeName = Name;        \
        static std::span<const EnumName<Type>> Entries();         \
    }

template <typename E>
concept ProtocolEnum = std::is_enum_v<E> && requires {
    { EnumNames<E>::TypeName } -> std::convertible_to<std::string_view>;
    { EnumNames<E>::Entries() } -> std::convertible_to<std::span<const EnumName<E>>>;
};

/// The value's name, or its number when it has none.
template <ProtocolEnum E>
std::string ToString(E value)
{
    for (const auto& entry : EnumNames<E>::Entries()) {
        if (entry.value == value) return std::string(entry.name);
    }
    return std::to_string(static_cast<long long>(static_cast<std::underlying_type_t<E>>(value)));
}

/// The value with exactly this name (case-sensitive), or nothing.
template <ProtocolEnum E>
std::optional<E> TryParseEnum(std::string_view name)
{
    for (const auto& entry : EnumNames<E>::Entries()) {
        if (entry.name == name) return entry.value;
    }
    return std::nullopt;
}

}  // namespace toytrain::protocol
