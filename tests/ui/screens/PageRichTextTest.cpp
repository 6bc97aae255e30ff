/*
 * Checks how a link on one of the app's HTML pages is sorted into an in-app page, the browser,
 * nothing or a refusal, and how a page's HTML is cut down to a headline and a small set of tags.
 * Both functions also take the path of the page itself, since relative links and picture sources
 * are resolved against it. Tables of inputs with exact outputs cover the known cases. The last
 * test feeds in random fragments, where no exact output is known, and checks only that opening and
 * closing tags are equal in number.
 */
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "ui/screens/PageLink.h"
#include "ui/screens/PageRichText.h"

using toytrain::screens::PageLink;
using toytrain::screens::PageRichText;

namespace {
// Relative addresses start from this page's folder, so "../de/help.html" leads to
// pages/de/help.html.
constexpr const char* Help = "pages/en/help.html";
}  // namespace

TEST(PageLink, ShippedPagesStayInTheAppAddressesOutOfItGoToTheBrowserAndTheRestIsRefused)
{
    using Kind = PageLink::Kind;
    // The target is a resolved path for Page, the unchanged address for Browser and Refused, and
    // empty for None. For "../de/help.html?x=1" the path climbs from pages/en to pages, goes down
    // to de/help.html and loses its query. "../../translations.tsv" climbs out of pages and is
    // refused.
    const struct {
        const char* href;
        Kind kind;
        const char* target;
    } cases[] = {
        {"privacy.html", Kind::Page, "pages/en/privacy.html"},
        {" ./privacy.html#imprint ", Kind::Page, "pages/en/privacy.html"},
        {"../de/help.html?x=1", Kind::Page, "pages/de/help.html"},
        {"https://example.org/a?b=c#d", Kind::Browser, "https://example.org/a?b=c#d"},
        {"HTTP://example.org", Kind::Browser, "HTTP://example.org"},
        {"mailto:help@example.org", Kind::Browser, "mailto:help@example.org"},
        {"#top", Kind::None, ""},
        {"", Kind::None, ""},
        {"file:///etc/passwd", Kind::Refused, "file:///etc/passwd"},
        {"javascript:alert(1)", Kind::Refused, "javascript:alert(1)"},
        {"qrc:/qt/qml/ToyTrain/Main.qml", Kind::Refused, "qrc:/qt/qml/ToyTrain/Main.qml"},
        {"//example.org/x.html", Kind::Refused, "//example.org/x.html"},
        {"/pages/en/help.html", Kind::Refused, "/pages/en/help.html"},
        {"../../translations.tsv", Kind::Refused, "../../translations.tsv"},
        {"../../../../etc/x.html", Kind::Refused, "../../../../etc/x.html"},
        {"../../art/icons/home.svg", Kind::Refused, "../../art/icons/home.svg"},
        {"?only=query", Kind::Refused, "?only=query"},
    };
    for (const auto& c : cases) {
        const auto destination = PageLink::Resolve(Help, c.href);
        EXPECT_EQ(destination.kind, c.kind) << c.href;
        EXPECT_EQ(destination.target, c.target) << c.href;
    }
}

TEST(PageRichText, ThePagesFirstHeadingIsTheHeadlineAndTheBodyKeepsWhatATextViewDraws)
{
    // One page holds everything to be dropped or rewritten. The 40 is the picture size, which has
    // no effect here as the page has no pictures.
    const auto converted = PageRichText::Convert(R"html(<!DOCTYPE html>
<html lang="en"><head><meta charset="utf-8"><title>Title</title><link rel="stylesheet" href="../pages.css">
<style>body { color: red }</style></head>
<body><!-- a note --><header><h1 class="big">Help &amp; tips</h1><p>Intro</p></header>
<main><section><h2 id="x">Drive</h2><ul><li>Tap <strong>this</strong><br>and <em>that</em></li></ul>
<p onclick="x()">See <a href="privacy.html" target="_blank">privacy</a>.</p><script>alert(1)</script></section></main>
<footer>Offline</footer></body></html>)html",
                                                 Help, 40);
    // The headline is plain text, so the entity is decoded.
    EXPECT_EQ(converted.headline, "Help & tips");
    // Header, main, section and footer turn into div, and of the attributes only href is left. The
    // h1 moves to the headline, while comment, style and script vanish together with their
    // content.
    EXPECT_EQ(converted.body, "<div><p>Intro</p></div>\n<div><div><h2>Drive</h2><ul><li>Tap <strong>this</strong><br/>and "
                              "<em>that</em></li></ul>\n<p>See <a href=\"privacy.html\">privacy</a>.</p></div></div>\n"
                              "<div>Offline</div>");
}

