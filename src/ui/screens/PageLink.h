#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace toytrain::screens {

/// Where a link on a shipped page leads. Pages and pictures name each other by paths relative
/// to the page ("privacy.html", "../../art/icons/home.svg"); only addresses with a scheme the
/// system's browser or mail app opens leave the app.
class PageLink {
public:
    enum class Kind {
        /// Another shipped page, shown in the app: `target` is its asset path.
        Page,
        /// Outside the app (http, https, mailto): `target` is the address as written.
        Browser,
        /// A place on the same page or an empty link: nothing to do.
        None,
        /// Anything else (another scheme, a path outside the pages, not a page): not followed.
        Refused,
    };

    struct Destination {
        Kind kind;
        std::string target;
    };

    /// The folder that holds every shipped page, and the pictures pages may show.
    static constexpr std::string_view PagesFolder = "pages/";
    static constexpr std::string_view ArtFolder = "art/";

    /// The link `href` on the page at asset path `page`.
    static Destination Resolve(std::string_view page, std::string_view href);

    /// `relative` against the folder of the asset at `from`, with "." and ".." worked out;
    /// nothing when it climbs above the asset folder, is absolute or has a scheme.
    static std::optional<std::string> ResolvePath(std::string_view from, std::string_view relative);
};

}  // namespace toytrain::screens
