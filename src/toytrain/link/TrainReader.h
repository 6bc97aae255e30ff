#pragma once

#include <string>

#include "toytrain/link/CharacteristicSignature.h"
#include "toytrain/link/IBluetoothImplementation.h"

namespace toytrain::link {

/// Receives the engine's notifications through `BluetoothImplementation`.
class TrainReader {
public:
    TrainReader(std::string deviceAddress, std::string serviceId, std::string readCharacteristic);

    /// Each notification's bytes reach `dataReceived` unchanged.
    void Subscribe(IBluetoothImplementation::DataReceivedCallback dataReceived) const;

private:
    std::string _deviceAddress;
    CharacteristicSignature _readCharacteristic;
};

}  // namespace toytrain::link
