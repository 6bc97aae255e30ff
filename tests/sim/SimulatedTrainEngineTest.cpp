/*
 * Drives a simulated engine through its radio link and checks its answers, its state and the
 * timeline of its programs and movements. Frames go out from a test central and take effect when
 * the harness runs; the engine reports what happens as timed events, which the fixture collects. A
 * program is stored first, started by passing its tag, and then followed by running to chosen
 * times after it. Event times are exact and do not depend on frames, which is why they are
 * compared to within a billionth of a second.
 */
#include "sim/SimulatedTrainEngine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "common/Errors.h"
#include "common/Log.h"
#include "engine/Time.h"
#include "TestCentral.h"
#include "UploadSender.h"

using namespace toytrain;
using namespace toytrain::sim;
using common::Bytes;
using engine::testing::Harness;
using sim::testing::Hex;
using sim::testing::TestCentral;
using Kind = EngineEvent::Kind;
using Step = SimulatedTrainEngine::Step;
using Direction = SimulatedTrainEngine::Direction;

namespace {
class EngineTest : public ::testing::Test {
protected:
    void SetUp() override { UseEngine({}); }

    /// Puts a new engine with these options in place of the one connected.
    void UseEngine(SimulatedTrainEngine::Options options)
    {
        // The old engine leaves the radio before the new one joins, so a test that calls this
        // several times has one engine in reach.
        if (engine) radio.Remove(*engine);
        engine = radio.AddEngine(std::move(options));
        engine->Happened.Add(this, [this](const EngineEvent& event) { events.push_back(event); });
        // The central of an engine taken away still hears of its disconnection: it stays.
        centrals.push_back(std::make_unique<TestCentral>(radio));
        central = centrals.back().get();
        central->ConnectTo(harness, *engine);
        // Comes last, so that the events of connecting do not count as the test's own.
        events.clear();
    }

    std::vector<Bytes> Exchange(const std::string& request) { return central->Exchange(harness, Hex(request)); }

    /// Writes a request without waiting for anything but its arrival.
    void Send(EngineCodec::Identifier identifier, const Bytes& payload)
    {
        // Counts the writes beforehand and stops at the first new one. The command has then been
        // handled while hardly any time has passed, so a clock reading taken right after it serves
        // as its start.
        const auto writes = engine->ReceivedWrites().size();
        central->Write(EngineCodec::Encode(identifier, payload), false);
        harness.RunUntil([&] { return engine->ReceivedWrites().size() > writes; }, 1);
    }

    /// Stores a program through the link, as the app does.
    void Store(std::uint8_t tag, std::uint8_t status, const SimulatedTrainEngine::Program& steps)
    {
        // Tag, status and number of steps, then six bytes for each step. The engine refuses a
        // count that does not match what follows.
        Bytes payload{tag, status, static_cast<std::uint8_t>(steps.size())};
        for (const auto& step : steps) payload.insert(payload.end(), step.begin(), step.end());
        Send(EngineCodec::Identifier::StorePortalActionRequest, payload);
        // A failed assertion here leaves this helper but not the calling test, which goes on
        // without the program.
        ASSERT_NE(engine->StoredProgram(tag, status), nullptr);
    }

    void Drive(Direction direction, int speed)
    {
        // The tens digit of the hexadecimal byte is the direction and the units digit the speed:
        // backward at 5 is 15.
        Send(EngineCodec::Identifier::RemoteControl,
             Bytes{static_cast<std::uint8_t>((direction == Direction::Backward ? 0x10 : 0) + speed)});
    }

    /// Passes the tag and notes the time, from which `Since` counts.
    void Pass(std::uint8_t tag)
    {
        passedAt = engine::Time::timeAsDouble();
        engine->PassAccessory(tag);
    }

    /// Runs until `seconds` after the tag was passed.
    void RunUntilSince(double seconds) { harness.RunFor(passedAt + seconds - engine::Time::timeAsDouble()); }

    /// The steps started, as (step, seconds after the tag).
    std::vector<std::pair<std::size_t, double>> StepStarts() const
    {
        std::vector<std::pair<std::size_t, double>> starts;
        for (const auto& e : events)
            if (e.kind == Kind::StepStarted) starts.emplace_back(e.step, e.time - passedAt);
        return starts;
    }

    // The newest event of this kind, or null if there was none. The pointer leads into the vector
    // of events and is no longer valid once another event is added.
    const EngineEvent* Last(Kind kind) const
    {
        for (auto e = events.rbegin(); e != events.rend(); ++e)
            if (e->kind == kind) return &*e;
        return nullptr;
    }

    Harness harness;
    VirtualRadio radio;
    std::shared_ptr<SimulatedTrainEngine> engine;
    std::vector<std::unique_ptr<TestCentral>> centrals;
    // The newest entry of the list above, which owns it.
    TestCentral* central = nullptr;
    std::vector<EngineEvent> events;
    double passedAt = 0;
};

/// A last step that waits 1 s and changes nothing.
constexpr Step Pause{0x00, 0x04, 0x00, 0x00, 0x00, 10};

void ExpectNear(const std::vector<std::pair<std::size_t, double>>& actual,
                const std::vector<std::pair<std::size_t, double>>& expected, const std::string& what)
{
    // Must hold before the loop, which uses the same index in both lists.
    ASSERT_EQ(actual.size(), expected.size()) << what;
    for (std::size_t i = 0; i < actual.size(); ++i) {
        EXPECT_EQ(actual[i].first, expected[i].first) << what;
        EXPECT_NEAR(actual[i].second, expected[i].second, 1e-9) << what << ", step " << expected[i].first;
    }
}

struct ExchangeCase {
    const char* what;
    const char* request;
    const char* answer;
};

std::vector<Bytes> Answers(const char* answer)
{
    // Stands for no notification at all, as opposed to one notification without bytes.
    if (std::string(answer).empty()) return {};
    return {Hex(answer)};
}
}  // namespace

