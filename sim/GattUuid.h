#pragma once

#include <string>
#include <string_view>

namespace toytrain::sim {

/// UUID texts as a BLE stack compares them: short 16- and 32-bit forms stand for the Bluetooth
/// base UUID, case does not matter, braces around the text are allowed.
class GattUuid {
public:
    /// The upper-case 128-bit form, or empty when the text is not a UUID.
    static std::string Canonical(std::string_view text);
    /// Both texts are UUIDs and name the same one.
    static bool Same(std::string_view a, std::string_view b);
};

}  // namespace toytrain::sim
