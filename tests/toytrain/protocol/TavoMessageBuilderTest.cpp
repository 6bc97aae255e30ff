/*
 * Checks the builder that turns high-level requests into ordered lists of frames, waits and
 * pauses. Changing the sound of an accessory with selectable sounds stores six programs, one per
 * engine status, waits for the response, then plays the new sound as a preview; other targets get
 * a plain change request and a wait. Changing all sounds stores programs for the accessories a
 * callback enables, then sends one request for all targets. Describe renders such lists as text,
 * so that content and order are compared together.
 */
#include <gtest/gtest.h>

#include <optional>

#include <fmt/format.h>

#include "common/Errors.h"
#include "toytrain/protocol/PortalActionMessages.h"
#include "toytrain/protocol/TavoMessageBuilder.h"
#include "tests/toytrain/protocol/Hex.h"

namespace toytrain::protocol {
namespace {

using testing::Spaced;
using Builder = TavoMessageBuilder;
using T = TavoCommandMessage;
using SoundTarget = T::SoundTarget;
using SoundSkin = T::SoundSkin;
using SoundID = T::SoundID;
using Id = TavoMessageIdentifier;
using Messages = std::vector<TavoCommandMessage>;

// The order matters: the slot table below lists its columns in the same order, and one index is
// used for both.
constexpr SoundSkin AllSkins[] = {SoundSkin::Skin1, SoundSkin::Skin2, SoundSkin::Skin3,
                                  SoundSkin::Skin4, SoundSkin::Skin5, SoundSkin::RecordedSound};

/// One line per entry, as an executor sees it.
std::vector<std::string> Describe(const Messages& messages)
{
    std::vector<std::string> lines;
    for (const auto& m : messages) {
        // The type is examined first because RawBytes throws for pauses and waits.
        switch (m.Type()) {
        case TavoCommandMessageType::SendMessage:
            // The parentheses are required, since + binds tighter than the conditional operator
            // and would otherwise join the frame to the second text alone.
            lines.push_back((m.SendWithResponseFromBluetoothLayer() ? "write " : "write-without-response ") +
                            Spaced(m.RawBytes()));
            break;
        case TavoCommandMessageType::TimeDelay: lines.push_back(fmt::format("delay {}", m.Delay())); break;
        case TavoCommandMessageType::WaitForResponse: lines.push_back("wait " + ToString(m.MessageId())); break;
        }
    }
    return lines;
}

std::vector<std::string> Describe(const TavoCommandMessage& message) { return Describe(Messages{message}); }

// Direction and speed share one byte: Backward with Speed5 is 15. Neutral drops the direction, so
// both directions give 00.
TEST(TavoMessageBuilder, SingleMessagesAreWrittenWithResponseWithTheirPayloads)
{
    using D = T::RemoteControlDirection;
    using S = T::RemoteControlSpeed;
    const std::pair<TavoCommandMessage, const char*> cases[] = {
        {Builder::CreateRemoteControlMessage(D::Forward, S::Speed3), "write AA 02 01 03 FA"},
        {Builder::CreateRemoteControlMessage(D::Backward, S::Speed5), "write AA 02 01 15 E8"},
        {Builder::CreateRemoteControlMessage(D::Backward, S::Speed8), "write AA 02 01 18 E5"},
        {Builder::CreateRemoteControlMessage(D::Backward, S::Neutral), "write AA 02 01 00 FD"},
        {Builder::CreateRemoteControlMessage(D::Forward, S::Neutral), "write AA 02 01 00 FD"},
        {Builder::CreateSetLightColorMessage(T::LightState::Red), "write AA 02 02 3A C2"},
        {Builder::CreateSetLightColorMessage(T::LightState::Off), "write AA 02 02 00 FC"},
        {Builder::CreatePlayRecordedSoundMessage(true), "write AA 02 03 01 FA"},
        {Builder::CreatePlayRecordedSoundMessage(false), "write AA 02 03 00 FB"},
        {Builder::CreatePlaySoundMessage(SoundID::CascadeTunnelEmbedded1), "write AA 02 0A 99 5B"},
        {Builder::CreateTrainStatusRequestMessage(), "write AA 02 51 00 AD"},
        {Builder::CreateFirmwareRequest(), "write AA 02 54 00 AA"},
        {Builder::CreateChangeStationSoundRequestMessage(T::StationSoundId::StationTokyo), "write AA 03 56 06 F6 AB"},
        {Builder::CreateFactoryResetRequestMessage(), "write AA 03 71 5A A5 8D"},
        {Builder::CreateTagConfigureRequest(T::TagID::BlazeActionTunnel, T::EngineStatus::SlowBackward),
         "write AA 03 52 54 04 53"},
    };
    // Describe also shows the write mode, so a message that lost its request for a response would
    // fail here even with the right bytes.
    for (const auto& [message, line] : cases) EXPECT_EQ(Describe(message), std::vector<std::string>{line});
}

TEST(TavoMessageBuilder, EveryFactoryResetRequestCarriesTheSameConfirmationPair)
{
    const auto first = Builder::CreateFactoryResetRequestMessage();
    const auto second = Builder::CreateFactoryResetRequestMessage();
    EXPECT_EQ(*first.Payload(), *second.Payload());
    // Compares the pointers, not the bytes. Payloads are shared by pointer, so a common buffer
    // would let a change to one request alter the others.
    EXPECT_NE(first.Payload(), second.Payload());
}

TEST(TavoMessageBuilder, DelayMessageIsAPauseWithoutPayload)
{
    const auto pause = Builder::CreateDelayMessage(0.25F);
    EXPECT_EQ(pause.Type(), TavoCommandMessageType::TimeDelay);
    // 0.25 is exact in binary floating point, so plain equality is reliable.
    EXPECT_EQ(pause.Delay(), 0.25F);
    EXPECT_EQ(pause.Payload(), nullptr);
}

// In the payload, 39 is the horn target and F1 the second skin. The wait follows the request so
// that the list does not run on before the answer arrives.
TEST(TavoMessageBuilder, ChangingTheHornSoundIsOneRequestAndAWait)
{
    EXPECT_EQ(Describe(Builder::CreateChangeSoundRequestMessages(SoundTarget::Horn, SoundSkin::Skin2)),
              (std::vector<std::string>{"write AA 03 56 39 F1 7D", "wait ChangeSoundResponse"}));
}

// Accessories such as DepotEntry or CascadeBridge do have programs, but no sound to choose
// between. For a sound change they are treated like the train's own targets and no program is
// stored.
TEST(TavoMessageBuilder, TargetsWithoutASoundChoiceGetADefaultChangeRequest)
{
    for (const SoundTarget target : {SoundTarget::Forward, SoundTarget::Station, SoundTarget::AllSoundTargets,
                                     SoundTarget::DepotEntry, SoundTarget::CascadeBridge,
                                     SoundTarget::MoonlitPlatform, SoundTarget::TurnpikeClosed}) {
        const auto messages = Builder::CreateChangeSoundRequestMessages(target, SoundSkin::Skin3);
        ASSERT_EQ(messages.size(), 2U) << ToString(target);
        // The payload is the target's own number followed by the skin code; 242 stands for Skin3,
        // one above the 241 sent for Skin2.
        EXPECT_EQ(*messages[0].Payload(), (common::Bytes{static_cast<std::uint8_t>(target), 242}));
        EXPECT_EQ(messages[1].Type(), TavoCommandMessageType::WaitForResponse);
        EXPECT_EQ(messages[1].MessageId(), Id::ChangeSoundResponse);
    }
}

// Nine entries: six program requests, one wait covering them all, one play command and one pause.
// The pause comes last, so whatever is run after this list starts after it.
TEST(TavoMessageBuilder, ChangingTheCascadeTunnelSoundStoresSixProgramsWaitsAndPreviews)
{
    const auto messages = Builder::CreateChangeSoundRequestMessages(SoundTarget::CascadeTunnel, SoundSkin::Skin1);
    ASSERT_EQ(messages.size(), 9U);
    for (int status = 0; status < 6; ++status) {
        const auto& request = messages[status];
        EXPECT_EQ(request.MessageId(), Id::StorePortalActionRequest);
        // The program requests go out without a Bluetooth-layer response; the wait entry after
        // them provides the synchronisation.
        EXPECT_FALSE(request.SendWithResponseFromBluetoothLayer());
        EXPECT_EQ((*request.Payload())[0], 81);
        EXPECT_EQ((*request.Payload())[1], status);
        // A three-byte prefix of tag, engine status and one more byte comes before the steps.
        // Index 3 is therefore the first step's sound byte, here 153, the tunnel's Skin1 slot.
        EXPECT_EQ((*request.Payload())[3], 153) << "the program's first step plays the chosen slot";
    }
    // 99 is 153 in hex, so the preview plays the same slot that the stored programs use.
    const auto tail = Describe(Messages(messages.begin() + 6, messages.end()));
    EXPECT_EQ(tail, (std::vector<std::string>{"wait StorePortalActionResponse", "write AA 02 0A 99 5B", "delay 2"}));
}

/// The slot each skin gives a selectable accessory, nothing for skins without one.
struct SlotRow {
    SoundTarget target;
    std::array<std::optional<int>, 6> slots;  // Skin1 .. Skin5, RecordedSound
};

// Each row holds three consecutive built-in slots followed by the recording slot, such as 141 to
// 143 and then 144. The fourth and fifth skins have no slot on these accessories.
const SlotRow SlotTable[] = {
    {SoundTarget::DepotWash, {141, 142, 143, std::nullopt, std::nullopt, 144}},
    {SoundTarget::DepotWorkShop, {145, 146, 147, std::nullopt, std::nullopt, 148}},
    {SoundTarget::BlazeActionTunnel, {165, 166, 167, std::nullopt, std::nullopt, 168}},
    {SoundTarget::CascadeTunnel, {153, 154, 155, std::nullopt, std::nullopt, 156}},
    {SoundTarget::CanyonActionTunnel, {157, 158, 159, std::nullopt, std::nullopt, 160}},
    {SoundTarget::WobbleTunnel, {169, 170, 171, std::nullopt, std::nullopt, 172}},
    {SoundTarget::MoonlitStation, {185, 186, 187, std::nullopt, std::nullopt, 188}},
    {SoundTarget::DuskTunnel, {193, 194, 195, std::nullopt, std::nullopt, 196}},
};

TEST(TavoMessageBuilder, SelectableAccessoriesPreviewTheSlotOfTheirSkinOrOnlyWait)
{
    for (const auto& row : SlotTable) {
        for (std::size_t i = 0; i < 6; ++i) {
            const SoundSkin skin = AllSkins[i];
            const auto messages = Builder::CreateChangeSoundRequestMessages(row.target, skin);
            const auto where = ToString(row.target) + " " + ToString(skin);
            // Without a slot there is nothing to store or preview, yet the wait is still emitted.
            // Whoever runs the list must cope with a wait that no request comes before.
            if (!row.slots[i]) {
                EXPECT_EQ(Describe(messages), std::vector<std::string>{"wait StorePortalActionResponse"}) << where;
                continue;
            }
            ASSERT_EQ(messages.size(), 9U) << where;
            // The first six entries have to equal what CreatePortalActionRequests gives for the
            // same target and skin, so both entry points stay in step.
            EXPECT_EQ(Describe(Messages(messages.begin(), messages.begin() + 6)),
                      Describe(Builder::CreatePortalActionRequests(row.target, skin)))
                << where;
            EXPECT_EQ(messages[6].MessageId(), Id::StorePortalActionResponse) << where;
            EXPECT_EQ(messages[7].MessageId(), Id::PlaySoundByID) << where;
            EXPECT_EQ(*messages[7].Payload(), common::Bytes{static_cast<std::uint8_t>(*row.slots[i])}) << where;
            EXPECT_EQ(messages[8].Type(), TavoCommandMessageType::TimeDelay) << where;
            EXPECT_EQ(messages[8].Delay(), 2.0F) << where;
        }
    }
}

TEST(TavoMessageBuilder, SkinOutsideTheEnumerationGivesSelectableAccessoriesNoSlot)
{
    // An unknown skin value is treated like a skin without a slot: no requests and no error.
    const auto skin = static_cast<SoundSkin>(7);
    EXPECT_TRUE(Builder::CreatePortalActionRequests(SoundTarget::DuskTunnel, skin).empty());
    EXPECT_EQ(Describe(Builder::CreateChangeSoundRequestMessages(SoundTarget::DepotWash, skin)),
              std::vector<std::string>{"wait StorePortalActionResponse"});
}

// These two accessories ignore the skin altogether, so even the unnamed value 0 added here yields
// the full six requests. Selectable accessories would return none for it.
TEST(TavoMessageBuilder, CascadeBridgeAndMoonlitPlatformKeepTheirOneSlotForAnySkin)
{
    std::vector<SoundSkin> skins(std::begin(AllSkins), std::end(AllSkins));
    skins.push_back(static_cast<SoundSkin>(0));
    for (const SoundSkin skin : skins) {
        const auto bridge = Builder::CreatePortalActionRequests(SoundTarget::CascadeBridge, skin);
        ASSERT_EQ(bridge.size(), 6U) << ToString(skin);
        for (const auto& request : bridge) EXPECT_EQ((*request.Payload())[3], 149) << ToString(skin);
        // 50 is the tag 80, 00 the engine status and 02 matches the two six-byte steps that
        // follow. The first step starts with 95, slot 149; the second starts with EF, the
        // stop-playing sound.
        EXPECT_EQ(Spaced(*bridge[0].Payload()), "50 00 02 95 84 EF 2A 02 37 EF 04 DF AA 08 01");

        const auto platform = Builder::CreatePortalActionRequests(SoundTarget::MoonlitPlatform, skin);
        ASSERT_EQ(platform.size(), 6U) << ToString(skin);
        EXPECT_EQ((*platform[0].Payload())[0], 90);
    }
}

// A skin without selectable slots, such as Skin4, must not empty the list for these accessories,
// as their programs do not depend on it.
TEST(TavoMessageBuilder, FixedProgramAccessoriesGetTheirSixRequestsForAnySkin)
{
    for (const SoundTarget target : {SoundTarget::DepotEntry, SoundTarget::TurnpikeOpen,
                                     SoundTarget::TurnpikeClosed, SoundTarget::MoonlitEntry}) {
        for (const SoundSkin skin : AllSkins) {
            EXPECT_EQ(Builder::CreatePortalActionRequests(target, skin).size(), 6U) << ToString(target);
        }
    }
}

// The text is the one ToTagID produces for a target without a tag. A sound change for the same
// target does not fail, because it takes the plain request path.
TEST(TavoMessageBuilder, PortalActionRequestsForATargetWithoutTagAreRefused)
{
    try {
        (void)Builder::CreatePortalActionRequests(SoundTarget::Forward, SoundSkin::Skin1);
        FAIL() << "no error";
    } catch (const common::ArgumentError& e) {
        EXPECT_STREQ(e.what(), "No specific tag ID defined for SoundTarget 'Forward'.");
    }
}

// With every accessory disabled no program is stored, so there is no wait for a program response
// either. AA is the number for all targets and F0 the code for Skin1.
TEST(TavoMessageBuilder, ChangeAllWithNoEnabledAccessoryIsOnlyTheAllTargetsRequestAndItsWait)
{
    const auto messages =
        Builder::CreateChangeAllSoundRequestMessages(SoundSkin::Skin1, [](SoundTarget) { return false; });
    EXPECT_EQ(Describe(messages), (std::vector<std::string>{"write AA 03 56 AA F0 0D", "wait ChangeSoundResponse"}));
}

// The callback is asked once per selectable accessory. DuskTunnel comes before MoonlitStation, the
// reverse of the slot table above, and accessories with fixed programs are not offered.
TEST(TavoMessageBuilder, ChangeAllAsksForEverySelectableAccessoryInItsOrder)
{
    std::vector<SoundTarget> asked;
    (void)Builder::CreateChangeAllSoundRequestMessages(SoundSkin::Skin2, [&](SoundTarget target) {
        asked.push_back(target);
        return true;
    });
    EXPECT_EQ(asked, (std::vector<SoundTarget>{SoundTarget::DepotWash, SoundTarget::DepotWorkShop,
                                               SoundTarget::BlazeActionTunnel, SoundTarget::CascadeTunnel,
                                               SoundTarget::CanyonActionTunnel, SoundTarget::WobbleTunnel,
                                               SoundTarget::DuskTunnel, SoundTarget::MoonlitStation}));
}

TEST(TavoMessageBuilder, ChangeAllStoresTheEnabledProgramsThenWaitsOnceWithoutPreview)
{
    const auto messages = Builder::CreateChangeAllSoundRequestMessages(SoundSkin::Skin3, [](SoundTarget target) {
        // The condition names MoonlitStation first on purpose of comparison: the output follows
        // the builder's order, with DepotWash ahead.
        return target == SoundTarget::MoonlitStation || target == SoundTarget::DepotWash;
    });
    auto expected = Describe(Builder::CreatePortalActionRequests(SoundTarget::DepotWash, SoundSkin::Skin3));
    const auto moonlit = Describe(Builder::CreatePortalActionRequests(SoundTarget::MoonlitStation, SoundSkin::Skin3));
    expected.insert(expected.end(), moonlit.begin(), moonlit.end());
    // One wait covers all twelve program requests. It stands before the request for all targets,
    // so the programs are answered for before the next change is asked.
    expected.push_back("wait StorePortalActionResponse");
    expected.push_back("write AA 03 56 AA F2 0B");
    expected.push_back("wait ChangeSoundResponse");
    EXPECT_EQ(Describe(messages), expected);
}

// Every accessory is enabled, but Skin4 has no slot on them, so no program is produced. The wait
// depends on programs actually stored, unlike the change of a single accessory, which keeps its
// wait.
TEST(TavoMessageBuilder, ChangeAllToASkinWithoutAccessorySlotsDoesNotWaitForPrograms)
{
    const auto messages =
        Builder::CreateChangeAllSoundRequestMessages(SoundSkin::Skin4, [](SoundTarget) { return true; });
    EXPECT_EQ(Describe(messages), (std::vector<std::string>{"write AA 03 56 AA F3 0A", "wait ChangeSoundResponse"}));
}

}  // namespace
}  // namespace toytrain::protocol
