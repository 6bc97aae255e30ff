/*
 * Binds one engine's address and read characteristic when constructed, so that Subscribe needs
 * only a callback; the callback is moved on to the Bluetooth layer, and nothing of it is kept
 * here.
 */
#include "toytrain/link/TrainReader.h"

#include "common/Log.h"
#include "toytrain/link/BluetoothImplementation.h"

namespace toytrain::link {

TrainReader::TrainReader(std::string deviceAddress, std::string serviceId, std::string readCharacteristic)
    : _deviceAddress(std::move(deviceAddress)), _readCharacteristic{std::move(serviceId), std::move(readCharacteristic)}
{
}

void TrainReader::Subscribe(IBluetoothImplementation::DataReceivedCallback dataReceived) const
{
    common::Log::Info("Subscribe {0}", ToString(_readCharacteristic));
    BluetoothImplementation::SubscribeCharacteristic(_deviceAddress, _readCharacteristic, std::move(dataReceived));
}

}  // namespace toytrain::link