TEST_F(EngineTest, EveryRequestKindIsAnsweredAsTheEngineAnswersIt)
{
    // In a frame, AA is followed by the number of bytes up to the checksum, the identifier, the
    // payload and a checksum that brings the sum of everything after AA to zero modulo 256: 03 +
    // 52 + 4D + 00 + 5E = 100. An answer carries the request's identifier plus 80. One engine
    // takes all the requests in turn, so those that change it affect the ones after them.
    const std::vector<ExchangeCase> cases = {
        {"depot entry, bundle 1 from the factory: configured", "AA 03 52 4D 00 5E", "AA 04 D2 00 00 01 29"},
        {"blaze tunnel in a backward status, bundle 2: configured", "AA 03 52 54 03 54", "AA 04 D2 07 03 01 1F"},
        {"cascade tunnel, bundle 3 missing: not configured", "AA 03 52 51 00 5A", "AA 04 D2 51 00 FF DA"},
        {"value 83 is no tag: not configured", "AA 03 52 53 00 58", "AA 04 D2 53 00 FF D8"},
        {"a two-step program", "AA 10 50 4D 01 02 EF 04 DF AA 00 14 15 03 91 3A 0F 01 CD", "AA 02 D0 00 2E"},
        {"a program without steps", "AA 04 50 4E 00 00 5E", "AA 02 D0 00 2E"},
        {"a program whose step count does not match", "AA 10 50 4D 01 03 EF 04 DF AA 00 14 15 03 91 3A 0F 01 CC",
         "AA 02 D0 01 2D"},
        {"a program for no tag", "AA 0A 50 53 01 01 EF 04 DF AA 00 14 C1", "AA 02 D0 01 2D"},
        {"a program for status 6", "AA 0A 50 4D 06 01 EF 04 DF AA 00 14 C2", "AA 02 D0 01 2D"},
        {"a program without a step count", "AA 03 50 4E 00 5F", "AA 02 D0 01 2D"},
        {"horn to skin 2", "AA 03 56 39 F1 7D", "AA 02 D6 00 28"},
        {"station to Tokyo", "AA 03 56 06 F7 AA", "AA 02 D6 00 28"},
        {"all targets to skin 3", "AA 03 56 AA F2 0B", "AA 02 D6 00 28"},
        {"horn to a station sound", "AA 03 56 39 F6 78", "AA 02 D6 01 27"},
        {"station to a value past the station sounds", "AA 03 56 06 F8 A9", "AA 02 D6 01 27"},
        {"7 is no sound target", "AA 03 56 07 F0 B0", "AA 02 D6 01 27"},
        {"a sound change without a value", "AA 02 56 39 6F", "AA 02 D6 01 27"},
        {"factory reset with its confirmation", "AA 03 71 5A A5 8D", "AA 02 F1 00 0D"},
        {"factory reset without it", "AA 03 71 00 00 8C", "AA 02 F1 01 0C"},
        {"train status", "AA 02 51 00 AD", "AA 02 D1 00 2D"},
        {"firmware version", "AA 02 54 00 AA", "AA 04 D4 02 01 07 1E"},
        {"remote control is not answered", "AA 02 01 03 FA", ""},
        {"light is not answered", "AA 02 02 3A C2", ""},
        {"playing a sound is not answered", "AA 02 0A 8D 67", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(Exchange(c.request), Answers(c.answer)) << c.what;
}

TEST_F(EngineTest, CommandsChangeDirectionSpeedLightAndTheSoundPlaying)
{
    Exchange("AA 02 01 15 E8");
    EXPECT_EQ(engine->CurrentDirection(), SimulatedTrainEngine::Direction::Backward);
    EXPECT_EQ(engine->Speed(), 5);
    EXPECT_EQ(engine->MotorStatus(), 0x10);
    EXPECT_EQ(Exchange("AA 02 51 00 AD"), Answers("AA 02 D1 10 1D"));
    // Speed zero stops the engine without turning it: it still faces backward afterwards, until a
    // drive command with a speed says otherwise.
    Exchange("AA 02 01 00 FD");
    EXPECT_EQ(engine->Speed(), 0);
    EXPECT_EQ(engine->CurrentDirection(), SimulatedTrainEngine::Direction::Backward);
    Exchange("AA 02 01 03 FA");
    EXPECT_EQ(engine->CurrentDirection(), SimulatedTrainEngine::Direction::Forward);
    EXPECT_EQ(engine->Speed(), 3);

    Exchange("AA 02 02 3A C2");
    EXPECT_EQ(engine->Light(), 0x3A);

    // Slot 141 lasts 2 s: well beyond the next two commands.
    central->Write(Hex("AA 02 0A 8D 67"));
    harness.RunFor(0.2);
    EXPECT_EQ(engine->PlayingSound(), std::optional<std::uint8_t>(141));
    // Sound 0 leaves the current sound playing, whereas EF stops it. Neither counts as a sound
    // played, which the list at the end shows.
    central->Write(Hex("AA 02 0A 00 F4"));
    harness.RunFor(0.2);
    EXPECT_EQ(engine->PlayingSound(), std::optional<std::uint8_t>(141));
    central->Write(Hex("AA 02 0A EF 05"));
    harness.RunFor(0.2);
    EXPECT_EQ(engine->PlayingSound(), std::nullopt);
    EXPECT_EQ(engine->PlayedSounds(), (std::vector<std::uint8_t>{141}));
}

TEST_F(EngineTest, ASoundEndsAfterItsLengthAndASlotWithNothingInItPlaysNothing)
{
    // A stream whose header counts 6000 samples at 12 kHz.
    Bytes stream = sim::testing::Stream(60);
    // Bytes 8 to 11 of the stream header hold the sample count, lowest byte first: 1770 is 6000,
    // and 6000 / 12000 gives the 0.5 s expected below.
    stream[8] = 0x70, stream[9] = 0x17, stream[10] = stream[11] = 0;
    sim::testing::SendUpload(harness, *central, sim::testing::UploadPackets(stream, 144));
    struct Case {
        const char* what;
        std::uint8_t slot;
        std::optional<double> seconds;
    };
    // The engine is created with bundles 1 and 2. A slot without content has no length, starts
    // nothing and leaves the list of played sounds as it was.
    const Case cases[] = {
        {"a factory sound of a bundle the engine has", 141, 2.0},
        {"a driving sound, which every engine has", 21, 1.2},
        {"an uploaded stream", 144, 0.5},
        {"a factory sound of a bundle the engine lacks", 153, std::nullopt},
        {"an empty recording slot", 135, std::nullopt},
    };
    for (const auto& c : cases) {
        const auto played = engine->PlayedSounds().size();
        int changes = 0;
        // The counter's address serves as the key of the subscription, which has to be removed
        // again before the counter goes out of scope at the end of the round.
        engine->Changed.Add(&changes, [&changes] { ++changes; });
        Send(EngineCodec::Identifier::PlaySoundByID, Bytes{c.slot});
        const double started = engine::Time::timeAsDouble();
        EXPECT_EQ(engine->SoundSeconds(c.slot), c.seconds) << c.what;
        if (!c.seconds) {
            EXPECT_EQ(engine->PlayingSound(), std::nullopt) << c.what;
            EXPECT_EQ(engine->PlayedSounds().size(), played) << c.what;
        } else {
            EXPECT_EQ(engine->PlayingSound(), std::optional(c.slot)) << c.what;
            EXPECT_EQ(engine->PlayedSounds().size(), played + 1) << c.what;
            ASSERT_TRUE(harness.RunUntil([&] { return !engine->PlayingSound(); }, 3)) << c.what;
            // The end is noticed between frames, so it may be seen up to one frame late.
            EXPECT_NEAR(engine::Time::timeAsDouble() - started, *c.seconds, harness.FrameSeconds() + 1e-9) << c.what;
            // At least one change for the start and one for the end.
            EXPECT_GE(changes, 2) << c.what;
        }
        engine->Changed.Remove(&changes);
    }
}

TEST_F(EngineTest, CommandsWithValuesTheEngineDoesNotKnowAreLoggedAndChangeNothing)
{
    // Sets a speed and a light first, so that a bad value treated as zero would show.
    Exchange("AA 02 01 03 FA");
    Exchange("AA 02 02 3A C2");
    common::LogCapture log;
    // In turn: an unknown direction digit, speed 9, light intensity 11, slot 99, which holds no
    // sound, and playing a recording when there is none. Each gives one warning.
    for (const char* request :
         {"AA 02 01 29 D4", "AA 02 01 09 F4", "AA 02 02 3B C1", "AA 02 0A 63 91", "AA 02 03 01 FA"})
        EXPECT_TRUE(Exchange(request).empty()) << request;
    EXPECT_EQ(log.Lines(common::LogLevel::Warning).size(), 5u);
    EXPECT_EQ(engine->Speed(), 3);
    EXPECT_EQ(engine->Light(), 0x3A);
    EXPECT_EQ(engine->PlayingSound(), std::nullopt);
}

TEST_F(EngineTest, WritesThatAreNoFrameAreLoggedAndDroppedAndTheNextOneIsHandled)
{
    // In turn: a wrong first byte, a wrong checksum, a missing checksum, a byte too many, a lone
    // AA, and a frame that ends before its checksum.
    common::LogCapture log;
    for (const char* bad :
         {"AB 02 02 3A C2", "AA 02 02 3A C3", "AA 02 02 3A", "AA 02 02 3A C2 00", "AA", "AA 03 52 4D 00"})
        EXPECT_TRUE(Exchange(bad).empty()) << bad;
    EXPECT_EQ(log.Lines(common::LogLevel::Warning).size(), 6u);
    EXPECT_TRUE(log.Contains("checksum C3 should be C2"));
    EXPECT_EQ(engine->Light(), 0x00);
    // Has to come before the good request below, which is recorded as a different kind.
    for (const auto& write : engine->ReceivedWrites()) EXPECT_EQ(write.kind, ReceivedWrite::Kind::Dropped);
    // The broken writes leave nothing behind: the engine does not join a cut-off frame to the
    // write that follows.
    EXPECT_EQ(Exchange("AA 02 51 00 AD"), Answers("AA 02 D1 00 2D"));
}

TEST_F(EngineTest, ProgramsAreStoredPerTagAndStatusAndReplacedByANewerOne)
{
    Exchange("AA 10 50 4D 01 02 EF 04 DF AA 00 14 15 03 91 3A 0F 01 CD");
    Exchange("AA 04 50 4E 00 00 5E");
    // Announces three steps but brings two, so it is refused and the earlier program for the same
    // tag and status must survive it.
    Exchange("AA 10 50 4D 01 03 EF 04 DF AA 00 14 15 03 91 3A 0F 01 CC");
    ASSERT_NE(engine->StoredProgram(77, 1), nullptr);
    EXPECT_EQ(*engine->StoredProgram(77, 1), (SimulatedTrainEngine::Program{{0xEF, 0x04, 0xDF, 0xAA, 0x00, 0x14},
                                                                            {0x15, 0x03, 0x91, 0x3A, 0x0F, 0x01}}));
    ASSERT_NE(engine->StoredProgram(78, 0), nullptr);
    // A program without steps is stored as an empty one, which differs from having none.
    EXPECT_TRUE(engine->StoredProgram(78, 0)->empty());
    EXPECT_EQ(engine->StoredProgram(77, 0), nullptr);
    EXPECT_EQ(engine->Programs().size(), 2u);

    Exchange("AA 0A 50 4D 01 01 EF 04 DF AA 00 14 C7");
    // The new program replaces the whole of the old one, whose second step does not linger.
    EXPECT_EQ(engine->StoredProgram(77, 1)->size(), 1u);
}

TEST_F(EngineTest, SoundChoicesAreKeptPerTargetAndTheAllTargetsChoiceSetsEveryTarget)
{
    Exchange("AA 03 56 AA F2 0B");
    for (std::uint8_t target : {0, 1, 6, 57, 171, 184})
        EXPECT_EQ(engine->SoundChoice(target), std::optional<std::uint8_t>(0xF2));
    // 170 is AA, the code for all targets, and no target of its own.
    EXPECT_EQ(engine->SoundChoice(170), std::nullopt);
    Exchange("AA 03 56 39 F1 7D");
    Exchange("AA 03 56 06 F7 AA");
    // A station sound for the horn is refused, and the horn keeps the choice made two lines up.
    Exchange("AA 03 56 39 F6 78");
    EXPECT_EQ(engine->SoundChoice(57), std::optional<std::uint8_t>(0xF1));
    EXPECT_EQ(engine->SoundChoice(6), std::optional<std::uint8_t>(0xF7));
    EXPECT_EQ(engine->SoundChoice(0), std::optional<std::uint8_t>(0xF2));
}

TEST_F(EngineTest, AFactoryResetForgetsProgramsAndSoundChoicesOnlyWithItsConfirmation)
{
    Exchange("AA 10 50 4D 01 02 EF 04 DF AA 00 14 15 03 91 3A 0F 01 CD");
    Exchange("AA 03 56 39 F1 7D");
    // The same request with zeros in place of the confirmation must leave everything alone.
    Exchange("AA 03 71 00 00 8C");
    EXPECT_EQ(engine->Programs().size(), 1u);
    EXPECT_EQ(engine->SoundChoices().size(), 1u);
    EXPECT_EQ(engine->FactoryResets(), 0);
    Exchange("AA 03 71 5A A5 8D");
    EXPECT_TRUE(engine->Programs().empty());
    EXPECT_TRUE(engine->SoundChoices().empty());
    EXPECT_EQ(engine->FactoryResets(), 1);
    // The sounds and bundles from the factory are still there after the reset.
    EXPECT_EQ(Exchange("AA 03 52 4D 00 5E"), Answers("AA 04 D2 00 00 01 29"));
}

TEST_F(EngineTest, TheFactoryResetConfirmationIsThePairTheAppSends)
{
    EXPECT_EQ(EngineCodec::FactoryResetConfirmation, (std::array<std::uint8_t, 2>{0x5A, 0xA5}));
}

TEST(SimulatedTrainEngine, TheBundlesWithContentAreSetWhenItIsCreated)
{
    Harness harness;
    VirtualRadio radio;
    SimulatedTrainEngine::Options options;
    options.contentBundles = {1, 2, 3, 4, 5};
    auto engine = radio.AddEngine(options);
    TestCentral central(radio);
    central.ConnectTo(harness, *engine);
    // The answer gives the tag less 77, so 51, which is 81, comes back as 04. Status 00 is
    // repeated and 01 means configured.
    const std::vector<std::pair<const char*, const char*>> probes = {
        {"AA 03 52 4D 00 5E", "AA 04 D2 00 00 01 29"},
        {"AA 03 52 51 00 5A", "AA 04 D2 04 00 01 25"},
        {"AA 03 52 57 00 54", "AA 04 D2 0A 00 01 1F"},
        {"AA 03 52 58 00 53", "AA 04 D2 0B 00 01 1E"},
    };
    for (const auto& [request, answer] : probes)
        EXPECT_EQ(central.Exchange(harness, Hex(request)), Answers(answer)) << request;
    // Bundle numbers end at 5, and a higher one is refused when the engine is created.
    options.contentBundles = {6};
    EXPECT_THROW(radio.AddEngine(options), common::ArgumentOutOfRangeError);
}

TEST_F(EngineTest, KeyPressesAndPassedTagsAreNotifiedOnDemandWithTheMotorStatus)
{
    engine->PressKey(SimulatedTrainEngine::Key::ForwardKey);
    central->Write(Hex("AA 02 01 15 E8"));
    // Lets the drive command arrive before the tag is passed; otherwise the notification would
    // still report the engine going forward.
    harness.RunFrames(1);
    engine->SetMode(SimulatedTrainEngine::MotorMode::Slow);
    engine->PassTag(SimulatedTrainEngine::TagChange::ReverseTag);
    harness.RunFor(0.5);
    // Motor status 11 is backward (10) plus Slow (1). It is the state on reaching the reverse tag.
    EXPECT_EQ(central->notifications, (std::vector<Bytes>{Hex("AA 02 80 02 7C"), Hex("AA 03 81 03 11 68")}));
}

TEST_F(EngineTest, EveryWriteIsRecordedInOrderWithItsWriteModeAndArrivalTime)
{
    central->Write(Hex("AA 02 02 3A C2"), true);
    harness.RunFor(0.5);
    const double second = engine::Time::timeAsDouble();
    central->Write(Hex("AA 02 01 03 FA"), false);
    harness.RunFrames(1);
    const auto& writes = engine->ReceivedWrites();
    ASSERT_EQ(writes.size(), 2u);
    EXPECT_EQ(writes[0].bytes, Hex("AA 02 02 3A C2"));
    EXPECT_TRUE(writes[0].withResponse);
    EXPECT_FALSE(writes[1].withResponse);
    // A write arrives in a later frame than the one it was made in, so its time lies after the
    // reading taken before it.
    EXPECT_GT(writes[1].gameTime, second);
    EXPECT_NEAR(writes[1].gameTime - writes[0].gameTime, 0.5, harness.FrameSeconds() + 1e-6);
    EXPECT_NEAR(writes[1].realTime, writes[1].gameTime, 1e-6);
    EXPECT_EQ(engine->SentFrames().size(), 0u);
}

TEST_F(EngineTest, ItsDescriptionSummarisesItsObservableState)
{
    Exchange("AA 02 01 15 E8");
    Exchange("AA 02 02 3A C2");
    Exchange("AA 03 56 39 F1 7D");
    Exchange("AA 10 50 4D 01 02 EF 04 DF AA 00 14 15 03 91 3A 0F 01 CD");
    const std::string text = engine->Describe();
    // In the expected parts, 57=241 is the horn's sound choice F1, and 77/1:2 is tag 77, status 1,
    // two steps.
    for (const char* part : {"\"Zentr 2.0\"", "connected", "Backward at speed 5", "light 3A", "57=241", "77/1:2",
                             "bundles [1 2]", "Upload: none", "4 writes received"})
        EXPECT_NE(text.find(part), std::string::npos) << part << " in\n" << text;
}

TEST_F(EngineTest, AStepMovesOnOnceEveryConditionItNamesHasEnded)
{
    // Sound 141 lasts 2 s, light duration 15 is 3.75 s (4 is 1 s), motion duration 30 is 3 s.
    struct Case {
        const char* what;
        Step first;
        double next;
    };
    // The time expected is the latest end among the conditions named, not the earliest: sound and
    // light together give max(2.0, 3.75) = 3.75, and with the short light max(2.0, 1.0) = 2.0. A
    // condition with nothing to wait for has ended from the start.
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
        events.clear();
        Pass(77);
        // Reaches past the one second of the closing pause, so that the program has ended. The
        // next round needs that, since a tag passed during a program starts nothing.
        RunUntilSince(c.next + 1.5);
        ExpectNear(StepStarts(), {{0, 0.0}, {1, c.next}}, c.what);
        ASSERT_NE(Last(Kind::ProgramEnded), nullptr) << c.what;
        EXPECT_NEAR(Last(Kind::ProgramEnded)->time - passedAt, c.next + 1.0, 1e-9) << c.what;
        EXPECT_EQ(engine->RunningProgram(), nullptr) << c.what;
        // The motion of the step goes on after the program, so the engine is stopped for the next
        // round.
        Drive(Direction::Forward, 0);
    }
}

TEST_F(EngineTest, ARunningProgramShowsItsStepAndTheStatusItWasStoredFor)
{
    Store(81, 0, {{0x99, 0x04, 0x3F, 0x6A, 0x08, 30}, {0x00, 0x01, 0x3F, 0x5A, 0x00, 1}, Pause});
    Pass(81);
    RunUntilSince(1.0);
    const ProgramRunner* program = engine->RunningProgram();
    ASSERT_NE(program, nullptr);
    EXPECT_EQ(program->Tag(), 81);
    EXPECT_EQ(program->Status(), 0);
    // Counted from zero, whereas the description further down counts from one and says step 1 of
    // 3.
    EXPECT_EQ(program->StepIndex(), 0u);
    EXPECT_EQ(program->StepCount(), 3u);
    EXPECT_EQ(program->CurrentStep().Describe(), "sound 153, light QuickBlink Blue 10 for 15, Forward 8 for 30, next on MotionEnd");
    EXPECT_EQ(engine->LastAccessory(), std::optional<std::uint8_t>(81));
    EXPECT_EQ(engine->LightPattern(), "QuickBlink");
    EXPECT_EQ(engine->Light(), 0x6A);
    EXPECT_EQ(engine->Speed(), 8);
    // The missing sound does not hold up the step: light and motion start as usual, and the step
    // waits for the motion.
    EXPECT_EQ(engine->PlayingSound(), std::nullopt) << "bundle 3 is not on this engine";
    const std::string text = engine->Describe();
    EXPECT_NE(text.find("Program: CascadeTunnel for NormalForward, step 1 of 3: sound 153"), std::string::npos) << text;
}

TEST_F(EngineTest, ALoopingSoundIsKeptWhileItsStepsKeepItLoopingAndStoppedByAStopStep)
{
    // Slot 141 lasts 2 s: it starts once and plays passes at 0, 2, 4 and 6 s until the stop at 8 s.
    Store(78, 0, {{0x8D, 0x24, 0x00, 0x00, 0x00, 50}, {0x00, 0x24, 0x00, 0x00, 0x00, 30}, {0xEF, 0x04, 0x00, 0x00, 0x00, 1}});
    Pass(78);
    for (double at : {1.0, 4.5, 7.9}) {
        RunUntilSince(at);
        EXPECT_EQ(engine->PlayingSound(), std::optional<std::uint8_t>(141)) << at;
        EXPECT_TRUE(engine->PlayingSoundLoops()) << at;
    }
    RunUntilSince(8.1);
    EXPECT_EQ(engine->PlayingSound(), std::nullopt);
    EXPECT_FALSE(engine->PlayingSoundLoops());
    // A sound is listed when it is started, not once for each pass of its loop.
    EXPECT_EQ(engine->PlayedSounds(), (std::vector<std::uint8_t>{141}));
}

TEST_F(EngineTest, ALoopEndsWithItsPassOnceAStepNoLongerKeepsIt)
{
    // The loop's third pass ends at 6 s, one second into the step that does not keep it.
    Store(78, 0, {{0x8D, 0x24, 0x00, 0x00, 0x00, 50}, {0x00, 0x04, 0x00, 0x00, 0x00, 50}});
    Pass(78);
    RunUntilSince(5.9);
    EXPECT_EQ(engine->PlayingSound(), std::optional<std::uint8_t>(141));
    EXPECT_FALSE(engine->PlayingSoundLoops());
    RunUntilSince(6.1);
    EXPECT_EQ(engine->PlayingSound(), std::nullopt);
    EXPECT_EQ(engine->PlayedSounds(), (std::vector<std::uint8_t>{141}));
}

TEST_F(EngineTest, SoundEndOfALoopingStepComesAtTheEndOfAPass)
{
    // Flags 21 wait for the end of the sound. As a loop has no end by itself, the end of the
    // current pass counts, at 2 s for the first step and at 4 s for the second. The motion
    // durations of 0.1 s play no part.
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
    const Case cases[] = {
        {"SetEngineStatusToSlow", 0x80, 1, SimulatedTrainEngine::MotorMode::Slow},
        {"SetEngineStatusToBroken", 0x40, 2, SimulatedTrainEngine::MotorMode::Broken},
        {"both: the worse one", 0xC0, 2, SimulatedTrainEngine::MotorMode::Broken},
    };
    for (const auto& c : cases) {
        // The previous round left the engine slow or broken, and the first program is stored for
        // the normal status.
        engine->SetMode(SimulatedTrainEngine::MotorMode::Normal);
        // The added 04 makes the step wait for its half second of motion time. The lights of the
        // two programs differ, AA and 3A, which tells below which of them ran.
        Store(80, 0, {{0xEF, static_cast<std::uint8_t>(c.misc | 0x04), 0x01, 0xAA, 0x00, 5}});
        Store(80, c.status, {{0xEF, 0x04, 0x01, 0x3A, 0x00, 5}});
        Pass(80);
        RunUntilSince(1.0);
        EXPECT_EQ(engine->Mode(), c.mode) << c.what;
        EXPECT_EQ(engine->ProgramStatus(), c.status) << c.what;
        EXPECT_EQ(engine->Light(), 0xAA) << c.what;
        Pass(80);
        ASSERT_NE(engine->RunningProgram(), nullptr) << c.what;
        EXPECT_EQ(engine->RunningProgram()->Status(), c.status) << c.what;
        EXPECT_EQ(engine->Light(), 0x3A) << c.what;
        // Lets the second program finish, since the tag of the next round would otherwise be
        // ignored.
        RunUntilSince(1.0);
    }
}

TEST_F(EngineTest, ProgramsAreChosenByDirectionAndModeAndWashingCountsAsNormal)
{
    using Mode = SimulatedTrainEngine::MotorMode;
    // Stores a program for each of the six statuses, so that whichever is chosen shows up by its
    // number.
    for (std::uint8_t status = 0; status < 6; ++status) Store(88, status, {{0xEF, 0x04, 0x01, 0x1A, 0x00, 1}});
    struct Case {
        Direction direction;
        Mode mode;
        std::uint8_t status;
    };
    // The status is 0, 1 or 2 for normal, slow and broken, plus 3 when facing backward: backward
    // and broken give 3 + 2 = 5.
    const Case cases[] = {{Direction::Forward, Mode::Normal, 0},  {Direction::Forward, Mode::Slow, 1},
                          {Direction::Forward, Mode::Broken, 2},  {Direction::Forward, Mode::Washing, 0},
                          {Direction::Backward, Mode::Normal, 3}, {Direction::Backward, Mode::Slow, 4},
                          {Direction::Backward, Mode::Broken, 5}, {Direction::Backward, Mode::Washing, 3}};
    for (const auto& c : cases) {
        // Speed zero alone does not turn the engine, so it drives in the wanted direction first
        // and then stops.
        Drive(c.direction, 1);
        Drive(c.direction, 0);
        engine->SetMode(c.mode);
        Pass(88);
        ASSERT_NE(engine->RunningProgram(), nullptr);
        EXPECT_EQ(engine->RunningProgram()->Status(), c.status) << ToString(c.direction) << " " << ToString(c.mode);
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
        // The colour the engine reports, which is the step's colour if its pattern was taken over
        // and 6A if the light was kept.
        std::uint8_t lightByte;
        const char* pattern;
        Direction direction;
        int speed;
        TrackMotion::Kind kind;
        // Direction and state in one byte: 10 for backward, 03 while washing.
        std::uint8_t motorStatus;
    };
    using K = TrackMotion::Kind;
    // Light and motion bytes the engine does not know act like 00 and keep what was there. Off
    // ignores the colour given with it and reports 00.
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
        // Every round begins going forward at 4 with a steady light of 6A, whatever the step
        // before left behind.
        Drive(Direction::Forward, 4);
        Send(EngineCodec::Identifier::SetLightColor, Bytes{0x6A});
        Store(86, 0, {{0x00, 0x04, c.light, c.colour, c.motion, 10}});
        Pass(86);
        // Half way through the step, which waits 1 s for its motion; the second look at 1.5 s
        // comes after the program.
        RunUntilSince(0.5);
        EXPECT_EQ(engine->Light(), c.lightByte) << c.what;
        EXPECT_EQ(engine->LightPattern(), c.pattern) << c.what;
        EXPECT_EQ(engine->CurrentDirection(), c.direction) << c.what;
        EXPECT_EQ(engine->Speed(), c.speed) << c.what;
        EXPECT_EQ(engine->MotionKind(), c.kind) << c.what;
        EXPECT_EQ(engine->MotorStatus(), c.motorStatus) << c.what;
        RunUntilSince(1.5);
        EXPECT_EQ(engine->Speed(), c.speed) << c.what << ": the motion outlasts its step";
    }
}

