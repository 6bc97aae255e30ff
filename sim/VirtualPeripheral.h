#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/Bytes.h"

namespace toytrain::sim {

class VirtualRadio;

/// A BLE peripheral in range of a `VirtualRadio`: it advertises an address and maybe a name,
/// offers services for discovery and, once a central is connected, takes writes and notifies.
/// On its own it is any other device: writes reach it and change nothing.
class VirtualPeripheral {
public:
    struct Characteristic {
        /// The text discovery reports, in whatever form and case this peripheral's stack uses.
        std::string uuid;
        bool writable = false;
        bool notifies = false;
    };

    struct Service {
        std::string uuid;
        std::vector<Characteristic> characteristics;
    };

    VirtualPeripheral(std::string address, std::optional<std::string> name, std::vector<Service> services = {});
    virtual ~VirtualPeripheral();
    VirtualPeripheral(const VirtualPeripheral&) = delete;
    VirtualPeripheral& operator=(const VirtualPeripheral&) = delete;

    const std::string& Address() const { return _address; }
    /// The advertised local name; absent for a device that advertises none.
    const std::optional<std::string>& Name() const { return _name; }
    const std::vector<Service>& Services() const { return _services; }
    /// The characteristic of that service, matching UUIDs as a stack does; null when there is none.
    const Characteristic* FindCharacteristic(std::string_view serviceUuid, std::string_view characteristicUuid) const;

    /// Seen by scans while true (and while no central is connected to it).
    bool advertising = true;
    /// When false every connection attempt fails.
    bool acceptsConnections = true;
    int rssi = -60;
    /// Services named in the advertisement, for scans that filter by service.
    std::vector<std::string> advertisedServiceUuids;

    bool IsConnected() const { return _connected; }
    /// Ends the link from this side: the central hears a disconnection, as when it goes out of reach.
    void DropLink();

protected:
    /// A central's write, in the frame it arrives.
    virtual void OnWrite(const Characteristic& characteristic, const common::Bytes& data, bool withResponse);
    virtual void OnConnected() {}
    virtual void OnDisconnected() {}

    /// Sends a notification on one of this peripheral's characteristics to the connected central
    /// if it subscribed; goes nowhere otherwise. Reaches it in a later frame.
    void Notify(const std::string& characteristicUuid, const common::Bytes& data);

private:
    friend class VirtualRadio;

    std::string _address;
    std::optional<std::string> _name;
    std::vector<Service> _services;
    VirtualRadio* _radio = nullptr;
    bool _connected = false;
};

}  // namespace toytrain::sim
