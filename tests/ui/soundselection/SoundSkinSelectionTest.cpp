/*
 * Checks how a chosen sound or skin travels from a button tap to the simulated engine and back to
 * the marks on the buttons. A tap marks its button at once; the engine's answer confirms the
 * choice, while silence or a missing train puts the mark back to the last confirmed one. The tests
 * look at both ends: what the engine stored or received, and what the button groups and the
 * selection's state show. Leaving a toy with ChooseToy and returning to it makes the panel show
 * the stored choice again, which exposes a mark that was changed on the button alone.
 */
#include "ui/soundselection/SoundSkinSelection.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <set>

#include "toytrain/link/MessageEntryExecutor.h"

#include "toytrain/protocol/TavoMessageIdentifier.h"
#include "SoundSelectionScene.h"

using namespace toytrain;
using namespace toytrain::soundselection;
using protocol::TavoMessageIdentifier;
using SoundTarget = protocol::TavoCommandMessage::SoundTarget;

namespace {
// The simulated engine files its sound choices under the raw byte of the target.
constexpr std::uint8_t Byte(SoundTarget target) { return static_cast<std::uint8_t>(target); }

class SoundSkinSelectionTest : public fixtures::SoundSelectionScene {
protected:
    /// Sound changes and accessory programs the engine received.
    std::size_t SoundRequestsReceived() const
    {
        return static_cast<std::size_t>(std::count_if(
            engine->ReceivedWrites().begin(), engine->ReceivedWrites().end(), [](const sim::ReceivedWrite& write) {
                // The message identifier is the third byte. The size is tested first so that a
                // short write is skipped and not read past its end.
                return write.kind == sim::ReceivedWrite::Kind::Command && write.bytes.size() > 3 &&
                       (write.bytes[2] == static_cast<std::uint8_t>(TavoMessageIdentifier::ChangeSoundRequest) ||
                        write.bytes[2] == static_cast<std::uint8_t>(TavoMessageIdentifier::StorePortalActionRequest));
            }));
    }

    bool RunUntilEngineChose(SoundTarget target, std::uint8_t value)
    {
        // Compares against a filled optional, so a target for which the engine holds no choice yet
        // counts as not there and the wait goes on. The wait looks at the engine alone: when it
        // returns, the engine's answer may not have reached the app yet.
        return harness.RunUntil([&] { return engine->SoundChoice(Byte(target)) == std::optional<std::uint8_t>(value); },
                                3.0);
    }

    bool HasProgramsFor(std::uint8_t tag) const
    {
        const auto& programs = engine->Programs();
        // Programs are keyed by a pair whose first part is the tag; one entry with the tag is
        // enough, whatever its second part.
        return std::any_of(programs.begin(), programs.end(), [tag](const auto& entry) { return entry.first.first == tag; });
    }

    bool MissingPackageShown() const
    {
        return engine::SceneManager::IsLoaded(*navigation::Navigator::GetSceneName(navigation::Scene::MissingPackage));
    }
};
}  // namespace

TEST_F(SoundSkinSelectionTest, ASoundChosenForATargetReachesTheEngineAndItsButtonIsMarkedAgainWhenTheToyReturns)
{
    ConnectTrain();
    OpenScene();
    ChooseToy(SoundTarget::Crash);
    // In these tests buttons 1 to 3 of a toy correspond to the engine's values 241 to 243, so
    // button 2 is expected as 242.
    toySoundButtons->Button(2).tap();

    EXPECT_TRUE(RunUntilEngineChose(SoundTarget::Crash, 242));
    EXPECT_EQ(toySoundButtons->selectedButtonIndex(), 2);
    ChooseToy(SoundTarget::Forward);
    EXPECT_EQ(toySoundButtons->selectedButtonIndex(), 0);
    EXPECT_TRUE(toySoundButtons->Button(0).selected());
    ChooseToy(SoundTarget::Crash);
    EXPECT_EQ(toySoundButtons->selectedButtonIndex(), 2);
    EXPECT_TRUE(toySoundButtons->Button(2).selected());
    EXPECT_FALSE(toySoundButtons->Button(0).selected());
    // The single tap is the only sound recorded: neither changing the toy nor restoring its mark
    // may play one.
    EXPECT_EQ(PlayedSounds(), (std::vector<std::string>{"sound_tap"}));
}

