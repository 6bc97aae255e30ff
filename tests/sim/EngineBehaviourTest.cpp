/*
 * Checks how a simulated engine runs the programs stored for its tags, and how it moves along a
 * track and reacts to the tags there. A test stores steps for a tag and a status, passes the tag,
 * advances simulated time to a given number of seconds after passedAt, and then compares the
 * engine's state, the recorded events and the notifications received by the central. Tests on a
 * track replace the engine through UseEngine and set passedAt themselves, because the engine
 * reaches the tags by driving. State carries over between the cases of a loop, so many loops stop
 * the engine, reset its mode or let a program finish before the next case.
 */
#include "sim/EngineBehaviour.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "common/Errors.h"
#include "engine/Time.h"
#include "EngineTestBed.h"
#include "sim/SimulatedTrainEngine.h"

using namespace toytrain;
using namespace toytrain::sim;
using common::Bytes;
using engine::testing::Harness;
using sim::testing::Direction;
using sim::testing::EngineTest;
using sim::testing::ExpectNear;
using sim::testing::Hex;
using sim::testing::Kind;
using sim::testing::Pause;
using sim::testing::Step;

// A step's six bytes are sound, flags, light pattern with duration, colour, motion, and motion
// duration in tenths of a second. In the flags, 0x01 waits for the sound, 0x02 for the light and
// 0x04 for the motion. With several set, the longest wait decides: 0x03 with a 2 s sound and a
// 3.75 s light moves on at 3.75 s.
TEST_F(EngineTest, AStepMovesOnOnceEveryConditionItNamesHasEnded)
{
    // Sound 141 lasts 2 s, light duration 15 is 3.75 s (4 is 1 s), motion duration 30 is 3 s.
    struct Case {
        const char* what;
        Step first;
        // Seconds from passing the tag to the start of the second step.
        double next;
    };
    // The last four cases have nothing to wait for: no flag is set, the sound byte 0xEF stops
    // sound, the special pattern has no end of its own, or the motion lasts zero time. A condition
    // with nothing to wait for counts as ended.
    const Case cases[] = {
        {"SoundEnd", {0x8D, 0x01, 0xDF, 0xAA, 0x03, 30}, 2.0},
        {"LightEnd", {0x8D, 0x02, 0xDF, 0xAA, 0x03, 30}, 3.75},
        {"MotionEnd", {0x8D, 0x04, 0xDF, 0xAA, 0x03, 30}, 3.0},
        {"SoundEnd + LightEnd", {0x8D, 0x03, 0xDF, 0xAA, 0x03, 30}, 3.75},
        {"SoundEnd + LightEnd with a short light", {0x8D, 0x03, 0xD4, 0xAA, 0x03, 30}, 2.0},
        {"SoundEnd + MotionEnd", {0x8D, 0x05, 0xDF, 0xAA, 0x03, 30}, 3.0},
        {"all three", {0x8D, 0x07, 0xDF, 0xAA, 0x03, 30}, 3.75},
        {"no condition: at once", {0x8D, 0x00, 0xDF, 0xAA, 0x03, 30}, 0.0},
        {"SoundEnd of a stopped sound: at once", {0xEF, 0x01, 0xDF, 0xAA, 0x03, 30}, 0.0},
        {"LightEnd of a special pattern: at once", {0x8D, 0x02, 0x01, 0x3A, 0x03, 30}, 0.0},
        {"MotionEnd of a zero duration: at once", {0x8D, 0x04, 0xDF, 0xAA, 0x03, 0}, 0.0},
    };
    for (const auto& c : cases) {
        Store(77, 0, {c.first, Pause});
        // Removes the previous case's events, which StepStarts would otherwise report too.
        events.clear();
        Pass(77);
        RunUntilSince(c.next + 1.5);
        ExpectNear(StepStarts(), {{0, 0.0}, {1, c.next}}, c.what);
        ASSERT_NE(Last(Kind::ProgramEnded), nullptr) << c.what;
        // Pause takes one second, so the program ends that long after the second step began.
        EXPECT_NEAR(Last(Kind::ProgramEnded)->time - passedAt, c.next + 1.0, 1e-9) << c.what;
        EXPECT_EQ(engine->RunningProgram(), nullptr) << c.what;
        // A step's motion goes on after its program ends, so the engine is stopped before the next
        // case.
        Drive(Direction::Forward, 0);
    }
}

