#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string>

#include "platform/IBleCentral.h"

namespace toytrain::fuzzing {

/// A fuzzer's input read byte by byte; missing bytes read as 0.
class Reader {
public:
    explicit Reader(std::span<const std::uint8_t> data) : _data(data) {}
    bool AtEnd() const { return _next >= _data.size(); }
    std::uint8_t Byte() { return AtEnd() ? 0 : _data[_next++]; }

private:
    std::span<const std::uint8_t> _data;
    std::size_t _next = 0;
};

/// A central that initialises at once, connects nothing and hands the link's subscription to the
/// fuzzer (`onData`); a fuzzer says what becomes of the writes.
class SubscribingCentral : public platform::IBleCentral {
public:
    DataCallback onData;

    void Initialize(bool, bool, std::function<void()> onSuccess, std::function<void(const std::string&)>) override
    {
        if (onSuccess) onSuccess();
    }
    void Deinitialize(std::function<void()> onComplete) override
    {
        if (onComplete) onComplete();
    }
    void ScanForPeripherals(const ScanOptions&, DeviceCallback, AdvertisingCallback) override {}
    void StopScan() override {}
    void ConnectToPeripheral(const std::string&, ConnectCallbacks) override {}
    void DisconnectAll() override {}
    void SubscribeCharacteristic(const std::string&, const std::string&, const std::string&,
                                 NotificationStateCallback, DataCallback data) override
    {
        onData = std::move(data);
    }
    void RequestMtu(const std::string&, int, MtuCallback) override {}
};

}  // namespace toytrain::fuzzing