TEST_F(SoundSkinSelectionTest, ASkinSwitchesEveryTargetOfTheEngineAndMarksItsSoundForEveryToyItChanged)
{
    ConnectTrain();
    OpenScene();
    ChooseToy(SoundTarget::Crash);
    toySoundButtons->Button(2).tap();
    ASSERT_TRUE(RunUntilEngineChose(SoundTarget::Crash, 242));

    // Crash already has a sound of its own at this point, so the skin has to replace a confirmed
    // choice and not merely fill an empty one.
    skinButtons->Button(1).tap();

    EXPECT_TRUE(RunUntilEngineChose(SoundTarget::Crash, 241));
    EXPECT_EQ(engine->SoundChoice(Byte(SoundTarget::Forward)), std::optional<std::uint8_t>(241));
    // Needs no wait of its own, because a skin sends its programs before it changes the sound of
    // the targets, and that change has just been seen.
    EXPECT_TRUE(HasProgramsFor(static_cast<std::uint8_t>(protocol::TavoCommandMessage::TagID::DepotWash)));
    EXPECT_EQ(skinButtons->selectedButtonIndex(), 1);
    EXPECT_EQ(selection->State().GetSelectedSoundIndexForSoundTarget(SoundTarget::Crash), 1);
    EXPECT_EQ(toySoundButtons->selectedButtonIndex(), 1) << "the toy's earlier choice was replaced by the skin";
    ChooseToy(SoundTarget::Station);
    EXPECT_EQ(stationSoundButtons->selectedButtonIndex(), 1) << "Berlin, the skin's station sound";
    ChooseToy(SoundTarget::DepotWash);
    EXPECT_EQ(toySoundButtons->selectedButtonIndex(), 1);
    ChooseToy(SoundTarget::DuskTunnel);
    EXPECT_EQ(toySoundButtons->selectedButtonIndex(), 0) << "the engine lacks this accessory: its programs stay";

    skinButtons->Button(3).tap();
    ASSERT_TRUE(RunUntilEngineChose(SoundTarget::Crash, 243));
    // The accessory keeps the 1 it got from the earlier skin, while Forward below moves on to 3. A
    // skin must leave a target it has no sound for as it is, not reset it to 0.
    ChooseToy(SoundTarget::DepotWash);
    EXPECT_EQ(toySoundButtons->selectedButtonIndex(), 1) << "the fourth skin has no sound for an accessory";
    ChooseToy(SoundTarget::Forward);
    EXPECT_EQ(toySoundButtons->selectedButtonIndex(), 3);
}

TEST_F(SoundSkinSelectionTest, AnAccessoryTheEngineHasContentForGetsItsProgramsAndLightsUpInTheGallery)
{
    ConnectTrain();
    OpenScene();
    ChooseToy(SoundTarget::DepotWash);
    toySoundButtons->Button(1).tap();

    EXPECT_TRUE(harness.RunUntil(
        [&] { return HasProgramsFor(static_cast<std::uint8_t>(protocol::TavoCommandMessage::TagID::DepotWash)); }, 3.0));
    EXPECT_FALSE(MissingPackageShown());
    // Item 7 is the picture of the chosen accessory. Its alpha is above 0 only while the light-up
    // runs, so this is read right after the programs arrive.
    EXPECT_GT(gallery->Item(7).highlightAlpha(), 0.0f);
}

TEST_F(SoundSkinSelectionTest, ChoosingASoundForAnAccessoryTheEngineLacksOpensTheMissingPackageNoticeAndPutsTheMarkBack)
{
    ConnectTrain();
    OpenScene();
    ChooseToy(SoundTarget::DuskTunnel);
    // Taken before the tap because connecting and opening the scene may have sent requests of
    // their own; only the difference counts.
    const std::size_t requestsBefore = SoundRequestsReceived();

    toySoundButtons->Button(1).tap();
    // Gives a request sent by mistake a full second to arrive before the count is compared.
    harness.RunFor(1.0);

    EXPECT_TRUE(MissingPackageShown());
    EXPECT_EQ(SoundRequestsReceived(), requestsBefore);
    EXPECT_EQ(toySoundButtons->selectedButtonIndex(), 0) << "the engine plays its own sound still";
    // Going away and back reads the stored choice, which must have been put back along with the
    // button.
    ChooseToy(SoundTarget::Forward);
    ChooseToy(SoundTarget::DuskTunnel);
    EXPECT_EQ(toySoundButtons->selectedButtonIndex(), 0);
}