TEST_F(EngineTest, ARunningProgramShowsItsStepAndTheStatusItWasStoredFor)
{
    // The first step's motion lasts 3 s, so the look at 1 s falls inside it. Its light byte 0x3F
    // is pattern 3 for 15 units, and 0x6A is the colour.
    Store(81, 0, {{0x99, 0x04, 0x3F, 0x6A, 0x08, 30}, {0x00, 0x01, 0x3F, 0x5A, 0x00, 1}, Pause});
    Pass(81);
    RunUntilSince(1.0);
    const ProgramRunner* program = engine->RunningProgram();
    ASSERT_NE(program, nullptr);
    EXPECT_EQ(program->Tag(), 81);
    EXPECT_EQ(program->Status(), 0);
    // The index counts from zero, while the text from Describe below counts the same step as 1 of
    // 3.
    EXPECT_EQ(program->StepIndex(), 0u);
    EXPECT_EQ(program->StepCount(), 3u);
    EXPECT_EQ(program->CurrentStep().Describe(), "sound 153, light QuickBlink Blue 10 for 15, Forward 8 for 30, next on MotionEnd");
    EXPECT_EQ(engine->LastAccessory(), std::optional<std::uint8_t>(81));
    EXPECT_EQ(engine->LightPattern(), "QuickBlink");
    EXPECT_EQ(engine->Light(), 0x6A);
    EXPECT_EQ(engine->Speed(), 8);
    EXPECT_EQ(engine->PlayingSound(), std::nullopt) << "bundle 3 is not on this engine";
    const std::string text = engine->Describe();
    EXPECT_NE(text.find("Program: CascadeTunnel for NormalForward, step 1 of 3: sound 153"), std::string::npos) << text;
}

TEST_F(EngineTest, ALoopingSoundIsKeptWhileItsStepsKeepItLoopingAndStoppedByAStopStep)
{
    // Slot 141 lasts 2 s: it starts once and plays passes at 0, 2, 4 and 6 s until the stop at 8 s.
    Store(78, 0, {{0x8D, 0x24, 0x00, 0x00, 0x00, 50}, {0x00, 0x24, 0x00, 0x00, 0x00, 30}, {0xEF, 0x04, 0x00, 0x00, 0x00, 1}});
    Pass(78);
    // These moments fall in the first pass, in the third pass, and in the second step, which
    // merely keeps the loop.
    for (double at : {1.0, 4.5, 7.9}) {
        RunUntilSince(at);
        EXPECT_EQ(engine->PlayingSound(), std::optional<std::uint8_t>(141)) << at;
        EXPECT_TRUE(engine->PlayingSoundLoops()) << at;
    }
    RunUntilSince(8.1);
    EXPECT_EQ(engine->PlayingSound(), std::nullopt);
    EXPECT_FALSE(engine->PlayingSoundLoops());
    // A single entry shows that later passes and the keeping step do not count as new plays.
    EXPECT_EQ(engine->PlayedSounds(), (std::vector<std::uint8_t>{141}));
}

TEST_F(EngineTest, ALoopEndsWithItsPassOnceAStepNoLongerKeepsIt)
{
    // The loop's third pass ends at 6 s, one second into the step that does not keep it.
    Store(78, 0, {{0x8D, 0x24, 0x00, 0x00, 0x00, 50}, {0x00, 0x04, 0x00, 0x00, 0x00, 50}});
    Pass(78);
    RunUntilSince(5.9);
    EXPECT_EQ(engine->PlayingSound(), std::optional<std::uint8_t>(141));
    // The second step, begun at 5 s, lacks flag 0x20. The looping is off at once, but the pass
    // under way may still finish.
    EXPECT_FALSE(engine->PlayingSoundLoops());
    RunUntilSince(6.1);
    EXPECT_EQ(engine->PlayingSound(), std::nullopt);
    EXPECT_EQ(engine->PlayedSounds(), (std::vector<std::uint8_t>{141}));
}

TEST_F(EngineTest, SoundEndOfALoopingStepComesAtTheEndOfAPass)
{
    // 0x21 is the loop flag with SoundEnd. The motion duration of 0.1 s does not matter, as
    // MotionEnd is not named; the steps move on with the 2 s passes, at 2 s and 4 s.
    Store(78, 0, {{0x8D, 0x21, 0x00, 0x00, 0x00, 1}, {0x00, 0x21, 0x00, 0x00, 0x00, 1}, Pause});
    Pass(78);
    RunUntilSince(3.9);
    EXPECT_TRUE(engine->PlayingSoundLoops());
    RunUntilSince(4.1);
    ExpectNear(StepStarts(), {{0, 0.0}, {1, 2.0}, {2, 4.0}}, "looping steps");
    EXPECT_EQ(engine->PlayingSound(), std::nullopt) << "the step after them does not keep the loop";
    EXPECT_EQ(engine->PlayedSounds(), (std::vector<std::uint8_t>{141}));
}

