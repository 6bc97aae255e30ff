/*
 * Plays, chooses and records sounds on the play screen and checks that the screen, the stored
 * preferences and the simulated engine agree. A test picks a toy in the carousel, taps a sound
 * button or holds the record button, and waits for the engine's sound choice or the status display
 * to change. A take passes from the microphone through recording and transmitting into the
 * engine's slot for that toy, after which the engine is told to play it. Tests that run several
 * cases on one fixture end each pass in the main menu, so the next one can open a new play screen.
 * The last two tests need no screen or engine.
 */
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "PlayScreenTestBed.h"
#include "audio/AudioRecorder.h"
#include "audio/WaveFileMicrophone.h"
#include "common/Errors.h"
#include "platform/HeadlessMicrophone.h"
#include "platform/Services.h"
#include "testing/link/EngineConnection.h"
#include "toytrain/link/Permissions.h"
#include "toytrain/protocol/TavoCommandMessage.h"
#include "toytrain/protocol/TavoMessageIdentifier.h"
#include "ui/navigation/PendingTrainAction.h"
#include "ui/recording/AudioRecordButton.h"
#include "ui/recording/AudioRecording.h"
#include "ui/recording/RecordingAndTransmissionStatusDisplay.h"
#include "ui/remotecontrol/SpeedDisplay.h"
#include "ui/screens/RecordingSoundTargetSelection.h"
#include "ui/soundselection/SoundButtonsSelectionGroup.h"
#include "ui/soundselection/SoundSkinModeBackgroundHighlighting.h"
#include "ui/soundselection/SoundSkinSelection.h"
#include "ui/soundselection/SoundTargetSelection.h"
#include "ui/soundselection/ToySelection.h"

using namespace toytrain;
using common::TrainConnectAction;
using link::TavoManager;
using navigation::PendingTrainAction;
using navigation::Scene;
using preferences::PreferencesStore;
using protocol::TavoCommandMessage;
using recording::AudioRecordButton;
using recording::AudioRecording;
using recording::RecordingAndTransmissionStatusDisplay;
using remotecontrol::LeverState;
using soundselection::SoundButtonsSelectionGroup;
using soundselection::SoundSkinModeBackgroundHighlighting;
using soundselection::SoundTargetSelection;
using soundselection::ToySelection;
using SoundTarget = TavoCommandMessage::SoundTarget;
using DisplayState = RecordingAndTransmissionStatusDisplay::DisplayState;

namespace {
/// The play screen with its sound selection and recording, the 8.5-second voice take as the
/// microphone.
class PlaySoundsAndRecordingTest : public screens::testing::PlayScreenTest {
protected:
    // The microphone is in place before a screen opens; a test that needs another one replaces it
    // before it calls PlayWithSounds. The activity event belongs to the class and not to one
    // display, so it can be listened to before a display exists.
    PlaySoundsAndRecordingTest()
    {
        platform::Services::SetMicrophone(audio::WaveFileMicrophone::FromFile(
            engine::testing::Harness::SourceFolder() + "/tests/audio/fixtures/voice_take.wav"));
        RecordingAndTransmissionStatusDisplay::ActivityChange().Add(this, [this](bool active) { activity.push_back(active); });
    }

    // Must run before the other helpers and again after each return to the menu, as it finds the
    // parts of the newly opened screen.
    void PlayWithSounds()
    {
        Play();
        carousel = Find<ToySelection>();
        targetSelection = Find<SoundTargetSelection>();
        recordButton = Find<AudioRecordButton>();
        status = Find<RecordingAndTransmissionStatusDisplay>();
        recording = Find<AudioRecording>();
        auto* skinSelection = Find<soundselection::SoundSkinSelection>();
        skinButtons = skinSelection->skinButtons();
        toySoundButtons = skinSelection->toySoundButtons();
        stationSoundButtons = skinSelection->stationSoundButtons();
    }

