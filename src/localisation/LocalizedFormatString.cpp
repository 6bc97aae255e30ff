/*
 * Looks up a key's text and formats it in two passes, logging a format error instead of passing it
 * on.
 */
#include "localisation/LocalizedFormatString.h"

#include "common/Errors.h"
#include "common/Log.h"
#include "localisation/CompositeFormatter.h"
#include "localisation/InternationalizationManager.h"

namespace toytrain::localisation {

std::string LocalizedFormatString::WithArguments(const std::vector<std::string>& arguments) const
{
    const std::string text = InternationalizationManager::GetString(_key);
    // Lives outside the try block so that the handler returns the furthest result: the raw text if
    // the first pass fails, the first pass's output if the second does.
    std::string formatted = text;
    try {
        formatted = CompositeFormatter::Format(text, arguments);
        // "{{{{" becomes "{{" in the first pass and "{" here; an item such as "{0}" left over
        // throws.
        return CompositeFormatter::Format(formatted, {});
    } catch (const common::ArgumentError& error) {
        // A broken translation, or an argument that reads as a format item, must not cost the text.
        common::Log::Error("LocalizedFormatString: the text of key={0} could not be formatted: {1}", _key, error.what());
        return formatted;
    }
}

std::string LocalizedFormatString::ToString() const
{
    common::Log::Warning("Directly calling LocalizedFormatString.ToString does not return a localized string.");
    return _key + " needs arguments!";
}

}  // namespace toytrain::localisation
