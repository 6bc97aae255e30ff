/*
 * Loads the shipped translation table through a manager placed in a scene, then checks what
 * players would read: a text for each key in each language, working placeholders, unquoted cells
 * and acceptable wording. The fixture loads the scene and runs one frame before each test, so the
 * test bodies can query the manager's static accessors directly. Most checks walk the languages
 * and keys the manager reports, so texts added to the table are covered without a change here.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "common/Log.h"
#include "engine/SceneManager.h"
#include "localisation/CompositeFormatter.h"
#include "localisation/InternationalizationManager.h"
#include "localisation/LocalizedStrings.h"
#include "testing/Harness.h"

using toytrain::common::LogCapture;
using toytrain::common::LogLevel;
using toytrain::engine::Scene;
using toytrain::engine::SceneManager;
using toytrain::engine::testing::Harness;
using toytrain::localisation::CompositeFormatter;
using toytrain::localisation::InternationalizationManager;
using toytrain::localisation::LocalizedStrings;
using I18n = InternationalizationManager;

namespace {
/// The shipped table, read by a manager with the default settings.
class TranslationTableTest : public ::testing::Test {
protected:
    // The fatal assertion at the end matters: when it fails in SetUp, GoogleTest skips the test
    // body, which would otherwise dereference a null table.
    void SetUp() override
    {
        SceneManager::RegisterScene("Localised", [](Scene& scene) { scene.Add<I18n>(); });
        SceneManager::LoadScene("Localised");
        harness.RunFrames(1);
        ASSERT_NE(I18n::Translations(), nullptr);
    }

    // Returns null for a key that is absent in that language, so callers can tell a missing text
    // from an empty one. The pointer refers into the manager's table and must not be kept beyond
    // it.
    static const std::string* Text(const std::string& language, const std::string& key)
    {
        auto found = I18n::Translations()->find(I18n::CreateKey(language, key));
        return found == I18n::Translations()->end() ? nullptr : &found->second;
    }

    // Declared before the harness, so it is constructed first and destroyed last and can record
    // what is logged while the scene loads.
    LogCapture capture;
    Harness harness;
};
}  // namespace

TEST_F(TranslationTableTest, TheTableImportsWithOnlyItsSummaryAndTheShippedLanguages)
{
    // One entry means that the import logged its summary and nothing else; a further message of
    // any level fails here.
    ASSERT_EQ(capture.Entries().size(), 1u) << capture.Lines().back();
    EXPECT_EQ(capture.Entries().front().level, LogLevel::Info);
    EXPECT_TRUE(capture.Lines().front().ends_with("; 0 rows skipped, 0 rows incomplete, 0 texts lost."))
        << capture.Lines().front();
    // Tests presence only, so a table with additional languages still passes.
    for (const char* language : {"en", "de", "fr", "sv", "ja"}) {
        EXPECT_NE(std::find(I18n::Languages().begin(), I18n::Languages().end(), language), I18n::Languages().end())
            << language;
    }
}

TEST_F(TranslationTableTest, TheCatalogueListsEachDeclaredKeyOnceAndEachHasATextInEveryShippedLanguage)
{
    const auto catalogue = LocalizedStrings::All();
    std::set<std::string> keys;
    for (const auto* entry : catalogue) keys.insert(entry->Key());
    // The set drops duplicates, so equal sizes prove that no two entries share a key.
    EXPECT_EQ(keys.size(), catalogue.size());
    using Strings = LocalizedStrings;
    // The search compares addresses, not keys, so the catalogue must hold the declared objects
    // themselves. The samples cover nested screens and single array elements.
    for (const auto* declared : {&Strings::PermissionsScreen::Headline, &Strings::ParentalScreen::ProductInfoButton,
                                 &Strings::ConfirmationOverlayScreen::TransmitNewContent::Content,
                                 &Strings::BluetoothConnectionErrorOverlayScreen::Disconnect::AndroidContent,
                                 &Strings::Tutorial::Headlines[0], &Strings::Tutorial::Messages[2]}) {
        EXPECT_NE(std::find(catalogue.begin(), catalogue.end(), declared), catalogue.end()) << declared->Key();
    }
    for (const auto& language : I18n::Languages()) {
        for (const auto& key : keys) {
            const auto* text = Text(language, key);
            // Fatal, because the next line dereferences the pointer.
            ASSERT_NE(text, nullptr) << language << " " << key;
            EXPECT_FALSE(text->empty()) << language << " " << key;
        }
    }
}

TEST_F(TranslationTableTest, EveryKeyOfTheTableHasATextInEveryLanguage)
{
    // Walks the table's own keys rather than the catalogue, so it also covers rows that no
    // declared string uses.
    for (const auto& key : I18n::GetAllKeys()) {
        for (const auto& language : I18n::Languages()) EXPECT_NE(Text(language, key), nullptr) << language << " " << key;
    }
}

TEST_F(TranslationTableTest, TheFormatTextsTakeEachOfTheirArgumentsAndNoOtherTextReadsAsAFormat)
{
    // The two notices take the parents' area icon; the update title the set number and the set count.
    const std::map<std::string, std::vector<std::string>> formats = {
        {LocalizedStrings::NewProductsOverlayScreen::Content.Key(), {"<icon>"}},
        {LocalizedStrings::MissingPackageScreen::Content.Key(), {"<icon>"}},
        {LocalizedStrings::TrainUpdateView::ProgressTitle.Key(), {"<set>", "<sets>"}},
    };
    for (const auto& language : I18n::Languages()) {
        for (const auto& key : I18n::GetAllKeys()) {
            const std::string& text = *Text(language, key);
            if (const auto format = formats.find(key); format != formats.end()) {
                // The arguments are markers to be found again in the result. The closing bracket
                // keeps "<set>" from matching inside "<sets>", so a title that drops the set
                // number fails even when the count is there.
                const auto formatted = CompositeFormatter::Format(text, format->second);
                for (const auto& argument : format->second) {
                    EXPECT_NE(formatted.find(argument), std::string::npos) << language << " " << key << " " << argument;
                }
            } else {
                EXPECT_EQ(text.find_first_of("{}"), std::string::npos) << language << " " << key;
            }
        }
    }
}

TEST_F(TranslationTableTest, QuotedCellsAndLineBreaksOfTheTableArriveAsText)
{
    // The string conversions and the format call below name no language, so the current one has to
    // be chosen first.
    I18n::SetLanguage("en");
    const std::string android = LocalizedStrings::PermissionsScreen::AndroidContent;
    // Looks for a real line feed after the full stop, not a backslash followed by an n.
    EXPECT_NE(android.find(".\nPlease"), std::string::npos) << android;
    const std::string ios = LocalizedStrings::PermissionsScreen::IosContent;
    EXPECT_NE(ios.find("tap \"OK\" when"), std::string::npos) << ios;
    // A quotation mark left over from the cell's own quoting would be the first character here.
    EXPECT_EQ(ios.front(), 'T');
    EXPECT_EQ(I18n::GetStringFormat(LocalizedStrings::TrainUpdateView::ProgressTitle.Key(), {"1", "5"}),
              "Updating your train: part 1 of 5...");
}

TEST_F(TranslationTableTest, NoTextUsesAPhraseANativeSpeakerWouldFindWrong)
{
    // Phrases are matched as exact, case-sensitive substrings and only in their own language. That
    // is why "Klang" and "Klänge" need separate rows: the umlaut makes them different strings.
    const struct {
        const char* language;
        const char* phrase;
    } wrong[] = {
        {"en", "plays together with"},
        {"de", "zusammen."},
        {"de", "Marken"},
        {"de", "Klang"},
        {"de", "Klänge"},
        {"de", "zurück zum Menü?"},
        {"fr", "Des nouveaux"},
        {"fr", "joue avec"},
        {"sv", "leker tillsammans"},
        {"sv", "För föräldrar"},
        {"sv", "Integritet &"},
        {"ja", "できあがり"},
        {"ja", "このおもちゃ"},
    };
    for (const auto& [entry, text] : *I18n::Translations()) {
        for (const auto& w : wrong) {
            // Table entries are keyed by language, "###" and text key. Including the separator
            // keeps a short language code from matching a longer one that starts the same way.
            if (entry.starts_with(std::string(w.language) + "###")) {
                EXPECT_EQ(text.find(w.phrase), std::string::npos) << entry << ": " << w.phrase;
            }
        }
        // One "ob" clause per sentence: "frag, ob er nachsieht, ob ..." reads doubled.
        if (entry.starts_with("de###")) {
            // Cuts the text at sentence marks. For "A. B" the pieces are "A" (0 to 1) and " B" (2
            // to 4); the minimum turns "no mark found" into the text's end, which also ends the
            // loop.
            for (std::size_t start = 0, end; start < text.size(); start = end + 1) {
                end = std::min(text.find_first_of(".!?", start), text.size());
                const std::string sentence = text.substr(start, end - start);
                // The spaces on both sides keep words such as "oben" from counting.
                const auto first = sentence.find(" ob ");
                EXPECT_TRUE(first == std::string::npos || sentence.find(" ob ", first + 1) == std::string::npos)
                    << entry << ": " << sentence;
            }
        }
    }
}