    /// A tap on the toy of that target in the carousel.
    void ChooseToy(SoundTarget target)
    {
        // A target that no toy stands for, such as the horn, taps nothing and fails at the check
        // below unless it was already selected.
        for (int i = 0; i < ToySelection::ToyCount; ++i) {
            if (ToySelection::GetSoundTargetForToyButtonIndex(i) == target) carousel->tapToy(i);
        }
        ASSERT_EQ(targetSelection->SelectedSoundTarget(), target);
    }

    // Runs the harness for up to two seconds and returns false if the choice has not arrived by
    // then. A caller may expect that false, at the cost of the full wait.
    bool EngineSoundBecomes(SoundTarget target, std::uint8_t choice)
    {
        return harness.RunUntil([&] { return engine->SoundChoice(static_cast<std::uint8_t>(target)) == choice; }, 2.0);
    }

    // Looks in the slot that belongs to the toy's recording, not in the one named by the target
    // itself. The caller has to check for null before it reads the content.
    const common::Bytes* RecordingSlot(SoundTarget target) const
    {
        return engine->SlotContent(static_cast<std::uint8_t>(TavoCommandMessage::ToRecordingTarget(target)));
    }

    /// Whether the home button, the mode toggle and the remote control's toggle respond.
    std::vector<bool> FrameButtonsInteractable()
    {
        return {screen->homeButton()->enabled(), header->modeButton()->enabled(),
                header->remoteControlToggleButton()->enabled()};
    }

    /// A drag of the carousel by two toys to the left, as the finger does it.
    void DragCarousel()
    {
        carousel->beginDragAtUnits(0);
        // Eight steps of 50 units end at -400, with a frame after each so that the carousel sees a
        // moving finger and not one jump.
        for (int i = 1; i <= 8; ++i) {
            carousel->dragToUnits(-50 * i);
            harness.RunFrames(1);
        }
        carousel->endDrag();
        harness.RunFrames(2);
    }

    ToySelection* carousel = nullptr;
    SoundTargetSelection* targetSelection = nullptr;
    AudioRecordButton* recordButton = nullptr;
    RecordingAndTransmissionStatusDisplay* status = nullptr;
    AudioRecording* recording = nullptr;
    SoundButtonsSelectionGroup* skinButtons = nullptr;
    SoundButtonsSelectionGroup* toySoundButtons = nullptr;
    SoundButtonsSelectionGroup* stationSoundButtons = nullptr;
    // The values of the activity event in the order they came, gathered from the start of the test
    // until it clears them.
    std::vector<bool> activity;
};

// One entry for each button in FrameButtonsInteractable. If just one button differs from the
// others, the result equals neither of these two lists.
const std::vector<bool> AllInteractable{true, true, true};
const std::vector<bool> NoneInteractable{false, false, false};
}  // namespace

TEST_F(PlaySoundsAndRecordingTest, TheEnginesSoundsFollowTheToyAndSkinChosenAndANewConnectionKeepsTheirMarks)
{
    PlayWithSounds();
    ChooseToy(SoundTarget::Crash);
    toySoundButtons->Button(2).tap();
    // The engine's number is not the button's index: button 2 gives 242 here, button 5 of the
    // station gives 246, and the recording at button 4 gives 245 in the tests below.
    EXPECT_TRUE(EngineSoundBecomes(SoundTarget::Crash, 242));
    EXPECT_EQ(toySoundButtons->selectedButtonIndex(), 2);

    ChooseToy(SoundTarget::Station);
    stationSoundButtons->Button(5).tap();
    EXPECT_TRUE(EngineSoundBecomes(SoundTarget::Station, 246)) << "Tokyo";
    ChooseToy(SoundTarget::Crash);
    EXPECT_EQ(toySoundButtons->selectedButtonIndex(), 2) << "the choice is remembered per toy";

    auto* highlighting = Find<SoundSkinModeBackgroundHighlighting>();
    // One tap on a skin changes several toys: Forward, which was not chosen here, and Crash, which
    // goes from 242 to 241.
    skinButtons->Button(1).tap();
    EXPECT_TRUE(EngineSoundBecomes(SoundTarget::Forward, 241));
    EXPECT_TRUE(EngineSoundBecomes(SoundTarget::Crash, 241));
    EXPECT_EQ(skinButtons->selectedButtonIndex(), 1);
    EXPECT_TRUE(highlighting->IsPlaying()) << "the skin's toys light up in the background";
    // The station's change is not awaited above, so this gives it time to go out before the link
    // drops.
    harness.RunFor(1.0);

    PauseAndResume();
    harness.RunFrames(2);
    EXPECT_EQ(engine->SoundChoice(static_cast<std::uint8_t>(SoundTarget::Crash)), 241) << "the engine kept its sounds";
    EXPECT_EQ(skinButtons->selectedButtonIndex(), 1);
    // Before the skin this mark stood at 2 and the station's at 5. Both must show the skin's
    // choice, not the earlier taps, after the new connection.
    EXPECT_EQ(toySoundButtons->selectedButtonIndex(), 1) << "Crash, as the skin set it";
    EXPECT_EQ(stationSoundButtons->selectedButtonIndex(), 1) << "Berlin, as the skin set it";
    // Comparing with an empty list makes a failure print the logged lines.
    EXPECT_EQ(log.Lines(common::LogLevel::Error), std::vector<std::string>{});
}

