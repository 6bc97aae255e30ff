#include "ui/screens/CatalogueRichText.h"

#include <cctype>
#include <string_view>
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

/// Marks that must not begin a line: after an icon they follow it with no space.
bool EndsAPhrase(std::string_view text)
{
    for (std::string_view mark : {".", ",", ";", ":", "!", "?", ")", "\u3002", "\u3001", "\uFF01", "\uFF1F", "\uFF09", "\u300D"}) {
        if (text.starts_with(mark)) return true;
    }
    return false;
}

std::string IconImage(const CatalogueRichText::Icon& icon)
{
    const auto size = std::to_string(icon.size);
    return "<img src=\"" + icon.source + "\" width=\"" + size + "\" height=\"" + size + "\" align=\"middle\"/>";
}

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
                Character(text.substr(i));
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
        if (!_afterIcon) FlushSpace();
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
        if (!_afterIcon) FlushSpace();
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

    /// The first character of `rest`; the rest tells what follows an icon.
    void Character(std::string_view rest)
    {
        const char c = rest.front();
        if (c == '$') {
            Icon();
            return;
        }
        if (c == '\r') return;
        if (c == ' ' && (_afterIcon || Hidden())) {
            _pendingSpace = true;
            return;
        }
        if (Hidden()) return;
        if (_afterIcon) {
            _afterIcon = false;
            // A full stop or the like stays on the icon's line, right after it.
            if (c == '\n' || EndsAPhrase(rest)) _pendingSpace = false;
            if (c != '\n' && !_pendingSpace) _out += WordJoiner;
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

    /// The icon stays on the line of the word before it: the spaces between them become one
    /// no-break space.
    void Icon()
    {
        if (_afterIcon) {
            // Icon after icon: a space between them stays one.
            FlushSpace();
        } else {
            _pendingSpace = false;
            while (_out.ends_with(' ')) _out.pop_back();
            if (!_out.empty() && !_out.ends_with("<br/>")) _out += "&nbsp;";
        }
        _out += _icon;
        _afterIcon = true;
    }

    void FlushSpace()
    {
        if (_pendingSpace) _out += ' ';
        _pendingSpace = false;
    }

    /// Keeps a line from breaking between an icon and the mark after it.
    static constexpr const char* WordJoiner = "&#8288;";

    const std::string _icon;
    std::vector<OpenTag> _open;
    std::string _out;
    bool _pendingSpace = false;
    /// Nothing but spaces and tags since the last icon.
    bool _afterIcon = false;
};
}  // namespace

std::string CatalogueRichText::ToQtRichText(std::string_view catalogueText, const Icon& icon)
{
    return Converter(icon).Run(catalogueText);
}

}  // namespace toytrain::screens
