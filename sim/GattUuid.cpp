/*
 * Brings UUID texts to one spelling, so that they can be compared as plain strings.
 */
#include "sim/GattUuid.h"

#include <algorithm>
#include <cctype>

namespace toytrain::sim {

namespace {
constexpr std::string_view BaseSuffix = "-0000-1000-8000-00805F9B34FB";

bool IsHex(std::string_view text)
{
    // The cast matters: `isxdigit` is undefined for a negative `char`.
    return std::all_of(text.begin(), text.end(), [](char c) { return std::isxdigit(static_cast<unsigned char>(c)); });
}

bool IsFullForm(const std::string& text)
{
    if (text.size() != 36) return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const bool dash = i == 8 || i == 13 || i == 18 || i == 23;
        if (dash ? text[i] != '-' : !std::isxdigit(static_cast<unsigned char>(text[i]))) return false;
    }
    return true;
}
}  // namespace

std::string GattUuid::Canonical(std::string_view text)
{
    // Braces go first, so that the length checks below see the bare text: "{180a}" is read as 180A
    // and becomes 0000180A followed by the base suffix.
    if (text.size() >= 2 && text.front() == '{' && text.back() == '}') text = text.substr(1, text.size() - 2);
    std::string upper(text);
    std::transform(upper.begin(), upper.end(), upper.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    if (upper.size() == 4 && IsHex(upper)) return "0000" + upper + std::string(BaseSuffix);
    if (upper.size() == 8 && IsHex(upper)) return upper + std::string(BaseSuffix);
    return IsFullForm(upper) ? upper : std::string();
}

bool GattUuid::Same(std::string_view a, std::string_view b)
{
    const std::string canonical = Canonical(a);
    // Two texts that are no UUIDs both give an empty string; without this check they would count
    // as the same.
    return !canonical.empty() && canonical == Canonical(b);
}

}  // namespace toytrain::sim