TEST_F(EngineTest, AStatusStepSwitchesTheProgramTheNextTagRuns)
{
    struct Case {
        const char* what;
        std::uint8_t misc;
        std::uint8_t status;
        SimulatedTrainEngine::MotorMode mode;
    };
    // Flag 0x80 asks for slow and 0x40 for broken. With both set, broken wins.
    const Case cases[] = {
        {"SetEngineStatusToSlow", 0x80, 1, SimulatedTrainEngine::MotorMode::Slow},
        {"SetEngineStatusToBroken", 0x40, 2, SimulatedTrainEngine::MotorMode::Broken},
        {"both: the worse one", 0xC0, 2, SimulatedTrainEngine::MotorMode::Broken},
    };
    for (const auto& c : cases) {
        // The previous case left the engine slow or broken, and a program stored for status 0
        // would then not be chosen.
        engine->SetMode(SimulatedTrainEngine::MotorMode::Normal);
        // 0x04 is added so that the step lasts its 0.5 s. The two programs differ in colour, 0xAA
        // against 0x3A, which shows below which of them ran.
        Store(80, 0, {{0xEF, static_cast<std::uint8_t>(c.misc | 0x04), 0x01, 0xAA, 0x00, 5}});
        Store(80, c.status, {{0xEF, 0x04, 0x01, 0x3A, 0x00, 5}});
        Pass(80);
        // Long enough for the first program to end. A tag passed while it still ran would start
        // nothing.
        RunUntilSince(1.0);
        EXPECT_EQ(engine->Mode(), c.mode) << c.what;
        EXPECT_EQ(engine->ProgramStatus(), c.status) << c.what;
        EXPECT_EQ(engine->Light(), 0xAA) << c.what;
        Pass(80);
        ASSERT_NE(engine->RunningProgram(), nullptr) << c.what;
        EXPECT_EQ(engine->RunningProgram()->Status(), c.status) << c.what;
        EXPECT_EQ(engine->Light(), 0x3A) << c.what;
        RunUntilSince(1.0);
    }
}

TEST_F(EngineTest, ProgramsAreChosenByDirectionAndModeAndWashingCountsAsNormal)
{
    using Mode = SimulatedTrainEngine::MotorMode;
    // One program for each status. Forward uses 0 to 2 for normal, slow and broken, and backward
    // adds 3, so slow backward is 4. Washing has no status of its own and takes the normal one.
    for (std::uint8_t status = 0; status < 6; ++status) Store(88, status, {{0xEF, 0x04, 0x01, 0x1A, 0x00, 1}});
    struct Case {
        Direction direction;
        Mode mode;
        std::uint8_t status;
    };
    const Case cases[] = {{Direction::Forward, Mode::Normal, 0},  {Direction::Forward, Mode::Slow, 1},
                          {Direction::Forward, Mode::Broken, 2},  {Direction::Forward, Mode::Washing, 0},
                          {Direction::Backward, Mode::Normal, 3}, {Direction::Backward, Mode::Slow, 4},
                          {Direction::Backward, Mode::Broken, 5}, {Direction::Backward, Mode::Washing, 3}};
    for (const auto& c : cases) {
        // Driving a step and then stopping gives the engine its direction but leaves it standing.
        Drive(c.direction, 1);
        Drive(c.direction, 0);
        engine->SetMode(c.mode);
        Pass(88);
        ASSERT_NE(engine->RunningProgram(), nullptr);
        EXPECT_EQ(engine->RunningProgram()->Status(), c.status) << ToString(c.direction) << " " << ToString(c.mode);
        // Lets the 0.1 s program end, so that the next case's tag is not ignored.
        RunUntilSince(0.5);
    }
}