TEST_F(EngineTest, APatternEndsSteadyInItsColourOrDarkAfterAFadeOut)
{
    // Both patterns last 4 quarters, 1 s, so the looks at 0.9 and 1.1 s fall on either side of the
    // end. Pattern 3 blinks and pattern 9 fades out; the programs sit at status 0 and 3, so the
    // direction picks between them.
    Store(87, 0, {{0x00, 0x02, 0x34, 0x3A, 0x00, 0}});
    Store(87, 3, {{0x00, 0x02, 0x94, 0x3A, 0x00, 0}});
    for (const auto& [direction, after] : {std::pair{Direction::Forward, 0x3A}, std::pair{Direction::Backward, 0x00}}) {
        Drive(direction, 1);
        Drive(direction, 0);
        Pass(87);
        RunUntilSince(0.9);
        EXPECT_EQ(engine->Light(), 0x3A);
        RunUntilSince(1.1);
        EXPECT_EQ(engine->Light(), after);
        EXPECT_EQ(engine->LightPattern(), after ? "Steady" : "Off");
    }
}

TEST_F(EngineTest, ATagWithoutAProgramLeavesTheEngineAsItWas)
{
    Store(85, 0, {});
    Drive(Direction::Forward, 4);
    Send(EngineCodec::Identifier::SetLightColor, Bytes{0x6A});
    Send(EngineCodec::Identifier::PlaySoundByID, Bytes{0x8D});
    // Tag 84 has no program at all and tag 85 an empty one; both must behave alike.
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
        // The tag is still notified, so the app hears of it even though the engine does nothing.
        EXPECT_EQ(central->notifications, (std::vector<Bytes>{EngineCodec::Encode(
                                              EngineCodec::Identifier::DetectTagChangeStepNotify, Bytes{tag, 0x00})}));
        ASSERT_NE(Last(Kind::TagPassed), nullptr);
        EXPECT_EQ(Last(Kind::TagPassed)->text, "no program for NormalForward: nothing changes");
    }
    EXPECT_THROW(engine->PassAccessory(83), common::ArgumentOutOfRangeError);
}

