/*
 * Pins the exact bytes of the portal action programs and of the store requests that carry them. A
 * table of expected steps is compared with what the PortalActionMessages builders return for each
 * status, and a second table checks which program and sound TavoMessageBuilder selects for a
 * target and skin. The second check computes its expected payloads with the same builders, so it
 * relies on the first table for the step bytes themselves. The remaining tests cover invalid
 * statuses, payload sizes and one complete frame.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>

#include "common/Errors.h"
#include "toytrain/protocol/PortalActionMessages.h"
#include "toytrain/protocol/TavoMessageBuilder.h"
#include "tests/toytrain/protocol/Hex.h"

namespace toytrain::protocol {
namespace {

using testing::Spaced;
using PAM = PortalActionMessages;
using Status = TavoCommandMessage::EngineStatus;
using SoundID = TavoCommandMessage::SoundID;
using SoundTarget = TavoCommandMessage::SoundTarget;
using SoundSkin = TavoCommandMessage::SoundSkin;
using Program = std::function<StorePortalAction(Status, SoundID)>;

// Catalogue copies these two lists while it is initialised, so they have to be defined above it.
// Together they hold the six statuses that the coverage test expects of each program.
const std::vector<Status> Forward = {Status::NormalForward, Status::SlowForward, Status::BrokenForward};
const std::vector<Status> Backward = {Status::NormalBackward, Status::SlowBackward, Status::BrokenBackward};

// Adapts a builder that takes only a status to the two-argument Program type, so that both kinds
// fit in one table. The sound is dropped, which is why rows using this adapter give NoSound.
Program WithoutSound(StorePortalAction (*build)(Status))
{
    return [build](Status status, SoundID) { return build(status); };
}

/// Expected steps of one program for some statuses and one chosen sound; "ss" is the sound.
struct CatalogueRow {
    // Also the key by which the coverage test groups rows, so rows of one program must spell it
    // identically.
    const char* program;
    Program build;
    std::vector<Status> statuses;
    SoundID sound;
    // One string of six hex bytes per step, in sending order. The placeholder is recognised only
    // at the start of a string.
    std::vector<std::string> steps;
};

// A program has several rows where its steps depend on direction, speed or kind of sound. For
// example, forward "blaze" repeats its sound step for an embedded sound, giving four steps, but
// has it once for a recorded one, giving three. "depot entry" splits further, because the slow
// statuses have two steps and the others three. The backward "depot" row names a sound although no
// step contains "ss": the sound must leave those bytes unchanged.
const CatalogueRow Catalogue[] = {
    {"depot entry", WithoutSound(&PAM::CreateDepotEntryAction), {Status::NormalForward, Status::BrokenForward}, SoundID::NoSound,
     {"EF 04 DF AA 03 23", "87 01 01 3A 08 01", "EF 04 DF AA 00 01"}},
    {"depot entry", WithoutSound(&PAM::CreateDepotEntryAction), {Status::NormalBackward, Status::BrokenBackward}, SoundID::NoSound,
     {"EF 04 3F 3A 13 23", "87 01 01 3A 18 01", "EF 04 3F 3A 00 01"}},
    {"depot entry", WithoutSound(&PAM::CreateDepotEntryAction), {Status::SlowForward}, SoundID::NoSound,
     {"EF 04 DF AA 00 14", "15 03 91 3A 0F 01"}},
    {"depot entry", WithoutSound(&PAM::CreateDepotEntryAction), {Status::SlowBackward}, SoundID::NoSound,
     {"EF 04 3F 3A 00 0F", "15 03 91 3A 0F 01"}},

    {"depot", &PAM::CreateDepotAction, Forward, SoundID::WashingStationForwardEmbedded1,
     {"EF 04 DF AA 03 0D", "ss 01 EF 61 40 01", "19 84 3F 3A 15 46", "15 03 91 3A 0F 01"}},
    {"depot", &PAM::CreateDepotAction, Forward, SoundID::WorkshopForwardRecord,
     {"EF 04 DF AA 03 0D", "ss 01 EF 61 40 01", "19 84 3F 3A 15 46", "15 03 91 3A 0F 01"}},
    {"depot", &PAM::CreateDepotAction, Backward, SoundID::WashingStationForwardEmbedded1,
     {"EF 04 0F 00 0F 02", "11 84 DF AA 05 32", "15 03 91 3A 0F 01"}},

    {"blaze", &PAM::CreateBlazeActionTunnelAction, Forward, SoundID::BlazeActionEmbedded1,
     {"EF 04 DF AA 03 12", "ss 01 3F 6A 0F 01", "ss 01 3F 6A 0F 01", "EF 04 0F 00 0F 01"}},
    {"blaze", &PAM::CreateBlazeActionTunnelAction, Forward, SoundID::BlazeActionRecord,
     {"EF 04 DF AA 03 12", "ss 01 3F 6A 0F 01", "EF 04 0F 00 0F 01"}},
    {"blaze", &PAM::CreateBlazeActionTunnelAction, Backward, SoundID::BlazeActionEmbedded3,
     {"EF 04 00 00 03 09", "ss 01 3F 6A 0F 01", "ss 01 3F 6A 0F 01", "EF 04 0F 00 0F 01"}},
    {"blaze", &PAM::CreateBlazeActionTunnelAction, Backward, SoundID::BlazeActionRecord,
     {"EF 04 00 00 03 09", "ss 01 3F 6A 0F 01", "EF 04 0F 00 0F 01"}},

    {"cascade bridge", &PAM::CreateCascadeBridgeAction, Forward, SoundID::CascadeBridgeEmbedded,
     {"ss 84 EF 2A 02 37", "EF 04 DF AA 08 01"}},
    {"cascade bridge", &PAM::CreateCascadeBridgeAction, Backward, SoundID::CascadeBridgeEmbedded,
     {"ss 84 EF 2A 12 37", "EF 04 3F 3A 18 01"}},

    {"cascade tunnel", &PAM::CreateCascadeTunnelAction, Forward, SoundID::CascadeTunnelEmbedded1,
     {"ss 04 3F 6A 08 1E", "00 01 3F 5A 00 01", "EF 04 DF AA 00 01"}},
    {"cascade tunnel", &PAM::CreateCascadeTunnelAction, Backward, SoundID::CascadeTunnelRecorded,
     {"ss 04 3F 6A 18 1E", "00 01 3F 5A 00 01", "EF 04 DF AA 00 01"}},

    {"canyon", &PAM::CreateCanyonActionTunnelAction, Forward, SoundID::CanyonActionTunnelEmbedded2,
     {"ss 01 3F 9A 08 01", "EF 04 DF AA 00 01"}},
    {"canyon", &PAM::CreateCanyonActionTunnelAction, Backward, SoundID::CanyonActionTunnelRecorded,
     {"ss 01 3F 9A 18 01", "EF 04 3F 3A 00 01"}},

    {"wobble", &PAM::CreateWobbleTunnelAction, Forward, SoundID::WobbleTunnelEmbedded1,
     {"EF 04 0F 00 0F 03", "ss 01 EF 2A 18 01"}},
    {"wobble", &PAM::CreateWobbleTunnelAction, Backward, SoundID::WobbleTunnelRecorded,
     {"EF 04 0F 00 0F 03", "ss 01 EF 2A 08 01"}},

    {"turnpike open", WithoutSound(&PAM::CreateTurnpikeOpenAction), Forward, SoundID::NoSound,
     {"15 01 3F 3A 0F 01", "11 01 00 00 00 01"}},
    {"turnpike open", WithoutSound(&PAM::CreateTurnpikeOpenAction), Backward, SoundID::NoSound,
     {"15 01 3F 3A 0F 01", "11 04 3F 3A 08 0C", "00 04 0F 00 0F 01"}},

    {"turnpike closed", WithoutSound(&PAM::CreateTurnpikeClosedAction), Forward, SoundID::NoSound,
     {"EF 84 DF 9A 03 03", "AD 01 00 00 00 01", "EF 04 DF AA 08 01"}},
    {"turnpike closed", WithoutSound(&PAM::CreateTurnpikeClosedAction), Backward, SoundID::NoSound,
     {"EF 84 DF 9A 13 03", "AD 01 00 00 00 01", "EF 04 DF AA 18 01"}},

    {"moonlit station", &PAM::CreateMoonlitStationAction, Forward, SoundID::MoonlitStationEmbedded1,
     {"EF 04 DF AA 0F 01", "ss 01 01 3A 00 01", "ss 01 00 0A 00 01", "EF 04 DF AA 08 01"}},
    {"moonlit station", &PAM::CreateMoonlitStationAction, Forward, SoundID::MoonlitStationRecorded,
     {"EF 04 DF AA 0F 01", "ss 01 01 3A 00 01", "EF 04 DF AA 08 01"}},
    {"moonlit station", &PAM::CreateMoonlitStationAction, Backward, SoundID::MoonlitStationEmbedded2,
     {"EF 04 3F 3A 18 03", "ss 01 01 3A 0F 01", "ss 01 00 0A 00 01", "EF 04 3F 3A 18 01"}},
    {"moonlit station", &PAM::CreateMoonlitStationAction, Backward, SoundID::MoonlitStationRecorded,
     {"EF 04 3F 3A 18 03", "ss 01 01 3A 0F 01", "EF 04 3F 3A 18 01"}},

    {"moonlit entry", WithoutSound(&PAM::CreateMoonlitEntryAction), Forward, SoundID::NoSound,
     {"EF 84 DF AA 03 46", "EF 04 DF AA 08 01"}},
    {"moonlit entry", WithoutSound(&PAM::CreateMoonlitEntryAction), Backward, SoundID::NoSound,
     {"EF 84 3F 3A 13 46", "EF 04 3F 3A 18 01"}},

    {"moonlit platform", WithoutSound(&PAM::CreateMoonlitPlatformAction), Forward, SoundID::NoSound,
     {"EF 04 DF 3A 03 16", "BD 01 00 0A 0F 01", "BD 01 00 0A 00 01", "EF 04 0F 00 0F 01"}},
    {"moonlit platform", WithoutSound(&PAM::CreateMoonlitPlatformAction), Backward, SoundID::NoSound,
     {"EF 04 DF 3A 13 0A", "BD 01 00 0A 0F 01", "BD 01 00 0A 00 01", "EF 04 0F 00 0F 01"}},

    {"dusk", &PAM::CreateDuskTunnelAction, Forward, SoundID::DuskTunnelEmbedded2,
     {"ss 01 01 3A 08 01", "ss 01 00 0A 00 01", "EF 04 DF AA 08 01"}},
    {"dusk", &PAM::CreateDuskTunnelAction, Forward, SoundID::DuskTunnelRecorded,
     {"ss 01 01 3A 08 01", "EF 04 DF AA 08 01"}},
    {"dusk", &PAM::CreateDuskTunnelAction, Backward, SoundID::DuskTunnelEmbedded1,
     {"ss 01 01 3A 18 01", "ss 01 00 0A 00 01", "EF 04 3F 3A 18 01"}},
    {"dusk", &PAM::CreateDuskTunnelAction, Backward, SoundID::DuskTunnelRecorded,
     {"ss 01 01 3A 18 01", "EF 04 3F 3A 18 01"}},
};

// Turns the steps into text so that a failed comparison prints readable bytes. An action without
// steps gives an empty list.
std::vector<std::string> StepTexts(const StorePortalAction& action)
{
    std::vector<std::string> texts;
    for (const auto& step : action.Steps()) texts.push_back(Spaced(common::Bytes(step.begin(), step.end())));
    return texts;
}

// Takes the steps by value, so filling in a sound leaves the shared table untouched. With the
// sound byte A5, "ss 01 3F 6A 0F 01" becomes "A5 01 3F 6A 0F 01". The letter s is no hex digit, so
// a real byte can't be mistaken for the placeholder.
std::vector<std::string> WithSound(std::vector<std::string> steps, SoundID sound)
{
    const std::string ss = Spaced(common::Bytes{static_cast<std::uint8_t>(sound)});
    for (auto& step : steps) {
        if (step.starts_with("ss")) step.replace(0, 2, ss);
    }
    return steps;
}

TEST(PortalActionCatalogue, EveryProgramEncodesItsStepsForEveryStatus)
{
    for (const auto& row : Catalogue) {
        for (const Status status : row.statuses) {
            // A non-fatal check, so one wrong row doesn't hide the rows after it; the message
            // identifies the failing combination.
            EXPECT_EQ(StepTexts(row.build(status, row.sound)), WithSound(row.steps, row.sound))
                << row.program << " " << ToString(status) << " " << ToString(row.sound);
        }
    }
}

TEST(PortalActionCatalogue, CoversEveryStatusOfEveryProgram)
{
    std::map<std::string, std::set<Status>> covered;
    // The set ignores repeats: "dusk" lists the forward statuses twice, once per kind of sound,
    // yet they count as three.
    for (const auto& row : Catalogue) covered[row.program].insert(row.statuses.begin(), row.statuses.end());
    // Has to be raised when a program is added. A misspelt name also shows up here, as an extra
    // entry.
    EXPECT_EQ(covered.size(), 13U);
    for (const auto& [program, statuses] : covered) EXPECT_EQ(statuses.size(), 6U) << program;
}

TEST(PortalActionCatalogue, StatusesOutsideTheEnumerationFailInThreeDistinctWays)
{
    // The valid statuses are numbered 0 to 5, so 6 is the first value past the end.
    const auto outside = static_cast<Status>(6);
    const auto sound = SoundID::NoSound;

    const std::pair<Program, const char*> argumentErrors[] = {
        {WithoutSound(&PAM::CreateDepotEntryAction), "Cannot create a depot entry action for engine status 6."},
        {&PAM::CreateDepotAction, "Cannot create a depot action for engine status 6."},
        {&PAM::CreateBlazeActionTunnelAction, "Cannot create a blaze action tunnel action for engine status 6."},
    };
    // These three builders must throw the plain argument error with this exact text. The
    // out-of-range handler stands first because handlers are tried in order: placed after a
    // handler for a base class, it would never be reached.
    for (const auto& [build, text] : argumentErrors) {
        try {
            (void)build(outside, sound);
            // Reached only if the builder returns normally, which would otherwise let the test
            // pass unnoticed.
            ADD_FAILURE() << "no error for: " << text;
        } catch (const common::ArgumentOutOfRangeError&) {
            ADD_FAILURE() << "out-of-range error instead of: " << text;
        } catch (const common::ArgumentError& e) {
            EXPECT_STREQ(e.what(), text);
        }
    }

    // These seven, the three above and the three below make up the thirteen programs of the
    // catalogue.
    const Program outOfRange[] = {
        &PAM::CreateWobbleTunnelAction, WithoutSound(&PAM::CreateTurnpikeOpenAction),
        WithoutSound(&PAM::CreateTurnpikeClosedAction), &PAM::CreateMoonlitStationAction,
        WithoutSound(&PAM::CreateMoonlitEntryAction), WithoutSound(&PAM::CreateMoonlitPlatformAction),
        &PAM::CreateDuskTunnelAction,
    };
    for (const auto& build : outOfRange) {
        try {
            (void)build(outside, sound);
            ADD_FAILURE() << "no error";
        } catch (const common::ArgumentOutOfRangeError& e) {
            // Here the parameter name is the checked part; the message text is left open.
            EXPECT_EQ(e.ParamName(), "engineStatus");
        }
    }

    // These three builders don't throw. The bridge and the canyon return no steps, while the
    // cascade tunnel loses just its sound step, the only one that differs by direction, and keeps
    // the two that follow. Callers therefore get no error to react to.
    EXPECT_TRUE(PAM::CreateCascadeBridgeAction(outside, sound).Steps().empty());
    EXPECT_TRUE(PAM::CreateCanyonActionTunnelAction(outside, sound).Steps().empty());
    EXPECT_EQ(StepTexts(PAM::CreateCascadeTunnelAction(outside, sound)),
              (std::vector<std::string>{"00 01 3F 5A 00 01", "EF 04 DF AA 00 01"}));
}

/// Which program each accessory's six store requests carry, and with which slot.
struct DispatchRow {
    SoundTarget target;
    SoundSkin skin;
    // Expected first payload byte of the request, the number that identifies the accessory.
    int tag;
    Program program;
    // The sound that the target and skin together should resolve to; it is passed to the program
    // when the expected steps are built.
    SoundID slot;
};

TEST(PortalActionCatalogue, StoreRequestsCarryTheProgramOfTheirTagPerStatus)
{
    // The wash and the workshop share one builder and are told apart by tag and sound. Rows with
    // NoSound use various skins, since the skin must not matter there. For the cascade bridge,
    // Skin5 resolves to its single embedded sound.
    const DispatchRow rows[] = {
        {SoundTarget::DepotEntry, SoundSkin::Skin1, 77, WithoutSound(&PAM::CreateDepotEntryAction), SoundID::NoSound},
        {SoundTarget::DepotWash, SoundSkin::Skin2, 78, &PAM::CreateDepotAction, SoundID::WashingStationForwardEmbedded2},
        {SoundTarget::DepotWorkShop, SoundSkin::RecordedSound, 79, &PAM::CreateDepotAction, SoundID::WorkshopForwardRecord},
        {SoundTarget::CascadeBridge, SoundSkin::Skin5, 80, &PAM::CreateCascadeBridgeAction, SoundID::CascadeBridgeEmbedded},
        {SoundTarget::CascadeTunnel, SoundSkin::Skin3, 81, &PAM::CreateCascadeTunnelAction, SoundID::CascadeTunnelEmbedded3},
        {SoundTarget::CanyonActionTunnel, SoundSkin::Skin1, 82, &PAM::CreateCanyonActionTunnelAction,
         SoundID::CanyonActionTunnelEmbedded1},
        {SoundTarget::BlazeActionTunnel, SoundSkin::RecordedSound, 84, &PAM::CreateBlazeActionTunnelAction,
         SoundID::BlazeActionRecord},
        {SoundTarget::WobbleTunnel, SoundSkin::Skin2, 85, &PAM::CreateWobbleTunnelAction, SoundID::WobbleTunnelEmbedded2},
        {SoundTarget::TurnpikeClosed, SoundSkin::Skin4, 86, WithoutSound(&PAM::CreateTurnpikeClosedAction), SoundID::NoSound},
        {SoundTarget::TurnpikeOpen, SoundSkin::Skin5, 87, WithoutSound(&PAM::CreateTurnpikeOpenAction), SoundID::NoSound},
        {SoundTarget::MoonlitEntry, SoundSkin::Skin1, 88, WithoutSound(&PAM::CreateMoonlitEntryAction), SoundID::NoSound},
        {SoundTarget::MoonlitStation, SoundSkin::RecordedSound, 89, &PAM::CreateMoonlitStationAction,
         SoundID::MoonlitStationRecorded},
        {SoundTarget::MoonlitPlatform, SoundSkin::Skin3, 90, WithoutSound(&PAM::CreateMoonlitPlatformAction), SoundID::NoSound},
        {SoundTarget::DuskTunnel, SoundSkin::Skin1, 91, &PAM::CreateDuskTunnelAction, SoundID::DuskTunnelEmbedded1},
    };
    for (const auto& row : rows) {
        const auto requests = TavoMessageBuilder::CreatePortalActionRequests(row.target, row.skin);
        // Fatal on purpose, because the loop below indexes six requests; a wrong count ends the
        // whole test, including the later rows.
        ASSERT_EQ(requests.size(), 6U) << ToString(row.target);
        // The position in the list is the status number, so the order of the requests is checked
        // too.
        for (std::size_t status = 0; status < 6; ++status) {
            const auto& request = requests[status];
            // Held as a copy, because the action returned by the program is a temporary that is
            // gone after this statement.
            const auto steps = row.program(static_cast<Status>(status), row.slot).Steps();
            // The payload starts with tag, status and number of steps, followed by the steps back
            // to back without separators. The count has to match the steps appended below.
            common::Bytes payload{static_cast<std::uint8_t>(row.tag), static_cast<std::uint8_t>(status),
                                  static_cast<std::uint8_t>(steps.size())};
            for (const auto& step : steps) payload.insert(payload.end(), step.begin(), step.end());

            EXPECT_EQ(request.MessageId(), TavoMessageIdentifier::StorePortalActionRequest);
            EXPECT_FALSE(request.SendWithResponseFromBluetoothLayer());
            EXPECT_EQ(Spaced(*request.Payload()), Spaced(payload)) << ToString(row.target) << " status " << status;
        }
    }
}

TEST(PortalActionCatalogue, DepotEntryRequestsHaveTheirStepCountsAndSizes)
{
    const auto requests = TavoMessageBuilder::CreatePortalActionRequests(SoundTarget::DepotEntry, SoundSkin::Skin1);
    std::vector<int> counts;
    std::vector<std::size_t> sizes;
    for (const auto& request : requests) {
        // Index 2 is the step count, after the tag and the status.
        counts.push_back((*request.Payload())[2]);
        sizes.push_back(request.Payload()->size());
    }
    EXPECT_EQ(counts, (std::vector<int>{3, 2, 3, 3, 2, 3}));
    // Three header bytes plus six per step: 3 + 3 * 6 = 21 and 3 + 2 * 6 = 15. The shorter
    // payloads at positions 1 and 4 belong to the slow statuses.
    EXPECT_EQ(sizes, (std::vector<std::size_t>{21, 15, 21, 21, 15, 21}));
}

TEST(PortalActionCatalogue, AFourStepProgramIsA31ByteFrameWrittenWithoutResponse)
{
    const auto requests = TavoMessageBuilder::CreatePortalActionRequests(SoundTarget::BlazeActionTunnel, SoundSkin::Skin1);
    const auto frame = requests[0].RawBytes();
    // Four steps make a payload of 3 + 4 * 6 = 27 bytes; the start byte, length, identifier and
    // checksum add four more.
    EXPECT_EQ(frame.size(), 31U);
    // The length 1C is 28, the identifier plus 27 payload bytes, and 54 is tag 84 in hex. The
    // bytes from 1C up to the last 01 sum to 0x725, and DB raises that to 0x800, so the low byte
    // becomes zero.
    EXPECT_EQ(Spaced(frame),
              "AA 1C 50 54 00 04 EF 04 DF AA 03 12 A5 01 3F 6A 0F 01 A5 01 3F 6A 0F 01 EF 04 0F 00 0F 01 DB");
}

}  // namespace
}  // namespace toytrain::protocol