TEST_F(EngineTest, AStepKeepsOrChangesMotionAndLightAsItsBytesSay)
{
    struct Case {
        const char* what;
        std::uint8_t light;
        std::uint8_t colour;
        std::uint8_t motion;
        std::uint8_t lightByte;
        const char* pattern;
        Direction direction;
        int speed;
        TrackMotion::Kind kind;
        std::uint8_t motorStatus;
    };
    using K = TrackMotion::Kind;
    // The high half of the motion byte picks the kind or direction and the low half the speed:
    // 0x13 is backward at 3. A light byte of 0x00 keeps the light, 0x0F turns it off, and unknown
    // values also keep what was there. BrokenBackward reports motor status 0x10, the same as an
    // ordinary backward drive; washing reports 0x03.
    const Case cases[] = {
        {"NoChange keeps both", 0x00, 0x3A, 0x00, 0x6A, "Steady", Direction::Forward, 4, K::Driving, 0x00},
        {"Off ends both", 0x0F, 0x3A, 0x0F, 0x00, "Off", Direction::Forward, 0, K::Driving, 0x00},
        {"a pattern and a drive", 0x3F, 0x3A, 0x13, 0x3A, "QuickBlink", Direction::Backward, 3, K::Driving, 0x10},
        {"MysteryValue shows its colour", 0x01, 0x3A, 0x08, 0x3A, "MysteryValue", Direction::Forward, 8, K::Driving, 0x00},
        {"Washing stands in the wash", 0xEF, 0x61, 0x40, 0x61, "Pulsate", Direction::Forward, 0, K::Washing, 0x03},
        {"BrokenBackward creeps back", 0x00, 0x00, 0x30, 0x6A, "Steady", Direction::Backward, 1, K::Broken, 0x10},
        {"an unknown motion byte keeps it", 0x00, 0x00, 0x09, 0x6A, "Steady", Direction::Forward, 4, K::Driving, 0x00},
        {"an unknown pattern keeps the light", 0xF5, 0x3A, 0x00, 0x6A, "Steady", Direction::Forward, 4, K::Driving, 0x00},
    };
    for (const auto& c : cases) {
        // Puts the engine into the same state before each case, forward at 4 with a steady 0x6A,
        // so that a kept value can be told from a changed one.
        Drive(Direction::Forward, 4);
        Send(EngineCodec::Identifier::SetLightColor, Bytes{0x6A});
        Store(86, 0, {{0x00, 0x04, c.light, c.colour, c.motion, 10}});
        Pass(86);
        RunUntilSince(0.5);
        EXPECT_EQ(engine->Light(), c.lightByte) << c.what;
        EXPECT_EQ(engine->LightPattern(), c.pattern) << c.what;
        EXPECT_EQ(engine->CurrentDirection(), c.direction) << c.what;
        EXPECT_EQ(engine->Speed(), c.speed) << c.what;
        EXPECT_EQ(engine->MotionKind(), c.kind) << c.what;
        EXPECT_EQ(engine->MotorStatus(), c.motorStatus) << c.what;
        // The step lasts 1 s, so this second look comes after the program has ended.
        RunUntilSince(1.5);
        EXPECT_EQ(engine->Speed(), c.speed) << c.what << ": the motion outlasts its step";
    }
}

TEST_F(EngineTest, APatternEndsSteadyInItsColourOrDarkAfterAFadeOut)
{
    // The low half of the light byte is 4, so both patterns last 1 s. The high half is 3 for the
    // quick blink and 9 for the fade-out. They are stored for statuses 0 and 3, so the engine's
    // direction selects which one runs.
    Store(87, 0, {{0x00, 0x02, 0x34, 0x3A, 0x00, 0}});
    Store(87, 3, {{0x00, 0x02, 0x94, 0x3A, 0x00, 0}});
    for (const auto& [direction, after] : {std::pair{Direction::Forward, 0x3A}, std::pair{Direction::Backward, 0x00}}) {
        Drive(direction, 1);
        Drive(direction, 0);
        Pass(87);
        RunUntilSince(0.9);
        // Until its end the fade-out, too, reports its full colour.
        EXPECT_EQ(engine->Light(), 0x3A);
        RunUntilSince(1.1);
        EXPECT_EQ(engine->Light(), after);
        EXPECT_EQ(engine->LightPattern(), after ? "Steady" : "Off");
    }
}

