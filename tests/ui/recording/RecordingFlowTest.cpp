/*
 * Plays whole recordings through the flow, from pressing the button to the engine switching to the
 * new sound, and checks the ways a take can end early: too short, dropped, refused, timed out,
 * cancelled or left behind. Tests hold the button for simulated seconds, wait for the upload and
 * then compare the take's own record with the engine's slots, the selection, the display and the
 * stored preferences. Sample counts are turned into seconds at 12000 samples per second.
 * Parameterized suites run one scenario over several faults or lengths, and most tests end by
 * checking that the screen is usable again.
 */
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <functional>
#include <ostream>
#include <stdexcept>
#include <string>

#include "common/Errors.h"
#include "engine/Time.h"
#include "sim/SlotPlayback.h"
#include "tests/ui/recording/RecordingFlowBed.h"
#include "toytrain/link/Permissions.h"

namespace toytrain::recording::testing {
namespace {

using link::UploadOutcome;
using preferences::PreferencesStore;
using RecordingFlowTest = RecordingFlowBed;

/// The delay the communicator applied after the switch, from its log; -1 when it applied none.
float HoldBackSeconds(const common::LogCapture& log)
{
    const std::string prefix = "Delaying for ";
    for (const auto& line : log.Lines()) {
        // Searching backwards from position 0 can only match at the start of the line, so this is
        // a prefix test. `stof` then reads the number and ignores the text behind it; the first
        // matching line wins.
        if (line.rfind(prefix, 0) == 0) return std::stof(line.substr(prefix.size()));
    }
    return -1.0f;
}

TEST_F(RecordingFlowTest, AFullTakeIsConfirmedByTheEngineAndTwoSecondsLaterItsTargetPlaysIt)
{
    ConnectTrain();
    OpenPlayScreen();
    button->OnPointerDown();
    harness.RunFor(0.25);
    ASSERT_EQ(display->State(), DisplayState::Recording);
    EXPECT_EQ(button->CurrentAppearance(), AudioRecordButton::Appearance::Recording);
    // Nobody releases the button here: it returns to its default look by itself once the longest
    // take is reached, with the fill at its full 1.0.
    ASSERT_TRUE(harness.RunUntil([&] { return button->CurrentAppearance() == AudioRecordButton::Appearance::Default; }, 8.0));
    const double releasedAt = engine::Time::realtimeAsDouble();
    EXPECT_NEAR(button->fillAmount(), 1.0f, 0.01f);

    ASSERT_TRUE(harness.RunUntil([&] { return display->State() == DisplayState::Transmitting; }, 0.6));
    EXPECT_TRUE(display->progressBarVisible());
    EXPECT_FALSE(button->visible());
    EXPECT_FALSE(homeButton.enabled());
    EXPECT_TRUE(selection.locked);
    harness.RunFor(5.0);
    EXPECT_GT(display->progress(), 0.2f);
    // The child still holds the button, which is hidden now: the release reaches nothing.
    button->OnPointerUp();
    ASSERT_TRUE(RunUntilUploadEnded(20.0));

    const auto& take = *flow->LastTake();
    // 102000 samples are 8.5 s at 12000 per second, the length of the voice take; 200 samples of
    // tolerance are about 17 ms.
    EXPECT_NEAR(static_cast<double>(take.capturedSamples), 102000.0, 200.0);
    EXPECT_FALSE(take.hadEffect);
    EXPECT_EQ(take.uploadOutcome, UploadOutcome::Confirmed);
    EXPECT_EQ(take.silenceOutcome, UploadOutcome::Confirmed);
    EXPECT_LE(take.encodedBytes, 8192u);
    EXPECT_LE(*take.uploadEndedAt - *take.uploadStartedAt, 16.0);
    ASSERT_NE(Slot(SoundTarget::Forward), nullptr);
    EXPECT_EQ(Slot(SoundTarget::Forward)->size(), take.encodedBytes);
    const auto played = sim::SlotPlayback::DecodeSlot(*engine, static_cast<std::uint8_t>(protocol::TavoCommandMessage::ToRecordingTarget(SoundTarget::Forward)));
    // The decoded slot may be longer than what was processed, but never shorter, or the end of the
    // recording would be lost.
    EXPECT_GE(played.size(), take.processedSamples);
    EXPECT_TRUE(AudioRecording::SoundTargetsWithRecordings().contains(SoundTarget::Forward));
    EXPECT_TRUE(PreferencesStore::GetDidRecordBefore(SoundTarget::Forward));
    EXPECT_TRUE(applyButton.visible());

    // Stops 0.1 s short of the delay to show that nothing is switched early; the 0.2 s below then
    // carry the flow 0.1 s past it.
    harness.RunFor(AudioRecording::POST_TRANSMISSION_DELAY_SECONDS - 0.1);
    EXPECT_EQ(display->State(), DisplayState::Transmitting);
    EXPECT_TRUE(selection.switched.empty());
    harness.RunFor(0.2);
    EXPECT_EQ(selection.switched, std::vector{SoundTarget::Forward});
    ExpectBackToDefault();
    ASSERT_TRUE(harness.RunUntil([&] { return SoundChoice(SoundTarget::Forward) == 245; }, 2.0));
    // The hold-back is derived from twice the processed samples, less two seconds: 102000
    // processed samples would give 17 s of sound and a delay of 15 s.
    const float sentSoundLength = static_cast<float>(2 * take.processedSamples) / 12000.0f;
    EXPECT_NEAR(HoldBackSeconds(log), sentSoundLength - 2.0f, 1e-4);
    // These properties only put the measured values into the test report; no check depends on
    // them.
    RecordProperty("encodedBytes", std::to_string(take.encodedBytes));
    RecordProperty("uploadSeconds", fmt::format("{0:.2f}", *take.uploadEndedAt - *take.uploadStartedAt));
    RecordProperty("releaseToPlayingSeconds", fmt::format("{0:.2f}", engine::Time::realtimeAsDouble() - releasedAt));
}

// One way for an upload to fail, with the outcome the flow has to record for it.
struct FailedUpload {
    const char* name;
    std::function<void(sim::EngineFaults&)> fault;
    UploadOutcome outcome;
    /// The link stayed up: the panel tells that the train did not take the recording.
    bool toldNotTaken;
};

// GoogleTest finds this by its name and prints the case by it, instead of the bytes of the struct.
void PrintTo(const FailedUpload& failure, std::ostream* out) { *out << failure.name; }

class UploadsThatAreNotConfirmed : public RecordingFlowBed, public ::testing::WithParamInterface<FailedUpload> {};

TEST_P(UploadsThatAreNotConfirmed, MarkNothingEvenWhenAnUnrelatedAnswerComesLater)
{
    const auto& failure = GetParam();
    ConnectTrain();
    OpenPlayScreen();
    // The fault is set after connecting, so the connection itself is still made with the bed's
    // ordinary engine settings.
    failure.fault(engine->faults);
    Hold(1.5);
    ASSERT_TRUE(harness.RunUntil([&] { return display->State() == DisplayState::Transmitting; }, 1.0));
    // Cancelling needs no engine fault: the app is paused one second into the transmission.
    if (failure.outcome == UploadOutcome::Cancelled) {
        harness.RunFor(1.0);
        flow->OnApplicationPause(true);
    }
    ASSERT_TRUE(RunUntilUploadEnded(20.0));
    EXPECT_EQ(flow->LastTake()->uploadOutcome, failure.outcome);

    // With the faults gone the engine answers again. The sound change for Stop then draws an
    // unrelated answer, which must not be taken for the missing confirmation of the recording.
    // After a lost link there is no train to ask, so that step is skipped.
    engine->faults = {};
    if (link::TavoManager::IsTrainConnected()) {
        communicator->ChangeSoundOnTrain(SoundTarget::Stop, protocol::TavoCommandMessage::SoundSkin::Skin2);
        ASSERT_TRUE(harness.RunUntil([&] { return SoundChoice(SoundTarget::Stop) == 241; }, 2.0));
    }
    // Leaves time for a late switch or mark to show up before the checks.
    harness.RunFor(3.0);

    if (failure.toldNotTaken) {
        EXPECT_EQ(display->State(), DisplayState::NotTaken);
        EXPECT_TRUE(display->statusPanelVisible());
        EXPECT_FALSE(display->notice().isEmpty());
        EXPECT_TRUE(button->visible()) << "the child may try again at once";
        EXPECT_TRUE(homeButton.enabled());
        ASSERT_FALSE(activity.empty());
        EXPECT_FALSE(activity.back()) << "the notice holds nothing else of the screen";
        // Part of the notice time has already gone by, so one full period more leads safely past
        // its end.
        harness.RunFor(AudioRecording::NOT_TAKEN_NOTICE_SECONDS);
    }
    ExpectBackToDefault();
    ExpectNothingMarked(SoundTarget::Forward);
    EXPECT_EQ(Played("sound_error"), failure.toldNotTaken ? 1 : 0);
    EXPECT_FALSE(engine::SceneManager::IsLoaded(*navigation::Navigator::GetSceneName(navigation::Scene::EngineError)))
        << "the train is still there";
    EXPECT_TRUE(display->notice().isEmpty());
}

// Refused and TimedOut leave the link up, so the child is told with a notice and an error sound.
// LinkLost and Cancelled return to the default display without either. The names become part of
// the test names, which allows only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Outcomes, UploadsThatAreNotConfirmed,
    ::testing::Values(
        FailedUpload{"Refused", [](sim::EngineFaults& f) { f.minimumPacketGapSeconds = 1.0; }, UploadOutcome::Refused, true},
        FailedUpload{"TimedOut", [](sim::EngineFaults& f) { f.unanswered = {214}; }, UploadOutcome::TimedOut, true},
        FailedUpload{"LinkLost", [](sim::EngineFaults& f) { f.dropLinkAfterWrites = 40; }, UploadOutcome::LinkLost, false},
        FailedUpload{"Cancelled", [](sim::EngineFaults&) {}, UploadOutcome::Cancelled, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RecordingFlowTest, TheTargetIsTakenWhenTheTakeStartsAndTheSelectionStaysLockedUntilTheFlowIsBack)
{
    ConnectTrain();
    OpenPlayScreen();
    button->OnPointerDown();
    harness.RunFor(0.5);
    EXPECT_TRUE(selection.locked);
    // Whatever changes the selection meanwhile, the take stays the one for the target it began with.
    selection.Select(SoundTarget::CanyonActionTunnel);
    harness.RunFor(1.0);
    button->OnPointerUp();
    ASSERT_TRUE(RunUntilUploadEnded(15.0));
    // The end of the upload does not free the selection; it stays locked through the delay before
    // the switch.
    EXPECT_TRUE(selection.locked);
    harness.RunFor(AudioRecording::POST_TRANSMISSION_DELAY_SECONDS + 0.1);

    EXPECT_FALSE(flow->LastTake()->hadEffect);
    // The slot and the switch both follow Forward, the target at the start of the take, although
    // CanyonActionTunnel was selected a second before the release.
    EXPECT_NE(Slot(SoundTarget::Forward), nullptr);
    EXPECT_EQ(Slot(SoundTarget::CanyonActionTunnel), nullptr);
    EXPECT_EQ(selection.switched, std::vector{SoundTarget::Forward});
    EXPECT_EQ(selection.locks, 1);
    ExpectBackToDefault();
}

// A take that is recorded in full but never reaches the engine, with the log text that must tell
// why.
struct DroppedTake {
    const char* name;
    bool connected;
    bool withReverb;
    SoundTarget target;
    bool encoderFails;
    const char* logged;
};

void PrintTo(const DroppedTake& dropped, std::ostream* out) { *out << dropped.name; }

class TakesThatAreNotSent : public RecordingFlowBed, public ::testing::WithParamInterface<DroppedTake> {};

TEST_P(TakesThatAreNotSent, EndWithTheDefaultDisplayAndEveryButtonUsable)
{
    const auto& dropped = GetParam();
    // Set before the play screen opens, because the scene builder reads both `withReverb` and
    // `encode`.
    withReverb = dropped.withReverb;
    if (dropped.encoderFails) {
        // The body only throws, so the return type has to be written out; it would otherwise be
        // deduced as void and not fit the encoder's signature.
        encode = [](const common::Bytes&) -> common::Bytes { throw common::InvalidOperationError("no encoder class"); };
    }
    if (dropped.connected) ConnectTrain();
    OpenPlayScreen();
    selection.Select(dropped.target);
    Hold(1.5);
    harness.RunFor(1.0);

    // The take itself is kept and can be looked at; its empty upload outcome tells that no upload
    // came to an end.
    ASSERT_TRUE(flow->LastTake().has_value());
    EXPECT_FALSE(flow->LastTake()->uploadOutcome.has_value());
    ExpectBackToDefault();
    ExpectNothingMarked(dropped.target);
    EXPECT_TRUE(log.Contains(dropped.logged));
    EXPECT_TRUE(engine->Slots().empty());
}

// NoTrain fails for want of a connection, EncoderFailure through the throwing encoder, whose
// message must appear in the log, and EffectFailure because MoonlitStation needs the reverb
// settings that its scene lacks.
INSTANTIATE_TEST_SUITE_P(
    Paths, TakesThatAreNotSent,
    ::testing::Values(
        DroppedTake{"NoTrain", false, true, SoundTarget::Crash, false, "No train is connected: the recording for Crash was not sent."},
        DroppedTake{"EncoderFailure", true, true, SoundTarget::Crash, true,
                    "The recording for Crash could not be encoded and was dropped: no encoder class"},
        DroppedTake{"EffectFailure", true, false, SoundTarget::MoonlitStation, false,
                    "The voice effect for MoonlitStation failed, the recording was dropped"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RecordingFlowTest, AHoldStartedRightAfterAQuickTapIsNotEndedByTheTapsWrapUp)
{
    OpenPlayScreen();
    Hold(0.05);
    harness.RunFor(0.05);
    // This press comes 0.1 s after the first one, while the tap's wrap-up may still be pending.
    button->OnPointerDown();
    // Long enough for the tap's closing delay of about 0.3 s to run out; if it ended the new take,
    // the two checks below would fail.
    harness.RunFor(0.7);
    EXPECT_EQ(display->State(), DisplayState::Recording);
    EXPECT_TRUE(audio::AudioRecorder::IsRecording());
    harness.RunFor(0.8);
    button->OnPointerUp();
    harness.RunFor(0.6);

    ASSERT_TRUE(flow->LastTake().has_value());
    // 0.7 s and 0.8 s of holding plus 0.3 s of closing delay make 1.8 s, or 21600 samples, so the
    // second hold was captured whole.
    EXPECT_NEAR(static_cast<double>(flow->LastTake()->capturedSamples), 1.8 * 12000, 300.0);
}

struct HoldCase {
    double holdSeconds;
    bool accepted;
};

void PrintTo(const HoldCase& hold, std::ostream* out) { *out << "hold " << hold.holdSeconds << " s"; }

class HoldLengths : public RecordingFlowBed, public ::testing::WithParamInterface<HoldCase> {};

// The closing delay of about 0.3 s counts towards the one-second minimum: 0.6 s held gives 0.9 s
// and is dropped, 0.8 s gives 1.1 s, about 13200 samples, and is kept. No train is connected,
// which does not matter for keeping a take.
TEST_P(HoldLengths, ATakeIsKeptOnlyWhenItsCaptureWithTheCloseDelayLastsASecond)
{
    OpenPlayScreen();
    Hold(GetParam().holdSeconds);
    harness.RunFor(0.6);

    EXPECT_EQ(flow->LastTake().has_value(), GetParam().accepted);
    if (GetParam().accepted) {
        EXPECT_NEAR(static_cast<double>(flow->LastTake()->capturedSamples), (GetParam().holdSeconds + 0.3) * 12000, 300.0);
    }
    ExpectBackToDefault();
    EXPECT_FALSE(audio::AudioRecorder::IsRecording());
}

INSTANTIATE_TEST_SUITE_P(Edges, HoldLengths,
                         ::testing::Values(HoldCase{0.1, false}, HoldCase{0.2, false}, HoldCase{0.6, false},
                                           HoldCase{0.8, true}));

TEST_F(RecordingFlowTest, ADragWithinTheFirstFifthOfASecondStartsNoTake)
{
    OpenPlayScreen();
    button->OnPointerDown();
    harness.RunFor(0.1);
    // The finger slides off after 0.1 s, before the button counts as held. The selection was never
    // locked, which shows that the flow did not begin a take and then abort it.
    button->OnFingerSlidOff();
    harness.RunFor(1.0);

    EXPECT_FALSE(audio::AudioRecorder::IsRecording());
    EXPECT_EQ(selection.locks, 0);
}

TEST_F(RecordingFlowTest, AThreeSecondTakeHoldsTheFollowingMessagesBackByFourSecondsAfterTheSwitch)
{
    ConnectTrain();
    OpenPlayScreen();
    // 2.7 s held and 0.3 s of closing delay give 3 s, or 36000 samples. Doubled and divided by
    // 12000 that is 6 s of sound, and less two seconds it leaves a hold-back of 4 s.
    Hold(2.7);
    ASSERT_TRUE(RunUntilUploadEnded(15.0));
    harness.RunFor(AudioRecording::POST_TRANSMISSION_DELAY_SECONDS + 0.1);

    const auto& take = *flow->LastTake();
    EXPECT_NEAR(static_cast<double>(take.processedSamples), 36000.0, 250.0);
    const float sentSoundLength = static_cast<float>(2 * take.processedSamples) / 12000.0f;
    EXPECT_NEAR(HoldBackSeconds(log), sentSoundLength - 2.0f, 1e-4);
}

TEST_F(RecordingFlowTest, AHornRecordingIsSentAndSwitchedToButNeverRemembered)
{
    ConnectTrain();
    OpenPlayScreen();
    selection.Select(SoundTarget::Horn);
    Hold(1.5);
    ASSERT_TRUE(RunUntilUploadEnded(15.0));
    harness.RunFor(AudioRecording::POST_TRANSMISSION_DELAY_SECONDS + 0.1);

    // The horn goes the whole way to the engine and the selection, but as it is no recordable
    // target, neither the set nor the preferences keep it and the apply button stays hidden.
    EXPECT_NE(Slot(SoundTarget::Horn), nullptr);
    EXPECT_EQ(selection.switched, std::vector{SoundTarget::Horn});
    EXPECT_FALSE(AudioRecording::SoundTargetsWithRecordings().contains(SoundTarget::Horn));
    EXPECT_FALSE(harness.Preferences().HasKey(PreferencesStore::DidRecordBeforeKey(SoundTarget::Horn)));
    EXPECT_FALSE(applyButton.visible());
}

TEST_F(RecordingFlowTest, LeavingThePlayScreenDuringThePostTransmissionWaitLeavesNothingToRunLater)
{
    ConnectTrain();
    OpenPlayScreen();
    Hold(1.5);
    ASSERT_TRUE(RunUntilUploadEnded(15.0));
    // From here on the flow and its components are gone with their scene, so the checks look only
    // at the selection and the log, which belong to the bed.
    engine::SceneManager::LoadScene(OtherScreen);
    harness.RunFrames(2);
    ASSERT_FALSE(engine::SceneManager::IsLoaded(PlayScreen));
    // Drops what was logged so far, so that a hold-back message found below could only come from
    // after leaving the screen.
    log.Clear();
    harness.RunFor(AudioRecording::POST_TRANSMISSION_DELAY_SECONDS + 1.0);

    EXPECT_TRUE(selection.switched.empty());
    EXPECT_FALSE(log.Contains("Delaying for"));
}

TEST_F(RecordingFlowTest, WithoutMicrophonePermissionAPressOnlyAsksForTheMicrophoneErrorDialog)
{
    harness.Device().platform = platform::PlatformKind::Android;
    // Denied before the screen opens, so the first press already meets the missing permission.
    harness.Permissions().granted[link::Permissions::RECORD_AUDIO] = false;
    int asked = 0;
    AudioRecording::RecordButtonPressedWithoutPermissions().Add(&asked, [&asked] { ++asked; });
    OpenPlayScreen();
    Hold(1.5);
    harness.RunFor(0.6);

    // One press asks once, however long it is held.
    EXPECT_EQ(asked, 1);
    EXPECT_FALSE(audio::AudioRecorder::IsRecording());
    EXPECT_FALSE(flow->LastTake().has_value());
    EXPECT_EQ(selection.locks, 0);
    ExpectBackToDefault();
}

TEST_F(RecordingFlowTest, PausingTheAppDuringATakeEndsItAndSendsNothing)
{
    // A train is connected, so the empty slots at the end come from the pause and not from a
    // missing link.
    ConnectTrain();
    OpenPlayScreen();
    button->OnPointerDown();
    harness.RunFor(1.5);
    flow->OnApplicationPause(true);

    EXPECT_FALSE(audio::AudioRecorder::IsRecording());
    ExpectBackToDefault();
    // The finger was still down during the pause. Its late release must neither bring the ended
    // take back nor send it.
    button->OnPointerUp();
    harness.RunFor(1.0);
    EXPECT_FALSE(flow->LastTake().has_value());
    EXPECT_TRUE(engine->Slots().empty());
}

TEST_F(RecordingFlowTest, TheRememberedTargetsComeFromThePreferencesAndAreForgottenTogether)
{
    // Written before the screen opens, so that the flow finds them when it reads the preferences.
    // A stored false counts like no recording at all.
    PreferencesStore::SetDidRecordBefore(SoundTarget::Crash, true);
    PreferencesStore::SetDidRecordBefore(SoundTarget::DuskTunnel, true);
    PreferencesStore::SetDidRecordBefore(SoundTarget::Stop, false);
    // A Horn flag is no recordable target's.
    PreferencesStore::SetDidRecordBefore(SoundTarget::Horn, true);
    OpenPlayScreen();

    EXPECT_EQ(AudioRecording::SoundTargetsWithRecordings(),
              (std::set{SoundTarget::Crash, SoundTarget::DuskTunnel}));
    // Forward is selected at first and has no recording, so there is nothing to apply until Crash
    // is chosen.
    EXPECT_FALSE(applyButton.visible());
    selection.Select(SoundTarget::Crash);
    EXPECT_TRUE(applyButton.visible());

    AudioRecording::ClearSoundTargetsWithRecordings();
    EXPECT_TRUE(AudioRecording::SoundTargetsWithRecordings().empty());
    // Clearing has to reach the stored flags as well as the set in memory, or the targets would be
    // back the next time the preferences are read.
    for (const auto target : AudioRecording::RecordableSoundTargets()) {
        EXPECT_FALSE(PreferencesStore::GetDidRecordBefore(target)) << ToString(target);
    }
    // Crash is selected already, but Select raises the change event regardless, which makes the
    // flow decide on the apply button again.
    selection.Select(SoundTarget::Crash);
    EXPECT_FALSE(applyButton.visible());
}

TEST(AudioRecordingTargets, EveryTargetButTheHornIsRecordableInAscendingOrder)
{
    const auto& targets = AudioRecording::RecordableSoundTargets();
    // Fatal on purpose: the accesses by position below rely on the list being filled.
    ASSERT_EQ(targets.size(), 22u);
    EXPECT_EQ(targets.front(), SoundTarget::Forward);
    EXPECT_EQ(targets[7], SoundTarget::AllSoundTargets);
    EXPECT_EQ(targets.back(), SoundTarget::DuskTunnel);
    EXPECT_TRUE(std::is_sorted(targets.begin(), targets.end()));
    EXPECT_EQ(std::count(targets.begin(), targets.end(), SoundTarget::Horn), 0);
}

}  // namespace
}  // namespace toytrain::recording::testing