TEST(PageRichText, ThePagesPicturesOfTheAppsArtShowAsIconsOfTheSizeAskedForAndOthersAsTheirWords)
{
    const auto converted = PageRichText::Convert(
        R"(<p>Tap <img class="icon" src="../../art/icons/retry.svg" alt="Try again"> or <IMG SRC='../../art/icons/home.svg'>, )"
        R"(not <img src="https://example.org/x.svg" alt="far"> <img src="../../sounds/x.svg" alt="<sound>"> <img src="../../art/a.png" alt="png"> <img></p>)",
        Help, 36);
    // From pages/en, "../../art/icons/retry.svg" is art/icons/retry.svg, which is written without
    // its leading art/. Tag and attribute names may be upper case and quotes single. The far
    // address, the path outside art and the png each give way to their alt text, escaped, and a
    // picture with neither source nor alt text leaves nothing.
    EXPECT_EQ(converted.body, R"(<p>Tap <img src="icons/retry.svg" width="36" height="36" align="middle"/> or )"
                              R"(<img src="icons/home.svg" width="36" height="36" align="middle"/>, not far &lt;sound&gt; png </p>)");
}

TEST(PageRichText, TheTitleIsTheHeadlineOfAPageWithoutAHeading)
{
    // The references decode to a space and an ampersand, and the line break counts as a space,
    // which gives "Privacy & me".
    EXPECT_EQ(PageRichText::Convert("<html><head><title>Privacy&#32;&#x26;\nme</title></head><body>x</body></html>", Help, 40).headline,
              "Privacy & me");
    EXPECT_EQ(PageRichText::Convert("<p>none</p>", Help, 40).headline, "");
}

TEST(PageRichText, BrokenMarkupShowsAsTextAndEveryTagLeftOpenIsClosed)
{
    // A closing tag without a matching open one is dropped, while one that matches an outer tag
    // closes the inner tags first, as in "<p><b>a</p>c". Links do not nest, so the inner one goes.
    // A tag whose quotes do not add up is shown as text, whereas an unclosed h1, comment or script
    // swallows the rest.
    const struct {
        const char* html;
        const char* body;
    } cases[] = {
        {"<p>1 < 2 and 3 > 2", "<p>1 &lt; 2 and 3 &gt; 2</p>"},
        {"<ul><li><strong>a</p>b", "<ul><li><strong>ab</strong></li></ul>"},
        {"<p>a</li></ul>b</p>", "<p>ab</p>"},
        {"<p><b>a</p>c", "<p><b>a</b></p>c"},
        {"<a>plain</a> <a href=\"x.html\"><a href=\"y.html\">in</a></a>", "plain <a href=\"x.html\">in</a>"},
        {"<a href=\"a\"b\">x", "&lt;a href=\"a\"b\"&gt;x"},
        {"<p title=\"unterminated>x", "&lt;p title=\"unterminated&gt;x"},
        {"<h1>never closed", ""},
        {"<!-- never closed", ""},
        {"<script>alert(1)", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(PageRichText::Convert(c.html, Help, 40).body, c.body) << c.html;
}

TEST(PageRichText, AnyBytesConvertWithoutFailingAndGiveBalancedTags)
{
    // The fixed seed gives the same 2000 inputs on each run. The generator's sequence is set by
    // the C++ standard, and the remainder is used directly because the library's distributions may
    // differ between platforms.
    std::mt19937 random(7);
    // Mostly halves of tags, comments and entities, with a byte that is not valid UTF-8 among
    // them.
    const std::string pieces[] = {"<", ">", "</", "<p>", "</p>", "<a href=\"", "\"", "'", "<img src=", "../../art/i.svg", "<!--",
                                  "-->", "<h1>", "</h1>", "&", "&#", ";", "x", " ", "\xff", "<ul><li>", "</ul>", "<br/>", "<head>"};
    for (int round = 0; round < 2000; ++round) {
        std::string html;
        // Gives 0 to 39 pieces, so the empty page is covered as well.
        const int count = static_cast<int>(random() % 40);
        for (int i = 0; i < count; ++i) html += pieces[random() % std::size(pieces)];
        const auto converted = PageRichText::Convert(html, Help, 40);
        for (const char* tag : {"p", "a", "ul", "li"}) {
            std::size_t opened = 0;
            std::size_t closed = 0;
            for (std::size_t at = converted.body.find(std::string("<") + tag); at != std::string::npos;
                 at = converted.body.find(std::string("<") + tag, at + 1)) {
                // The character after the name keeps longer tag names that begin alike from being
                // counted. If the name ends the text, the index equals the length, where
                // std::string yields a null character.
                const char next = converted.body[at + 1 + std::char_traits<char>::length(tag)];
                if (next == '>' || next == ' ') ++opened;
            }
            for (std::size_t at = converted.body.find(std::string("</") + tag + ">"); at != std::string::npos;
                 at = converted.body.find(std::string("</") + tag + ">", at + 1)) {
                ++closed;
            }
            // Only the numbers are compared, not the nesting; the input is printed so that a
            // failing round can be repeated.
            EXPECT_EQ(opened, closed) << tag << " in " << html << " -> " << converted.body;
        }
    }
}
