/*
 * Checks how a translation table held in static state is imported, searched and formatted, and how
 * the language in use is picked. Tables are built as tab-separated text and imported directly, so
 * that when a test then starts a manager on an asset it cannot read, the manager contributes its
 * fallback language while the imported table stays. Each test builds a Harness first, and sets
 * device and saved languages before the read that resolves the language. After a scene with a
 * manager is loaded, one frame is run before anything is read from it. Lookups then go from
 * language and key to the text, or to a marker when nothing is found.
 */
#include "localisation/InternationalizationManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TableText.h"
#include "common/Log.h"
#include "engine/SceneManager.h"
#include "localisation/LocalizedFormatString.h"
#include "localisation/LocalizedString.h"
#include "testing/Harness.h"

using toytrain::common::LogCapture;
using toytrain::common::LogLevel;
using toytrain::engine::Scene;
using toytrain::engine::SceneManager;
using toytrain::engine::testing::Harness;
using toytrain::localisation::InternationalizationManager;
using toytrain::localisation::LocalizedFormatString;
using toytrain::localisation::LocalizedString;
using toytrain::localisation::testing::TableText;
using I18n = InternationalizationManager;

namespace {
// Column 1 holds the keys and column 3 is the first language, counted from zero, which matches the
// ID, Key, Note header the tests use. The false turns off the Excel 2016 reading of rows.
void ImportDefault(const std::string& text) { I18n::Import(text, false, 1, 3); }

// Looks in the table itself instead of calling GetString, so a miss logs no warning, and a missing
// table can be told from a missing entry.
std::string Entry(const std::string& language, const std::string& key)
{
    const auto* translations = I18n::Translations();
    if (!translations) return "<no table>";
    auto found = translations->find(I18n::CreateKey(language, key));
    return found == translations->end() ? "<absent>" : found->second;
}

/// A manager that reads the table from the given asset, as a scene sets one up.
void StartManager(const std::string& asset, const std::string& fallbackLanguage = "English")
{
    // Both strings are captured by value, so the scene's setup does not depend on the caller's
    // arguments still being alive when it runs.
    SceneManager::RegisterScene("Localised", [asset, fallbackLanguage](Scene& scene) {
        I18n::Settings settings;
        settings.i18n = asset;
        settings.fallbackLanguage = fallbackLanguage;
        scene.Add<I18n>(settings);
    });
    SceneManager::LoadScene("Localised");
}
}  // namespace

TEST(InternationalizationManager, TheHeaderNamesTheLanguagesAndIsReadAsDataToo)
{
    Harness harness;
    ImportDefault(TableText({{"ID", "Key", "Note", "en", "de"}, {"1", "greeting", "hello", "Hello", "Hallo"}}));
    EXPECT_EQ(I18n::Languages(), (std::vector<std::string>{"en", "de"}));
    // Two rows times two languages make four entries, because the header row is stored like a data
    // row: its key is "Key" and its texts are the language codes.
    EXPECT_EQ(I18n::Translations()->size(), 4u);
    EXPECT_EQ(Entry("en", "Key"), "en");
    EXPECT_EQ(Entry("de", "Key"), "de");
    EXPECT_EQ(Entry("de", "greeting"), "Hallo");
    EXPECT_EQ(I18n::GetAllKeys(), (std::vector<std::string>{"Key", "greeting"}));
}

TEST(InternationalizationManager, ATableOfFewerThanTwoRowsIsReportedAndEveryLookupShowsTheMarker)
{
    // The first table has a header alone. The second has two rows, but they end in a plain
    // newline, and with the Excel 2016 flag set they count as fewer than two.
    for (const auto& [text, isExcel2016] : {std::pair{std::string("ID\tKey\tNote\ten"), false},
                                            std::pair{TableText({{"ID", "Key", "Note", "en"}, {"1", "a", "", "A"}}), true}}) {
        Harness harness;
        LogCapture capture;
        I18n::Import(text, isExcel2016, 1, 3);
        EXPECT_TRUE(capture.Contains(LogLevel::Error, "InternationalizationManager Import: Error less then 2 Lines"));
        // A failed import leaves an empty table behind, not a null one.
        ASSERT_NE(I18n::Translations(), nullptr);
        EXPECT_TRUE(I18n::Translations()->empty());
        // The marker is ### + language + ### + key + ###. With no language resolved the first two
        // runs of # meet, giving six before the key.
        EXPECT_EQ(I18n::GetString("a"), "######a###");
    }
}

