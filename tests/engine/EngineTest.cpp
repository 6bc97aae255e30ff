/*
 * Checks that input and pause events reach components in step with the frames. A watcher component
 * in a loaded scene records what it sees, so a whole run can be compared as a list.
 */
#include "engine/Engine.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/Input.h"
#include "engine/SceneManager.h"
#include "testing/Harness.h"

using namespace toytrain::engine;
using toytrain::engine::testing::Harness;

namespace {
struct BackKeyWatcher : Component {
    std::vector<bool> seen;
    std::vector<bool> pauses;
    // Adds one entry per frame, so the position in the list tells the frame.
    void Update() override { seen.push_back(Input::BackKeyDown()); }
    void OnApplicationPause(bool paused) override { pauses.push_back(paused); }
};
}  // namespace

TEST(Engine, TheBackKeyIsDownOnlyInTheFrameAfterItWasPressed)
{
    Harness harness;
    BackKeyWatcher* watcher = nullptr;
    SceneManager::RegisterScene("Screen", [&](Scene& s) { watcher = s.Add<BackKeyWatcher>(); });
    SceneManager::LoadScene("Screen");
    harness.RunFrames(1);
    Input::PressBackKey();
    // A press is only noted for the coming frame and does not show at once.
    EXPECT_FALSE(Input::BackKeyDown());
    harness.RunFrames(2);
    // One frame before the press, the frame that sees it, and the next, where it has gone again.
    EXPECT_EQ(watcher->seen, (std::vector<bool>{false, true, false}));
}

TEST(Engine, PauseAndResumeReachEveryLiveComponent)
{
    Harness harness;
    BackKeyWatcher* watcher = nullptr;
    SceneManager::RegisterScene("Screen", [&](Scene& s) { watcher = s.Add<BackKeyWatcher>(); });
    SceneManager::LoadScene("Screen");
    harness.RunFrames(1);
    Engine::SetApplicationPaused(true);
    Engine::SetApplicationPaused(false);
    // Both calls arrive without a frame being run between them and the check.
    EXPECT_EQ(watcher->pauses, (std::vector<bool>{true, false}));
}