TEST_F(SoundSkinSelectionTest, AStationSoundReachesTheEngineAndIsMarkedWhenTheStationReturns)
{
    ConnectTrain();
    OpenScene();
    ChooseToy(SoundTarget::Station);
    stationSoundButtons->Button(5).tap();

    EXPECT_TRUE(RunUntilEngineChose(SoundTarget::Station, 246));
    ChooseToy(SoundTarget::Forward);
    ChooseToy(SoundTarget::Station);
    EXPECT_EQ(stationSoundButtons->selectedButtonIndex(), 5);
    // The two groups keep separate marks: a choice for the station must not show up on the toy
    // panel.
    EXPECT_EQ(toySoundButtons->selectedButtonIndex(), 0);
}

TEST_F(SoundSkinSelectionTest, ANewConnectionToTheSameEngineMarksWhatItConfirmedThisRun)
{
    ConnectTrain();
    OpenScene();
    ChooseToy(SoundTarget::Station);
    stationSoundButtons->Button(3).tap();
    ASSERT_TRUE(RunUntilEngineChose(SoundTarget::Station, 243));
    // Replaces the station's 243 with 242, so that after the reset the later of two confirmed
    // choices has to win. Crash then gets its own sound on top of the skin, and must keep it.
    skinButtons->Button(2).tap();
    ASSERT_TRUE(RunUntilEngineChose(SoundTarget::Station, 242));
    ChooseToy(SoundTarget::Crash);
    toySoundButtons->Button(3).tap();
    ASSERT_TRUE(RunUntilEngineChose(SoundTarget::Crash, 243));
    // The engine has stored the choice, but the reset below forgets choices that still wait for an
    // answer. These frames let the answer arrive first.
    harness.RunFrames(2);

    // Crash is the current toy here, so both groups checked next must be marked anew by the reset
    // itself, without a change of toy.
    selection->ResetState();

    EXPECT_EQ(skinButtons->selectedButtonIndex(), 2);
    EXPECT_EQ(toySoundButtons->selectedButtonIndex(), 3);
    ChooseToy(SoundTarget::Station);
    EXPECT_EQ(stationSoundButtons->selectedButtonIndex(), 2) << "London, from the skin after Paris";
    ChooseToy(SoundTarget::Forward);
    EXPECT_EQ(toySoundButtons->selectedButtonIndex(), 2);

    selection->ForgetEngineChoices();
    EXPECT_EQ(skinButtons->selectedButtonIndex(), 0) << "a factory reset brings back the engine's own sounds";
    EXPECT_EQ(toySoundButtons->selectedButtonIndex(), 0);
}

TEST_F(SoundSkinSelectionTest, AChoiceWaitingForTheEnginesAnswerIsForgottenByANewConnection)
{
    ConnectTrain();
    OpenScene();
    engine->faults.answerNothing = true;
    ChooseToy(SoundTarget::Crash);
    toySoundButtons->Button(3).tap();
    // A few frames are enough to send the request but far too short for the response timeout, so
    // the choice is still waiting when the reset comes.
    harness.RunFrames(3);
    ASSERT_EQ(toySoundButtons->selectedButtonIndex(), 3);

    selection->ResetState();

    EXPECT_EQ(toySoundButtons->selectedButtonIndex(), 0);
}

