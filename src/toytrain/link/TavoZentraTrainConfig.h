#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace toytrain::link {

/// The engine's advertised name and GATT identifiers. Stateless: all instances are equivalent.
class TavoZentraTrainConfig {
public:
    static constexpr std::string_view Name = "Zentr 2.0";
    static constexpr std::string_view ServiceId = "B11B0001-BF9B-4A20-BA07-9218FEC577D7";
    /// The characteristic the app writes frames to.
    static constexpr std::string_view TxCharacteristic = "B11B0002-BF9B-4A20-BA07-9218FEC577D7";
    /// The characteristic on which the engine notifies frames.
    static constexpr std::string_view RxCharacteristic = "B11B0003-BF9B-4A20-BA07-9218FEC577D7";

    /// Exact, case-sensitive match; an absent name never matches.
    bool HasSameNameAs(const std::optional<std::string>& deviceName) const;
    bool HasSameServiceId(std::string_view serviceId) const;
    bool HasSameWriteCharacteristic(std::string_view characteristicUuid) const;

    /// Four-character operands stand for the Bluetooth base UUID; otherwise a case-insensitive
    /// ordinal comparison with no other normalisation.
    static bool UuidsAreEqual(std::string_view idA, std::string_view idB);
};

}  // namespace toytrain::link
