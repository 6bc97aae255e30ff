#include "localisation/InternationalizationManager.h"

#include <algorithm>
#include <set>
#include <string_view>

#include "common/Errors.h"
#include "common/Log.h"
#include "engine/StaticResets.h"
#include "localisation/CompositeFormatter.h"
#include "platform/Services.h"

namespace toytrain::localisation {

using common::Log;

namespace {
struct SharedState {
    std::optional<std::map<std::string, std::string>> translations;
    std::optional<std::string> fallbackLanguageCode;
    std::vector<std::string> languages;
    std::optional<std::string> language;
};

SharedState& State()
{
    return engine::ResettableStatic<SharedState>();
}

constexpr std::string_view EntrySeparator = "###";

/// Every piece between separators, empty ones included.
std::vector<std::string_view> Split(std::string_view text, char separator)
{
    std::vector<std::string_view> pieces;
    std::size_t start = 0;
    while (true) {
        const auto end = text.find(separator, start);
        if (end == std::string_view::npos) {
            pieces.push_back(text.substr(start));
            return pieces;
        }
        pieces.push_back(text.substr(start, end - start));
        start = end + 1;
    }
}

bool IsWhiteSpace(char32_t c)
{
    return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 || (c >= 0x2000 && c <= 0x200A) ||
           c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F || c == 0x3000;
}

/// Decodes the UTF-8 character of `length` bytes at `at`; malformed bytes are no white space.
char32_t Decode(std::string_view text, std::size_t at, std::size_t length)
{
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[at + i]); };
    switch (length) {
    case 1: return byte(0);
    case 2: return ((byte(0) & 0x1Fu) << 6) | (byte(1) & 0x3Fu);
    case 3: return ((byte(0) & 0x0Fu) << 12) | ((byte(1) & 0x3Fu) << 6) | (byte(2) & 0x3Fu);
    default: return 0xFFFD;
    }
}

std::size_t SequenceLength(unsigned char lead)
{
    if (lead < 0x80) return 1;
    if ((lead & 0xE0) == 0xC0) return 2;
    if ((lead & 0xF0) == 0xE0) return 3;
    return 4;
}

/// Trims white space at both ends, Unicode spaces included (translators paste those).
std::string_view Trim(std::string_view text)
{
    std::size_t begin = 0;
    while (begin < text.size()) {
        const std::size_t length = std::min(SequenceLength(static_cast<unsigned char>(text[begin])), text.size() - begin);
        if (!IsWhiteSpace(Decode(text, begin, length))) break;
        begin += length;
    }
    std::size_t end = text.size();
    while (end > begin) {
        std::size_t start = end - 1;
        while (start > begin && (static_cast<unsigned char>(text[start]) & 0xC0) == 0x80) --start;
        if (!IsWhiteSpace(Decode(text, start, end - start))) break;
        end = start;
    }
    return text.substr(begin, end - begin);
}

void ReplaceAll(std::string& text, std::string_view from, std::string_view to)
{
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
}

/// Drops the quotes a spreadsheet puts around a cell. A cell too short for a rule keeps its
/// characters: a lone quote stays a quote, and two quotes are an empty text.
std::string Unquote(std::string_view value)
{
    const auto wrappedIn = [&](std::string_view quotes) {
        return value.size() >= 2 * quotes.size() && value.starts_with(quotes) && value.ends_with(quotes);
    };
    if (wrappedIn("\"\"")) return std::string(value.substr(2, value.size() - 4));
    if (wrappedIn("\"")) return std::string(value.substr(1, value.size() - 2));
    return std::string(value);
}

std::string Unescape(std::string value)
{
    ReplaceAll(value, "\"\"", "\"");
    ReplaceAll(value, "\\n", "\n");
    ReplaceAll(value, "\r", "\n");
    ReplaceAll(value, "\u2026", "...");
    return value;
}

/// Short on purpose: the table itself holds hundreds of texts.
std::string TableSummary()
{
    const auto& translations = State().translations;
    return translations ? std::to_string(translations->size()) + " entries" : "(none)";
}

std::string FormatOrKeepText(const std::string& key, const std::string& text, const std::vector<std::string>& arguments)
{
    try {
        return CompositeFormatter::Format(text, arguments);
    } catch (const common::ArgumentError& error) {
        Log::Error("InternationalizationManager: the text of key={0} is not a valid format: {1}", key, error.what());
        return text;
    }
}

