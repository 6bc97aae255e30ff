/*
 * Builds a text by copying plain characters and putting padded arguments in place of numbered
 * items. Format scans from left to right and passes its position to AppendItem after an opening
 * brace; the helpers move that same position past what they read. Malformed input ends in Fail,
 * whose exception discards the partial output.
 */
#include "localisation/CompositeFormatter.h"

#include <cctype>
#include <cstddef>

#include "common/Errors.h"

namespace toytrain::localisation {

namespace {
constexpr const char* BadFormat = "Input string was not in a correct format.";
constexpr int MaximumNumber = 1000000;

[[noreturn]] void Fail() { throw common::ArgumentError(BadFormat); }

/// Characters as the reader sees them: UTF-8 continuation bytes do not count.
std::size_t CharacterCount(const std::string& text)
{
    // A two-byte letter such as é counts once, so padding lines up by character and not by byte.
    std::size_t count = 0;
    for (unsigned char c : text) count += (c & 0xC0) != 0x80 ? 1 : 0;
    return count;
}

int ReadNumber(const std::string& format, std::size_t& i)
{
    if (i >= format.size() || !std::isdigit(static_cast<unsigned char>(format[i]))) Fail();
    int value = 0;
    while (i < format.size() && std::isdigit(static_cast<unsigned char>(format[i]))) {
        value = value * 10 + (format[i++] - '0');
        // Checked after each digit, so the value stays below ten million and cannot overflow;
        // 999999 is the largest number accepted.
        if (value >= MaximumNumber) Fail();
    }
    return value;
}

void SkipSpaces(const std::string& format, std::size_t& i)
{
    while (i < format.size() && format[i] == ' ') ++i;
}

/// Reads "index[,alignment][:format]}" after an opening brace and appends the argument.
void AppendItem(const std::string& format, std::size_t& i, const std::vector<std::string>& arguments, std::string& out)
{
    const int index = ReadNumber(format, i);
    SkipSpaces(format, i);
    int alignment = 0;
    if (i < format.size() && format[i] == ',') {
        ++i;
        SkipSpaces(format, i);
        const bool left = i < format.size() && format[i] == '-';
        if (left) ++i;
        alignment = left ? -ReadNumber(format, i) : ReadNumber(format, i);
        SkipSpaces(format, i);
    }
    if (i < format.size() && format[i] == ':') {
        // The ignored part runs to the first closing brace and may not contain an opening one.
        while (i < format.size() && format[i] != '}') {
            if (format[i] == '{') Fail();
            ++i;
        }
    }
    if (i >= format.size() || format[i] != '}') Fail();
    ++i;
    if (index >= static_cast<int>(arguments.size())) Fail();

    const std::string& argument = arguments[static_cast<std::size_t>(index)];
    const std::size_t width = static_cast<std::size_t>(alignment < 0 ? -alignment : alignment);
    const std::size_t length = CharacterCount(argument);
    // The comparison keeps the unsigned subtraction from wrapping; a longer argument is never cut.
    // For "ab", alignment 5 puts three spaces before it and -5 puts them after it.
    const std::string padding(width > length ? width - length : 0, ' ');
    out += alignment < 0 ? argument + padding : padding + argument;
}
}  // namespace

std::string CompositeFormatter::Format(const std::string& format, const std::vector<std::string>& arguments)
{
    std::string out;
    out.reserve(format.size());
    std::size_t i = 0;
    while (i < format.size()) {
        const char c = format[i];
        if (c == '{' || c == '}') {
            // Pairs are tested before items, so "{{0}}" gives the plain text "{0}".
            if (i + 1 < format.size() && format[i + 1] == c) {
                out += c;
                i += 2;
                continue;
            }
            if (c == '}') Fail();
            ++i;
            AppendItem(format, i, arguments, out);
            continue;
        }
        out += c;
        ++i;
    }
    return out;
}

}  // namespace toytrain::localisation
