#include "tools/toytrain/Arguments.h"

#include <charconv>
#include <cmath>
#include <cstdint>

namespace toytrain::tool {

namespace {
/// One character of an argument: its bytes, and whether they print as themselves.
struct Character {
    std::size_t length;
    bool printable;
};

/// Code points that a terminal acts on or hides instead of showing: C0 and C1 controls, DEL,
/// zero-width and direction marks, line and paragraph separators, the byte order mark.
bool IsControl(std::uint32_t c)
{
    return c < 0x20 || (c >= 0x7F && c <= 0x9F) || (c >= 0x200B && c <= 0x200F) || (c >= 0x2028 && c <= 0x202E) ||
           (c >= 0x2060 && c <= 0x206F) || c == 0xFEFF;
}

/// The UTF-8 character at the start of `text`; a byte that starts no valid sequence is a
/// character of its own that does not print.
Character NextCharacter(std::string_view text)
{
    const auto byte = [&](std::size_t i) { return static_cast<std::uint8_t>(text[i]); };
    const std::uint8_t lead = byte(0);
    if (lead < 0x80) return {1, !IsControl(lead)};
    const std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 0;
    if (length == 0 || lead > 0xF4 || text.size() < length) return {1, false};
    std::uint32_t code = lead & (0x7F >> length);
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(i) & 0xC0) != 0x80) return {1, false};
        code = (code << 6) | (byte(i) & 0x3F);
    }
    constexpr std::uint32_t smallest[] = {0, 0, 0x80, 0x800, 0x10000};
    const bool valid = code >= smallest[length] && code <= 0x10FFFF && !(code >= 0xD800 && code <= 0xDFFF);
    if (!valid) return {1, false};
    return {length, !IsControl(code)};
}

void AppendShown(std::string& out, std::string_view bytes, bool printable)
{
    if (printable) {
        out += bytes == "\\" ? std::string_view("\\\\") : bytes;
        return;
    }
    for (const char c : bytes) out += fmt::format("\\x{0:02X}", static_cast<std::uint8_t>(c));
}
}  // namespace

std::string Quoted(std::string_view argument)
{
    std::string out = "'";
    std::size_t shown = 0;
    std::size_t more = 0;
    while (!argument.empty()) {
        const auto character = NextCharacter(argument);
        if (shown < QuotedCharacters) {
            AppendShown(out, argument.substr(0, character.length), character.printable);
            ++shown;
        } else {
            ++more;
        }
        argument.remove_prefix(character.length);
    }
    out += "'";
    if (more > 0) out += fmt::format("…({0} more)", more);
    return out;
}

common::Bytes ParseHex(const std::string& text)
{
    common::Bytes bytes;
    if (!common::TryParseHex(text, bytes)) {
        throw UsageError(fmt::format("invalid hexadecimal string {0}", Quoted(text)));
    }
    return bytes;
}

bool ParseBool(const std::string& text)
{
    if (text == "true") return true;
    if (text == "false") return false;
    throw UsageError(fmt::format("expected true or false, got {0}", Quoted(text)));
}

float ParseSeconds(const std::string& text)
{
    float seconds = 0.0F;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, seconds);
    if (text.empty() || error != std::errc() || stop != end || !std::isfinite(seconds) || seconds < 0.0F) {
        throw UsageError(fmt::format("invalid number of seconds {0}", Quoted(text)));
    }
    return seconds;
}

}  // namespace toytrain::tool