TEST_F(PlaySoundsAndRecordingTest, ATakeHeldOnOneToyIsUploadedAndSwitchedToWhileTheFrameAndTheSelectionWait)
{
    struct Case {
        SoundTarget target;
        bool hasEffect;
        /// Whether the engine reported the toy's sounds; without them the switch opens the
        /// missing-package notice instead.
        bool engineHasSounds;
    };
    // Repair is recorded without an effect and can be switched to. DuskTunnel gets an effect, but
    // its switch ends in the notice, so the two cases cover both outcomes.
    for (const auto& c : {Case{SoundTarget::Repair, false, true}, Case{SoundTarget::DuskTunnel, true, false}}) {
        SCOPED_TRACE(common::ToString(c.target));
        PlayWithSounds();
        ChooseToy(c.target);
        // Nothing has been recorded for this toy yet, so the button that appears at the end must
        // come from this take.
        ASSERT_FALSE(recording->applyRecordedSoundButton()->visible());

        recordButton->pointerDown(0, 0);
        harness.RunFor(0.25);
        ASSERT_EQ(status->State(), DisplayState::Recording);
        EXPECT_TRUE(screen->IsRecordingLocked());
        EXPECT_EQ(FrameButtonsInteractable(), NoneInteractable);
        EXPECT_TRUE(targetSelection->InputLock().IsLocked());
        EXPECT_FALSE(recording->applyRecordedSoundButton()->enabled());
        // Remembered during the take, so that the drag can be shown to change neither the marked
        // toy nor the selected target.
        const int toy = carousel->selectedButtonIndex();
        DragCarousel();
        EXPECT_EQ(carousel->selectedButtonIndex(), toy) << "the drag moved nothing";
        EXPECT_EQ(targetSelection->SelectedSoundTarget(), c.target);
        // With the 0.25 seconds before and the ten frames of the drag, the button is held for a
        // little over 2.75 seconds. That is shorter than the voice take, so the release ends the
        // recording and not the end of the sound.
        harness.RunFor(2.5);
        recordButton->pointerUp();

        // Waiting for this state first matters: a wait for Default alone could not tell a finished
        // upload from one that did not start.
        ASSERT_TRUE(harness.RunUntil([&] { return status->State() == DisplayState::Transmitting; }, 2.0));
        EXPECT_FALSE(recordButton->visible());
        EXPECT_FALSE(recording->applyRecordedSoundButton()->enabled());
        EXPECT_EQ(FrameButtonsInteractable(), NoneInteractable);
        ASSERT_TRUE(harness.RunUntil([&] { return status->State() == DisplayState::Default; }, 30.0));

        EXPECT_EQ(recording->LastTake()->hadEffect, c.hasEffect);
        EXPECT_EQ(recording->LastTake()->uploadOutcome, link::UploadOutcome::Confirmed);
        ASSERT_NE(RecordingSlot(c.target), nullptr);
        // The slot must hold as many bytes as the take was encoded to, so an upload cut short
        // would fail here.
        EXPECT_EQ(RecordingSlot(c.target)->size(), recording->LastTake()->encodedBytes);
        // For DuskTunnel the expected answer is false. The recording lies in its slot, but the
        // engine is not switched to it, so its mark stays at 0 where Repair's moves to 4.
        EXPECT_EQ(EngineSoundBecomes(c.target, 245), c.engineHasSounds) << "the toy plays its recording";
        EXPECT_EQ(IsLoaded(Scene::MissingPackage), !c.engineHasSounds);
        EXPECT_EQ(toySoundButtons->selectedButtonIndex(), c.engineHasSounds ? 4 : 0) << "what the engine plays";
        EXPECT_TRUE(recording->applyRecordedSoundButton()->visible());
        EXPECT_TRUE(recording->applyRecordedSoundButton()->enabled());
        EXPECT_TRUE(PreferencesStore::GetDidRecordBefore(c.target));
        EXPECT_EQ(FrameButtonsInteractable(), AllInteractable);
        EXPECT_FALSE(screen->IsRecordingLocked());
        EXPECT_FALSE(targetSelection->InputLock().IsLocked());
        EXPECT_EQ(log.Lines(common::LogLevel::Error), std::vector<std::string>{});

        // The same drag that moved nothing during the take has to work now, which shows that the
        // lock stopped it and not the gesture.
        DragCarousel();
        EXPECT_NE(targetSelection->SelectedSoundTarget(), c.target) << "free again, the drag picks another toy";
        // Neither case records Forward, so the button must vanish although another toy has a
        // recording.
        ChooseToy(SoundTarget::Forward);
        EXPECT_FALSE(recording->applyRecordedSoundButton()->visible()) << "no recording for this toy";
        // Leaves the play screen so that the next case starts from the loading screen again.
        Open(Scene::MainMenu);
        harness.RunFrames(1);
    }
}

