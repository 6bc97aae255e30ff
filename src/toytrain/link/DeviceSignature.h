#pragma once

#include <optional>
#include <string>

namespace toytrain::link {

/// An advertising device as a scan reports it.
struct DeviceSignature {
    /// The advertised local name; absent when the device advertises none.
    std::optional<std::string> Name;
    /// The platform address used for every later BLE call.
    std::string Address;

    bool operator==(const DeviceSignature&) const = default;
};

}  // namespace toytrain::link
