/*
 * Tests the two ways of getting called later through the app's `AsyncManager`: one-off tasks that
 * wait and then run a function, and callbacks registered under an owner's address that run once
 * per frame. The callbacks append to a trace, so its contents show the order of the calls and
 * which frame they fell in.
 */
#include "engine/AsyncManager.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/WaitThen.h"
#include "testing/Harness.h"

using namespace toytrain::engine;
using toytrain::common::LogCapture;
using toytrain::common::LogLevel;
using toytrain::engine::testing::Harness;

namespace {
struct Counter {
    std::vector<std::string>* trace;
    std::string name;
    void Tick() { trace->push_back(name); }
};
}  // namespace

TEST(AsyncManager, DeferredCallsRunAfterTheirDelayOrFrameAndCanBeStopped)
{
    Harness harness;
    // With frames of 0.1 s, the 0.25 s delay is still short at 0.2 s in frame 2 and ends at 0.3 s
    // in frame 3.
    harness.SetFrameSeconds(0.1);
    std::vector<std::string> trace;
    auto* manager = AsyncManager::Instance();
    manager->StartTask(
        WaitThen(WaitForSeconds(0.25), [&] { trace.push_back("delay " + std::to_string(Time::frameCount())); }));
    manager->StartTask(WaitThen(NextFrame{}, [&] { trace.push_back("frame " + std::to_string(Time::frameCount())); }));
    // Would fire in frame 1 if stopping it had no effect.
    auto stopped = manager->StartTask(WaitThen(WaitForSeconds(0.1), [&] { trace.push_back("stopped"); }));
    stopped.Stop();
    harness.RunFrames(5);
    EXPECT_EQ(trace, (std::vector<std::string>{"frame 1", "delay 3"}));
}

TEST(AsyncManager, CallbacksRunEveryFrameInOrderAndRemovalTakesTheFirstEqualEntry)
{
    Harness harness;
    std::vector<std::string> trace;
    Counter a{&trace, "a"}, b{&trace, "b"};
    auto* manager = AsyncManager::Instance();
    manager->CallOnUpdate(&a, &Counter::Tick);
    manager->CallOnUpdate(&b, &Counter::Tick);
    manager->CallOnUpdate(&a, &Counter::Tick);
    harness.RunFrames(1);
    EXPECT_EQ(trace, (std::vector<std::string>{"a", "b", "a"}));
    trace.clear();
    // The list goes from a, b, a to b, a, and then to a. The second removal of b finds no entry
    // and must do nothing.
    manager->StopCallingOnUpdate(&a, &Counter::Tick);
    manager->StopCallingOnUpdate(&b, &Counter::Tick);
    manager->StopCallingOnUpdate(&b, &Counter::Tick);
    harness.RunFrames(1);
    EXPECT_EQ(trace, (std::vector<std::string>{"a"}));
}

TEST(AsyncManager, ACallbackThatChangesTheListEndsThePassWithAnErrorAndTheRestRunNextFrame)
{
    Harness harness;
    std::vector<std::string> trace;
    auto* manager = AsyncManager::Instance();
    // These integers lend their addresses as owner keys; their values are not used.
    int first = 0, second = 0, third = 0;
    manager->CallOnUpdate(&first, [&] {
        trace.push_back("first");
        // Changing the list from inside a callback ends this pass, so "second" has to wait for the
        // next frame.
        manager->StopCallingOnUpdate(&first);
    });
    manager->CallOnUpdate(&second, [&] { trace.push_back("second"); });
    LogCapture capture;
    harness.RunFrames(1);
    EXPECT_EQ(trace, (std::vector<std::string>{"first"}));
    EXPECT_EQ(capture.Lines(LogLevel::Error).size(), 1u);

    trace.clear();
    bool added = false;
    manager->CallOnUpdate(&third, [&] {
        trace.push_back("third");
        // `exchange` returns the old value, so the callback is added once and not on each frame.
        // "third" is last in the list, which leaves no later callback for the change to hold up;
        // the added one first runs a frame later.
        if (!std::exchange(added, true)) manager->CallOnUpdate(&first, [&] { trace.push_back("added"); });
    });
    harness.RunFrames(1);
    EXPECT_EQ(trace, (std::vector<std::string>{"second", "third"}));
    trace.clear();
    harness.RunFrames(1);
    EXPECT_EQ(trace, (std::vector<std::string>{"second", "third", "added"}));
}
