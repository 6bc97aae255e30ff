/*
 * Drives a simulated train engine over a virtual radio and checks its answers, its state and what
 * it records and logs. All tests but one use the fixture, which connects a fresh engine before the
 * test body runs. Requests are hex text, turned into bytes, written by the central and carried by
 * simulated time. A frame is AA, a length, an identifier, a payload and a checksum, and the length
 * counts identifier and payload. State builds up over the requests of one test, so their order
 * matters.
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
#include "EngineTestBed.h"
#include "TestCentral.h"
#include "UploadSender.h"

using namespace toytrain;
using namespace toytrain::sim;
using common::Bytes;
using engine::testing::Harness;
using sim::testing::Direction;
using sim::testing::EngineTest;
using sim::testing::Hex;
using sim::testing::Kind;
using sim::testing::Step;
using sim::testing::TestCentral;

namespace {
// One request and the answer it must get, both as hex text, so that a row can be read as the bytes
// on the link. An answer without text means that no frame may come back.
struct ExchangeCase {
    const char* what;
    const char* request;
    const char* answer;
};

// Puts the expected answer in the form that Exchange returns, a list of frames. No text gives an
// empty list and not a list with one empty frame, which would differ from silence. A second,
// unwanted answer fails the comparison too.
std::vector<Bytes> Answers(const char* answer)
{
    if (std::string(answer).empty()) return {};
    return {Hex(answer)};
}
}  // namespace

// An answer's identifier is the request's with 80 added: 52 is answered by D2. The checksum brings
// the sum of the bytes after AA to zero modulo 256: 03 + 52 + 4D + 00 = A2, and 5E completes it. A
// configured tag is answered by its value less 4D, so 54 gives 07; a refused one is echoed and
// followed by FF.
TEST_F(EngineTest, EveryRequestKindIsAnsweredAsTheEngineAnswersIt)
{
    // In the program rows tag, status and step count come before six bytes for each step: 4 + 2 *
    // 6 = 16, the length 10 in hex. With a count of 3 the same 12 step bytes no longer fit, and
    // the answer ends in 01 for refused.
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
    // The high digit of a drive value is the direction and the low digit the speed: 15 is backward
    // at 5, and 03 below is forward at 3.
    Exchange("AA 02 01 15 E8");
    EXPECT_EQ(engine->CurrentDirection(), SimulatedTrainEngine::Direction::Backward);
    EXPECT_EQ(engine->Speed(), 5);
    EXPECT_EQ(engine->MotorStatus(), 0x10);
    EXPECT_EQ(Exchange("AA 02 51 00 AD"), Answers("AA 02 D1 10 1D"));
    // Stopping keeps the last direction. This has to follow the backward command, as a kept
    // direction could not otherwise be told from forward.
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
    // A request for sound 0 neither replaces nor ends the sound that is playing.
    central->Write(Hex("AA 02 0A 00 F4"));
    harness.RunFor(0.2);
    EXPECT_EQ(engine->PlayingSound(), std::optional<std::uint8_t>(141));
    // EF stops the sound. The check comes about 0.6 s after the start, so the sound cannot have
    // run out by itself, and the list of played sounds shows that 00 and EF do not count as
    // sounds.
    central->Write(Hex("AA 02 0A EF 05"));
    harness.RunFor(0.2);
    EXPECT_EQ(engine->PlayingSound(), std::nullopt);
    EXPECT_EQ(engine->PlayedSounds(), (std::vector<std::uint8_t>{141}));
}

TEST_F(EngineTest, ASoundEndsAfterItsLengthAndASlotWithNothingInItPlaysNothing)
{
    // A stream whose header counts 6000 samples at 12 kHz.
    Bytes stream = sim::testing::Stream(60);
    // Bytes 8 to 11 are little-endian: 0x1770 is 6000, and 6000 / 12000 gives the 0.5 s expected
    // of slot 144. UploadPackets copies the stream and overwrites only bytes 4 to 7 and the last
    // two, so the count has to be set before it and survives.
    stream[8] = 0x70, stream[9] = 0x17, stream[10] = stream[11] = 0;
    sim::testing::SendUpload(harness, *central, sim::testing::UploadPackets(stream, 144));
    struct Case {
        const char* what;
        std::uint8_t slot;
        // No value means that the slot has nothing to play, which selects the silent branch below.
        std::optional<double> seconds;
    };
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
        // The listener is registered under the address of a counter local to this pass, so it is
        // removed at the end of the pass, before the counter is gone.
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
            // The end is noticed at a frame boundary, hence the tolerance of one frame. At least
            // two changes are expected, enough for the start and the end.
            EXPECT_NEAR(engine::Time::timeAsDouble() - started, *c.seconds, harness.FrameSeconds() + 1e-9) << c.what;
            EXPECT_GE(changes, 2) << c.what;
        }
        engine->Changed.Remove(&changes);
    }
}

TEST_F(EngineTest, CommandsWithValuesTheEngineDoesNotKnowAreLoggedAndChangeNothing)
{
    // Speed and light are first moved away from their defaults, so that "unchanged" differs from
    // "reset". The log is captured only afterwards, which leaves the count of warnings to the
    // refused commands.
    Exchange("AA 02 01 03 FA");
    Exchange("AA 02 02 3A C2");
    common::LogCapture log;
    // The checksums here are right (02 + 01 + 29 = 2C, completed by D4), so it is the value, or in
    // the last one the identifier 03, that is refused, with one warning each.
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
    common::LogCapture log;
    // In order: a wrong first byte, a wrong checksum, a missing checksum, one byte too many, a
    // first byte alone, and a longer frame without its checksum.
    for (const char* bad :
         {"AB 02 02 3A C2", "AA 02 02 3A C3", "AA 02 02 3A", "AA 02 02 3A C2 00", "AA", "AA 03 52 4D 00"})
        EXPECT_TRUE(Exchange(bad).empty()) << bad;
    EXPECT_EQ(log.Lines(common::LogLevel::Warning).size(), 6u);
    EXPECT_TRUE(log.Contains("checksum C3 should be C2"));
    EXPECT_EQ(engine->Light(), 0x00);
    // A dropped write is still recorded, marked as dropped.
    for (const auto& write : engine->ReceivedWrites()) EXPECT_EQ(write.kind, ReceivedWrite::Kind::Dropped);
    // The last bad write was cut short, yet this frame is answered: bytes are not carried over
    // from one write to the next.
    EXPECT_EQ(Exchange("AA 02 51 00 AD"), Answers("AA 02 D1 00 2D"));
}

TEST_F(EngineTest, ProgramsAreStoredPerTagAndStatusAndReplacedByANewerOne)
{
    Exchange("AA 10 50 4D 01 02 EF 04 DF AA 00 14 15 03 91 3A 0F 01 CD");
    Exchange("AA 04 50 4E 00 00 5E");
    // This one is refused for its step count, and the program stored before for tag 77, status 1
    // must survive it.
    Exchange("AA 10 50 4D 01 03 EF 04 DF AA 00 14 15 03 91 3A 0F 01 CC");
    ASSERT_NE(engine->StoredProgram(77, 1), nullptr);
    EXPECT_EQ(*engine->StoredProgram(77, 1), (SimulatedTrainEngine::Program{{0xEF, 0x04, 0xDF, 0xAA, 0x00, 0x14},
                                                                            {0x15, 0x03, 0x91, 0x3A, 0x0F, 0x01}}));
    // A program without steps is stored as an empty program; a null pointer means that nothing was
    // stored for that tag and status.
    ASSERT_NE(engine->StoredProgram(78, 0), nullptr);
    EXPECT_TRUE(engine->StoredProgram(78, 0)->empty());
    EXPECT_EQ(engine->StoredProgram(77, 0), nullptr);
    EXPECT_EQ(engine->Programs().size(), 2u);

    // The new program replaces the old one whole: one step remains, not three.
    Exchange("AA 0A 50 4D 01 01 EF 04 DF AA 00 14 C7");
    EXPECT_EQ(engine->StoredProgram(77, 1)->size(), 1u);
}

TEST_F(EngineTest, SoundChoicesAreKeptPerTargetAndTheAllTargetsChoiceSetsEveryTarget)
{
    Exchange("AA 03 56 AA F2 0B");
    for (std::uint8_t target : {0, 1, 6, 57, 171, 184})
        EXPECT_EQ(engine->SoundChoice(target), std::optional<std::uint8_t>(0xF2));
    // 170 (AA) only stands for all targets in the request and gets no choice of its own.
    EXPECT_EQ(engine->SoundChoice(170), std::nullopt);
    Exchange("AA 03 56 39 F1 7D");
    Exchange("AA 03 56 06 F7 AA");
    // F6 is refused for target 57, so the F1 chosen before it stays.
    Exchange("AA 03 56 39 F6 78");
    EXPECT_EQ(engine->SoundChoice(57), std::optional<std::uint8_t>(0xF1));
    EXPECT_EQ(engine->SoundChoice(6), std::optional<std::uint8_t>(0xF7));
    EXPECT_EQ(engine->SoundChoice(0), std::optional<std::uint8_t>(0xF2));
}

TEST_F(EngineTest, AFactoryResetForgetsProgramsAndSoundChoicesOnlyWithItsConfirmation)
{
    Exchange("AA 10 50 4D 01 02 EF 04 DF AA 00 14 15 03 91 3A 0F 01 CD");
    Exchange("AA 03 56 39 F1 7D");
    // The refused reset comes while there is something to lose; on an empty engine it would look
    // the same as an accepted one.
    Exchange("AA 03 71 00 00 8C");
    EXPECT_EQ(engine->Programs().size(), 1u);
    EXPECT_EQ(engine->SoundChoices().size(), 1u);
    EXPECT_EQ(engine->FactoryResets(), 0);
    Exchange("AA 03 71 5A A5 8D");
    EXPECT_TRUE(engine->Programs().empty());
    EXPECT_TRUE(engine->SoundChoices().empty());
    EXPECT_EQ(engine->FactoryResets(), 1);
    // The reset leaves the content bundles alone: tag 77 is still configured.
    EXPECT_EQ(Exchange("AA 03 52 4D 00 5E"), Answers("AA 04 D2 00 00 01 29"));
}

TEST_F(EngineTest, TheFactoryResetConfirmationIsThePairTheAppSends)
{
    // Pins the constant to literal bytes, so that changing it cannot go unnoticed.
    EXPECT_EQ(EngineCodec::FactoryResetConfirmation, (std::array<std::uint8_t, 2>{0x5A, 0xA5}));
}

TEST(SimulatedTrainEngine, TheBundlesWithContentAreSetWhenItIsCreated)
{
    Harness harness;
    VirtualRadio radio;
    SimulatedTrainEngine::Options options;
    // The fixture's engine has bundles 1 and 2 only, so this test builds its own with all five.
    options.contentBundles = {1, 2, 3, 4, 5};
    auto engine = radio.AddEngine(options);
    TestCentral central(radio);
    central.ConnectTo(harness, *engine);
    const std::vector<std::pair<const char*, const char*>> probes = {
        {"AA 03 52 4D 00 5E", "AA 04 D2 00 00 01 29"},
        {"AA 03 52 51 00 5A", "AA 04 D2 04 00 01 25"},
        {"AA 03 52 57 00 54", "AA 04 D2 0A 00 01 1F"},
        {"AA 03 52 58 00 53", "AA 04 D2 0B 00 01 1E"},
    };
    for (const auto& [request, answer] : probes)
        EXPECT_EQ(central.Exchange(harness, Hex(request)), Answers(answer)) << request;
    // Bundle 6 is outside the range and makes adding the engine throw.
    options.contentBundles = {6};
    EXPECT_THROW(radio.AddEngine(options), common::ArgumentOutOfRangeError);
}

TEST_F(EngineTest, KeyPressesAndPassedTagsAreNotifiedOnDemandWithTheMotorStatus)
{
    engine->PressKey(SimulatedTrainEngine::Key::ForwardKey);
    central->Write(Hex("AA 02 01 15 E8"));
    // The write has to arrive before the tag is passed, or the status sent with the tag would
    // still say forward. Backward is 10 and slow adds 1, which gives the 11 in the second
    // notification.
    harness.RunFrames(1);
    engine->SetMode(SimulatedTrainEngine::MotorMode::Slow);
    engine->PassTag(SimulatedTrainEngine::TagChange::ReverseTag);
    harness.RunFor(0.5);
    EXPECT_EQ(central->notifications, (std::vector<Bytes>{Hex("AA 02 80 02 7C"), Hex("AA 03 81 03 11 68")}));
}

TEST_F(EngineTest, EveryWriteIsRecordedInOrderWithItsWriteModeAndArrivalTime)
{
    central->Write(Hex("AA 02 02 3A C2"), true);
    harness.RunFor(0.5);
    // Taken before the second write, whose arrival must be strictly later, as a write takes time
    // to reach the engine.
    const double second = engine::Time::timeAsDouble();
    central->Write(Hex("AA 02 01 03 FA"), false);
    harness.RunFrames(1);
    const auto& writes = engine->ReceivedWrites();
    ASSERT_EQ(writes.size(), 2u);
    EXPECT_EQ(writes[0].bytes, Hex("AA 02 02 3A C2"));
    EXPECT_TRUE(writes[0].withResponse);
    EXPECT_FALSE(writes[1].withResponse);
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
    // The parts are in decimal except the light: 39 F1 appears as 57=241, and 77/1:2 is tag 77,
    // status 1, two steps.
    for (const char* part : {"\"Zentr 2.0\"", "connected", "Backward at speed 5", "light 3A", "57=241", "77/1:2",
                             "bundles [1 2]", "Upload: none", "4 writes received"})
        EXPECT_NE(text.find(part), std::string::npos) << part << " in\n" << text;
}