TEST_F(PlaySoundsAndRecordingTest, TheApplyButtonChoosesTheRecordingOfTheCurrentToy)
{
    // The stored mark alone makes the button appear. No take is made here, so the test covers the
    // choice sent to the engine and not what the slot holds.
    PreferencesStore::SetDidRecordBefore(SoundTarget::Celebrate, true);
    PlayWithSounds();
    ChooseToy(SoundTarget::Celebrate);
    ASSERT_TRUE(recording->applyRecordedSoundButton()->visible());
    recording->applyRecordedSoundButton()->tap();
    EXPECT_TRUE(EngineSoundBecomes(SoundTarget::Celebrate, 245));
    EXPECT_EQ(toySoundButtons->selectedButtonIndex(), 4);
}

TEST_F(PlaySoundsAndRecordingTest, PausingDuringATakeCancelsItAndAfterResumingTheLeverStandsAtNeutral)
{
    PlayWithSounds();
    ShowRemoteControl();
    DriveForward();
    // Taken once the engine runs, so the command that started it is already counted.
    const auto writes = SpeedWrites();
    recordButton->pointerDown(0, 0);
    harness.RunFor(1.5);
    ASSERT_TRUE(audio::AudioRecorder::IsRecording());

    PauseAndResume();
    const auto train = TavoManager::ConnectedTrain().Get();
    ASSERT_NO_THROW(link::testing::EngineConnection::AwaitProbe(harness, train));
    // The finger lifts after the take was cancelled. This late release must not finish or send it,
    // and the three seconds that follow would let an upload show itself.
    recordButton->pointerUp();
    harness.RunFor(3.0);

    EXPECT_FALSE(audio::AudioRecorder::IsRecording());
    // No finished take and no filled slot together show that the recording was dropped on the
    // phone and no part of it was stored on the engine.
    EXPECT_FALSE(recording->LastTake().has_value());
    EXPECT_TRUE(engine->Slots().empty());
    EXPECT_EQ(status->State(), DisplayState::Default);
    EXPECT_FALSE(targetSelection->InputLock().IsLocked());
    EXPECT_EQ(FrameButtonsInteractable(), AllInteractable);

    EXPECT_EQ(lever->CurrentState(), LeverState::Neutral);
    EXPECT_EQ(Find<remotecontrol::SpeedDisplay>()->speed(), 0);
    EXPECT_EQ(SpeedWrites(), writes) << "the lever went to neutral silently";
}