TEST_F(EngineTest, ATagWithoutAProgramLeavesTheEngineAsItWas)
{
    // An empty program is stored for 85 and none for 84; passing either must have the same result.
    Store(85, 0, {});
    Drive(Direction::Forward, 4);
    Send(EngineCodec::Identifier::SetLightColor, Bytes{0x6A});
    // The 2 s sound outlasts the few frames run below, so it must still be playing at both tags.
    Send(EngineCodec::Identifier::PlaySoundByID, Bytes{0x8D});
    for (std::uint8_t tag : {84, 85}) {
        const std::string before = engine->Describe();
        central->notifications.clear();
        Pass(tag);
        harness.RunFrames(2);
        EXPECT_EQ(engine->RunningProgram(), nullptr);
        EXPECT_EQ(engine->Speed(), 4);
        EXPECT_EQ(engine->Light(), 0x6A);
        EXPECT_EQ(engine->PlayingSound(), std::optional<std::uint8_t>(141));
        EXPECT_EQ(engine->PlayedSounds().size(), 1u);
        // The central is told of the tag even though the engine does nothing about it.
        EXPECT_EQ(central->notifications, (std::vector<Bytes>{EngineCodec::Encode(
                                              EngineCodec::Identifier::DetectTagChangeStepNotify, Bytes{tag, 0x00})}));
        ASSERT_NE(Last(Kind::TagPassed), nullptr);
        EXPECT_EQ(Last(Kind::TagPassed)->text, "no program for NormalForward: nothing changes");
    }
    // Code 83 is refused with an exception, unlike 84 and 85, which are accepted but have nothing
    // to run.
    EXPECT_THROW(engine->PassAccessory(83), common::ArgumentOutOfRangeError);
}

TEST_F(EngineTest, ADriveCommandEndsTheProgramAndLightAndSoundCommandsDoNot)
{
    // The motion byte 100 gives the first step 10 s, so the commands at 1 s arrive well inside it.
    Store(89, 0, {{0x8D, 0x24, 0xDF, 0xAA, 0x03, 100}, Pause});
    Pass(89);
    RunUntilSince(1.0);
    Send(EngineCodec::Identifier::SetLightColor, Bytes{0x3A});
    Send(EngineCodec::Identifier::PlaySoundByID, Bytes{0x15});
    ASSERT_NE(engine->RunningProgram(), nullptr);
    EXPECT_EQ(engine->Light(), 0x3A);
    EXPECT_EQ(engine->PlayingSound(), std::optional<std::uint8_t>(21));
    // The speed is still the program's, so neither the light nor the sound command touched its
    // motion.
    EXPECT_EQ(engine->Speed(), 3);

    Send(EngineCodec::Identifier::PlaySoundByID, Bytes{0x8D});
    Drive(Direction::Backward, 5);
    EXPECT_EQ(engine->RunningProgram(), nullptr);
    ASSERT_NE(Last(Kind::ProgramEnded), nullptr);
    EXPECT_EQ(Last(Kind::ProgramEnded)->text, "a drive command took over");
    EXPECT_EQ(engine->CurrentDirection(), Direction::Backward);
    EXPECT_EQ(engine->Speed(), 5);
    EXPECT_EQ(StepStarts().size(), 1u);
    // Later than the first step's planned end at 10 s, so a program still running in secret would
    // have moved on by now. Sound 141, sent by command, has played once and is over.
    RunUntilSince(15.0);
    EXPECT_EQ(engine->Speed(), 5);
    EXPECT_EQ(engine->PlayingSound(), std::nullopt);
}

TEST_F(EngineTest, TagsPassedWhileAProgramRunsAreNotifiedButDoNothing)
{
    Store(90, 0, {{0xEF, 0x04, 0xDF, 0xAA, 0x03, 50}});
    Store(91, 0, {{0xEF, 0x04, 0x01, 0x3A, 0x08, 50}});
    Pass(90);
    harness.RunFrames(2);
    // Drops the notification of tag 90 itself, which has arrived by now.
    central->notifications.clear();
    engine->PassTag(SimulatedTrainEngine::TagChange::StopTag);
    engine->PassAccessory(91);
    harness.RunFrames(2);
    // The fourth byte is the tag, 02 for the stop tag and 5B for 91, and the fifth is the motor
    // status. The last byte makes the bytes after AA add up to a zero low byte: 03 + 81 + 02 + 00
    // + 7A is 100 in hexadecimal.
    EXPECT_EQ(central->notifications, (std::vector<Bytes>{Hex("AA 03 81 02 00 7A"), Hex("AA 03 81 5B 00 21")}));
    EXPECT_EQ(engine->RunningProgram()->Tag(), 90);
    // The stop tag did not stop the engine, and the program of 91, which would drive at 8, did not
    // start.
    EXPECT_EQ(engine->Speed(), 3);
    EXPECT_EQ(Last(Kind::TagPassed)->text, "passed while the program of MoonlitPlatform runs");
}

