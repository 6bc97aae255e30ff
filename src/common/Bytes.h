#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace toytrain::common {

using Bytes = std::vector<std::uint8_t>;

/// Upper-case hexadecimal pairs joined by hyphens: "AA-02-02-3A-C2".
std::string ToHyphenatedHex(std::span<const std::uint8_t> bytes);

/// Upper-case hexadecimal pairs joined by single spaces: "AA 02 02 3A C2".
std::string ToSpacedHex(std::span<const std::uint8_t> bytes);

/// Parses a hexadecimal string without separators (either case); false when it is not one.
bool TryParseHex(const std::string& text, Bytes& out);

}  // namespace toytrain::common
