/*
 * Checks the component that looks up a key and writes the text, between a prefix and a suffix, to
 * a TextElement. The fixture imports a small table before each test, and Load builds a scene
 * holding one such component. The error cases show that a missing key or element is logged and
 * does not stop the scene.
 */
#include "localisation/LocalizedText.h"

#include <gtest/gtest.h>

#include "common/Log.h"
#include "engine/SceneManager.h"
#include "localisation/InternationalizationManager.h"
#include "testing/Harness.h"

using toytrain::common::LogCapture;
using toytrain::common::LogLevel;
using toytrain::engine::Scene;
using toytrain::engine::SceneManager;
using toytrain::engine::testing::Harness;
using toytrain::localisation::InternationalizationManager;
using toytrain::localisation::LocalizedText;
using toytrain::localisation::TextElement;

namespace {
class LocalizedTextTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        InternationalizationManager::Import("ID\tKey\tNote\ten\tde\n1\tlabel_play\t\tPlay\tSpielen\n", false, 1, 3);
    }

    void Load(TextElement* element, const std::string& key)
    {
        SceneManager::RegisterScene("Labels", [element, key](Scene& scene) {
            scene.Add<LocalizedText>(element, key, "> ", " <");
        });
        SceneManager::LoadScene("Labels");
    }

    Harness harness;
    TextElement element;
};
}  // namespace

TEST_F(LocalizedTextTest, TheTextIsShownBeforeTheFirstFrameBetweenPrefixAndSuffix)
{
    int changes = 0;
    // Subscribed before the scene loads, so that the first write is counted too; a second write
    // with the same frame would make the count 2.
    element.Changed.Add(&changes, [&] { ++changes; });
    Load(&element, "label_play");
    harness.RunFrames(1);
    EXPECT_EQ(element.Text(), "> Play <");
    EXPECT_EQ(changes, 1);

    InternationalizationManager::SetLanguage("de");
    // Looks the key up again under the new language and replaces the whole text, prefix and suffix
    // included.
    SceneManager::FindObjectOfType<LocalizedText>()->UpdateText();
    EXPECT_EQ(element.Text(), "> Spielen <");
}

TEST_F(LocalizedTextTest, WithoutAKeyAnErrorIsLoggedAndNothingIsShown)
{
    LogCapture capture;
    element.SetText("authored");
    // With an empty key not even the prefix and suffix may be written, so the earlier text has to
    // survive.
    Load(&element, "");
    harness.RunFrames(1);
    EXPECT_EQ(capture.Lines(LogLevel::Error), (std::vector<std::string>{"LocalizedText: No localization key provided."}));
    EXPECT_EQ(element.Text(), "authored");
}

TEST_F(LocalizedTextTest, WithoutATextElementAnErrorIsLoggedAndTheLookupStillRuns)
{
    LogCapture capture;
    Load(nullptr, "label_missing");
    harness.RunFrames(1);
    EXPECT_EQ(capture.Lines(LogLevel::Error), (std::vector<std::string>{"LocalizedText: No text component was found."}));
    // The warning comes from the lookup itself, which shows that the key was tried although there
    // was nowhere to show the result.
    EXPECT_TRUE(capture.Contains(LogLevel::Warning, "key=en###label_missing"));
}