namespace {
SimulatedTrainEngine::Options OnTrack(double length, std::vector<Track::Tag> tags, double position)
{
    SimulatedTrainEngine::Options options;
    options.track = Track(length, std::move(tags));
    options.position = position;
    return options;
}

/// The tags passed, as (code, seconds after `since`), checking that each was read right on it.
std::vector<std::pair<std::size_t, double>> TagsPassed(const std::vector<EngineEvent>& events, const Track& track,
                                                       double since)
{
    std::vector<std::pair<std::size_t, double>> passed;
    for (const auto& e : events) {
        if (e.kind != Kind::TagPassed) continue;
        passed.emplace_back(e.tag, e.time - since);
        const auto& tags = track.Tags();
        // The positions are compared exactly: the event must carry the tag's own position, not the
        // place the engine had reached when the frame ended.
        const bool there = std::any_of(tags.begin(), tags.end(), [&](const Track::Tag& t) {
            return t.code == e.tag && t.position == e.position;
        });
        EXPECT_TRUE(there) << int(e.tag) << " read at " << e.position << " m";
    }
    return passed;
}
}  // namespace

TEST_F(EngineTest, OnATrackItPassesTheTagsInOrderForwardAndBackwardRoundTheLoop)
{
    struct Case {
        const char* what;
        double start;
        Direction direction;
        int speed;
        double seconds;
        std::vector<std::pair<std::size_t, double>> passed;
    };
    // A speed step is 0.05 m/s. Forward from 1.8 on the 2 m loop, tag 7 is 0.2 + 0.5 = 0.7 m away,
    // so it is read after 3.5 s, and again one lap, 10 s, later. Backward from 0.2 at 0.1 m/s, the
    // engine passes zero and reaches 1.5 after 0.7 m, at 7 s.
    const Case cases[] = {
        {"forward at 0.2 m/s", 1.8, Direction::Forward, 4, 14.0, {{7, 3.5}, {12, 6.0}, {84, 8.5}, {7, 13.5}}},
        {"backward at 0.1 m/s", 0.2, Direction::Backward, 2, 28.0, {{84, 7.0}, {12, 12.0}, {7, 17.0}, {84, 27.0}}},
    };
    for (const auto& c : cases) {
        UseEngine(OnTrack(2.0, {{0.5, 7}, {1.0, 12}, {1.5, 84}}, c.start));
        central->notifications.clear();
        Drive(c.direction, c.speed);
        passedAt = engine::Time::timeAsDouble();
        RunUntilSince(c.seconds);
        ExpectNear(TagsPassed(events, *engine->TrackLayout(), passedAt), c.passed, c.what);
        std::vector<std::uint8_t> notified;
        // Byte 3 of the notification frame is the tag code.
        for (const auto& n : central->notifications) notified.push_back(n.at(3));
        std::vector<std::uint8_t> codes;
        for (const auto& [code, at] : c.passed) codes.push_back(static_cast<std::uint8_t>(code));
        EXPECT_EQ(notified, codes) << c.what;
    }
}

TEST_F(EngineTest, EachSpeedStepAddsAFixedPaceAndThePositionWrapsRoundTheLoop)
{
    for (int speed : {1, 4, 8}) {
        UseEngine(OnTrack(3.0, {}, 2.5));
        Drive(Direction::Forward, speed);
        passedAt = engine::Time::timeAsDouble();
        RunUntilSince(10.0);
        // The time that really passed is measured, so the sums below do not rely on the run ending
        // at exactly 10 s. At speed 4, ten seconds give 2 m, and 2.5 + 2 wraps round the 3 m loop
        // to 1.5.
        const double seconds = engine::Time::timeAsDouble() - passedAt;
        const double metres = TrackMotion::MetresPerSecondPerStep * speed * seconds;
        EXPECT_NEAR(engine->MetresPerSecond(), 0.05 * speed, 1e-12);
        EXPECT_NEAR(engine->Odometer(), metres, 1e-9) << speed;
        EXPECT_NEAR(engine->Position(), std::fmod(2.5 + metres, 3.0), 1e-9) << speed;
    }
}

