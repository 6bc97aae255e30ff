/*
 * Runs tweens and sequences through the harness in quarter-second frames and checks the values,
 * their order and the completion calls. Tweens are started through static functions and advance
 * inside RunFrames, reporting through callbacks that write to the test's locals.
 */
#include "engine/Tweens.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "testing/Harness.h"

using namespace toytrain::engine;
using toytrain::engine::testing::Harness;

TEST(Tweens, AFloatTweenRunsLinearlyAndCompletesOnce)
{
    Harness harness;
    harness.SetFrameSeconds(0.25);
    std::vector<float> values;
    int completed = 0;
    Tweens::Run({0, 10, 1.0f, Ease::Linear, [&](float v) { values.push_back(v); }, [&] { ++completed; }, ""});
    harness.RunFrames(6);
    // A quarter of the second adds 2.5 per frame. The start value 0 is not reported, and frames 5
    // and 6 add neither a value nor a second completion.
    EXPECT_EQ(values, (std::vector<float>{2.5f, 5, 7.5f, 10}));
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(Tweens::ActiveCount(), 0u);
}

TEST(Tweens, ATweenKilledByIdStopsAtOnceWithoutCompleting)
{
    Harness harness;
    harness.SetFrameSeconds(0.25);
    int updates = 0, completed = 0;
    Tweens::Run({0, 1, 1.0f, Ease::Linear, [&](float) { ++updates; }, [&] { ++completed; }, "fade"});
    const TweenId other = Tweens::Run({0, 1, 1.0f, Ease::Linear, {}, {}, "other"});
    harness.RunFrames(1);
    EXPECT_EQ(Tweens::Kill("fade"), 1);
    EXPECT_FALSE(Tweens::IsActive("fade"));
    harness.RunFrames(5);
    EXPECT_EQ(updates, 1);
    EXPECT_EQ(completed, 0);
    EXPECT_FALSE(Tweens::IsActive(other));  // finished on its own
}

TEST(Tweens, ASequenceRunsItsStepsOneAfterAnother)
{
    Harness harness;
    harness.SetFrameSeconds(0.25);
    std::vector<std::string> trace;
    Sequence sequence;
    // The int cast truncates, so the half-way value 0.5 is traced as "a0". The later tween goes
    // from 1 to 3 and is at 2 half-way, giving "b2" and "b3".
    sequence.Append({0, 1, 0.5f, Ease::Linear, [&](float v) { trace.push_back("a" + std::to_string(int(v))); }, {}, ""})
        .AppendInterval(1.0f)
        .AppendCallback([&] { trace.push_back("call"); })
        .Append({1, 3, 0.5f, Ease::Linear, [&](float v) { trace.push_back("b" + std::to_string(int(v))); }, {}, ""})
        .OnComplete([&] { trace.push_back("done"); });
    Tweens::Play(std::move(sequence));
    // The steps last 0.5 + 1.0 + 0.5 = 2 s, which is 8 frames; the two extra frames would show a
    // repeated callback.
    harness.RunFrames(10);
    EXPECT_EQ(trace, (std::vector<std::string>{"a0", "a1", "call", "b2", "b3", "done"}));
}

TEST(Tweens, ColourAndPositionTweensInterpolateEveryComponent)
{
    Harness harness;
    harness.SetFrameSeconds(0.25);
    Colour colour;
    Vector2 position;
    Tweens::Colour({0, 0, 0, 0}, {1, 0.5f, 0.25f, 1}, 1.0f, [&](const Colour& c) { colour = c; });
    Tweens::Position({0, 10}, {10, 0}, 1.0f, [&](const Vector2& p) { position = p; });
    harness.RunFrames(2);
    EXPECT_EQ(colour, (Colour{0.5f, 0.25f, 0.125f, 0.5f}));
    EXPECT_EQ(position, (Vector2{5, 5}));
}
