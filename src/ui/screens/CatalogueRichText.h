#pragma once

#include <string>
#include <string_view>

namespace toytrain::screens {

/// Turns a catalogue text into the Qt rich-text string a text view shows. The catalogue's
/// markup: `<color=#RRGGBB>` or `<color=#RRGGBBAA>` ... `</color>`, `<b>` ... `</b>`, line feeds,
/// and `$` for an inline icon. A fully transparent colour only reserves room for an icon in the
/// catalogue; here the icon takes its own room, so what such a span holds besides its `$` is
/// dropped, each run of spaces kept as one. An icon never begins a line alone: the spaces between
/// it and the word before it become one no-break space, and a full stop (or other mark ending a
/// phrase) follows it with no space and no break. Everything else is escaped, so a stray `<`
/// shows as itself; tags left open are closed at the end.
class CatalogueRichText {
public:
    struct Icon {
        /// Image source as the view resolves it.
        std::string source;
        /// Width and height in view units.
        int size = 0;
    };

    /// The parents' area icon that the new-products and missing-package texts show inline; the
    /// source is resolved by the view, relative to its own file.
    static inline const Icon ParentalAreaIcon{"icons/parents.svg", 48};

    static std::string ToQtRichText(std::string_view catalogueText, const Icon& icon);
};

}  // namespace toytrain::screens
