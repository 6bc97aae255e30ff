/*
 * Builds, from constants alone, the four ATT PDUs of a discovery: service request and response,
 * then characteristic request and response. The order lets a reader pair each response with the
 * request before it. LinkLogDecoder takes the engine's handles from the last of the four.
 */
#include "toytrain/capture/EngineGattLayout.h"

#include "toytrain/capture/HciPackets.h"
#include "toytrain/link/TavoZentraTrainConfig.h"

namespace toytrain::capture {

namespace {
using H = HciPackets;
using link::TavoZentraTrainConfig;

constexpr std::uint8_t WriteProperties = 0x08 | 0x04;  // write, write without response
constexpr std::uint8_t NotifyProperties = 0x10;

common::Bytes SearchRequest(std::uint8_t opcode, std::uint16_t start, std::uint16_t end, std::uint16_t type)
{
    common::Bytes pdu{opcode};
    H::PutLittleEndian16(pdu, start);
    H::PutLittleEndian16(pdu, end);
    H::PutLittleEndian16(pdu, type);
    return pdu;
}

// An entry has the declaration handle at 0, properties at 2, value handle at 3 and UUID at 5,
// which are the offsets FromDiscovery reads. A text that UuidBytes cannot read would leave the
// entry shorter than its announced length.
void AppendCharacteristic(common::Bytes& pdu, std::uint16_t declaration, std::uint8_t properties,
                          std::uint16_t value, std::string_view uuid)
{
    H::PutLittleEndian16(pdu, declaration);
    pdu.push_back(properties);
    H::PutLittleEndian16(pdu, value);
    const auto bytes = H::UuidBytes(uuid);
    pdu.insert(pdu.end(), bytes.begin(), bytes.end());
}
}  // namespace

std::vector<EngineGattLayout::Pdu> EngineGattLayout::Discovery()
{
    std::vector<Pdu> pdus;
    pdus.push_back({SearchRequest(H::ReadByGroupTypeRequest, 0x0001, 0xFFFF, H::PrimaryServiceType), false});

    // The length byte counts one entry: handle, end handle and 128-bit UUID, 20 bytes.
    common::Bytes services{H::ReadByGroupTypeResponse, 2 + 2 + 16};
    H::PutLittleEndian16(services, ServiceHandle);
    H::PutLittleEndian16(services, ServiceEndHandle);
    const auto serviceUuid = H::UuidBytes(TavoZentraTrainConfig::ServiceId);
    services.insert(services.end(), serviceUuid.begin(), serviceUuid.end());
    pdus.push_back({services, true});

    pdus.push_back({SearchRequest(H::ReadByTypeRequest, ServiceHandle, ServiceEndHandle, H::CharacteristicType), false});
    // One entry length, 21, serves both entries, so they must be equally long; the PDU comes to 2
    // + 2 * 21 = 44 bytes.
    common::Bytes characteristics{H::ReadByTypeResponse, 2 + 1 + 2 + 16};
    AppendCharacteristic(characteristics, WriteDeclarationHandle, WriteProperties, WriteValueHandle,
                         TavoZentraTrainConfig::TxCharacteristic);
    AppendCharacteristic(characteristics, NotifyDeclarationHandle, NotifyProperties, NotifyValueHandle,
                         TavoZentraTrainConfig::RxCharacteristic);
    pdus.push_back({characteristics, true});
    return pdus;
}

}  // namespace toytrain::capture