TEST(InternationalizationManager, AnImportedTableStaysUntilTheCacheIsClearedAndTheNextImportNamesEachLanguageOnce)
{
    Harness harness;
    ImportDefault(TableText({{"ID", "Key", "Note", "en", "de"}, {"1", "a", "", "First", "Erste"}}));
    // Ignored as a whole, because a table is already held: the text stays "First".
    ImportDefault(TableText({{"ID", "Key", "Note", "en"}, {"1", "a", "", "Second"}}));
    EXPECT_EQ(Entry("en", "a"), "First");
    // Drops the table and the language list together. If the list survived, the next import would
    // add "en" a second time.
    I18n::ClearCache();
    EXPECT_EQ(I18n::Translations(), nullptr);
    EXPECT_TRUE(I18n::Languages().empty());
    ImportDefault(TableText({{"ID", "Key", "Note", "en", "sv"}, {"1", "a", "", "Second", "Andra"}}));
    EXPECT_EQ(Entry("en", "a"), "Second");
    EXPECT_EQ(I18n::Languages(), (std::vector<std::string>{"en", "sv"}));
    // The unreadable asset does no harm here, since a table is already in place. The manager is
    // needed for its fallback language.
    StartManager("missing.tsv");
    harness.RunFrames(1);
    I18n::SetLanguage("de");
    EXPECT_EQ(I18n::GetString("a"), "Second") << "a language of the dropped table is no longer offered";
}

TEST(InternationalizationManager, DeviceLanguagesMapToTheirCodes)
{
    // Names are matched exactly, including case, so "german" is unknown. Unknown and empty names
    // give "en", whether or not a table offers that column.
    const struct {
        const char* device;
        const char* code;
    } cases[] = {
        {"Chinese", "zh-Hans"}, {"Chinese (Simplified)", "zh-Hans"}, {"Chinese (Traditional)", "zh-Hant"},
        {"German", "de"},       {"Greek", "gr"},                     {"Norwegian", "no"},
        {"Swedish", "sv"},      {"Japanese", "ja"},                  {"Polish", "en"},
        {"Hebrew", "en"},       {"", "en"},                          {"german", "en"},
    };
    for (const auto& c : cases) EXPECT_EQ(I18n::GetLanguageCode(c.device), c.code) << c.device;
}

TEST(InternationalizationManager, TheLanguageComesFromTheStoredChoiceTheDeviceOrTheFallback)
{
    // A non-empty saved choice comes first. If the table lacks it, the fallback is used and the
    // device is not asked: saved "fr" on a German device gives "en", not "de". An empty saved
    // choice counts as none. Traditional Chinese takes zh-Hant if offered, then zh-Hans, then the
    // fallback.
    const struct {
        const char* device;
        const char* saved;
        std::vector<std::string> columns;
        const char* language;
    } cases[] = {
        {"Chinese (Traditional)", nullptr, {"en", "zh-Hans"}, "zh-Hans"},
        {"Chinese (Traditional)", nullptr, {"zh-Hans", "zh-Hant"}, "zh-Hant"},
        {"Chinese (Traditional)", nullptr, {"en", "de"}, "en"},
        {"Polish", nullptr, {"de", "en"}, "en"},
        {"English", "de", {"en", "de"}, "de"},
        {"German", "fr", {"en", "de"}, "en"},
        {"German", "", {"en", "de"}, "de"},
        {"German", "DE", {"en", "de"}, "en"},
    };
    for (const auto& c : cases) {
        Harness harness;
        harness.Device().language = c.device;
        if (c.saved) I18n::SetSavedLanguage(c.saved);
        std::vector<std::string> header{"ID", "Key", "Note"};
        header.insert(header.end(), c.columns.begin(), c.columns.end());
        // The data row has one text for what may be two languages; the choice depends on the
        // header's columns.
        ImportDefault(TableText({header, {"1", "k", "", "x"}}));
        StartManager("missing.tsv");
        harness.RunFrames(1);
        EXPECT_EQ(I18n::Language(), c.language) << c.device << " / " << (c.saved ? c.saved : "-");
        // Resolving the language leaves the saved choice untouched, even when the table does not
        // offer it.
        EXPECT_EQ(I18n::SavedLanguage(), c.saved ? std::optional<std::string>(c.saved) : std::nullopt);
    }
}

