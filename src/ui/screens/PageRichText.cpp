/*
 * Reduces a page's HTML to a small set of rich-text tags and a headline in one forward pass.
 * Converter::Run copies text byte by byte and hands each '<' to Markup, which returns how many
 * characters it used up. A stack of the tags written so far keeps the output balanced even where
 * the page is not. The contents of the title and h1 stay out of the body and supply the headline
 * as plain text. Tags outside the tables are dropped while the text between them stays.
 */
#include "ui/screens/PageRichText.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <optional>
#include <utility>
#include <vector>

#include "ui/screens/PageLink.h"

namespace toytrain::screens {

namespace {
/// Tags shown as they are (without attributes).
constexpr std::array<std::string_view, 14> KeptTags = {"p", "ul", "ol", "li", "strong", "b", "em", "i", "h2", "h3", "h4", "small", "div", "a"};
/// The page's sections, each a block of its own.
constexpr std::array<std::string_view, 6> BlockTags = {"header", "main", "section", "footer", "article", "nav"};
/// Tags whose content is not shown at all.
constexpr std::array<std::string_view, 5> HiddenTags = {"head", "script", "style", "template", "noscript"};

// The tables are in lower case, so `name` must be too; ParseTag lowers the tag names it returns.
template <std::size_t N>
bool IsOneOf(const std::array<std::string_view, N>& names, std::string_view name)
{
    return std::find(names.begin(), names.end(), name) != names.end();
}

std::string Lowercase(std::string_view text)
{
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

/// Escapes text for an attribute value or for text.
std::string Escaped(std::string_view text)
{
    std::string out;
    // Going character by character keeps the '&' of an entity just written from being escaped
    // again.
    for (char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        default: out += c; break;
        }
    }
    return out;
}

struct Tag {
    std::string name;
    bool closing = false;
    std::vector<std::pair<std::string, std::string>> attributes;
    /// Characters the tag takes in the input.
    std::size_t length = 0;