TEST_F(PlaySoundsAndRecordingTest, ARecordButtonWithoutTheMicrophoneOpensItsDialogWhoseConfirmPutsTheDisplayBack)
{
    UseAndroid(31);
    // Bluetooth is granted so that the train still connects and the microphone alone is missing.
    // All of this is set before the screen opens.
    GrantBluetoothPermissions();
    harness.Permissions().granted[link::Permissions::RECORD_AUDIO] = false;
    PlayWithSounds();
    // The later check is for one more than this count, so sounds played while the screen opened do
    // not matter.
    const int errorSounds = Played("sound_error");

    recordButton->pointerDown(0, 0);
    harness.RunFor(0.3);
    recordButton->pointerUp();
    harness.RunFrames(2);
    ASSERT_TRUE(IsLoaded(Scene::MicrophoneError));
    EXPECT_EQ(Played("sound_error"), errorSounds + 1);
    EXPECT_FALSE(audio::AudioRecorder::IsRecording());
    EXPECT_FALSE(targetSelection->InputLock().IsLocked());

    // Cleared so that the list holds just what the confirm button causes: a single change to
    // inactive.
    activity.clear();
    FrameOf(Scene::MicrophoneError)->ConfirmButton().Click();
    harness.RunFrames(2);
    EXPECT_FALSE(IsLoaded(Scene::MicrophoneError));
    EXPECT_EQ(activity, std::vector<bool>{false}) << "the display was set back to its default";
    EXPECT_EQ(status->State(), DisplayState::Default);
    EXPECT_EQ(FrameButtonsInteractable(), AllInteractable);
}

TEST_F(PlaySoundsAndRecordingTest, OnTheDesktopAMissingOrFailingMicrophoneOpensItsDialog)
{
    // The microphone is absent from the start, ends during the hold, or ends shortly after the
    // release. All three must lead to the same dialog and leave nothing recorded.
    enum class Fault { NoMicrophone, StopsWhileHeld, StopsWhileClosing };
    for (const auto fault : {Fault::NoMicrophone, Fault::StopsWhileHeld, Fault::StopsWhileClosing}) {
        SCOPED_TRACE(static_cast<int>(fault));
        // A new microphone for each case, since one case empties the device list and the others
        // end the device's recording.
        auto microphone = std::make_shared<platform::HeadlessMicrophone>();
        if (fault == Fault::NoMicrophone) microphone->devices.clear();
        platform::Services::SetMicrophone(microphone);
        PlayWithSounds();
        const int errorSounds = Played("sound_error");
        // Needs a device in the list, so it is called in the two cases that keep theirs.
        const auto stop = [&] { microphone->End(microphone->devices.front()); };

        recordButton->pointerDown(0, 0);
        harness.RunFor(1.0);
        if (fault == Fault::StopsWhileHeld) stop();
        harness.RunFor(0.5);
        recordButton->pointerUp();
        harness.RunFor(0.2);
        // This comes 0.2 seconds after the release, when the take has to count as still open: a
        // microphone lost now must also bring the dialog.
        if (fault == Fault::StopsWhileClosing) stop();
        harness.RunFor(1.0);

        EXPECT_TRUE(IsLoaded(Scene::MicrophoneError));
        EXPECT_EQ(Played("sound_error"), errorSounds + 1);
        EXPECT_FALSE(recording->LastTake().has_value()) << "nothing was sent";
        EXPECT_EQ(status->State(), DisplayState::Default);
        EXPECT_EQ(recordButton->CurrentAppearance(), AudioRecordButton::Appearance::Default);
        EXPECT_FALSE(targetSelection->InputLock().IsLocked());
        Open(Scene::MainMenu);
        harness.RunFrames(1);
    }
}

