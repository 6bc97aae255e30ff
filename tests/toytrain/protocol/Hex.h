#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

#include "common/Bytes.h"

namespace toytrain::protocol::testing {

/// Bytes from hexadecimal pairs separated by spaces: "AA 02 02 3A C2".
inline common::Bytes Hex(std::string_view spaced)
{
    std::string compact;
    for (const char c : spaced) {
        if (c != ' ') compact.push_back(c);
    }
    common::Bytes bytes;
    if (!common::TryParseHex(compact, bytes)) throw std::invalid_argument("bad hex in test: " + compact);
    return bytes;
}

inline std::string Spaced(const common::Bytes& bytes) { return common::ToSpacedHex(bytes); }

}  // namespace toytrain::protocol::testing
