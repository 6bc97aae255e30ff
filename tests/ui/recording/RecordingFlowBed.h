/*
 * Sets up the recording flow of a play screen against a simulated train engine on a virtual radio,
 * and gives tests the helpers to press the button, let time run and look at the result. A test
 * first changes `withReverb` or `encode` if it needs to, then connects the train if it wants one,
 * then opens the play screen, which builds the components and fills the raw pointers. What the
 * flow does shows in the fake selection, the engine's slots, the preferences, the log and the
 * reported activity.
 */
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "audio/AudioInitializer.h"
#include "audio/WaveFileMicrophone.h"
#include "audio/effects/ReverbSettings.h"
#include "common/Log.h"
#include "engine/AppTasks.h"
#include "engine/SceneManager.h"
#include "platform/Services.h"
#include "preferences/PreferencesStore.h"
#include "sim/SimulatedTrainEngine.h"
#include "sim/VirtualRadio.h"
#include "testing/Harness.h"
#include "testing/link/EngineConnection.h"
#include "toytrain/link/BluetoothImplementation.h"
#include "toytrain/link/TavoManager.h"
#include "toytrain/link/TavoMessageBroker.h"
#include "ui/navigation/Button.h"
#include "ui/navigation/Navigator.h"
#include "ui/recording/AudioRecordButton.h"
#include "ui/recording/AudioRecording.h"
#include "ui/recording/ISoundTargetSelection.h"
#include "ui/recording/RecordingAndTransmissionStatusDisplay.h"
#include "ui/remotecontrol/InGameCommunicator.h"

namespace toytrain::recording::testing {

using SoundTarget = protocol::TavoCommandMessage::SoundTarget;
using DisplayState = RecordingAndTransmissionStatusDisplay::DisplayState;

/// The sound selection as the flow sees it: a settable target, and a record of the locks and
/// switches; a switch sends the change to the engine as the real selection does.
class FakeSoundTargetSelection : public ISoundTargetSelection {
public:
    SoundTarget SelectedSoundTarget() const override { return selected; }
    common::Event<SoundTarget>& SelectedSoundTargetChanged() override { return changed; }
    // Counts the calls besides setting the flag, so a second lock or a missing unlock shows even
    // when the flag looks right.
    void LockSelection() override
    {
        ++locks;
        locked = true;
    }
    void UnlockSelection() override
    {
        ++unlocks;
        locked = false;
    }
    // Without a communicator the switch is only recorded and nothing goes to the engine.
    void SwitchToRecording(SoundTarget soundTarget) override
    {
        switched.push_back(soundTarget);
        if (communicator) communicator->ChangeSoundOnTrain(soundTarget, protocol::TavoCommandMessage::SoundSkin::RecordedSound);
    }

    // Works even while the selection is locked, and raises the event even when the target stays
    // the same. The target is stored first, so a listener that asks for it gets the new one.
    void Select(SoundTarget target)
    {
        selected = target;
        changed.Invoke(target);
    }

    SoundTarget selected = SoundTarget::Forward;
    common::Event<SoundTarget> changed;
    int locks = 0;
    int unlocks = 0;
    bool locked = false;
    std::vector<SoundTarget> switched;
    remotecontrol::InGameCommunicator* communicator = nullptr;
};

/// The play screen's recording pieces against a simulated engine, with the 8.5-second voice take
/// as the microphone.
class RecordingFlowBed : public ::testing::Test {
protected:
    static constexpr const char* PlayScreen = "RecordingPlayScreen";
    static constexpr const char* OtherScreen = "OtherScreen";

    static std::string VoiceTake()
    {
        return engine::testing::Harness::SourceFolder() + "/tests/audio/fixtures/voice_take.wav";
    }

    RecordingFlowBed()
    {
        // The harness, the radio and its engine already exist here, since members are built before
        // the constructor body runs.
        platform::Services::SetBle(radio);
        platform::Services::SetMicrophone(audio::WaveFileMicrophone::FromFile(VoiceTake()));
        harness.AudioOutput().clips = {platform::HeadlessAudioOutput::SilentClip("sound_error", 0.3f)};
        audio::AudioInitializer::InitializeAudio();
        link::TavoManager::Instance()->Wake();
        common::Log::SetMinimumLevel(common::LogLevel::Info);
        // The engine demands no longer gap between packets than the broker's own small pause. A
        // test that raises this value makes the engine refuse an upload sent at the usual pace.
        engine->faults.minimumPacketGapSeconds = link::TavoMessageBroker::SmallPauseBetweenMessagesDuration;
        // The builder runs when the scene is loaded, not here, so it sees the values `withReverb`
        // and `encode` have by then. The button has to come before the display and both before the
        // flow, because each is handed to the next as a pointer.
        engine::SceneManager::RegisterScene(PlayScreen, [this](engine::Scene& scene) {
            communicator = scene.Add<remotecontrol::InGameCommunicator>();
            if (withReverb) scene.Add<effects::ReverbSettings>();
            button = scene.Add<AudioRecordButton>();
            display = scene.Add<RecordingAndTransmissionStatusDisplay>(button, std::vector{&homeButton, &modeButton});
            // An encoder is passed only when a test has set one; otherwise the flow uses its own
            // default.
            flow = encode ? scene.Add<AudioRecording>(communicator, &selection, display, &applyButton, button, *encode)
                          : scene.Add<AudioRecording>(communicator, &selection, display, &applyButton, button);
            selection.communicator = communicator;
        });
        engine::SceneManager::RegisterScene(OtherScreen, [](engine::Scene&) {});
        engine::SceneManager::RegisterScene(*navigation::Navigator::GetSceneName(navigation::Scene::EngineError),
                                            [](engine::Scene&) {});
        // Keeps each report in order, so the last entry tells whether the flow counts as active
        // now.
        RecordingAndTransmissionStatusDisplay::ActivityChange().Add(this, [this](bool active) { activity.push_back(active); });
    }

