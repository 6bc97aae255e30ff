/*
 * Drives TrackRide::Run through simulated rides and checks what it reports against values worked
 * out separately: the programs TavoMessageBuilder produces, the default track's tag positions and
 * plain distance sums. One test hooks an observer into the ride and, at the first step of each
 * program, compares the live engine with the bytes the builder gives for that tag and status. The
 * other tests read only the returned totals or expect an exception. The helpers report failures
 * without stopping, so a ride carries on after a mismatch and can show several.
 */
#include "tools/toytrain/TrackRide.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "common/EnumNames.h"
#include "sim/EngineCatalogue.h"
#include "sim/Track.h"
#include "toytrain/protocol/TavoMessageBuilder.h"

namespace toytrain::tool {
namespace {

using protocol::TavoCommandMessage;
using protocol::TavoMessageBuilder;
using SoundTarget = TavoCommandMessage::SoundTarget;
using Direction = sim::SimulatedTrainEngine::Direction;
using Step = std::array<std::uint8_t, 6>;

/// The first step of the program the app's builder stores for the accessory's tag and status.
Step StoredFirstStep(std::uint8_t tag, std::uint8_t status, TrackRide::SoundSkin skin)
{
    for (const auto& [target, name] : common::EnumEntries<SoundTarget>()) {
        // Enumerators up to and including AllSoundTargets are passed over, so the match depends on
        // the order of the enum: a target declared before that value would not be found here.
        if (static_cast<int>(target) <= static_cast<int>(SoundTarget::AllSoundTargets)) continue;
        if (static_cast<std::uint8_t>(TavoCommandMessage::ToTagID(target)) != tag) continue;
        for (const auto& request : TavoMessageBuilder::CreatePortalActionRequests(target, skin)) {
            const auto& payload = *request.Payload();
            // Byte 1 holds the status and bytes 3 to 8 the six bytes of the first step, so a
            // payload needs at least 9 bytes to hold one.
            if (payload.at(1) == status && payload.size() >= 9) return {payload[3], payload[4], payload[5], payload[6], payload[7], payload[8]};
        }
    }
    ADD_FAILURE() << "no first step stored for tag " << int(tag) << " in status " << int(status);
    // An all-zero step makes ExpectFirstStepSeen check nothing, so a missing program gives this
    // one failure and no misleading ones after it.
    return {};
}

double PositionOf(std::uint8_t tag)
{
    const auto track = sim::Track::DefaultLayout();
    for (const auto& t : track.Tags())
        if (t.code == tag) return t.position;
    ADD_FAILURE() << "tag " << int(tag) << " is not on the default track";
    // No tag lies at a negative position, so the caller's comparison fails as well.
    return -1;
}

/// What the step's bytes say the engine does at once: the sound that plays (a recording slot is
/// empty on this engine), the light and the motion, where the step changes them.
void ExpectFirstStepSeen(const sim::SimulatedTrainEngine& engine, const Step& step, const std::string& where)
{
    // Bytes 1 and 5 of the step are not checked. A zero sound, light or motion byte leaves that
    // part as it was, so nothing is expected of it.
    const std::uint8_t sound = step[0], light = step[2], motion = step[4];
    if (sound == 239) {
        EXPECT_EQ(engine.PlayingSound(), std::nullopt) << where;
    } else if (sound != 0) {
        const auto expected = sim::EngineCatalogue::IsRecordingSlot(sound) ? std::nullopt : std::optional(sound);
        EXPECT_EQ(engine.PlayingSound(), expected) << where;
    }
    if (light == 0x0F) {
        EXPECT_EQ(engine.Light(), 0) << where;
    } else if (light != 0x00) {
        EXPECT_EQ(engine.Light(), step[3]) << where;
    }
    if (motion == 0x0F || motion == 0x40) {
        EXPECT_EQ(engine.Speed(), 0) << where;
    } else if ((motion >= 0x01 && motion <= 0x08) || (motion >= 0x11 && motion <= 0x18)) {
        // The low four bits are the speed and the range gives the direction: 0x13 means speed 3
        // backward, 0x03 speed 3 forward.
        EXPECT_EQ(engine.Speed(), motion & 0x0F) << where;
        EXPECT_EQ(engine.CurrentDirection(), motion >= 0x11 ? Direction::Backward : Direction::Forward) << where;
    }
}

TEST(TrackRide, EveryAccessorysStoredProgramRunsWhereItsTagLiesWithItsFirstStepSeenAtOnce)
{
    struct Case {
        TrackRide::SoundSkin skin;
        bool backward;
    };
    for (const Case c : {Case{TrackRide::SoundSkin::Skin1, false}, Case{TrackRide::SoundSkin::Skin3, true}}) {
        SCOPED_TRACE(ToString(c.skin) + (c.backward ? " backward" : " forward"));
        std::map<std::uint8_t, std::set<std::uint8_t>> ran;
        // Holds the status from the latest TagPassed event, to show that the program that starts
        // is the one for the status the engine had at the tag. It is empty until a tag is passed,
        // and an empty value equals no status.
        std::optional<std::uint8_t> statusAtTag;
        const auto observe = [&](const sim::SimulatedTrainEngine& engine, const sim::EngineEvent& event) {
            using Kind = sim::EngineEvent::Kind;
            if (event.kind == Kind::TagPassed) statusAtTag = event.status;
            // Only step 0 is compared, because the engine's state can be predicted from the bytes
            // alone just as the program begins.
            if (event.kind != Kind::StepStarted || event.step != 0) return;
            const std::string where = sim::EngineCatalogue::TagName(event.tag) + " in " +
                                      sim::EngineCatalogue::EngineStatusName(event.status);
            // Compared exactly: the event must carry the tag's own position, not the nearest point
            // the simulation happened to reach.
            EXPECT_EQ(event.position, PositionOf(event.tag)) << where;
            EXPECT_EQ(statusAtTag, event.status) << where;
            ExpectFirstStepSeen(engine, StoredFirstStep(event.tag, event.status, c.skin), where);
            ran[event.tag].insert(event.status);
        };
        TrackRide::Options options;
        options.skin = c.skin;
        options.backward = c.backward;
        options.seconds = 400;
        const auto ride = TrackRide::Run(options, observe);
        // Six programs for each of the 14 accessories, 84 in all.
        EXPECT_EQ(ride.storedPrograms, 14u * 6u);
        std::size_t programs = 0;
        for (int tag = 77; tag <= 91; ++tag) {
            const auto code = static_cast<std::uint8_t>(tag);
            if (sim::EngineCatalogue::IsTag(code)) {
                EXPECT_TRUE(ran.contains(code)) << sim::EngineCatalogue::TagName(code) << " never ran";
                // If the tag never ran, the lookup adds an empty set, so the loop does nothing and
                // the sum below grows by 0.
                for (const auto status : ran[code]) EXPECT_TRUE(ride.programsRun.contains({code, status}));
                programs += ran[code].size();
            }
        }
        // Each observed pair was found in programsRun above, so equal counts mean the ride reports
        // no program the observer did not see.
        EXPECT_EQ(ride.programsRun.size(), programs);
        EXPECT_EQ(ride.trackTagsActedOn, (std::set<std::uint8_t>{1, 2, 3, 7, 12}));
        EXPECT_NEAR(ride.simulatedSeconds, 400, 0.02);
        EXPECT_NEAR(ride.laps * sim::Track::DefaultLayout().Length(), std::abs(ride.loopMetres), 1e-9);
        // The default layout turns the engine round on the way, so stretches driven back cancel
        // out in loopMetres but still add to metres.
        EXPECT_GT(ride.metres, std::abs(ride.loopMetres));
    }
}

TEST(TrackRide, AtEverySpeedEitherWayAndWithEverySkinOfAllAccessoriesTheRideReachesEveryAccessoryAndEveryTrackTag)
{
    const std::set<std::uint8_t> trackTags = {1, 2, 3, 7, 12};
    for (const auto skin : {TrackRide::SoundSkin::Skin1, TrackRide::SoundSkin::Skin2, TrackRide::SoundSkin::Skin3}) {
        for (int speed = 1; speed <= 8; ++speed) {
            for (const bool backward : {false, true}) {
                SCOPED_TRACE(ToString(skin) + " speed " + std::to_string(speed) + (backward ? " backward" : " forward"));
                TrackRide::Options options;
                options.skin = skin;
                options.speed = speed;
                options.backward = backward;
                options.seconds = 400;
                const auto ride = TrackRide::Run(options);
                std::set<std::uint8_t> accessories;
                // programsRun holds pairs of tag and status; the set reduces them to tags, so one
                // program in whatever status is enough for an accessory to count.
                for (const auto& [tag, status] : ride.programsRun) accessories.insert(tag);
                EXPECT_EQ(accessories.size(), 14u);
                EXPECT_EQ(ride.trackTagsActedOn, trackTags);
            }
        }
    }
}

TEST(TrackRide, LapsCountTheWayGoneRoundTheLoopNotTheMetresDriven)
{
    struct Case {
        sim::Track track;
        bool backward;
        double laps;
    };
    const std::vector<Case> cases = {
        // 100 s at 0.2 m/s round a bare 10 m loop, either way.
        {sim::Track(10.0, {}), false, 2.0},
        {sim::Track(10.0, {}), true, 2.0},
        // Two reverse tags 2 m either side of the start: to and fro between them, never round,
        // back at the start after 2 + 4 × 4 + 2 m.
        {sim::Track(10.0, {{2.0, 3}, {8.0, 3}}), false, 0.0},
    };
    for (const auto& c : cases) {
        TrackRide::Options options;
        // Speed stays at its default here, and the expected 20 m rests on that default being 0.2
        // m/s.
        options.seconds = 100;
        options.backward = c.backward;
        options.track = c.track;
        const auto ride = TrackRide::Run(options);
        EXPECT_NEAR(ride.metres, 20.0, 0.01) << c.track.Tags().size();
        EXPECT_NEAR(ride.laps, c.laps, 0.01) << c.track.Tags().size();
        // loopMetres is signed while laps is not: two laps backward give -20 m and 2 laps, two
        // forward 2 × 10 = 20 m, and the shuttle between the reverse tags ends at 0.
        EXPECT_NEAR(ride.loopMetres, c.backward ? -20.0 : c.laps * 10.0, 0.01) << c.track.Tags().size();
    }
}

TEST(TrackRide, RefusesASpeedOrALengthOutOfRange)
{
    TrackRide::Options options;
    // The values just outside the range 1 to 8 that the rides above use.
    for (int speed : {0, 9}) {
        options.speed = speed;
        EXPECT_THROW(TrackRide::Run(options), std::invalid_argument) << speed;
    }
    // The loop leaves speed at 9, which would throw by itself; a valid speed makes the length the
    // only reason for the exception.
    options.speed = 4;
    options.seconds = TrackRide::MaximumSeconds + 1;
    EXPECT_THROW(TrackRide::Run(options), std::invalid_argument);
}

}  // namespace
}  // namespace toytrain::tool
