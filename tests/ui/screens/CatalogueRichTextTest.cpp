/*
 * Runs catalogue strings through the converter and compares the resulting Qt rich text literally,
 * whitespace included. The table covers three kinds of input: markup that is translated, the
 * dollar sign that stands for an icon, and text that must come out escaped because it is no valid
 * markup.
 */
#include "ui/screens/CatalogueRichText.h"

#include <gtest/gtest.h>

#include <string>

using toytrain::screens::CatalogueRichText;

namespace {
const CatalogueRichText::Icon icon{"icons/parents.svg", 48};
const std::string image = R"(<img src="icons/parents.svg" width="48" height="48" align="middle"/>)";

struct Case {
    const char* name;
    std::string catalogue;
    std::string richText;
};
}  // namespace

TEST(CatalogueRichTextTest, TurnsTheCatalogueMarkupIntoQtRichText)
{
    // The spaces inside a transparent span shrink to one on each side of the icon, while those
    // outside stay. In the narrow case the space before the tag and the one kept inside add up to
    // two in front of the image. A colour of eight digits ends in its alpha: 00 hides the text, CC
    // is cut off and leaves #FF8800.
    const Case cases[] = {
        {"plain text stays", "Ask a grown-up.", "Ask a grown-up."},
        {"the transparent icon placeholder becomes the icon between single spaces",
         "open the area<color=#00000000>   $   </color>and update", "open the area " + image + " and update"},
        {"the narrow placeholder too", "area <color=#00000000>  $  </color>.", "area  " + image + " ."},
        {"a bare dollar is an icon as well", "$ here", image + " here"},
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
    for (const auto& c : cases) EXPECT_EQ(CatalogueRichText::ToQtRichText(c.catalogue, icon), c.richText) << c.name;
}
