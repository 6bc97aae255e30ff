/*
 * Decides where a link leads from its text alone, without opening a file. Resolve sorts by scheme
 * first and gives what has none to ResolvePath, which joins it to the folder of the current page.
 * The joined path, not the one written, is then held against the pages folder.
 */
#include "ui/screens/PageLink.h"

#include <algorithm>
#include <cctype>
#include <vector>

namespace toytrain::screens {

namespace {
std::string_view Trimmed(std::string_view text)
{
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
    return text;
}

/// The scheme before the first ':' ("https"), lower case; empty when the text has none.
std::string SchemeOf(std::string_view text)
{
    if (text.empty() || !std::isalpha(static_cast<unsigned char>(text.front()))) return {};
    for (std::size_t i = 1; i < text.size(); ++i) {
        const char c = text[i];
        if (c == ':') {
            std::string scheme(text.substr(0, i));
            std::transform(scheme.begin(), scheme.end(), scheme.begin(), [](unsigned char ch) { return static_cast<char>(std::tolower(ch)); });
            return scheme;
        }
        // A character no scheme can hold ends the search, so "docs/a:b" has no scheme although it
        // contains a colon.
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '+' && c != '-' && c != '.') return {};
    }
    return {};
}

bool EndsWith(std::string_view text, std::string_view end)
{
    return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}
}  // namespace

std::optional<std::string> PageLink::ResolvePath(std::string_view from, std::string_view relative)
{
    relative = Trimmed(relative);
    if (relative.empty() || relative.front() == '/' || relative.front() == '\\' || !SchemeOf(relative).empty()) return std::nullopt;
    std::vector<std::string> parts;
    // The folder of `from`.
    std::size_t start = 0;
    // For "pages/en/help.html" this keeps "pages" and "en"; the file name after the last slash is
    // left out. A `from` without a slash stands for the top of the assets.
    for (std::size_t slash = from.find('/'); slash != std::string_view::npos; slash = from.find('/', start)) {
        parts.emplace_back(from.substr(start, slash - start));
        start = slash + 1;
    }
    start = 0;
    while (start <= relative.size()) {
        // A backslash separates too, so "..\" counts as a step up and not as part of a name.
        std::size_t end = relative.find_first_of("/\\", start);
        if (end == std::string_view::npos) end = relative.size();
        const std::string_view part = relative.substr(start, end - start);
        if (part == "..") {
            // From "pages/en/help.html", "../../art/icons/home.svg" drops "en" and "pages" and
            // gives "art/icons/home.svg". One more ".." finds nothing left to drop and ends here.
            if (parts.empty()) return std::nullopt;
            parts.pop_back();
        } else if (!part.empty() && part != ".") {
            parts.emplace_back(part);
        }
        start = end + 1;
    }
    if (parts.empty()) return std::nullopt;
    std::string path;
    for (const auto& part : parts) path += (path.empty() ? "" : "/") + part;
    return path;
}

PageLink::Destination PageLink::Resolve(std::string_view page, std::string_view href)
{
    href = Trimmed(href);
    if (href.empty() || href.front() == '#') return {Kind::None, {}};
    const std::string scheme = SchemeOf(href);
    if (scheme == "http" || scheme == "https" || scheme == "mailto") return {Kind::Browser, std::string(href)};
    if (!scheme.empty() || href.starts_with("//")) return {Kind::Refused, std::string(href)};
    // A page's own place within it is not kept: the page opens at its top.
    const std::string_view path = href.substr(0, href.find_first_of("#?"));
    const auto resolved = ResolvePath(page, path);
    // On "pages/en/help.html", "../../art/x.html" becomes "art/x.html" and is refused for its
    // folder.
    if (!resolved || !resolved->starts_with(PagesFolder) || !EndsWith(*resolved, ".html")) return {Kind::Refused, std::string(href)};
    return {Kind::Page, *resolved};
}

}  // namespace toytrain::screens
