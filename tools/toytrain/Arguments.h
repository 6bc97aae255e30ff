#pragma once

#include <string>

#include <fmt/format.h>

#include "common/Bytes.h"
#include "common/EnumNames.h"
#include "tools/toytrain/Command.h"

namespace toytrain::tool {

/// The enumeration value with exactly this name.
template <common::NamedEnumeration E>
E ParseName(const std::string& text)
{
    if (const auto value = common::TryParseEnum<E>(text)) return *value;
    throw UsageError(fmt::format("unknown {0} name '{1}'", common::EnumTypeNameOf<E>(), text));
}

/// Hexadecimal pairs without separators, in either case.
common::Bytes ParseHex(const std::string& text);

/// "true" or "false".
bool ParseBool(const std::string& text);

/// A finite, non-negative decimal number of seconds.
float ParseSeconds(const std::string& text);

}  // namespace toytrain::tool