TEST_F(EngineTest, AReverseTagTurnsTheEngineRoundAndAStopOrStationTagStopsIt)
{
    for (std::uint8_t stop : {2, 1}) {
        // The engine starts past the stopping tag and meets it on the way back. It covers 0.4 m to
        // the reverse tag in 2 s, then 0.6 m back in 3 s, which makes 5 s.
        UseEngine(OnTrack(3.0, {{1.0, 3}, {0.4, stop}}, 0.6));
        central->notifications.clear();
        Drive(Direction::Forward, 4);
        passedAt = engine::Time::timeAsDouble();
        RunUntilSince(8.0);
        ExpectNear(TagsPassed(events, *engine->TrackLayout(), passedAt), {{3, 2.0}, {stop, 5.0}}, "reverse, then stop");
        EXPECT_EQ(engine->Speed(), 0);
        EXPECT_EQ(engine->CurrentDirection(), Direction::Backward);
        // The engine stands exactly on the tag; the rest of that frame's motion is not added.
        EXPECT_DOUBLE_EQ(engine->Position(), 0.4);
        // The status here is 00, forward: the notification carries the direction in which the tag
        // was reached, before the turn.
        const Bytes reversedForward = Hex("AA 03 81 03 00 79");
        const Bytes stoppedBackward = EngineCodec::Encode(EngineCodec::Identifier::DetectTagChangeStepNotify,
                                                          Bytes{stop, 0x10});
        EXPECT_EQ(central->notifications, (std::vector<Bytes>{reversedForward, stoppedBackward}));
        EXPECT_EQ(engine->Describe().find("Program: none") != std::string::npos, true);
    }
}

TEST_F(EngineTest, AProgramsMotionDrivesTheEngineAlongTheTrackPastTagsItDoesNotActOn)
{
    UseEngine(OnTrack(3.0, {{1.0, 91}, {0.7, 7}}, 0.9));
    // Motion 0x14 is backward at 4 for 2 s. From 1.0 the engine goes 0.4 m back, passing tag 7
    // after 1.5 s, and the second step switches motion and light off at 0.6 m.
    Store(91, 0, {{0xEF, 0x04, 0xDF, 0xAA, 0x14, 20}, {0xEF, 0x04, 0x0F, 0x00, 0x0F, 1}});
    Drive(Direction::Forward, 4);
    passedAt = engine::Time::timeAsDouble();
    RunUntilSince(6.0);
    ExpectNear(TagsPassed(events, *engine->TrackLayout(), passedAt), {{91, 0.5}, {7, 2.0}}, "accessory, then crash tag");
    ExpectNear(StepStarts(), {{0, 0.5}, {1, 2.5}}, "backward 2 s, then off");
    EXPECT_EQ(engine->Speed(), 0);
    EXPECT_NEAR(engine->Position(), 0.6, 1e-9);
    EXPECT_EQ(engine->Mode(), SimulatedTrainEngine::MotorMode::Normal) << "the crash tag came during the program";
    EXPECT_EQ(engine->LastAccessory(), std::optional<std::uint8_t>(91));
}

TEST_F(EngineTest, CrashAndRepairTagsBreakAndMendTheEngine)
{
    // At speed 8, or 0.4 m/s, the crash tag is reached after 1.25 s and the repair tag after 3.75
    // s. The looks at 2 s and 4.5 s fall after each of them.
    UseEngine(OnTrack(3.0, {{1.0, 7}, {2.0, 12}}, 0.5));
    Drive(Direction::Forward, 8);
    passedAt = engine::Time::timeAsDouble();
    RunUntilSince(2.0);
    EXPECT_EQ(engine->Mode(), SimulatedTrainEngine::MotorMode::Broken);
    EXPECT_EQ(engine->ProgramStatus(), 2);
    // Breaking changes the mode and the choice of programs, not the speed already set.
    EXPECT_EQ(engine->Speed(), 8);
    RunUntilSince(4.5);
    EXPECT_EQ(engine->Mode(), SimulatedTrainEngine::MotorMode::Normal);
}

TEST_F(EngineTest, PutOnATrackWhileDrivingItGoesOnFromThereAndTakenOffItReadsNoMoreTags)
{
    // Without a track the engine drives, but its position stays 0.
    UseEngine({});
    Drive(Direction::Forward, 4);
    RunUntilSince(1.0);
    EXPECT_EQ(engine->Position(), 0) << "on the desk";

    engine->PlaceOnTrack(Track(3.0, {{1.0, 3}}), 0.6);
    passedAt = engine::Time::timeAsDouble();
    RunUntilSince(2.5);
    ExpectNear(TagsPassed(events, *engine->TrackLayout(), passedAt), {{3, 2.0}}, "the reverse tag 0.4 m on");
    EXPECT_EQ(engine->CurrentDirection(), Direction::Backward);

    engine->PlaceOnTrack(std::nullopt);
    // With the track gone there are no tags to read, so this count must not grow while the engine
    // drives on.
    const auto tagsSoFar = events.size();
    RunUntilSince(20.0);
    EXPECT_EQ(engine->TrackLayout(), nullptr);
    EXPECT_EQ(engine->Position(), 0);
    EXPECT_EQ(engine->Speed(), 4) << "still driving, on the desk";
    EXPECT_EQ(events.size(), tagsSoFar);
    // A position must be below the track's length: on a 3 m loop, 3.0 is the same place as 0 and
    // is refused.
    EXPECT_THROW(engine->PlaceOnTrack(Track(3.0, {}), 3.0), common::ArgumentOutOfRangeError);
}

