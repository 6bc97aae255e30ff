/*
 * Pins down how coroutine tasks behave under a `TaskRunner`: when a wait resumes, how sub-tasks
 * pass values and exceptions to the task awaiting them, and when a stopped task's stack is
 * destroyed. Most tests drive their own runner by hand, calling `Engine::Tick` to advance time and
 * then `Step` to resume what is due. Starting a task already runs it to its first wait, so a
 * counter can stand at 1 before any frame. The later tests cover `ScopedTask`, which stops its
 * task when the owner goes away.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <stdexcept>
#include <vector>

#include "common/Log.h"
#include "engine/Engine.h"
#include "engine/SceneManager.h"
#include "engine/ScopedTask.h"
#include "engine/TaskRunner.h"
#include "testing/Harness.h"

using namespace toytrain::engine;
using toytrain::common::LogCapture;
using toytrain::engine::testing::Harness;

namespace {
// Records the frame in which the task resumed after its wait.
template <typename Wait>
Task ResumeAfter(Wait wait, std::uint64_t* resumedFrame)
{
    co_await wait;
    *resumedFrame = Time::frameCount();
}

// Lives as a local inside a coroutine, so its destructor runs when the coroutine's stack is
// destroyed; that makes a stop visible from outside.
struct Tracker {
    int* destroyed;
    ~Tracker() { ++*destroyed; }
};

Task Forever(int* destroyed, int* steps)
{
    Tracker tracker{destroyed};
    for (;;) {
        ++*steps;
        co_await NextFrame{};
    }
}
}  // namespace

TEST(Task, EachWaitResumesInTheFirstFrameStepAtWhichItsConditionHolds)
{
    Harness harness;
    harness.SetFrameSeconds(0.1);
    TaskRunner runner;
    bool flag = false;
    std::uint64_t next = 0, seconds = 0, realtime = 0, until = 0, whileFrame = 0;
    runner.Start(ResumeAfter(NextFrame{}, &next));
    runner.Start(ResumeAfter(WaitForSeconds(0.3), &seconds));
    runner.Start(ResumeAfter(WaitForSecondsRealtime(1.0), &realtime));
    runner.Start(ResumeAfter(WaitUntil([&] { return flag; }), &until));
    runner.Start(ResumeAfter(WaitWhile([&] { return !flag; }), &whileFrame));
    for (int frame = 1; frame <= 12; ++frame) {
        // Set before the tick and step of frame 5, so both condition waits can see it in that same
        // frame.
        if (frame == 5) flag = true;
        Engine::Tick(frame == 2 ? 1.0 : 0.1);  // frame 2 is a long one: game time is capped
        runner.Step();
    }
    EXPECT_EQ(next, 1u);
    // Game time: 0.1, then 0.1 + 1/3: past 0.3 in frame 2.
    EXPECT_EQ(seconds, 2u);
    // Real time: 0.1 + 1.0 passes 1.0 in frame 2 too.
    EXPECT_EQ(realtime, 2u);
    EXPECT_EQ(until, 5u);
    EXPECT_EQ(whileFrame, 5u);
}

TEST(Task, AWaitThatEndsExactlyOnAFrameResumesInThatFrame)
{
    Harness harness;
    TaskRunner runner;
    std::uint64_t resumed = 0;
    // Thirty frames of 1/60 s make 0.5 s, but the floating-point sum need not hit 0.5 exactly; the
    // wait must still end in frame 30 and not 31.
    runner.Start(ResumeAfter(WaitForSeconds(0.5), &resumed));
    // Runs past frame 30 so that a late resume would be recorded with its frame number.
    for (int i = 0; i < 40; ++i) {
        Engine::Tick(1.0 / 60.0);
        runner.Step();
    }
    EXPECT_EQ(resumed, 30u);
}

TEST(Task, AWaitStartedInsideAnAwaitedSubTaskResumesTheSubTaskThenItsParent)
{
    Harness harness;
    TaskRunner runner;
    std::vector<std::string> trace;
    auto sub = [&trace]() -> Task {
        trace.push_back("sub start " + std::to_string(Time::frameCount()));
        co_await NextFrame{};
        co_await NextFrame{};
        trace.push_back("sub end " + std::to_string(Time::frameCount()));
    };
    auto parent = [&trace, sub]() -> Task {
        trace.push_back("parent start");
        co_await sub();
        trace.push_back("parent after sub " + std::to_string(Time::frameCount()));
        co_await NextFrame{};
        trace.push_back("parent end " + std::to_string(Time::frameCount()));
    };
    auto handle = runner.Start(parent());
    for (int i = 0; i < 5; ++i) {
        Engine::Tick(0.1);
        runner.Step();
    }
    // The sub-task starts within the parent's first run, at frame 0, and its two waits end in
    // frame 2. The parent goes on in that same frame without losing one, and its own wait ends in
    // frame 3.
    EXPECT_EQ(trace, (std::vector<std::string>{"parent start", "sub start 0", "sub end 2", "parent after sub 2",
                                               "parent end 3"}));
    EXPECT_FALSE(handle.IsRunning());
}

TEST(Task, AnExceptionOfASubTaskPropagatesToTheAwaitingTask)
{
    Harness harness;
    LogCapture capture;
    TaskRunner runner;
    bool caught = false;
    auto failing = []() -> Task {
        co_await NextFrame{};
        throw std::runtime_error("sub failed");
    };
    // Lambda coroutines keep their captures in the lambda object: it must outlive the task.
    auto catching = [&caught, failing]() -> Task {
        try {
            co_await failing();
        } catch (const std::runtime_error& e) {
            caught = std::string(e.what()) == "sub failed";
        }
    };
    // Nothing catches the error here, so it reaches the runner, which must log it and end this
    // task instead of letting it escape from `Step`.
    auto notCatching = [failing]() -> Task { co_await failing(); };
    runner.Start(catching());
    auto uncaught = runner.Start(notCatching());
    Engine::Tick(0.1);
    runner.Step();
    EXPECT_TRUE(caught);
    EXPECT_FALSE(uncaught.IsRunning());
    EXPECT_TRUE(capture.Contains(toytrain::common::LogLevel::Exception, "sub failed"));
}

TEST(Task, StoppingATaskFromInsideAnotherEndsItAtOnceAndDestroysItsStack)
{
    Harness harness;
    TaskRunner runner;
    int destroyed = 0, steps = 0;
    TaskHandle victim = runner.Start(Forever(&destroyed, &steps));
    auto stopper = [&victim]() -> Task {
        co_await NextFrame{};
        victim.Stop();
    };
    runner.Start(stopper());
    Engine::Tick(0.1);
    runner.Step();
    // The stack is gone right after `Stop`, without waiting for another step.
    EXPECT_EQ(destroyed, 1);
    EXPECT_FALSE(victim.IsRunning());
    // The count is taken here instead of being written as a fixed number, since it depends on
    // whether the victim or the stopper ran first in that frame.
    const int stepsWhenStopped = steps;
    Engine::Tick(0.1);
    runner.Step();
    EXPECT_EQ(steps, stepsWhenStopped);
}

TEST(Task, ATaskThatStopsItselfEndsAtItsNextSuspension)
{
    Harness harness;
    TaskRunner runner;
    // The task needs its own handle, which exists only once `Start` has returned. Sharing it
    // through a pointer works because the task first reads it after its first wait.
    auto handle = std::make_shared<TaskHandle>();
    int after = 0;
    auto selfStopping = [handle, &after]() -> Task {
        co_await NextFrame{};
        // A running coroutine cannot have its stack destroyed beneath it, so the code goes on to
        // the next `co_await` and ends there; `after` stays 0.
        handle->Stop();
        co_await NextFrame{};
        ++after;
    };
    *handle = runner.Start(selfStopping());
    for (int i = 0; i < 3; ++i) {
        Engine::Tick(0.1);
        runner.Step();
    }
    EXPECT_FALSE(handle->IsRunning());
    EXPECT_EQ(after, 0);
}

namespace {
struct Looper : Component {
    int destroyed = 0;
    int steps = 0;
    int* destroyedOut = nullptr;
    int* stepsOut = nullptr;
    // Both pointers must be set by the time this runs, as `Forever` writes through them at once.
    // The scene builder sets them right after `Add`.
    void Start() override { StartTask(Forever(destroyedOut, stepsOut)); }
};
}  // namespace

TEST(Task, TasksOfADestroyedComponentNeverRunAgainAndTheirStackObjectsAreDestroyed)
{
    Harness harness;
    int destroyed = 0, steps = 0;
    Looper* looper = nullptr;
    SceneManager::RegisterScene("Level", [&](Scene& scene) {
        looper = scene.Add<Looper>();
        looper->destroyedOut = &destroyed;
        looper->stepsOut = &steps;
    });
    SceneManager::LoadScene("Level");
    harness.RunFrames(3);
    // `Start` runs during the first frame, so three frames give three steps and not four.
    EXPECT_EQ(steps, 3);
    looper->Destroy();
    harness.RunFrames(1);
    EXPECT_EQ(destroyed, 1);
    harness.RunFrames(3);
    // Still 3, so the task did not step in the frame that carried out the destruction either.
    EXPECT_EQ(steps, 3);
}

namespace {
void RunFrames(TaskRunner& runner, int frames)
{
    for (int frame = 0; frame < frames; ++frame) {
        Engine::Tick(0.1);
        runner.Step();
    }
}

TaskOf<int> CountFrames(int frames)
{
    // With 0 frames it finishes without suspending.
    for (int frame = 0; frame < frames; ++frame) co_await NextFrame{};
    co_return frames;
}

// A `unique_ptr` cannot be copied, so this requires the result to be moved out of the task.
TaskOf<std::unique_ptr<int>> Boxed(int value)
{
    co_await NextFrame{};
    co_return std::make_unique<int>(value);
}

TaskOf<int> Failing()
{
    co_await NextFrame{};
    throw std::runtime_error("no value");
}

// Takes five frames: three for counting, one for the boxed value and one for the failure. The sum
// is written in the fourth, and the exception in the fifth leaves it at 3 + 4 = 7 because the
// addition does not happen.
Task SumOfSubTasks(int* sum, bool* failed)
{
    const int counted = co_await CountFrames(3);
    const auto boxed = co_await Boxed(4);
    *sum = counted + *boxed;
    try {
        *sum += co_await Failing();
    } catch (const std::runtime_error&) {
        *failed = true;
    }
}
}  // namespace

TEST(Task, AwaitingATaskOfAValueYieldsTheValueItReturnedOrRethrowsItsError)
{
    Harness harness;
    TaskRunner runner;
    int sum = 0;
    bool failed = false;
    runner.Start(SumOfSubTasks(&sum, &failed));
    RunFrames(runner, 3);
    EXPECT_EQ(sum, 0) << "three frames counted, the boxed value is one frame further";
    RunFrames(runner, 1);
    EXPECT_EQ(sum, 7);
    EXPECT_FALSE(failed);
    RunFrames(runner, 1);
    EXPECT_TRUE(failed);
    EXPECT_EQ(runner.RunningCount(), 0u);
}

TEST(ScopedTask, TheTaskStopsWhenItsOwnerGoesOutOfScopeOrIsReassigned)
{
    Harness harness;
    TaskRunner runner;
    int destroyed = 0, steps = 0;
    {
        ScopedTask owner(runner.Start(Forever(&destroyed, &steps)));
        RunFrames(runner, 2);
        EXPECT_TRUE(owner.IsRunning());
        // The new task is started before the assignment, so both run for a moment; the assignment
        // must stop the old one and keep the new one.
        owner = ScopedTask(runner.Start(Forever(&destroyed, &steps)));
        EXPECT_EQ(destroyed, 1) << "reassigning stops the task it owned";
        EXPECT_TRUE(owner.IsRunning());
    }
    EXPECT_EQ(destroyed, 2) << "leaving the scope stops the task it owned";
    const int stepsAtEnd = steps;
    RunFrames(runner, 2);
    EXPECT_EQ(steps, stepsAtEnd);
    EXPECT_EQ(runner.RunningCount(), 0u);
}

TEST(ScopedTask, AMovedOwnerLeavesTheTaskRunningWithItsNewOwner)
{
    Harness harness;
    TaskRunner runner;
    int destroyed = 0, steps = 0;
    ScopedTask kept;
    {
        ScopedTask first(runner.Start(Forever(&destroyed, &steps)));
        // When `first` leaves the scope it no longer owns a task, so its destructor must not stop
        // the one that moved to `kept`.
        kept = std::move(first);
    }
    EXPECT_EQ(destroyed, 0);
    EXPECT_TRUE(kept.IsRunning());
    kept.Stop();
    EXPECT_EQ(destroyed, 1);
}

TEST(ScopedTask, TheOnStopActionRunsOnceRightAfterTheFirstStopAndMovesWithItsOwner)
{
    Harness harness;
    TaskRunner runner;
    int destroyed = 0, steps = 0;
    std::vector<int> destroyedWhenActionRan;
    // Records the destruction count at the moment the action runs; 1 means the task's stack was
    // destroyed before the action was called.
    const auto action = [&] { destroyedWhenActionRan.push_back(destroyed); };
    {
        ScopedTask owner(runner.Start(Forever(&destroyed, &steps)), action);
        ScopedTask moved(std::move(owner));
        RunFrames(runner, 1);
        EXPECT_TRUE(destroyedWhenActionRan.empty()) << "moving is no stop";
        moved.Stop();
        EXPECT_EQ(destroyedWhenActionRan, std::vector<int>{1}) << "after the task's stack is gone";
        moved.Stop();
    }
    EXPECT_EQ(destroyedWhenActionRan.size(), 1u) << "neither a second stop nor the scope's end runs it again";
    {
        // The task ends by itself in the first frame, but the action waits for the owner's
        // destructor at the end of this scope.
        const ScopedTask ended(runner.Start(Discard(CountFrames(1))), action);
        RunFrames(runner, 2);
    }
    EXPECT_EQ(destroyedWhenActionRan.size(), 2u) << "a task that ended by itself still runs the action";
}

TEST(Task, ATaskRunForItsEffectsOrForItsValueRunsToItsEnd)
{
    Harness harness;
    TaskRunner runner;
    std::optional<int> delivered;
    // `Discard` turns a task with a value into one the runner can start and drops the value;
    // `Deliver` hands the value to a callback.
    const auto discarded = runner.Start(Discard(CountFrames(2)));
    runner.Start(Deliver<int>(CountFrames(3), [&](int frames) { delivered = frames; }));
    RunFrames(runner, 2);
    EXPECT_FALSE(discarded.IsRunning());
    // After two frames the three-frame count is still waiting, so the callback has not been
    // called.
    EXPECT_FALSE(delivered);
    RunFrames(runner, 1);
    EXPECT_EQ(delivered, 3);
}
