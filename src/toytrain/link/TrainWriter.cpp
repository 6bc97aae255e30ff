/*
 * Keeps the address and write characteristic fixed at construction and sends each byte block
 * through one of two Bluetooth calls, with or without a response.
 */
#include "toytrain/link/TrainWriter.h"

#include "toytrain/link/BluetoothImplementation.h"

namespace toytrain::link {

TrainWriter::TrainWriter(std::string deviceAddress, std::string serviceId, std::string writeCharacteristic)
    : _deviceAddress(std::move(deviceAddress)),
      _writeCharacteristic{std::move(serviceId), std::move(writeCharacteristic)}
{
}

void TrainWriter::Write(const common::Bytes& bytes) const
{
    // Shares the call used by WriteAndListenForResponse; nullptr takes the callback's place
    // because no one waits for the result.
    BluetoothImplementation::WriteCharacteristicAndListenForResponse(_deviceAddress, _writeCharacteristic, nullptr,
                                                                     bytes);
}

void TrainWriter::WriteAndListenForResponse(const common::Bytes& bytes,
                                            IBluetoothImplementation::ResponseCallback onComplete) const
{
    // The callback comes before the bytes here, the reverse of this method's own parameters.
    BluetoothImplementation::WriteCharacteristicAndListenForResponse(_deviceAddress, _writeCharacteristic,
                                                                     std::move(onComplete), bytes);
}

void TrainWriter::WriteWithoutResponse(const common::Bytes& bytes) const
{
    BluetoothImplementation::WriteCharacteristic(_deviceAddress, _writeCharacteristic, bytes);
}

}  // namespace toytrain::link