    // The first of repeated attributes wins. One written without a value gives an empty string,
    // not nothing.
    std::optional<std::string> Attribute(std::string_view wanted) const
    {
        for (const auto& [name, value] : attributes) {
            if (name == wanted) return value;
        }
        return std::nullopt;
    }
};

bool IsNameCharacter(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_' || c == ':'; }

/// The tag at the start of `text` (which starts with '<'), or nothing when it is none.
std::optional<Tag> ParseTag(std::string_view text)
{
    Tag tag;
    std::size_t i = 1;
    if (i < text.size() && text[i] == '/') {
        tag.closing = true;
        ++i;
    }
    // A '<' with no letter after it, as in "a < b", is ordinary text.
    if (i >= text.size() || !std::isalpha(static_cast<unsigned char>(text[i]))) return std::nullopt;
    const std::size_t nameStart = i;
    while (i < text.size() && IsNameCharacter(text[i])) ++i;
    tag.name = Lowercase(text.substr(nameStart, i - nameStart));
    while (i < text.size()) {
        const char c = text[i];
        if (c == '>') {
            tag.length = i + 1;
            return tag;
        }
        // Skipping the slash makes "<br/>" read like "<br>": the name is "br", the slash is passed
        // over and the '>' gives a length of 5.
        if (std::isspace(static_cast<unsigned char>(c)) || c == '/') {
            ++i;
            continue;
        }
        if (!IsNameCharacter(c)) return std::nullopt;
        const std::size_t attributeStart = i;
        while (i < text.size() && IsNameCharacter(text[i])) ++i;
        std::string name = Lowercase(text.substr(attributeStart, i - attributeStart));
        std::string value;
        while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
        if (i < text.size() && text[i] == '=') {
            ++i;
            while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
            // A quoted value may contain spaces and '>'. If its quote never closes, the whole is
            // no tag.
            if (i < text.size() && (text[i] == '"' || text[i] == '\'')) {
                const char quote = text[i];
                const std::size_t end = text.find(quote, i + 1);
                if (end == std::string_view::npos) return std::nullopt;
                value = std::string(text.substr(i + 1, end - i - 1));
                i = end + 1;
            } else {
                // An unquoted value runs to the next whitespace or '>', so a '/' stays part of it.
                const std::size_t valueStart = i;
                while (i < text.size() && !std::isspace(static_cast<unsigned char>(text[i])) && text[i] != '>') ++i;
                value = std::string(text.substr(valueStart, i - valueStart));
            }
        }
        tag.attributes.emplace_back(std::move(name), std::move(value));
    }
    // The text ran out before a '>', so the caller treats the '<' as text.
    return std::nullopt;
}

/// UTF-8 of a code point; nothing for one that is not a character.
std::string Utf8(unsigned long code)
{
    std::string out;
    // Zero, values past the last code point and surrogates have no UTF-8 form and give an empty
    // string.
    if (code == 0 || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return out;
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        // 0x20AC, for example, becomes the bytes E2 82 AC: its top 4 bits, then 6, then 6.
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
    return out;
}

/// The character an entity at the start of `text` ("&amp;") stands for and its length; an
/// unknown entity stands for itself.
std::pair<std::string, std::size_t> Entity(std::string_view text)
{
    const std::size_t end = text.find(';');
    // The limit leaves a name at most nine characters, so a distant ';' does not turn a lone '&'
    // into an entity. It also bounds numbers to eight decimal or seven hex digits, which fit
    // `unsigned long` without overflow.
    if (end == std::string_view::npos || end > 10) return {"&", 1};
    const std::string_view name = text.substr(1, end - 1);
    static constexpr std::pair<std::string_view, std::string_view> named[] = {
        {"amp", "&"}, {"lt", "<"}, {"gt", ">"}, {"quot", "\""}, {"apos", "'"}, {"nbsp", "\u00a0"}};
    for (const auto& [entity, character] : named) {
        if (name == entity) return {std::string(character), end + 1};
    }
    if (name.size() > 1 && name.front() == '#') {
        const bool hex = name[1] == 'x' || name[1] == 'X';
        const std::string_view digits = name.substr(hex ? 2 : 1);
        unsigned long code = 0;
        for (char c : digits) {
            // "&#xE9;" is read as 14 * 16 + 9 = 233. A decimal entity with a letter in it fails
            // here and stays a plain '&'.
            const int digit = std::isdigit(static_cast<unsigned char>(c)) ? c - '0'
                              : hex && std::isxdigit(static_cast<unsigned char>(c)) ? std::tolower(static_cast<unsigned char>(c)) - 'a' + 10
                                                                                      : -1;
            if (digit < 0) return {"&", 1};
            code = code * (hex ? 16 : 10) + static_cast<unsigned long>(digit);
        }
        // A number that is no character still uses up its whole entity, so "&#0;" disappears.
        // "&#x;" has no digits and falls through to a plain '&'.
        if (!digits.empty()) return {Utf8(code), end + 1};
    }
    return {"&", 1};
}

/// Text of a page with its tags and line breaks taken out and its entities decoded, as a
/// headline shows it.
std::string PlainText(std::string_view html)
{
    std::string out;
    // A space is only noted here and written before the next visible character. Runs shrink to one
    // and both ends are trimmed: "  Help  <b>me</b> " gives "Help me".
    bool space = false;
    for (std::size_t i = 0; i < html.size(); ++i) {
        if (html[i] == '<') {
            if (const auto tag = ParseTag(html.substr(i))) {
                // One less than the length, because the loop's own step adds the last character.
                i += tag->length - 1;
                continue;
            }
        }
        if (std::isspace(static_cast<unsigned char>(html[i]))) {
            space = !out.empty();
            continue;
        }
        if (space) out += ' ';
        space = false;
        if (html[i] == '&') {
            const auto [character, length] = Entity(html.substr(i));
            out += character;
            i += length - 1;
            continue;
        }
        out += html[i];
    }
    return out;
}

/// What lies between `<name ...>` and `</name>` in `html`, or nothing.
std::optional<std::string_view> InnerOf(std::string_view html, std::string_view name)
{
    // Lowering works byte for byte and keeps the length, so positions found in the copy also fit
    // the original. The result is a view into `html`, which must outlive it.
    const std::string lowered = Lowercase(html);
    const std::size_t open = lowered.find("<" + std::string(name));
    if (open == std::string::npos) return std::nullopt;
    const std::size_t start = lowered.find('>', open);
    const std::size_t end = lowered.find("</" + std::string(name), open);
    if (start == std::string::npos || end == std::string::npos || end < start) return std::nullopt;
    return html.substr(start + 1, end - start - 1);
}

// Holds the state of a single conversion. Nothing resets the members, so each page needs a fresh
// instance.
class Converter {
public:
    // Sizes below 1 become 1, so a picture is never written with a zero or negative side.
    Converter(std::string_view page, int iconPixels) : _page(page), _iconPixels(std::max(1, iconPixels)) {}

    PageRichText::Converted Run(std::string_view html)
    {
        std::size_t i = 0;
        while (i < html.size()) {
            if (html[i] != '<') {
                Text(html[i]);
                ++i;
            } else {
                // Markup takes at least one character whatever it finds, which guarantees that
                // this loop ends.
                i += Markup(html.substr(i));
            }
        }
        while (!_open.empty()) CloseTop();
        // An h1 goes before the title. With neither, the headline stays empty and the caller
        // supplies one.
        if (_headline.empty()) _headline = _title;
        // What lay round the page's body (the line breaks of its head) is not the page's.
        const auto first = _body.find_first_not_of(" \t\r\n");
        _body = first == std::string::npos ? std::string() : _body.substr(first, _body.find_last_not_of(" \t\r\n") - first + 1);
        return {_headline, _body};
    }

private:
    /// Handles the markup at the start of `text`; returns the characters it took.
    std::size_t Markup(std::string_view text)
    {
        // Tested before the plain "<!" case, because a comment may contain '>': "<!-- a > b -->"
        // would otherwise end in the middle. A comment without an end takes the rest of the page.
        if (text.starts_with("<!--")) {
            const std::size_t end = text.find("-->", 4);
            return end == std::string_view::npos ? text.size() : end + 3;
        }
        if (text.starts_with("<!") || text.starts_with("<?")) {
            const std::size_t end = text.find('>');
            return end == std::string_view::npos ? text.size() : end + 1;
        }
        const auto tag = ParseTag(text);
        if (!tag) {
            Text('<');
            return 1;
        }
        if (!tag->closing && (IsOneOf(HiddenTags, tag->name) || tag->name == "title" || tag->name == "h1")) {
            // Everything up to the matching end tag is left out of the body.
            const std::string end = "</" + tag->name;
            std::size_t at = tag->length;
            std::size_t endAt = std::string_view::npos;
            while (at < text.size()) {
                // The content is searched as raw text and not parsed, since a script may hold '<'
                // signs that open no tag.
                const std::size_t found = text.find('<', at);
                if (found == std::string_view::npos) break;
                // Only a slice as long as the end tag is lowered, so "</TITLE" matches without
                // lowering the whole rest of the page at every '<'.
                if (Lowercase(text.substr(found, end.size())) == end) {
                    endAt = found;
                    break;
                }
                at = found + 1;
            }
            // Without an end tag the content runs to the end of the page, and none of it reaches
            // the body.
            const std::string_view inner = text.substr(tag->length, (endAt == std::string_view::npos ? text.size() : endAt) - tag->length);
            if (tag->name == "title" && _title.empty()) _title = PlainText(inner);
            // The head is skipped in one piece, so a title inside it never comes through Markup by
            // itself and has to be looked up here.
            if (tag->name == "head" && _title.empty()) {
                if (const auto title = InnerOf(inner, "title")) _title = PlainText(*title);
            }
            if (tag->name == "h1" && _headline.empty()) _headline = PlainText(inner);
            if (endAt == std::string_view::npos) return text.size();
            // In "<h1>Help</h1>" the end tag starts at 8 and its '>' is at 12, so 13 characters
            // are taken.
            const std::size_t close = text.find('>', endAt);
            return close == std::string_view::npos ? text.size() : close + 1;
        }
        if (tag->name == "br" && !tag->closing) {
            _body += "<br/>";
        } else if (tag->name == "img" && !tag->closing) {
            Image(*tag);
        } else if (IsOneOf(KeptTags, tag->name) || IsOneOf(BlockTags, tag->name)) {
            // Sections are written and stacked as "div", so a closing section tag ends the
            // innermost open div, whichever tag opened it.
            const std::string shown = IsOneOf(BlockTags, tag->name) ? "div" : tag->name;
            if (tag->closing) {
                Close(shown);
            } else {
                Open(shown, *tag);
            }
        }
        return tag->length;
    }

    void Open(const std::string& name, const Tag& tag)
    {
        if (name == "a") {
            // Links do not nest; one without an address is its text only.
            if (std::find(_open.begin(), _open.end(), "a") != _open.end()) return;
            const auto href = tag.Attribute("href");
            // Nothing is stacked for such a link, so Close later ignores its end tag as well.
            if (!href) return;
            _body += "<a href=\"" + Escaped(*href) + "\">";
        } else {
            _body += "<" + name + ">";
        }
        _open.push_back(name);
    }

    void Close(const std::string& name)
    {
        // An end tag with nothing open is ignored, which also ensures the loop below finds its
        // name before the stack runs empty. "<b><i>x</b>y</i>" comes out as "<b><i>x</i></b>y":
        // closing b closes i first, and the late end of i is dropped.
        if (std::find(_open.begin(), _open.end(), name) == _open.end()) return;
        while (_open.back() != name) CloseTop();
        CloseTop();
    }

    void CloseTop()
    {
        _body += "</" + _open.back() + ">";
        _open.pop_back();
    }

    void Image(const Tag& tag)
    {
        const auto source = tag.Attribute("src");
        const auto resolved = source ? PageLink::ResolvePath(_page, *source) : std::nullopt;
        // Only SVG files below the art folder become pictures, named relative to that folder:
        // "art/icons/home.svg" is written as "icons/home.svg". Others are replaced by their
        // alternative text, if they have one.
        if (resolved && resolved->starts_with(PageLink::ArtFolder) && resolved->ends_with(".svg")) {
            const std::string size = std::to_string(_iconPixels);
            _body += "<img src=\"" + Escaped(resolved->substr(PageLink::ArtFolder.size())) + "\" width=\"" + size + "\" height=\"" +
                     size + "\" align=\"middle\"/>";
            return;
        }
        if (const auto alt = tag.Attribute("alt")) _body += Escaped(*alt);
    }

    void Text(char c)
    {
        // An '&' passes unchanged because the page's text is already HTML; escaping it would make
        // "&amp;" show as "&amp;" instead of '&'. Bytes of multi-byte UTF-8 characters never equal
        // '<' or '>', so they pass intact.
        if (c == '<') {
            _body += "&lt;";
        } else if (c == '>') {
            _body += "&gt;";
        } else {
            _body += c;
        }
    }

    const std::string _page;
    const int _iconPixels;
    // Names as written to the body, innermost last; each entry still owes the body an end tag.
    std::vector<std::string> _open;
    std::string _body;
    std::string _headline;
    std::string _title;
};
}  // namespace

PageRichText::Converted PageRichText::Convert(std::string_view html, std::string_view page, int iconPixels)
{
    return Converter(page, iconPixels).Run(html);
}

}  // namespace toytrain::screens
