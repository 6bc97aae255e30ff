/*
 * Keeps one translation table for the whole app and answers text lookups from it. Initialize reads
 * the asset and hands it to Import, which fills the shared state from the parser's result. A
 * lookup first settles the language in use, joins it with the key to an entry name and searches
 * the table by that name. Import has to come before the first lookup, because the language is
 * checked against the imported header and an unknown one is overwritten.
 */
#include "localisation/InternationalizationManager.h"

#include <algorithm>
#include <set>

#include "common/Errors.h"
#include "common/Log.h"
#include "engine/StaticResets.h"
#include "localisation/CompositeFormatter.h"
#include "localisation/TranslationTableParser.h"
#include "platform/Services.h"

namespace toytrain::localisation {

using common::Log;

namespace {
struct SharedState {
    // Unset means that no import has begun, while an empty map means that one ran without storing
    // texts; Import and Initialize test only for the former.
    std::optional<std::map<std::string, std::string>> translations;
    std::optional<std::string> fallbackLanguageCode;
    std::vector<std::string> languages;
    // Unset means not resolved yet, so that the next Language call works it out from the saved
    // choice or the device.
    std::optional<std::string> language;
};

SharedState& State()
{
    return engine::ResettableStatic<SharedState>();
}

/// Short on purpose: the table itself holds hundreds of texts.
std::string TableSummary()
{
    const auto& translations = State().translations;
    return translations ? std::to_string(translations->size()) + " entries" : "(none)";
}

// Only ArgumentError is handled here: a translator's misplaced brace then shows the raw text on
// screen instead of ending the caller.
std::string FormatOrKeepText(const std::string& key, const std::string& text, const std::vector<std::string>& arguments)
{
    try {
        return CompositeFormatter::Format(text, arguments);
    } catch (const common::ArgumentError& error) {
        Log::Error("InternationalizationManager: the text of key={0} is not a valid format: {1}", key, error.what());
        return text;
    }
}
}  // namespace

void InternationalizationManager::Initialize()
{
    // Comes before the early return, so a component created after the import still applies its own
    // fallback setting.
    State().fallbackLanguageCode = GetLanguageCode(_settings.fallbackLanguage);
    if (State().translations) return;
    const auto table = platform::Services::Assets().Read(_settings.i18n);
    if (!table) {
        Log::Error("InternationalizationManager: the translation table {0} could not be read.", _settings.i18n);
        return;
    }
    Import(std::string(table->begin(), table->end()), _settings.isExcel2016, _settings.keyColumnIndex,
           _settings.firstLanguageColumnIndex);
}

void InternationalizationManager::Import(const std::string& text, bool isExcel2016, int keyColumnIndex,
                                         int firstLanguageColumnIndex)
{
    auto& state = State();
    if (state.translations) return;
    // Tested before the casts below, as -1 turned into std::size_t would become a huge column
    // number.
    if (keyColumnIndex < 0 || firstLanguageColumnIndex < 0) {
        Log::Error("InternationalizationManager Import: column indexes cannot be negative (key {0}, first language {1}).",
                   keyColumnIndex, firstLanguageColumnIndex);
        return;
    }
    // The table exists from here on, even if parsing fails; later imports then return early until
    // ClearCache is called.
    auto& translations = state.translations.emplace();
    const TranslationTableParser parser({isExcel2016, static_cast<std::size_t>(keyColumnIndex),
                                         static_cast<std::size_t>(firstLanguageColumnIndex)});
    auto table = parser.Parse(text);
    if (!table) return;
    translations = std::move(table->texts);
    state.languages.insert(state.languages.end(), table->languages.begin(), table->languages.end());
}

// The language in use and the fallback code stay as they are and are checked against the next
// table.
void InternationalizationManager::ClearCache()
{
    // The next import names the languages again; keeping the old list would repeat each code.
    State().translations.reset();
    State().languages.clear();
}

std::string InternationalizationManager::GetString(const std::string& key)
{
    const std::string entry = CreateKey(Language(), key);
    const auto& translations = State().translations;
    if (translations) {
        auto found = translations->find(entry);
        if (found != translations->end()) return found->second;
    }
    Log::Warning("InternationalizationManager GetString could not found key={0} in translations={1}", entry, TableSummary());
    // With "de" in use, a missing "title" comes back as "###de###title###", which shows both the
    // language and the key that were tried.
    const std::string marker(TranslationTableParser::EntrySeparator);
    return marker + entry + marker;
}

std::string InternationalizationManager::GetStringFormat(const std::string& key, const std::vector<std::string>& formatParams)
{
    return FormatOrKeepText(key, GetString(key), formatParams);
}

std::string InternationalizationManager::CreateKey(const std::string& language, const std::string& key)
{
    return TranslationTableParser::EntryName(language, key);
}

// The same key occurs once per language, so the set merges "de###title" and "en###title" into one
// "title" and returns the keys sorted.
std::vector<std::string> InternationalizationManager::GetAllKeys()
{
    std::set<std::string> keys;
    if (const auto& translations = State().translations) {
        for (const auto& [entry, text] : *translations) {
            constexpr auto separator = TranslationTableParser::EntrySeparator;
            const auto at = entry.rfind(separator);
            keys.insert(at == std::string::npos ? entry : entry.substr(at + separator.size()));
        }
    }
    return {keys.begin(), keys.end()};
}

std::string InternationalizationManager::GetSystemLanguage()
{
    return GetLanguageCode(platform::Services::Device().Language());
}

// The names must match exactly, including case. The codes are compared with the table's header
// cells, so a code changed here must change there too.
std::string InternationalizationManager::GetLanguageCode(const std::string& deviceLanguage)
{
    static const std::map<std::string, std::string, std::less<>> codes = {
        {"Chinese", "zh-Hans"}, {"Chinese (Simplified)", "zh-Hans"}, {"Chinese (Traditional)", "zh-Hant"},
        {"Czech", "cs"},        {"Danish", "da"},                    {"Dutch", "nl"},
        {"English", "en"},      {"Finnish", "fi"},                   {"French", "fr"},
        {"German", "de"},       {"Greek", "gr"},                     {"Italian", "it"},
        {"Japanese", "ja"},     {"Korean", "ko"},                    {"Norwegian", "no"},
        {"Portuguese", "pt"},   {"Russian", "ru"},                   {"Spanish", "es"},
        {"Swedish", "sv"},
    };
    auto found = codes.find(deviceLanguage);
    return found == codes.end() ? "en" : found->second;
}

std::string InternationalizationManager::Language()
{
    auto& state = State();
    if (!state.language) {
        const auto saved = SavedLanguage();
        // An empty saved value counts as no choice, so the device's language decides.
        state.language = saved && !saved->empty() ? *saved : GetSystemLanguage();
    }
    const auto known = [&](const std::string& code) {
        return std::find(state.languages.begin(), state.languages.end(), code) != state.languages.end();
    };
    if (!known(*state.language)) {
        // Simplified Chinese is tried before the general fallback, so a Traditional Chinese device
        // without its own column still gets Chinese.
        if (*state.language == "zh-Hant" && known("zh-Hans")) {
            state.language = "zh-Hans";
        } else {
            // The replacement is stored and the earlier choice is gone. The fallback is not
            // checked here; if it is unset, the language becomes unset too and the next read
            // resolves it again.
            state.language = state.fallbackLanguageCode;
        }
    }
    return state.language.value_or("");
}

void InternationalizationManager::SetLanguage(std::string language) { State().language = std::move(language); }

void InternationalizationManager::ForgetLanguage() { State().language.reset(); }

std::optional<std::string> InternationalizationManager::SavedLanguage()
{
    const auto& preferences = platform::Services::Preferences();
    if (!preferences.HasKey(SavedLanguageKey)) return std::nullopt;
    return preferences.GetString(SavedLanguageKey, "");
}

// Writes the preference only. The language in use follows once ForgetLanguage has been called and
// Language resolves again.
void InternationalizationManager::SetSavedLanguage(const std::string& language)
{
    platform::Services::Preferences().SetString(SavedLanguageKey, language);
}

// The pointer refers to the shared table itself, so it must not be kept across ClearCache.
const std::map<std::string, std::string>* InternationalizationManager::Translations()
{
    const auto& translations = State().translations;
    return translations ? &*translations : nullptr;
}

const std::vector<std::string>& InternationalizationManager::Languages() { return State().languages; }

}  // namespace toytrain::localisation