// The first program's light ends just as the engine reaches the next tag: whichever comes a
// rounding error first, the tag is read.
TEST_F(EngineTest, ATagReachedAsAStepsLightEndsIsStillRead)
{
    // Shifting the start by 13.7 ms each time changes the clock values that are added up, and so
    // which of the two moments rounds to the earlier one.
    for (int start = 0; start < 40; ++start) {
        UseEngine(OnTrack(4.0, {{0.5, 89}, {2.0, 80}}, 0.4));
        // On at speed 8 for 0.1 s, the lamp steady for 3.75 s: 1.5 m on, at the next tag.
        Store(89, 0, {{0xEF, 0x04, 0xDF, 0xAA, 0x08, 0x01}});
        // Gives tag 80 a program, so that reading the tag leaves a StepStarted event to look for.
        Store(80, 0, {{15, 0x04, 0x00, 0x00, 0x00, 0x05}});
        harness.RunFor(0.0137 * start);
        Drive(Direction::Forward, 8);
        // The engine needs 0.25 s to the first tag and 3.75 s to the second, so 5 s leaves a
        // margin.
        harness.RunFor(5.0);
        const bool read = std::any_of(events.begin(), events.end(), [](const EngineEvent& e) {
            return e.kind == Kind::StepStarted && e.tag == 80;
        });
        EXPECT_TRUE(read) << "start " << start << ", at " << engine->Position() << " m";
    }
}

TEST(SimulatedTrainEngine, RefusesToStandOffItsTrack)
{
    Harness harness;
    VirtualRadio radio;
    SimulatedTrainEngine::Options options;
    options.position = 1.0;
    // Without a track the engine may not have a position other than 0. Below, the track is exactly
    // 1.0 long, so the same position lies just past its last valid place.
    EXPECT_THROW(radio.AddEngine(options), common::ArgumentOutOfRangeError);
    options.track = Track(1.0, {});
    EXPECT_THROW(radio.AddEngine(options), common::ArgumentOutOfRangeError);
}

TEST_F(EngineTest, ATimelineOnTheTrackIsTheSameWhateverTheLengthOfTheFrames)
{
    std::vector<std::vector<std::pair<std::size_t, double>>> timelines;
    // With frames of 0.3 s, the tag at 2.5 s and the step change at 4.5 s do not both fall on a
    // frame's edge, so the engine has to place such moments inside a frame.
    for (double frame : {1.0 / 60, 0.3}) {
        UseEngine(OnTrack(3.0, {{1.0, 84}, {2.0, 2}}, 0.5));
        Store(84, 0, {{0x8D, 0x01, 0xDF, 0xAA, 0x08, 10}, {0x00, 0x04, 0x3F, 0x3A, 0x03, 10}});
        harness.SetFrameSeconds(frame);
        Drive(Direction::Forward, 4);
        passedAt = engine::Time::timeAsDouble();
        RunUntilSince(10.0);
        auto timeline = TagsPassed(events, *engine->TrackLayout(), passedAt);
        const auto steps = StepStarts();
        // Tags come first and steps after them, so the combined list is not in order of time; the
        // expected values follow the same layout.
        timeline.insert(timeline.end(), steps.begin(), steps.end());
        timelines.push_back(timeline);
        // Both frame lengths must leave the engine exactly on the stop tag, without overshoot.
        EXPECT_DOUBLE_EQ(engine->Position(), 2.0) << frame;
    }
    // Tag 84 after 2.5 s; the sound (2 s) at speed 8 to 4.5 s, 0.8 m on; then speed 3 for a second
    // and on until the stop tag 0.2 m further, which stops it.
    ExpectNear(timelines[0], {{84, 2.5}, {2, 4.5 + 0.2 / 0.15}, {0, 2.5}, {1, 4.5}}, "frames of 1/60 s");
    ExpectNear(timelines[1], timelines[0], "frames of 0.3 s");
}
