/*
 * Opens each scene by its number and checks that it is registered, gets built, and gives its
 * objects names from a known list, so that a view looking for an object by name can find it.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include <QObject>

#include "ScreensTestBed.h"

using namespace toytrain;
using navigation::Navigator;
using navigation::Scene;
using screens::testing::ScreensTest;

namespace {
class AppScenesTest : public ScreensTest {};
}  // namespace

TEST_F(AppScenesTest, EverySceneIsRegisteredAndNamesWhatItsViewBindsTo)
{
    // A new view object needs its name added here, or the scene that holds it fails.
    const std::set<std::string> viewNames = {
        "screen",       "overlay",         "lamp",                 "header",          "animations",        "tutorial",
        "remoteControl", "lever",          "speedPanel",           "speedDisplay",    "lightPanel",        "updateView",
        "factoryResetResult", "safeArea",  "contentSafeArea",      "soundTargetSelection", "toySelection", "toyGallery",
        "galleryFitter", "soundSkinSelection", "skinModeHighlighting", "skinButtons", "toySoundButtons",
        "stationSoundButtons", "recordButton", "recordingStatus",   "recording"};
    // The bounds cover the scene numbers 0 to 17, so a scene with a higher number is checked only
    // once the limit is raised. Each needs a name, because the result is dereferenced directly.
    for (int value = 0; value <= 17; ++value) {
        const auto scene = static_cast<Scene>(value);
        const auto name = *Navigator::GetSceneName(scene);
        ASSERT_TRUE(engine::SceneManager::IsRegistered(name)) << name;
        Open(scene);
        const auto* built = engine::SceneManager::GetSceneByName(name);
        ASSERT_NE(built, nullptr) << name;
        int viewObjects = 0;
        for (const auto& component : built->Components()) {
            EXPECT_FALSE(component->Name().empty()) << name;
            // Components that are not Qt objects need only a name that is not empty; Qt objects
            // must also carry that name as their object name.
            if (auto* object = dynamic_cast<QObject*>(component.get())) {
                EXPECT_TRUE(viewNames.contains(object->objectName().toStdString())) << name << ": " << component->Name();
                EXPECT_EQ(object->objectName().toStdString(), component->Name());
                ++viewObjects;
            }
        }
        EXPECT_GE(viewObjects, 1) << name;
    }
}
