#pragma once

#include <string>

namespace toytrain::screens {

/// The help page and the privacy and imprint page of the parental area, per language. The
/// pages ship with the app ("pages/<language>/help.html", ".../privacy.html") and show in the
/// app: no browser is needed to read them.
class ExternalLinks {
public:
    /// The language codes with pages of their own; every other language gets the English ones.
    static constexpr const char* PageLanguages[] = {"de", "en", "fr", "sv", "ja"};
    static constexpr const char* DefaultPageLanguage = "en";

    /// Asset paths of the pages for a language code, matched ignoring case.
    static std::string GetLocalizedHelpPage(const std::string& locale);
    static std::string GetLocalizedImprintPage(const std::string& locale);

private:
    static std::string PageLanguage(const std::string& locale);
};

}  // namespace toytrain::screens
