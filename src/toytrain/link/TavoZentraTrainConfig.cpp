/*
 * Compares a device's name and GATT identifiers with the engine's constants. Names must match
 * exactly, while both identifiers first pass through one normal form, so short and long spellings
 * compare equal.
 */
#include "toytrain/link/TavoZentraTrainConfig.h"

#include <algorithm>
#include <cctype>

namespace toytrain::link {

namespace {
std::string Normalised(std::string_view id)
{
    // For example, "180f" ends up as "0000180F-0000-1000-8000-00805F9B34FB"; text of another
    // length, empty included, is only upper-cased.
    std::string text = id.size() == 4 ? "0000" + std::string(id) + "-0000-1000-8000-00805F9B34FB" : std::string(id);
    // Taking unsigned char keeps toupper's argument in its defined range.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return text;
}
}  // namespace

bool TavoZentraTrainConfig::HasSameNameAs(const std::optional<std::string>& deviceName) const
{
    return deviceName.has_value() && *deviceName == Name;
}

bool TavoZentraTrainConfig::HasSameServiceId(std::string_view serviceId) const
{
    return UuidsAreEqual(ServiceId, serviceId);
}

bool TavoZentraTrainConfig::HasSameWriteCharacteristic(std::string_view characteristicUuid) const
{
    return UuidsAreEqual(TxCharacteristic, characteristicUuid);
}

bool TavoZentraTrainConfig::UuidsAreEqual(std::string_view idA, std::string_view idB)
{
    return Normalised(idA) == Normalised(idB);
}

}  // namespace toytrain::link