TEST_F(SoundSkinSelectionTest, AChoiceTheEngineDoesNotConfirmIsPutBackToTheConfirmedOne)
{
    ConnectTrain();
    OpenScene();
    ChooseToy(SoundTarget::Crash);
    toySoundButtons->Button(1).tap();
    ASSERT_TRUE(RunUntilEngineChose(SoundTarget::Crash, 241));
    // Lets the answer come in, so that button 1 is the confirmed choice to which the first case
    // must return.
    harness.RunFrames(2);

    struct Case {
        const char* name;
        bool answerNothing;
        double answerDelaySeconds;
        int button;
        /// The mark after the wait for the answer.
        int marked;
    };
    // The order matters: the first case falls back to the 1 confirmed above. In the second, the
    // answer comes after 3 s, within the timeout, so 2 stays and becomes the confirmed choice.
    for (const auto& c : {Case{"never answered", true, 0, 3, 1}, Case{"answered 3 s late", false, 3.0, 2, 2}}) {
        SCOPED_TRACE(c.name);
        engine->faults.answerNothing = c.answerNothing;
        engine->faults.answerDelaySeconds = c.answerDelaySeconds;
        toySoundButtons->Button(c.button).tap();
        harness.RunFor(2.0);
        EXPECT_EQ(toySoundButtons->selectedButtonIndex(), c.button) << "marked while the engine may still answer";

        // Together with the 2 s above this passes the full response timeout, counted from the tap.
        harness.RunFor(link::MessageEntryExecutor::ResponseTimeoutSeconds);
        EXPECT_EQ(toySoundButtons->selectedButtonIndex(), c.marked);
        ChooseToy(SoundTarget::Forward);
        ChooseToy(SoundTarget::Crash);
        EXPECT_EQ(toySoundButtons->selectedButtonIndex(), c.marked);
        // Ends the fault before the next case and before the skin check below, both of which need
        // an engine that answers.
        engine->faults = {};
    }

    skinButtons->Button(1).tap();
    ASSERT_TRUE(RunUntilEngineChose(SoundTarget::Crash, 241));
    // Lets the exchange for skin 1 finish, so that it counts as confirmed before the engine stops
    // answering sound changes.
    harness.RunFor(1.0);
    // Withholds the answer to this one message; the programs of the skin are still answered, so
    // the failure comes at the last step of the change.
    engine->faults.unanswered = {static_cast<std::uint8_t>(TavoMessageIdentifier::ChangeSoundRequest)};
    skinButtons->Button(0).tap();
    harness.RunFor(2.0);
    EXPECT_EQ(skinButtons->selectedButtonIndex(), 0);
    EXPECT_EQ(toySoundButtons->selectedButtonIndex(), 0);
    // The programs go out first, then the change of every target waits its 10 s.
    EXPECT_TRUE(harness.RunUntil([&] { return skinButtons->selectedButtonIndex() == 1; }, 20.0))
        << "the skin no answer confirmed was put back";
    EXPECT_EQ(toySoundButtons->selectedButtonIndex(), 1);
}

// With no connection the missing package notice must stay away too, even though DuskTunnel is a
// toy that opens it when a train is connected. The engine's list of writes has to be empty, not
// just free of sound requests.
TEST_F(SoundSkinSelectionTest, WithoutATrainAChoiceIsPutBackAndNothingIsSent)
{
    OpenScene();
    ChooseToy(SoundTarget::DuskTunnel);
    toySoundButtons->Button(1).tap();
    skinButtons->Button(2).tap();
    ChooseToy(SoundTarget::Station);
    stationSoundButtons->Button(4).tap();
    harness.RunFor(0.5);

    EXPECT_FALSE(MissingPackageShown());
    EXPECT_EQ(selection->State().GetSelectedSoundIndexForSoundTarget(SoundTarget::DuskTunnel), 0);
    EXPECT_EQ(skinButtons->selectedButtonIndex(), 0);
    EXPECT_EQ(stationSoundButtons->selectedButtonIndex(), 0);
    EXPECT_EQ(gallery->Item(14).highlightAlpha(), 0.0f);
    EXPECT_TRUE(engine->ReceivedWrites().empty());
}

TEST_F(SoundSkinSelectionTest, TheRecordingsButtonIsOfferedOnlyForAToyWithARecording)
{
    std::set<SoundTarget> recorded{SoundTarget::Crash, SoundTarget::Station};
    ConnectTrain();
    OpenScene();
    // The predicate reads the set by reference, so assigning to it later changes the answers. The
    // buttons follow when OfferRecordings is called or another toy is chosen.
    targetSelection->OfferRecordingsWhere([&](SoundTarget target) { return recorded.contains(target); });
    selection->OfferRecordings();
    const auto recordingOffered = [&] {
        return toySoundButtons->Button(SoundSkinSelection::RecordedSoundIndex).visible();
    };
    const auto stationRecordingOffered = [&] {
        return stationSoundButtons->Button(SoundSkinSelection::StationRecordedSoundIndex).visible();
    };

    ChooseToy(SoundTarget::Forward);
    EXPECT_FALSE(recordingOffered());
    EXPECT_TRUE(toySoundButtons->Button(3).visible());
    ChooseToy(SoundTarget::Crash);
    EXPECT_TRUE(recordingOffered());
    // The station's button depends on the station's own recording, not on the toy chosen at the
    // moment, which is Crash.
    EXPECT_TRUE(stationRecordingOffered());

    recorded = {SoundTarget::Forward};
    selection->OfferRecordings();
    EXPECT_FALSE(recordingOffered());
    EXPECT_FALSE(stationRecordingOffered());
    ChooseToy(SoundTarget::Forward);
    EXPECT_TRUE(recordingOffered());
}