TEST_F(EngineTest, ADriveCommandEndsTheProgramAndLightAndSoundCommandsDoNot)
{
    Store(89, 0, {{0x8D, 0x24, 0xDF, 0xAA, 0x03, 100}, Pause});
    Pass(89);
    RunUntilSince(1.0);
    Send(EngineCodec::Identifier::SetLightColor, Bytes{0x3A});
    Send(EngineCodec::Identifier::PlaySoundByID, Bytes{0x15});
    // The two commands replaced the program's light and its looping sound, but its step and its
    // motion carry on.
    ASSERT_NE(engine->RunningProgram(), nullptr);
    EXPECT_EQ(engine->Light(), 0x3A);
    EXPECT_EQ(engine->PlayingSound(), std::optional<std::uint8_t>(21));
    EXPECT_EQ(engine->Speed(), 3);

    Send(EngineCodec::Identifier::PlaySoundByID, Bytes{0x8D});
    Drive(Direction::Backward, 5);
    EXPECT_EQ(engine->RunningProgram(), nullptr);
    ASSERT_NE(Last(Kind::ProgramEnded), nullptr);
    EXPECT_EQ(Last(Kind::ProgramEnded)->text, "a drive command took over");
    EXPECT_EQ(engine->CurrentDirection(), Direction::Backward);
    EXPECT_EQ(engine->Speed(), 5);
    // The closing pause did not start: the drive command ends the whole program and does not skip
    // to the next step.
    EXPECT_EQ(StepStarts().size(), 1u);
    // The step would have lasted until 10 s and the pause until 11 s. Looking at 15 s shows that
    // nothing of the program comes back to change the speed.
    RunUntilSince(15.0);
    EXPECT_EQ(engine->Speed(), 5);
    EXPECT_EQ(engine->PlayingSound(), std::nullopt);
}

