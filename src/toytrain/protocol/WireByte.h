#pragma once

#include <cstdint>
#include <type_traits>

namespace toytrain::protocol {

/// The one byte an enumeration value takes on the link.
template <typename E>
    requires std::is_enum_v<E>
constexpr std::uint8_t WireByte(E value)
{
    return static_cast<std::uint8_t>(value);
}

}  // namespace toytrain::protocol