TEST_F(SoundSkinSelectionTest, WhileTheInputsAreLockedNoTapOrDragChangesTheToyOrItsSound)
{
    ConnectTrain();
    OpenScene();
    // Without a size the slots are 0 wide and the strip comparisons below would hold whatever the
    // drag did.
    fitter->setParentSize({1000, 500});
    gallery->setFrameSize({1000, 500});
    ChooseToy(SoundTarget::Crash);
    harness.RunFor(1.0);
    const std::size_t requestsBefore = SoundRequestsReceived();

    targetSelection->InputLock().SetLocked(true);
    carousel->tapToy(0);
    carousel->beginDragAtUnits(0);
    carousel->dragToUnits(-400);
    carousel->endDrag();
    carousel->leftArrow()->tap();
    carousel->rightArrow()->tap();
    gallery->beginDragAtPixels(0);
    gallery->dragToPixels(-500);
    // Checked before the drag ends, because a strip that had moved could spring back on release
    // and hide it.
    EXPECT_EQ(gallery->StripX(), -gallery->Item(5).X());
    gallery->endDrag();
    skinButtons->Button(2).tap();
    toySoundButtons->Button(1).tap();
    stationSoundButtons->Button(1).tap();
    harness.RunFor(1.0);

    EXPECT_EQ(targetSelection->SelectedSoundTarget(), SoundTarget::Crash);
    EXPECT_EQ(carousel->selectedButtonIndex(), 5);
    EXPECT_EQ(gallery->selectedImageIndex(), 5);
    EXPECT_EQ(gallery->StripX(), -gallery->Item(5).X());
    EXPECT_EQ(carousel->StripX(), -carousel->Item(5).X());
    EXPECT_EQ(toySoundButtons->selectedButtonIndex(), 0);
    EXPECT_EQ(skinButtons->selectedButtonIndex(), 0);
    EXPECT_EQ(SoundRequestsReceived(), requestsBefore);
    EXPECT_FALSE(carousel->interactable());
    EXPECT_FALSE(gallery->interactable());
    EXPECT_FALSE(toySoundButtons->Button(1).enabled());

    // The same arrow that did nothing under the lock now moves from toy 5 to toy 6, which shows
    // that the lock was what stopped it.
    targetSelection->InputLock().SetLocked(false);
    carousel->rightArrow()->tap();
    EXPECT_EQ(targetSelection->SelectedSoundTarget(), SoundTarget::Repair);
}

TEST_F(SoundSkinSelectionTest, TheRecordingFlowSwitchesTheTargetOfItsTakeToTheRecordingAndMarksItsButton)
{
    ConnectTrain();
    OpenScene();
    ChooseToy(SoundTarget::Crash);
    // The lock holds back taps and drags but not calls from code: the recording flow has to switch
    // the sound while the inputs are locked.
    targetSelection->InputLock().SetLocked(true);

    selection->SelectRecordedSoundForSoundTarget(SoundTarget::Crash);

    EXPECT_TRUE(RunUntilEngineChose(SoundTarget::Crash, 245));
    EXPECT_EQ(toySoundButtons->selectedButtonIndex(), SoundSkinSelection::RecordedSoundIndex);
}

TEST_F(SoundSkinSelectionTest, TheRecordingForTheStationIsTheStationsOwnRecordedSound)
{
    ConnectTrain();
    OpenScene();
    ChooseToy(SoundTarget::Station);

    selection->SelectRecordedSoundForCurrentSoundTarget();

    // The engine gets 245 for the station as it does for a toy, but the station's group marks the
    // recording at an index of its own.
    EXPECT_TRUE(RunUntilEngineChose(SoundTarget::Station, 245));
    EXPECT_EQ(stationSoundButtons->selectedButtonIndex(), SoundSkinSelection::StationRecordedSoundIndex);
}

TEST_F(SoundSkinSelectionTest, AGroupWithTooFewButtonsIsRefused)
{
    OpenScene();
    // One button fewer than the five of the toy group, which is enough for the constructor to
    // refuse it.
    SoundButtonsSelectionGroup tooSmall(4);
    EXPECT_THROW(SoundSkinSelection(communicator, targetSelection, skinButtons, &tooSmall, stationSoundButtons, gallery),
                 common::ArgumentError);
    // With five buttons the highest index is 4. The refused call must leave the earlier mark in
    // place.
    EXPECT_THROW(toySoundButtons->SetSelectedButtonIndex(5), common::ArgumentOutOfRangeError);
    EXPECT_EQ(toySoundButtons->selectedButtonIndex(), 0);
}