TEST_F(PlaySoundsAndRecordingTest, TheRecordingsButtonIsOfferedOnlyForAToyWithARecording)
{
    PreferencesStore::SetDidRecordBefore(SoundTarget::Celebrate, true);
    PlayWithSounds();
    // Asks for the button anew on each call, so the answer is for the toy chosen at that moment.
    const auto recordingOffered = [&] {
        return toySoundButtons->Button(soundselection::SoundSkinSelection::RecordedSoundIndex).visible();
    };
    ChooseToy(SoundTarget::Forward);
    EXPECT_FALSE(recordingOffered()) << "tapping it would switch the engine to an empty slot";
    // The station's group keeps its recording at an index of its own, so it is checked apart from
    // the toys' group.
    EXPECT_FALSE(stationSoundButtons->Button(soundselection::SoundSkinSelection::StationRecordedSoundIndex).visible());
    ChooseToy(SoundTarget::Celebrate);
    EXPECT_TRUE(recordingOffered());

    // Repair has no stored mark, so its button can come only from the upload that follows.
    ChooseToy(SoundTarget::Repair);
    recordButton->pointerDown(0, 0);
    harness.RunFor(2.5);
    recordButton->pointerUp();
    ASSERT_TRUE(harness.RunUntil([&] { return status->State() == DisplayState::Transmitting; }, 2.0));
    ASSERT_TRUE(harness.RunUntil([&] { return status->State() == DisplayState::Default; }, 30.0));
    EXPECT_TRUE(recordingOffered()) << "once the engine has the recording";
    EXPECT_EQ(toySoundButtons->selectedButtonIndex(), soundselection::SoundSkinSelection::RecordedSoundIndex);
}

TEST_F(PlaySoundsAndRecordingTest, ASoundChosenWhileTheLinkIsGoneIsPutBackAndTheEngineErrorShows)
{
    PlayWithSounds();
    ChooseToy(SoundTarget::Crash);
    toySoundButtons->Button(2).tap();
    ASSERT_TRUE(EngineSoundBecomes(SoundTarget::Crash, 242));
    harness.RunFor(1.0);
    const int errorSounds = Played("sound_error");

    engine::Engine::SetApplicationPaused(true);
    ASSERT_TRUE(harness.RunUntil([] { return !TavoManager::IsTrainConnected(); }, 2.0));
    engine::Engine::SetApplicationPaused(false);
    // One frame is enough for the app to run again but too short for the link to return. The check
    // after it makes sure that the tap really meets a missing train.
    harness.RunFrames(1);
    ASSERT_FALSE(TavoManager::IsTrainConnected());
    // The tap moves the mark from 2 to 3 while the engine cannot be told, so it must go back to 2,
    // the last choice the engine confirmed by its state.
    toySoundButtons->Button(3).tap();
    harness.RunFrames(2);

    EXPECT_EQ(toySoundButtons->selectedButtonIndex(), 2) << "the engine was not told";
    EXPECT_TRUE(IsLoaded(Scene::EngineError));
    EXPECT_EQ(Played("sound_error"), errorSounds + 1);
}

TEST_F(PlaySoundsAndRecordingTest, ATakeTheConnectedTrainDidNotTakeIsToldOnThePlayScreenAndMayBeRecordedAgain)
{
    PlayWithSounds();
    ChooseToy(SoundTarget::Repair);
    const int errorSounds = Played("sound_error");
    // Just this answer is held back. The train stays connected while the upload waits in vain,
    // which is what sets this case apart from a lost link.
    engine->faults.unanswered = {static_cast<std::uint8_t>(protocol::TavoMessageIdentifier::ChangeSoundResponse)};

    recordButton->pointerDown(0, 0);
    harness.RunFor(2.5);
    recordButton->pointerUp();
    ASSERT_TRUE(harness.RunUntil([&] { return status->State() == DisplayState::NotTaken; }, 30.0));

    EXPECT_EQ(recording->LastTake()->uploadOutcome, link::UploadOutcome::TimedOut);
    EXPECT_TRUE(TavoManager::IsTrainConnected());
    EXPECT_TRUE(IsLoaded(Scene::InGame));
    EXPECT_FALSE(IsLoaded(Scene::EngineError)) << "the train is not gone";
    EXPECT_EQ(Played("sound_error"), errorSounds + 1);
    EXPECT_FALSE(status->notice().isEmpty());
    EXPECT_TRUE(recordButton->visible());
    EXPECT_EQ(FrameButtonsInteractable(), AllInteractable);
    // The mark is not stored for a take without confirmation, or the toy would offer a recording
    // that the engine may not have.
    EXPECT_FALSE(PreferencesStore::GetDidRecordBefore(SoundTarget::Repair));

    // The second take is made on the same screen without reopening it, so the failed one must have
    // left the record button and the display ready.
    engine->faults = {};
    recordButton->pointerDown(0, 0);
    harness.RunFor(0.3);
    EXPECT_EQ(status->State(), DisplayState::Recording) << "the child tries again";
    harness.RunFor(2.0);
    recordButton->pointerUp();
    ASSERT_TRUE(harness.RunUntil([&] { return status->State() == DisplayState::Default; }, 30.0));
    EXPECT_EQ(recording->LastTake()->uploadOutcome, link::UploadOutcome::Confirmed);
    EXPECT_TRUE(EngineSoundBecomes(SoundTarget::Repair, 245));
}