TEST(InternationalizationManager, TheFallbackIsTheManagersSettingAndAbsentBeforeAnyManager)
{
    Harness harness;
    harness.Device().language = "Polish";
    ImportDefault(TableText({{"ID", "Key", "Note", "fr", "de"}, {"1", "k", "", "x", "y"}}));
    // Polish maps to "en", which this table lacks, and without a manager there is no fallback, so
    // the language stays empty.
    EXPECT_EQ(I18n::Language(), "");
    harness.Device().language = "German";
    EXPECT_EQ(I18n::Language(), "de") << "an unresolved language is resolved again at the next read";

    // "it" is not a column, so the next read goes to the manager's fallback, French, although the
    // German device would give "de".
    I18n::SetLanguage("it");
    StartManager("missing.tsv", "French");
    harness.RunFrames(1);
    EXPECT_EQ(I18n::Language(), "fr");
}

TEST(InternationalizationManager, AWrittenLanguageIsHeldInMemoryAndCheckedAtTheNextRead)
{
    Harness harness;
    ImportDefault(TableText({{"ID", "Key", "Note", "en", "sv"}, {"1", "k", "", "Hi", "Hej"}}));
    StartManager("missing.tsv");
    harness.RunFrames(1);
    I18n::SetLanguage("sv");
    EXPECT_EQ(I18n::GetString("k"), "Hej");
    // SetLanguage changes the value in memory and writes no preference; storing a choice takes
    // SetSavedLanguage.
    EXPECT_FALSE(I18n::SavedLanguage().has_value());
    // Accepted without complaint here. The next read finds that "xx" is not a column and falls
    // back to English.
    I18n::SetLanguage("xx");
    EXPECT_EQ(I18n::GetString("k"), "Hi");
    I18n::SetSavedLanguage("sv");
    EXPECT_EQ(harness.Preferences().GetString("InternationalizationManager_SavedLanguage", ""), "sv");
}

TEST(InternationalizationManager, AForgottenLanguageIsResolvedAgainFromTheSavedChoiceAtTheNextRead)
{
    Harness harness;
    harness.Device().language = "English";
    ImportDefault(TableText({{"ID", "Key", "Note", "en", "sv"}, {"1", "k", "", "Hi", "Hej"}}));
    StartManager("missing.tsv");
    harness.RunFrames(1);
    EXPECT_EQ(I18n::Language(), "en");
    I18n::SetSavedLanguage("sv");
    EXPECT_EQ(I18n::Language(), "en") << "the choice in memory stands until it is forgotten";
    I18n::ForgetLanguage();
    // The saved "sv" now wins over the English device, which had decided the first read.
    EXPECT_EQ(I18n::GetString("k"), "Hej");
}

TEST(InternationalizationManager, AMissingKeyShowsTheMarkerWithAShortWarningAndNoSecondLanguage)
{
    Harness harness;
    harness.Device().language = "German";
    // The empty German cell is not stored. That leaves two header entries and one English text,
    // the three entries the warning counts.
    ImportDefault(TableText({{"ID", "Key", "Note", "en", "de"}, {"1", "only_en", "", "English only", ""}}));
    LogCapture capture;
    // The English text exists, but a lookup does not try a second language: it shows the marker
    // for the language in use.
    EXPECT_EQ(I18n::GetString("only_en"), "###de###only_en###");
    EXPECT_EQ(capture.Lines(LogLevel::Warning),
              (std::vector<std::string>{
                  "InternationalizationManager GetString could not found key=de###only_en in translations=3 entries"}));
}

