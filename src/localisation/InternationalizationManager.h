#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/Component.h"

namespace toytrain::localisation {

/// The app's texts: reads the shipped translation table once, decides which language the app
/// speaks and answers lookups by key. A scene component with settings; the table, the language
/// list and the language in use are shared by the whole app.
class InternationalizationManager : public engine::Component {
public:
    struct Settings {
        /// Asset path of the translation table.
        std::string i18n = "translations.tsv";
        /// Rows end at carriage returns instead of line feeds.
        bool isExcel2016 = false;
        int keyColumnIndex = 1;
        /// Every column from here to the end of a row is a language.
        int firstLanguageColumnIndex = 3;
        /// Device language used when the chosen one has no column.
        std::string fallbackLanguage = "English";
    };

    static constexpr const char* SavedLanguageKey = "InternationalizationManager_SavedLanguage";

    InternationalizationManager() = default;
    explicit InternationalizationManager(Settings settings) : _settings(std::move(settings)) {}

    /// Initialises as the component is created.
    void Awake() override { Initialize(); }
    /// Sets the fallback language code and imports the table unless one was imported already.
    void Initialize();

    /// Parses a table; does nothing when a table exists.
    static void Import(const std::string& text, bool isExcel2016, int keyColumnIndex, int firstLanguageColumnIndex);
    /// Drops the table and its languages so that the next import parses again.
    static void ClearCache();

    /// The text for the language in use, or "###<entry>###" (with a warning) when missing.
    static std::string GetString(const std::string& key);
    /// The text used as a composite format with the given arguments.
    static std::string GetStringFormat(const std::string& key, const std::vector<std::string>& formatParams);
    static std::string CreateKey(const std::string& language, const std::string& key);
    /// Every text key of the table, once each.
    static std::vector<std::string> GetAllKeys();

    static std::string GetSystemLanguage();
    /// The code of a device language ("German" gives "de"); unknown languages give "en".
    static std::string GetLanguageCode(const std::string& deviceLanguage);

    /// The language in use, resolved and checked against the table on every read; empty while
    /// nothing resolves.
    static std::string Language();
    /// Sets the in-memory choice only; it is checked at the next read.
    static void SetLanguage(std::string language);
    /// Forgets the in-memory choice: the next read resolves it again from the saved one or the
    /// device's language, as at start-up.
    static void ForgetLanguage();

    /// The stored choice in the persistent preferences.
    static std::optional<std::string> SavedLanguage();
    static void SetSavedLanguage(const std::string& language);

    /// The table of entry name to text; null before the first import.
    static const std::map<std::string, std::string>* Translations();
    /// Language codes of the imported header, in column order.
    static const std::vector<std::string>& Languages();

private:
    Settings _settings;
};

}  // namespace toytrain::localisation
