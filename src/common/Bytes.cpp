/*
 * Turns bytes into upper-case hexadecimal text and parses such text back. Both formatters share
 * one joiner and differ only in the separator, which the parser does not accept.
 */
#include "common/Bytes.h"

namespace toytrain::common {

namespace {
std::string JoinHex(std::span<const std::uint8_t> bytes, char separator)
{
    static constexpr char digits[] = "0123456789ABCDEF";
    std::string text;
    text.reserve(bytes.size() * 3);
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        // The separator precedes each byte except the first, so 3 bytes give 8 characters and
        // empty input gives empty text.
        if (i > 0) text.push_back(separator);
        text.push_back(digits[bytes[i] >> 4]);
        text.push_back(digits[bytes[i] & 0x0F]);
    }
    return text;
}

int HexDigit(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}
}  // namespace

std::string ToHyphenatedHex(std::span<const std::uint8_t> bytes) { return JoinHex(bytes, '-'); }

std::string ToSpacedHex(std::span<const std::uint8_t> bytes) { return JoinHex(bytes, ' '); }

bool TryParseHex(const std::string& text, Bytes& out)
{
    if (text.size() % 2 != 0) return false;
    // Collects into a local vector so that a bad digit halfway through leaves `out` untouched.
    Bytes parsed;
    parsed.reserve(text.size() / 2);
    for (std::size_t i = 0; i < text.size(); i += 2) {
        const int high = HexDigit(text[i]);
        const int low = HexDigit(text[i + 1]);
        if (high < 0 || low < 0) return false;
        parsed.push_back(static_cast<std::uint8_t>(high * 16 + low));
    }
    out = std::move(parsed);
    return true;
}

}  // namespace toytrain::common
