/*
 * Feeds catalogue strings with colour tags, bold, line breaks and dollar placeholders to the
 * converter and compares the Qt rich text that comes back. Each case stands alone, and all use one
 * icon of 48 pixels.
 */
#include "ui/screens/CatalogueRichText.h"

#include <gtest/gtest.h>

#include <string>

using toytrain::screens::CatalogueRichText;

namespace {
const CatalogueRichText::Icon icon{"icons/parents.svg", 48};
// Compared character by character, so the attribute order and the closing slash are part of the
// expectation.
const std::string image = R"(<img src="icons/parents.svg" width="48" height="48" align="middle"/>)";
// The no-break space that keeps an icon with the word before it, the word joiner that keeps a
// full stop with the icon before it.
const std::string noBreak = "&nbsp;";
const std::string joined = "&#8288;";

struct Case {
    const char* name;
    std::string catalogue;
    std::string richText;
};
}  // namespace

TEST(CatalogueRichTextTest, TurnsTheCatalogueMarkupIntoQtRichText)
{
    // In the full stop case the transparent span shrinks to its icon: the spaces around the dollar
    // go, the one before the span becomes a no-break space, and a joiner ties the stop to the
    // icon. With two icons in a row only the first is bound to the word; a plain space lets the
    // line break before the second. An alpha of 00 hides everything but the icon, CC is cut off
    // and the text stays, and six digits are always visible. Tags left open are closed innermost
    // first, span before bold.
    const Case cases[] = {
        {"plain text stays", "Ask a grown-up.", "Ask a grown-up."},
        {"the transparent icon placeholder becomes the icon bound to the word before it",
         "open the area<color=#00000000>   $   </color>and update", "open the area" + noBreak + image + " and update"},
        {"the narrow placeholder after a space too, with the full stop right after the icon",
         "area <color=#00000000>  $  </color>.", "area" + noBreak + image + joined + "."},
        {"every mark that ends a phrase keeps to the icon", "a $ , b $ ! c $ ?", "a" + noBreak + image + joined + ", b" + noBreak +
                                                                                      image + joined + "! c" + noBreak + image + joined + "?"},
        {"so do the Japanese ones", "\u30A8\u30EA\u30A2 <color=#00000000>   $   </color>\u3002",
         "\u30A8\u30EA\u30A2" + noBreak + image + joined + "\u3002"},
        {"a word straight after the icon is joined to it", "area $word", "area" + noBreak + image + joined + "word"},
        {"a bare dollar is an icon as well", "$ here", image + " here"},
        {"an icon starting a line has no space before it", "one\n $ two", "one<br/>" + image + " two"},
        {"a line break after the icon takes the space before it", "area $ \nnext", "area" + noBreak + image + "<br/>next"},
        {"an icon at the end has no space after it", "area <color=#00000000>  $  </color>", "area" + noBreak + image},
        {"two icons in a row keep one space between them", "a $ $ b", "a" + noBreak + image + " " + image + " b"},
        {"bold before the icon keeps the icon with its word", "<b>area</b> $ next", "<b>area</b>" + noBreak + image + " next"},
        {"a visible colour becomes a span", "<color=#FF8800>orange</color>", R"(<span style="color:#FF8800">orange</span>)"},
        {"a visible colour with alpha keeps its colour", "<color=#FF8800CC>x</color>", R"(<span style="color:#FF8800">x</span>)"},
        {"bold stays bold", "<b>Stop</b>", "<b>Stop</b>"},
        {"line feeds break lines, carriage returns go", "one\r\ntwo", "one<br/>two"},
        {"html characters are escaped", "a < b & \"c\" > d", "a &lt; b &amp; &quot;c&quot; &gt; d"},
        {"an unknown tag shows as text", "<i>x</i>", "&lt;i&gt;x&lt;/i&gt;"},
        {"a malformed colour shows as text", "<color=#12>x", "&lt;color=#12&gt;x"},
        {"a stray closing tag shows as text", "x</b>", "x&lt;/b&gt;"},
        {"open tags are closed at the end", "<b><color=#000000>x", R"(<b><span style="color:#000000">x</span></b>)"},
        {"what a transparent span hides besides the icon is dropped", "<color=#00000000>hidden</color>!", "!"},
    };
    // The case's name is printed on failure, since the loop alone would not tell which string went
    // wrong.
    for (const auto& c : cases) EXPECT_EQ(CatalogueRichText::ToQtRichText(c.catalogue, icon), c.richText) << c.name;
}
