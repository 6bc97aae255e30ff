#pragma once

#include <string>
#include <string_view>

namespace toytrain::screens {

/// A shipped HTML page as the Qt rich text a text view shows. The page's first `<h1>` becomes
/// the headline (else its `<title>`); the body keeps the structure a text view draws (headings,
/// paragraphs, lists, emphasis, line breaks, links) and drops the rest: the head, scripts,
/// styles, comments, every attribute but a link's address and a picture's source. A picture is
/// shown only when it is the app's own art (a path into "art/" from the page), as an icon of
/// the size asked for with its source relative to the art folder; any other picture shows as
/// its `alt` text. A `<` that starts no tag shows as itself, and tags left open are closed, so
/// any input gives a text the view can show.
class PageRichText {
public:
    struct Converted {
        std::string headline;
        std::string body;
    };

    /// `page` is the asset path of the page, against which its pictures' paths are resolved.
    static Converted Convert(std::string_view html, std::string_view page, int iconPixels);
};

}  // namespace toytrain::screens