TEST_F(PlaySoundsAndRecordingTest, AConfirmedFactoryResetForgetsEveryRecordedToy)
{
    struct Case {
        TrainConnectAction action;
        bool remembered;
    };
    // The second case makes the same start without a reset. It shows that the marks vanish because
    // of the reset and not through opening the screen.
    for (const auto& c : {Case{TrainConnectAction::FactoryReset, false}, Case{TrainConnectAction::None, true}}) {
        SCOPED_TRACE(common::ToString(c.action));
        // Stored in each pass, because the reset in the first one has removed them.
        PreferencesStore::SetDidRecordBefore(SoundTarget::Forward, true);
        PreferencesStore::SetDidRecordBefore(SoundTarget::Crash, true);
        // Set before the screen opens, so that the action is already waiting when the train
        // connects. The two seconds after opening leave time to carry it out.
        PendingTrainAction::Set(c.action);
        PlayWithSounds();
        harness.RunFor(2.0);

        EXPECT_EQ(recording->applyRecordedSoundButton()->visible(), c.remembered) << "the current toy, Forward";
        EXPECT_EQ(PreferencesStore::GetDidRecordBefore(SoundTarget::Crash), c.remembered);
        // Two marks were stored, for Forward and Crash, so the list holds both or none.
        EXPECT_EQ(AudioRecording::SoundTargetsWithRecordings().size(), c.remembered ? 2u : 0u);
        Open(Scene::MainMenu);
        harness.RunFrames(1);
    }
}

TEST(PlayScreenToys, EveryToyOfTheCarouselHasARecordingSlotOfItsOwn)
{
    // Created before the loop so that an error logged by the lookups is caught.
    common::LogCapture log;
    // A set keeps equal slots once, so two toys that share a slot would make it smaller than the
    // number of toys.
    std::set<TavoCommandMessage::SoundID> recordingSlots;
    for (int i = 0; i < ToySelection::ToyCount; ++i) {
        const auto target = ToySelection::GetSoundTargetForToyButtonIndex(i);
        EXPECT_NE(target, SoundTarget::Horn);
        recordingSlots.insert(TavoCommandMessage::ToRecordingTarget(target));
    }
    EXPECT_EQ(recordingSlots.size(), static_cast<std::size_t>(ToySelection::ToyCount));
    EXPECT_EQ(log.Lines(common::LogLevel::Error), std::vector<std::string>{}) << "no toy falls back to another's slot";
}

TEST(PlayScreenToys, TheRecordingsViewOfTheSelectionRefusesMissingParts)
{
    try {
        screens::RecordingSoundTargetSelection selection(nullptr, nullptr);
        // Reached if the constructor accepts the null parts; it then fails the test and leaves it.
        // An exception of another type is not caught here and fails the test too.
        FAIL() << "built without its parts";
    } catch (const common::ArgumentError& error) {
        // Compares the characters and not the pointers, so a change to the message has to be made
        // here as well.
        EXPECT_STREQ(error.what(), "The recording's sound selection needs the target selection and the skin selection.");
    }
}
