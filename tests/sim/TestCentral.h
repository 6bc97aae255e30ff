/*
 * Drives a VirtualRadio through its callback interface and records each result in public fields
 * that tests can read or wait on. The order is Initialize, Connect, Subscribe, then Write;
 * ConnectTo runs the first three and lets the harness advance between them until the matching
 * callback has arrived. The callbacks capture this, so a TestCentral must stay alive and in place
 * for as long as the radio may call them.
 */
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/Bytes.h"
#include "sim/GattUuid.h"
#include "sim/SimulatedTrainEngine.h"
#include "sim/VirtualRadio.h"
#include "testing/Harness.h"

namespace toytrain::sim::testing {

/// Bytes from spaced hexadecimal text: "AA 02 02 3A C2".
inline common::Bytes Hex(std::string_view spaced)
{
    std::string compact;
    // Only the space character is dropped, so "AA 02" becomes "AA02"; a tab or line break stays in
    // the text handed to the parser.
    for (char c : spaced)
        if (c != ' ') compact += c;
    common::Bytes bytes;
    if (!common::TryParseHex(compact, bytes)) throw std::invalid_argument("not hexadecimal: " + std::string(spaced));
    return bytes;
}

/// Uses a `VirtualRadio` the way the app's BLE adapter does and keeps everything it heard.
class TestCentral {
public:
    struct Found {
        std::string service;
        std::string characteristic;
    };

    explicit TestCentral(VirtualRadio& radio) : _radio(radio) {}

    bool initialized = false;
    // Stays empty unless the radio calls the error callback.
    std::optional<std::string> initializeError;
    std::string address;
    int connectedCalls = 0;
    std::vector<std::string> services;
    std::vector<Found> characteristics;
    int disconnects = 0;
    bool subscribed = false;
    std::vector<common::Bytes> notifications;
    std::vector<std::string> written;

    void Initialize()
    {
        _radio.Initialize(
            true, false, [this] { initialized = true; }, [this](const std::string& error) { initializeError = error; });
    }

    void Connect(const std::string& to)
    {
        // Subscribe and Write take their target from this field, so Connect has to come before
        // them.
        address = to;
        platform::IBleCentral::ConnectCallbacks callbacks;
        // The callbacks ignore the address they are given, so events from successive connections
        // add up in the same counters and lists.
        callbacks.connected = [this](const std::string&) { ++connectedCalls; };
        callbacks.serviceFound = [this](const std::string&, const std::string& service) {
            services.push_back(service);
        };
        callbacks.characteristicFound = [this](const std::string&, const std::string& service,
                                               const std::string& characteristic) {
            characteristics.push_back({service, characteristic});
        };
        callbacks.disconnected = [this](const std::string&) { ++disconnects; };
        _radio.ConnectToPeripheral(to, std::move(callbacks));
    }

    bool Found(std::string_view characteristicUuid) const
    {
        // GattUuid::Same decides the match instead of plain string equality. The result is false
        // until discovery has reported something.
        for (const auto& found : characteristics)
            if (GattUuid::Same(found.characteristic, characteristicUuid)) return true;
        return false;
    }

    void Subscribe()
    {
        _radio.SubscribeCharacteristic(
            address, SimulatedTrainEngine::ServiceUuid, SimulatedTrainEngine::NotifyCharacteristicUuid,
            [this](const std::string&, const std::string&) { subscribed = true; },
            [this](const std::string&, const std::string&, const common::Bytes& data) {
                notifications.push_back(data);
            });
    }

    void Write(const common::Bytes& bytes, bool withResponse = true)
    {
        // The written list gains an entry when the radio calls back, not when this method is
        // called.
        _radio.WriteCharacteristic(address, SimulatedTrainEngine::ServiceUuid,
                                   SimulatedTrainEngine::WriteCharacteristicUuid, bytes, static_cast<int>(bytes.size()),
                                   withResponse, [this](const std::string& uuid) { written.push_back(uuid); });
    }

    /// Initialises, connects to the engine and subscribes to its notifications.
    void ConnectTo(engine::testing::Harness& harness, const VirtualPeripheral& engine)
    {
        Initialize();
        // The wait conditions read fields that this class never resets, so on a second ConnectTo
        // with the same object they already hold.
        harness.RunUntil([this] { return initialized; }, 2);
        Connect(engine.Address());
        harness.RunUntil([this] { return Found(SimulatedTrainEngine::WriteCharacteristicUuid); }, 3);
        Subscribe();
        harness.RunUntil([this] { return subscribed; }, 2);
    }

    /// Writes one request and returns the notifications heard in the next second.
    std::vector<common::Bytes> Exchange(engine::testing::Harness& harness, const common::Bytes& request,
                                        bool withResponse = true)
    {
        // Clearing first drops notifications left from earlier traffic. The returned vector is a
        // copy, so the next Exchange does not alter it.
        notifications.clear();
        Write(request, withResponse);
        harness.RunFor(1);
        return notifications;
    }

private:
    // Not owned; the radio must outlive this object.
    VirtualRadio& _radio;
};

}  // namespace toytrain::sim::testing
