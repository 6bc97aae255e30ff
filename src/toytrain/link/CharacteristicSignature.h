#pragma once

#include <string>

namespace toytrain::link {

/// A GATT characteristic as the platform reports it: the service and characteristic UUID texts,
/// in whatever form and case they came.
struct CharacteristicSignature {
    std::string ServiceId;
    std::string CharacteristicId;

    bool operator==(const CharacteristicSignature&) const = default;
};

/// "CharacteristicSignature { ServiceId = ..., CharacteristicId = ... }".
std::string ToString(const CharacteristicSignature& signature);

}  // namespace toytrain::link
