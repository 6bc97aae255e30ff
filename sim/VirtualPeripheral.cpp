/*
 * Holds what a peripheral offers and passes its link actions on to the radio that has it in range.
 * VirtualRadio sets _radio and _connected; DropLink and Notify do nothing unless both are set.
 */
#include "sim/VirtualPeripheral.h"

#include "sim/GattUuid.h"
#include "sim/VirtualRadio.h"

namespace toytrain::sim {

VirtualPeripheral::VirtualPeripheral(std::string address, std::optional<std::string> name,
                                     std::vector<Service> services)
    : _address(std::move(address)), _name(std::move(name)), _services(std::move(services))
{
}

VirtualPeripheral::~VirtualPeripheral() = default;

const VirtualPeripheral::Characteristic* VirtualPeripheral::FindCharacteristic(
    std::string_view serviceUuid, std::string_view characteristicUuid) const
{
    // The search goes on past a matching service that lacks the characteristic, since a later
    // service may carry the same UUID.
    for (const auto& service : _services) {
        if (!GattUuid::Same(service.uuid, serviceUuid)) continue;
        for (const auto& characteristic : service.characteristics)
            if (GattUuid::Same(characteristic.uuid, characteristicUuid)) return &characteristic;
    }
    return nullptr;
}

void VirtualPeripheral::DropLink()
{
    if (_radio && _connected) _radio->EndLinkOf(*this);
}

void VirtualPeripheral::OnWrite(const Characteristic&, const common::Bytes&, bool) {}

void VirtualPeripheral::Notify(const std::string& characteristicUuid, const common::Bytes& data)
{
    if (_radio && _connected) _radio->NotifyFrom(*this, characteristicUuid, data);
}

}  // namespace toytrain::sim