    void ConnectTrain()
    {
        ASSERT_NO_THROW(link::testing::EngineConnection::ConnectAndProbe(harness));
    }

    void OpenPlayScreen()
    {
        engine::SceneManager::LoadScene(PlayScreen);
        harness.RunFrames(2);
        ASSERT_NE(flow, nullptr);
    }

    /// Presses the record button, holds it for `seconds`, releases it.
    void Hold(double seconds)
    {
        button->OnPointerDown();
        harness.RunFor(seconds);
        // Capturing goes on for about 0.3 s after the release: a hold of 1.5 s gives a take of
        // about 1.8 s.
        button->OnPointerUp();
    }

    bool RunUntilUploadEnded(double timeoutSeconds)
    {
        return harness.RunUntil(
            [&] {
                // A confirmed upload counts as ended only once the silence that follows it has an
                // outcome too; other outcomes end the wait at once. While there is no take, or its
                // upload has no outcome, the wait goes on until the timeout returns false.
                const auto& take = flow->LastTake();
                return take && take->uploadOutcome &&
                       (take->uploadOutcome != link::UploadOutcome::Confirmed || take->silenceOutcome);
            },
            timeoutSeconds);
    }

    std::optional<std::uint8_t> SoundChoice(SoundTarget target) const
    {
        return engine->SoundChoice(static_cast<std::uint8_t>(target));
    }

    // Slots are numbered by recording target, hence the conversion, whereas SoundChoice takes the
    // sound target's own value. Null means that nothing was stored for the target.
    const common::Bytes* Slot(SoundTarget target) const
    {
        return engine->SlotContent(static_cast<std::uint8_t>(protocol::TavoCommandMessage::ToRecordingTarget(target)));
    }

    int Played(const std::string& clipName) { return harness.AudioOutput().TimesPlayed(clipName); }

    /// The flow is back between takes: default display, buttons usable, selection free.
    void ExpectBackToDefault()
    {
        EXPECT_EQ(display->State(), DisplayState::Default);
        EXPECT_FALSE(display->statusPanelVisible());
        EXPECT_TRUE(button->visible());
        EXPECT_EQ(button->CurrentAppearance(), AudioRecordButton::Appearance::Default);
        EXPECT_TRUE(homeButton.enabled());
        EXPECT_TRUE(modeButton.enabled());
        // At least one report is required even where no take began. The check also guards
        // `back()`, which must not be called on an empty vector.
        ASSERT_FALSE(activity.empty());
        EXPECT_FALSE(activity.back());
        EXPECT_FALSE(selection.locked);
        EXPECT_EQ(selection.locks, selection.unlocks);
    }

    void ExpectNothingMarked(SoundTarget target)
    {
        EXPECT_FALSE(AudioRecording::SoundTargetsWithRecordings().contains(target));
        EXPECT_FALSE(harness.Preferences().HasKey(preferences::PreferencesStore::DidRecordBeforeKey(target)));
        EXPECT_FALSE(applyButton.visible());
        EXPECT_TRUE(selection.switched.empty());
    }

    // What the scene's components refer to outlives the scene, which the harness ends.
    FakeSoundTargetSelection selection;
    navigation::Button homeButton;
    navigation::Button modeButton;
    navigation::Button applyButton;
    engine::testing::Harness harness;
    common::LogCapture log;
    std::shared_ptr<sim::VirtualRadio> radio = std::make_shared<sim::VirtualRadio>();
    // Made from `radio`, so it has to stay declared after it: members are initialized in the order
    // of declaration.
    std::shared_ptr<sim::SimulatedTrainEngine> engine = radio->AddEngine();
    bool withReverb = true;
    std::optional<AudioRecording::Encode> encode;
    std::vector<bool> activity;
    // The scene owns these four components. They are null until OpenPlayScreen and must not be
    // used once another scene has replaced the play screen.
    remotecontrol::InGameCommunicator* communicator = nullptr;
    AudioRecordButton* button = nullptr;
    RecordingAndTransmissionStatusDisplay* display = nullptr;
    AudioRecording* flow = nullptr;
};

}  // namespace toytrain::recording::testing
