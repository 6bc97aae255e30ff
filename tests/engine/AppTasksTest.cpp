/*
 * Covers starting tasks on the runner that belongs to the app and not to a scene: they keep
 * stepping while scenes change, and once quitting has begun they are dropped before their first
 * step.
 */
#include "engine/AppTasks.h"

#include <gtest/gtest.h>

#include "engine/AsyncManager.h"
#include "engine/Engine.h"
#include "engine/WaitThen.h"
#include "testing/Harness.h"

using namespace toytrain::engine;
using toytrain::common::LogCapture;
using toytrain::engine::testing::Harness;

namespace {
Task CountFrames(int& frames)
{
    while (true) {
        ++frames;
        co_await NextFrame{};
    }
}
}  // namespace

TEST(AppTasks, TasksRunOnTheAppWideRunnerAcrossSceneChanges)
{
    Harness harness;
    SceneManager::RegisterScene("Menu", [](Scene&) {});
    int frames = 0;
    auto handle = AppTasks::Start(CountFrames(frames));
    // `Start` runs the task up to its first wait, so it has counted once before a frame has
    // passed; three frames later it stands at 4.
    EXPECT_EQ(frames, 1);
    bool called = false;
    AppTasks::Start(WaitThen(NextFrame{}, [&called] { called = true; }));
    SceneManager::LoadScene("Menu");
    harness.RunFrames(3);
    EXPECT_TRUE(called);
    EXPECT_EQ(frames, 4);
    EXPECT_TRUE(handle.IsRunning());
    // The `WaitThen` task has ended and left the runner, so just the counter remains.
    EXPECT_EQ(AsyncManager::Instance()->Runner().RunningCount(), 1u);
    // The counter holds a reference to the local `frames`, so it is stopped before that variable
    // goes away.
    handle.Stop();
}

TEST(AppTasks, OnceTheAppIsQuittingTasksAreDroppedWithAWarning)
{
    Harness harness;
    Engine::BeginQuit();
    LogCapture log;
    int frames = 0;
    const auto handle = AppTasks::Start(CountFrames(frames));
    bool called = false;
    const auto call = AppTasks::Start(WaitThen(NextFrame{}, [&called] { called = true; }));
    harness.RunFrames(2);
    EXPECT_EQ(frames, 0);
    EXPECT_FALSE(called);
    EXPECT_FALSE(handle.IsRunning());
    EXPECT_FALSE(call.IsRunning());
    // One warning for each of the two starts.
    EXPECT_EQ(log.Count("Dropped a task: the app-wide task runner is gone."), 2u);
}
