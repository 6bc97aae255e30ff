/*
 * Maps a language code to the relative path of a bundled page, falling back to the default
 * language.
 */
#include "ui/screens/ExternalLinks.h"

#include <algorithm>
#include <cctype>


namespace toytrain::screens {

namespace {
std::string Lowercase(std::string text)
{
    // The unsigned char parameter matters: std::tolower is undefined for negative values other
    // than EOF.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}
}  // namespace

std::string ExternalLinks::PageLanguage(const std::string& locale)
{
    const std::string lowered = Lowercase(locale);
    for (const char* language : PageLanguages) {
        // Only whole codes match: "DE" gives "de", but "de-AT" gives "en".
        if (lowered == language) return language;
    }
    return DefaultPageLanguage;
}

std::string ExternalLinks::GetLocalizedHelpPage(const std::string& locale) { return "pages/" + PageLanguage(locale) + "/help.html"; }

std::string ExternalLinks::GetLocalizedImprintPage(const std::string& locale)
{
    return "pages/" + PageLanguage(locale) + "/privacy.html";
}

}  // namespace toytrain::screens
