#pragma once

#include <memory>

#include "toytrain/link/IBluetoothImplementation.h"

namespace toytrain::link {

/// Maps the adapter operations onto the installed `platform::IBleCentral`.
class DefaultBluetoothImplementation final : public IBluetoothImplementation {
public:
    DefaultBluetoothImplementation();

    engine::Task Init() override;
    void Deinit() override;
    void StartDeviceScan(DeviceFoundCallback onDeviceFound) override;
    void StopDeviceScan() override;
    void Connect(const std::string& address, CharacteristicFoundCallback onCharacteristicFound,
                 DisconnectedCallback onDisconnected) override;
    void Disconnect() override;
    void SubscribeCharacteristic(const std::string& address, const CharacteristicSignature& characteristic,
                                 DataReceivedCallback onDataReceived) override;
    void WriteCharacteristic(const std::string& address, const CharacteristicSignature& characteristic,
                             const common::Bytes& data) override;
    void WriteCharacteristicAndListenForResponse(const std::string& address,
                                                 const CharacteristicSignature& characteristic,
                                                 ResponseCallback onResponse, const common::Bytes& data) override;
    bool IsInitialized() const override { return _state->isInitialized; }

private:
    /// Shared with the platform's callbacks, which may arrive after this object is gone.
    struct State {
        bool isInitialized = false;
        /// Counts initialisations and de-initialisations, so that a late answer to an
        /// earlier initialisation cannot overwrite the outcome of a later one.
        unsigned generation = 0;
    };

    static engine::Task RunInit(std::shared_ptr<State> state);

    std::shared_ptr<State> _state;
};

}  // namespace toytrain::link
