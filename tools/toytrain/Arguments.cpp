#include "tools/toytrain/Arguments.h"

#include <charconv>
#include <cmath>

namespace toytrain::tool {

common::Bytes ParseHex(const std::string& text)
{
    common::Bytes bytes;
    if (!common::TryParseHex(text, bytes)) throw UsageError(fmt::format("invalid hexadecimal string '{0}'", text));
    return bytes;
}

bool ParseBool(const std::string& text)
{
    if (text == "true") return true;
    if (text == "false") return false;
    throw UsageError(fmt::format("expected true or false, got '{0}'", text));
}

float ParseSeconds(const std::string& text)
{
    float seconds = 0.0F;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, seconds);
    if (text.empty() || error != std::errc() || stop != end || !std::isfinite(seconds) || seconds < 0.0F) {
        throw UsageError(fmt::format("invalid number of seconds '{0}'", text));
    }
    return seconds;
}

}  // namespace toytrain::tool
