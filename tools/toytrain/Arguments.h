#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include <fmt/format.h>

#include "common/Bytes.h"
#include "common/EnumNames.h"
#include "tools/toytrain/Command.h"

namespace toytrain::tool {

/// How many characters of an argument an error text shows.
constexpr std::size_t QuotedCharacters = 40;

/// An argument as an error text shows it: its first `QuotedCharacters` characters in single
/// quotes, then "…(N more)" when N characters are left out. A byte that is not part of a
/// printable UTF-8 character (control bytes, terminal escapes, raw binary) shows as \xNN, a
/// backslash as \\, so that the text neither floods nor drives the terminal.
std::string Quoted(std::string_view argument);

/// The enumeration value with exactly this name.
template <common::NamedEnumeration E>
E ParseName(const std::string& text)
{
    if (const auto value = common::TryParseEnum<E>(text)) return *value;
    throw UsageError(fmt::format("unknown {0} name {1}", common::EnumTypeNameOf<E>(), Quoted(text)));
}

/// Hexadecimal pairs without separators, in either case.
common::Bytes ParseHex(const std::string& text);

/// "true" or "false".
bool ParseBool(const std::string& text);

/// A finite, non-negative decimal number of seconds.
float ParseSeconds(const std::string& text);

}  // namespace toytrain::tool
