/*
 * Builds a one-line text from both UUID texts, left unchanged.
 */
#include "toytrain/link/CharacteristicSignature.h"

#include <fmt/format.h>

namespace toytrain::link {

std::string ToString(const CharacteristicSignature& signature)
{
    // Doubled braces print as single literal ones.
    return fmt::format("CharacteristicSignature {{ ServiceId = {0}, CharacteristicId = {1} }}", signature.ServiceId,
                       signature.CharacteristicId);
}

}  // namespace toytrain::link