TEST(InternationalizationManager, LookupsBeforeAnyImportShowTheMarker)
{
    Harness harness;
    LogCapture capture;
    EXPECT_EQ(I18n::GetString("k"), "######k###");
    EXPECT_TRUE(capture.Contains(LogLevel::Warning, "key=###k in translations=(none)"));
}

TEST(InternationalizationManager, TheFirstManagerReadsTheTableAndLaterOnesKeepIt)
{
    Harness harness;
    LogCapture capture;
    StartManager("missing.tsv");
    harness.RunFrames(1);
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "InternationalizationManager: the translation table missing.tsv could not be read."));
    // A failed read leaves no table at all, so a later manager can still load one.
    EXPECT_EQ(I18n::Translations(), nullptr);

    SceneManager::RegisterScene("Two managers", [](Scene& scene) {
        // Added first with default settings, so it reads the default asset. The second manager
        // names an unreadable one, and the lookup below shows that the first table was kept.
        scene.Add<I18n>();
        I18n::Settings other;
        other.i18n = "missing.tsv";
        scene.Add<I18n>(other);
    });
    SceneManager::LoadScene("Two managers");
    harness.RunFrames(1);
    ASSERT_NE(I18n::Translations(), nullptr);
    EXPECT_EQ(I18n::GetString("text_homePopup_parentalScreen_option2"), "Help");
}

TEST(InternationalizationManager, LocalizedStringsFollowTheLanguageInUse)
{
    Harness harness;
    ImportDefault(TableText({{"ID", "Key", "Note", "en", "fr"}, {"1", "play", "", "Play", "Jouer"}}));
    StartManager("missing.tsv");
    harness.RunFrames(1);
    // Holds the key and looks the text up at each conversion, so this one static object gives
    // "Play" and, after the switch, "Jouer".
    static const LocalizedString play{"play"};
    EXPECT_EQ(std::string(play), "Play");
    I18n::SetLanguage("fr");
    EXPECT_EQ(play.ToString(), "Jouer");
}

TEST(InternationalizationManager, FormatTextsTakeArgumentsAndTheSecondPassCollapsesBracesOnceMore)
{
    Harness harness;
    ImportDefault(TableText({{"ID", "Key", "Note", "en"},
                         {"1", "tap", "", "Tap {0} for {{{{more}}}}"},
                         {"2", "broken", "", "Tap {0"}}));
    // One formatting pass halves the doubled braces: four become two.
    EXPECT_EQ(I18n::GetStringFormat("tap", {"[icon]"}), "Tap [icon] for {{more}}");
    // WithArguments formats the result again, so the two braces left by the first pass become one.
    EXPECT_EQ(LocalizedFormatString("tap").WithArguments({"[icon]"}), "Tap [icon] for {more}");

    LogCapture capture;
    // The unclosed brace cannot be formatted, so the text comes back as it stands and an error is
    // logged.
    EXPECT_EQ(LocalizedFormatString("broken").WithArguments({"[icon]"}), "Tap {0");
    // The first pass inserts the argument "{9}", which the second pass takes for a placeholder
    // without an argument. That pass fails, and the first pass's result is returned, its double
    // braces still in place.
    EXPECT_EQ(LocalizedFormatString("tap").WithArguments({"{9}"}), "Tap {9} for {{more}}");
    EXPECT_EQ(capture.Lines(LogLevel::Error).size(), 2u);
}

TEST(InternationalizationManager, AFormatStringReadAsPlainTextSaysItNeedsArguments)
{
    Harness harness;
    LogCapture capture;
    // No table is imported: the answer is built from the key, not from a lookup.
    EXPECT_EQ(LocalizedFormatString("text_newProductsAvailable_content").ToString(),
              "text_newProductsAvailable_content needs arguments!");
    EXPECT_TRUE(capture.Contains(LogLevel::Warning,
                                 "Directly calling LocalizedFormatString.ToString does not return a localized string."));
}
