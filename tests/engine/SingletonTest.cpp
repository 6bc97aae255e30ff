/*
 * Follows a singleton through creation, reuse and its end. Instance prefers a live component from
 * a loaded scene, otherwise creates one in the persistent scene, and returns null with a warning
 * after destruction or once quitting has begun.
 */
#include "engine/Singleton.h"

#include <gtest/gtest.h>

#include "testing/Harness.h"

using namespace toytrain::engine;
using toytrain::common::LogCapture;
using toytrain::engine::testing::Harness;

namespace {
// Passes itself as the template argument, so the base can create, find and name this type.
class Radio : public Singleton<Radio> {};
}  // namespace

TEST(Singleton, CreatesOnePersistentInstanceNamedAfterItsType)
{
    Harness harness;
    Radio* first = Radio::Instance();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->Name(), "Radio (Singleton)");
    EXPECT_EQ(first->GetScene(), &SceneManager::PersistentScene());
    EXPECT_EQ(Radio::Instance(), first);
}

TEST(Singleton, PrefersALiveComponentOfItsTypeInTheLoadedScenes)
{
    Harness harness;
    Radio* placed = nullptr;
    SceneManager::RegisterScene("Menu", [&](Scene& s) { placed = s.Add<Radio>(); });
    SceneManager::LoadScene("Menu");
    harness.RunFrames(1);
    // The component placed by the scene is returned, with no second one created beside it.
    EXPECT_EQ(Radio::Instance(), placed);
}

TEST(Singleton, AfterDestructionItWarnsAndReturnsNull)
{
    Harness harness;
    Radio::Instance()->Destroy();
    // Lets a frame pass so that the destruction is carried out before Instance is asked again.
    harness.RunFrames(1);
    LogCapture capture;
    EXPECT_EQ(Radio::Instance(), nullptr);
    EXPECT_EQ(capture.Lines(toytrain::common::LogLevel::Warning),
              (std::vector<std::string>{"[Singleton] Instance 'Radio' already destroyed. Returning null."}));
}

TEST(Singleton, OnceTheAppIsQuittingItReturnsNull)
{
    Harness harness;
    Engine::BeginQuit();
    LogCapture capture;
    EXPECT_EQ(Radio::Instance(), nullptr);
    // No instance was ever requested here, yet quitting gives the same warning as a destroyed one.
    EXPECT_EQ(capture.Count("already destroyed"), 1u);
}