TEST_F(EngineTest, TagsPassedWhileAProgramRunsAreNotifiedButDoNothing)
{
    Store(90, 0, {{0xEF, 0x04, 0xDF, 0xAA, 0x03, 50}});
    Store(91, 0, {{0xEF, 0x04, 0x01, 0x3A, 0x08, 50}});
    // Runs on until the notification of tag 90 itself is out, so that clearing the list leaves
    // just the two that follow.
    Pass(90);
    harness.RunFrames(2);
    central->notifications.clear();
    // A stop tag would halt the engine at other times. Here its speed stays at 3, as the program
    // has control of the motion.
    engine->PassTag(SimulatedTrainEngine::TagChange::StopTag);
    engine->PassAccessory(91);
    harness.RunFrames(2);
    EXPECT_EQ(central->notifications, (std::vector<Bytes>{Hex("AA 03 81 02 00 7A"), Hex("AA 03 81 5B 00 21")}));
    EXPECT_EQ(engine->RunningProgram()->Tag(), 90);
    EXPECT_EQ(engine->Speed(), 3);
    EXPECT_EQ(Last(Kind::TagPassed)->text, "passed while the program of MoonlitPlatform runs");
}

namespace {
// Options for an engine standing at this position, in metres, on a loop of this length. A tag is
// written as its position and then its code.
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
        const bool there = std::any_of(tags.begin(), tags.end(), [&](const Track::Tag& t) {
            // Compared without tolerance on purpose: the event must give the position of the tag
            // itself, not one that was added up from speed and time and is off by a rounding
            // error.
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
    // Speed 4 is 0.2 m/s. From 1.8 m on a loop of 2 m, the tag at 0.5 m is 0.7 m away, which takes
    // 3.5 s, and it comes round again 10 s later at 13.5 s. Backward at 0.1 m/s from 0.2 m, the
    // tag at 1.5 m is also 0.7 m away and is reached after 7 s.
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
        // Byte 3 of the notification is the code of the tag, after AA, the length and the
        // identifier.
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
        // Taken from the clock, since the frames need not end at exactly 10 s.
        const double seconds = engine::Time::timeAsDouble() - passedAt;
        const double metres = TrackMotion::MetresPerSecondPerStep * speed * seconds;
        EXPECT_NEAR(engine->MetresPerSecond(), 0.05 * speed, 1e-12);
        EXPECT_NEAR(engine->Odometer(), metres, 1e-9) << speed;
        // At speed 8 the engine covers about 4 m: 2.5 + 4 = 6.5, which is 0.5 m into its third
        // round.
        EXPECT_NEAR(engine->Position(), std::fmod(2.5 + metres, 3.0), 1e-9) << speed;
    }
}

TEST_F(EngineTest, AReverseTagTurnsTheEngineRoundAndAStopOrStationTagStopsIt)
{
    for (std::uint8_t stop : {2, 1}) {
        UseEngine(OnTrack(3.0, {{1.0, 3}, {0.4, stop}}, 0.6));
        central->notifications.clear();
        Drive(Direction::Forward, 4);
        passedAt = engine::Time::timeAsDouble();
        RunUntilSince(8.0);
        // From 0.6 m to the reverse tag is 0.4 m, or 2 s at 0.2 m/s. The way back to 0.4 m is 0.6
        // m, another 3 s.
        ExpectNear(TagsPassed(events, *engine->TrackLayout(), passedAt), {{3, 2.0}, {stop, 5.0}}, "reverse, then stop");
        EXPECT_EQ(engine->Speed(), 0);
        EXPECT_EQ(engine->CurrentDirection(), Direction::Backward);
        // The engine stands on the tag itself, without having run on to the end of the frame.
        EXPECT_DOUBLE_EQ(engine->Position(), 0.4);
        // The reverse tag is reported with the direction in which it was reached, forward, so the
        // notification is made before the turn.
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
    // The tag is reached after 0.5 s. The first step then goes backward at 0.2 m/s for 2 s, from
    // 1.0 to 0.6 m, and crosses the crash tag at 0.7 m after 1.5 s of that. The second step
    // switches the motor off.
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
    UseEngine(OnTrack(3.0, {{1.0, 7}, {2.0, 12}}, 0.5));
    // At 0.4 m/s the crash tag is reached after 1.25 s and the repair tag after 3.75 s, so the
    // looks at 2.0 and 4.5 s come after each of them.
    Drive(Direction::Forward, 8);
    passedAt = engine::Time::timeAsDouble();
    RunUntilSince(2.0);
    EXPECT_EQ(engine->Mode(), SimulatedTrainEngine::MotorMode::Broken);
    EXPECT_EQ(engine->ProgramStatus(), 2);
    // Breaking changes the status, and with it the choice of programs, but does not slow the
    // engine down.
    EXPECT_EQ(engine->Speed(), 8);
    RunUntilSince(4.5);
    EXPECT_EQ(engine->Mode(), SimulatedTrainEngine::MotorMode::Normal);
}

TEST_F(EngineTest, PutOnATrackWhileDrivingItGoesOnFromThereAndTakenOffItReadsNoMoreTags)
{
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
    // Runs for many seconds more at an unchanged speed: on the track it would have met the tag
    // again in that time.
    const auto tagsSoFar = events.size();
    RunUntilSince(20.0);
    EXPECT_EQ(engine->TrackLayout(), nullptr);
    EXPECT_EQ(engine->Position(), 0);
    EXPECT_EQ(engine->Speed(), 4) << "still driving, on the desk";
    EXPECT_EQ(events.size(), tagsSoFar);
    // A position must be less than the length of the loop, because the end of the loop is its
    // beginning.
    EXPECT_THROW(engine->PlaceOnTrack(Track(3.0, {}), 3.0), common::ArgumentOutOfRangeError);
}

// The first program's light ends just as the engine reaches the next tag: whichever comes a
// rounding error first, the tag is read.
TEST_F(EngineTest, ATagReachedAsAStepsLightEndsIsStillRead)
{
    for (int start = 0; start < 40; ++start) {
        UseEngine(OnTrack(4.0, {{0.5, 89}, {2.0, 80}}, 0.4));
        // On at speed 8 for 0.1 s, the lamp steady for 3.75 s: 1.5 m on, at the next tag.
        Store(89, 0, {{0xEF, 0x04, 0xDF, 0xAA, 0x08, 0x01}});
        Store(80, 0, {{15, 0x04, 0x00, 0x00, 0x00, 0x05}});
        // Shifts the clock a little further in each round, so that the two moments are calculated
        // from different numbers and rounded differently.
        harness.RunFor(0.0137 * start);
        Drive(Direction::Forward, 8);
        // The first tag comes after 0.25 s and the second 3.75 s later, at 4 s, which leaves a
        // second to spare.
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
    // Without a track there is no place but 0 to stand at, and on a loop of 1 m the position 1.0
    // is already past the last one allowed.
    EXPECT_THROW(radio.AddEngine(options), common::ArgumentOutOfRangeError);
    options.track = Track(1.0, {});
    EXPECT_THROW(radio.AddEngine(options), common::ArgumentOutOfRangeError);
}

TEST_F(EngineTest, ATimelineOnTheTrackIsTheSameWhateverTheLengthOfTheFrames)
{
    std::vector<std::vector<std::pair<std::size_t, double>>> timelines;
    // A frame of 0.3 s holds several events or ends far from one, so an engine that moved on frame
    // by frame would read its tags and start its steps late. It stays below the third of a second
    // at which game time is capped.
    for (double frame : {1.0 / 60, 0.3}) {
        UseEngine(OnTrack(3.0, {{1.0, 84}, {2.0, 2}}, 0.5));
        Store(84, 0, {{0x8D, 0x01, 0xDF, 0xAA, 0x08, 10}, {0x00, 0x04, 0x3F, 0x3A, 0x03, 10}});
        harness.SetFrameSeconds(frame);
        Drive(Direction::Forward, 4);
        passedAt = engine::Time::timeAsDouble();
        RunUntilSince(10.0);
        auto timeline = TagsPassed(events, *engine->TrackLayout(), passedAt);
        const auto steps = StepStarts();
        // The steps are put behind the tags and not sorted in by time; the expected list below has
        // the same order.
        timeline.insert(timeline.end(), steps.begin(), steps.end());
        timelines.push_back(timeline);
        EXPECT_DOUBLE_EQ(engine->Position(), 2.0) << frame;
    }
    // Tag 84 after 2.5 s; the sound (2 s) at speed 8 to 4.5 s, 0.8 m on; then speed 3 for a second
    // and on until the stop tag 0.2 m further, which stops it.
    ExpectNear(timelines[0], {{84, 2.5}, {2, 4.5 + 0.2 / 0.15}, {0, 2.5}, {1, 4.5}}, "frames of 1/60 s");
    ExpectNear(timelines[1], timelines[0], "frames of 0.3 s");
}