void ImportRow(std::map<std::string, std::string>& table, const std::vector<std::string_view>& header,
               const std::vector<std::string_view>& row, std::size_t lineNumber, std::size_t keyColumn,
               std::size_t firstLanguageColumn)
{
    if (row.size() <= firstLanguageColumn || keyColumn >= row.size()) return;
    const std::string key(row[keyColumn]);
    if (key.empty()) return;
    // Cells right of the header's last column have no language to go under.
    const bool textsWithoutLanguage =
        std::any_of(row.begin() + static_cast<std::ptrdiff_t>(std::min(header.size(), row.size())), row.end(),
                    [](std::string_view cell) { return !Trim(cell).empty(); });
    if (textsWithoutLanguage) {
        Log::Warning("InternationalizationManager Import: line {0} (key={1}) has texts right of the header's last "
                     "language column; they are ignored.",
                     lineNumber, key);
    }
    const std::size_t lastColumn = std::min(row.size(), header.size());
    for (std::size_t j = firstLanguageColumn; j < lastColumn; ++j) {
        const std::string_view trimmed = Trim(row[j]);
        if (trimmed.empty()) continue;
        const std::string language(Trim(header[j]));
        const auto [entry, added] =
            table.emplace(InternationalizationManager::CreateKey(language, key), Unescape(Unquote(trimmed)));
        // A repeated pair must not cost the rest of the table.
        if (!added) {
            Log::Error("InternationalizationManager Import: key={0} appears again for language {1} on line {2}; the "
                       "first text is kept.",
                       key, language, lineNumber);
        }
    }
}
}  // namespace

void InternationalizationManager::Initialize()
{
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
    if (keyColumnIndex < 0 || firstLanguageColumnIndex < 0) {
        Log::Error("InternationalizationManager Import: column indexes cannot be negative (key {0}, first language {1}).",
                   keyColumnIndex, firstLanguageColumnIndex);
        return;
    }
    auto& table = state.translations.emplace();
    const auto rows = Split(text, isExcel2016 ? '\r' : '\n');
    if (rows.size() < 2) {
        Log::Error("InternationalizationManager Import: Error less then 2 Lines");
        return;
    }
    const auto keyColumn = static_cast<std::size_t>(keyColumnIndex);
    const auto firstLanguageColumn = static_cast<std::size_t>(firstLanguageColumnIndex);
    const auto header = Split(rows[0], '\t');
    for (std::size_t j = firstLanguageColumn; j < header.size(); ++j) {
        if (!header[j].empty() && header[j] != "\r") state.languages.emplace_back(Trim(header[j]));
    }
    // The header is read as data too: its key cell maps to each language's own code.
    for (std::size_t i = 0; i < rows.size(); ++i) {
        ImportRow(table, header, Split(rows[i], '\t'), i + 1, keyColumn, firstLanguageColumn);
    }
}

void InternationalizationManager::ClearCache() { State().translations.reset(); }

std::string InternationalizationManager::GetString(const std::string& key)
{
    const std::string entry = CreateKey(Language(), key);
    const auto& translations = State().translations;
    if (translations) {
        auto found = translations->find(entry);
        if (found != translations->end()) return found->second;
    }
    Log::Warning("InternationalizationManager GetString could not found key={0} in translations={1}", entry, TableSummary());
    return std::string(EntrySeparator) + entry + std::string(EntrySeparator);
}

std::string InternationalizationManager::GetStringFormat(const std::string& key, const std::vector<std::string>& formatParams)
{
    return FormatOrKeepText(key, GetString(key), formatParams);
}

std::string InternationalizationManager::CreateKey(const std::string& language, const std::string& key)
{
    return language + std::string(EntrySeparator) + key;
}

std::vector<std::string> InternationalizationManager::GetAllKeys()
{
    std::set<std::string> keys;
    if (const auto& translations = State().translations) {
        for (const auto& [entry, text] : *translations) {
            const auto separator = entry.rfind(EntrySeparator);
            keys.insert(separator == std::string::npos ? entry : entry.substr(separator + EntrySeparator.size()));
        }
    }
    return {keys.begin(), keys.end()};
}

std::string InternationalizationManager::GetSystemLanguage()
{
    return GetLanguageCode(platform::Services::Device().Language());
}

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
        state.language = saved && !saved->empty() ? *saved : GetSystemLanguage();
    }
    const auto known = [&](const std::string& code) {
        return std::find(state.languages.begin(), state.languages.end(), code) != state.languages.end();
    };
    if (!known(*state.language)) {
        if (*state.language == "zh-Hant" && known("zh-Hans")) {
            state.language = "zh-Hans";
        } else {
            state.language = state.fallbackLanguageCode;
        }
    }
    return state.language.value_or("");
}

void InternationalizationManager::SetLanguage(std::string language) { State().language = std::move(language); }

std::optional<std::string> InternationalizationManager::SavedLanguage()
{
    const auto& preferences = platform::Services::Preferences();
    if (!preferences.HasKey(SavedLanguageKey)) return std::nullopt;
    return preferences.GetString(SavedLanguageKey, "");
}

void InternationalizationManager::SetSavedLanguage(const std::string& language)
{
    platform::Services::Preferences().SetString(SavedLanguageKey, language);
}

const std::map<std::string, std::string>* InternationalizationManager::Translations()
{
    const auto& translations = State().translations;
    return translations ? &*translations : nullptr;
}

const std::vector<std::string>& InternationalizationManager::Languages() { return State().languages; }

}  // namespace toytrain::localisation
