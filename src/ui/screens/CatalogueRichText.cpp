/*
 * Converts catalogue markup to Qt rich text in a single pass from left to right. At each '<' the
 * converter first tries to read a tag and otherwise treats it as an ordinary character. A stack of
 * open tags decides which closing tags count and whether text is hidden, and a pending space
 * carries hidden spacing over to the next output.
 */
#include "ui/screens/CatalogueRichText.h"

#include <cctype>
#include <vector>

namespace toytrain::screens {

namespace {
enum class OpenTag { Colour, TransparentColour, Bold };

bool IsHexDigits(std::string_view text)
{
    for (char c : text) {
        if (!std::isxdigit(static_cast<unsigned char>(c))) return false;
    }
    return true;
}

std::string IconImage(const CatalogueRichText::Icon& icon)
{
    const auto size = std::to_string(icon.size);
    return "<img src=\"" + icon.source + "\" width=\"" + size + "\" height=\"" + size + "\" align=\"middle\"/>";
}

// Good for one text only: Run appends to _out and never resets it.
class Converter {
public:
    explicit Converter(const CatalogueRichText::Icon& icon) : _icon(IconImage(icon)) {}

    std::string Run(std::string_view text)
    {
        std::size_t i = 0;
        while (i < text.size()) {
            const std::size_t consumed = text[i] == '<' ? TryTag(text.substr(i)) : 0;
            if (consumed > 0) {
                i += consumed;
            } else {
                Character(text[i]);
                ++i;
            }
        }
        while (!_open.empty()) Close(_open.back());
        return _out;
    }

private:
    /// The length of the tag at the start of `text`, or 0 when it is none of the catalogue's.
    std::size_t TryTag(std::string_view text)
    {
        if (text.starts_with("<b>")) {
            Open(OpenTag::Bold, "<b>");
            return 3;
        }
        if (text.starts_with("</b>")) return CloseIfOpen(OpenTag::Bold) ? 4 : 0;
        // Both colour kinds share this closing tag. Only the innermost open tag is compared, so at
        // most one of the two calls closes something.
        if (text.starts_with("</color>")) {
            return CloseIfOpen(OpenTag::Colour) || CloseIfOpen(OpenTag::TransparentColour) ? 8 : 0;
        }
        if (!text.starts_with("<color=#")) return 0;
        const std::size_t end = text.find('>');
        if (end == std::string_view::npos) return 0;
        // The prefix has 8 characters. In "<color=#FF000080>" the '>' is at index 16, so hex is
        // the 8 digits "FF000080", the span gets #FF0000 and 17 characters are consumed.
        const std::string_view hex = text.substr(8, end - 8);
        if ((hex.size() != 6 && hex.size() != 8) || !IsHexDigits(hex)) return 0;
        // Only an alpha of exactly "00" hides text; any other alpha is dropped and the colour
        // shown opaque.
        if (hex.size() == 8 && hex.substr(6) == "00") {
            Open(OpenTag::TransparentColour, "");
        } else {
            Open(OpenTag::Colour, "<span style=\"color:#" + std::string(hex.substr(0, 6)) + "\">");
        }
        return end + 1;
    }

    void Open(OpenTag tag, const std::string& markup)
    {
        FlushSpace();
        _open.push_back(tag);
        _out += markup;
    }

    /// Closes the innermost open tag when it is `tag`; crossed tags are not the catalogue's.
    bool CloseIfOpen(OpenTag tag)
    {
        // In "<b><color=#FF0000>x</b>" the colour is innermost, so "</b>" is refused and appears
        // as escaped text.
        if (_open.empty() || _open.back() != tag) return false;
        Close(tag);
        return true;
    }

    void Close(OpenTag tag)
    {
        // Written before the closing markup, so a space held back inside the element stays inside
        // it.
        FlushSpace();
        _open.pop_back();
        if (tag == OpenTag::Bold) _out += "</b>";
        if (tag == OpenTag::Colour) _out += "</span>";
    }

    bool Hidden() const
    {
        // The whole stack is searched, because bold text nested in a transparent span is hidden
        // too.
        for (OpenTag tag : _open) {
            if (tag == OpenTag::TransparentColour) return true;
        }
        return false;
    }

    void Character(char c)
    {
        if (c == '$') {
            FlushSpace();
            _out += _icon;
            return;
        }
        // Dropped so that a CR LF pair gives one line break.
        if (c == '\r') return;
        // For "<color=#00000000>  $  </color>x" the first two spaces become one before the icon,
        // and the last two become one when the span closes.
        if (Hidden()) {
            if (c == ' ') _pendingSpace = true;
            return;
        }
        FlushSpace();
        switch (c) {
        case '\n': _out += "<br/>"; break;
        case '&': _out += "&amp;"; break;
        case '<': _out += "&lt;"; break;
        case '>': _out += "&gt;"; break;
        case '"': _out += "&quot;"; break;
        default: _out += c; break;
        }
    }

    void FlushSpace()
    {
        if (_pendingSpace) _out += ' ';
        _pendingSpace = false;
    }

    const std::string _icon;
    std::vector<OpenTag> _open;
    std::string _out;
    bool _pendingSpace = false;
};
}  // namespace

std::string CatalogueRichText::ToQtRichText(std::string_view catalogueText, const Icon& icon)
{
    return Converter(icon).Run(catalogueText);
}

}  // namespace toytrain::screens
