#pragma once

#include <string>

#include "toytrain/link/CharacteristicSignature.h"
#include "toytrain/link/IBluetoothImplementation.h"

namespace toytrain::link {

/// Writes to the engine's write characteristic through `BluetoothImplementation`.
class TrainWriter {
public:
    TrainWriter(std::string deviceAddress, std::string serviceId, std::string writeCharacteristic);

    /// Acknowledged write with no interest in the confirmation.
    void Write(const common::Bytes& bytes) const;
    /// Acknowledged write; `onComplete` is called once the platform confirms it.
    void WriteAndListenForResponse(const common::Bytes& bytes, IBluetoothImplementation::ResponseCallback onComplete) const;
    void WriteWithoutResponse(const common::Bytes& bytes) const;

private:
    std::string _deviceAddress;
    CharacteristicSignature _writeCharacteristic;
};

}  // namespace toytrain::link
