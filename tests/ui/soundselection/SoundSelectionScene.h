#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "audio/AudioPlayer.h"
#include "common/Log.h"
#include "engine/AppTasks.h"
#include "engine/SceneManager.h"
#include "platform/HeadlessAudioChannel.h"
#include "platform/HeadlessAudioOutput.h"
#include "platform/Services.h"
#include "sim/SimulatedTrainEngine.h"
#include "sim/VirtualRadio.h"
#include "testing/Harness.h"
#include "testing/link/EngineConnection.h"
#include "toytrain/link/BluetoothImplementation.h"
#include "toytrain/link/TavoManager.h"
#include "ui/navigation/Navigator.h"
#include "ui/remotecontrol/InGameCommunicator.h"
#include "ui/soundselection/AreaOfInterestFitter.h"
#include "ui/soundselection/SoundButtonsSelectionGroup.h"
#include "ui/soundselection/SoundSkinSelection.h"
#include "ui/soundselection/SoundTargetSelection.h"
#include "ui/soundselection/ToyGallery.h"
#include "ui/soundselection/ToySelection.h"

namespace toytrain::soundselection::fixtures {

/// The sound selection of the play screen, wired as its scene does, with a simulated engine in
/// range: the carousel, the gallery with its fitter, the target selection, the sound buttons
/// and the skin selection over an in-game communicator.
class SoundSelectionScene : public ::testing::Test {
protected:
    using SoundTarget = protocol::TavoCommandMessage::SoundTarget;

    static constexpr const char* SceneName = "SoundSelection";

    SoundSelectionScene()
    {
        // The virtual radio is put in place before the manager wakes, so that the link finds the
        // simulated engine from the start.
        platform::Services::SetBle(radio);
        link::TavoManager::Instance()->Wake();
        // Gives the tap sound a silent clip, so that a tap has something to play and can be found
        // by name in PlayedSounds.
        harness.AudioOutput().clips.push_back(platform::HeadlessAudioOutput::SilentClip("sound_tap", 0.1f, 100));
        audio::AudioPlayer::Initialize("", 4);
        // An empty scene is enough for the notice, since the tests only ask whether it is loaded.
        engine::SceneManager::RegisterScene(*navigation::Navigator::GetSceneName(navigation::Scene::MissingPackage),
                                            [](engine::Scene&) {});
        engine::SceneManager::RegisterScene(SceneName, [this](engine::Scene& scene) {
            // The order follows the constructor arguments: the button groups come before the
            // selections that use them, the target selection before the gallery that shares its
            // input lock, and the skin selection last because it takes nearly all the others.
            communicator = scene.Add<remotecontrol::InGameCommunicator>();
            skinButtons = scene.Add<SoundButtonsSelectionGroup>(4);
            // The toy group needs its five buttons; SoundSkinSelection throws when given one with
            // four.
            toySoundButtons = scene.Add<SoundButtonsSelectionGroup>(5);
            stationSoundButtons = scene.Add<SoundButtonsSelectionGroup>(8);
            targetSelection = scene.Add<SoundTargetSelection>(toySoundButtons);
            fitter = scene.Add<AreaOfInterestFitter>(engine::Vector2{256, 256}, engine::Vector2{256, 256});
            gallery = scene.Add<ToyGallery>(fitter, targetSelection->InputLock());
            carousel = scene.Add<ToySelection>(targetSelection, gallery);
            selection = scene.Add<SoundSkinSelection>(communicator, targetSelection, skinButtons, toySoundButtons,
                                                      stationSoundButtons, gallery);
        });
    }

    /// Loads the scene, wakes the selection as the play screen does and runs its first frames.
    void OpenScene()
    {
        engine::SceneManager::LoadScene(SceneName);
        harness.RunFrames(1);
        selection->Wake();
        harness.RunFrames(2);
    }

    /// Connects the engine and waits until the train knows which accessories it has content for.
    void ConnectTrain()
    {
        ASSERT_NO_THROW(link::testing::EngineConnection::ConnectAndProbe(harness));
    }

    /// Picks the toy of the target in the carousel, as a tap does.
    void ChooseToy(SoundTarget target)
    {
        // Searches backwards from target to button index. A target without a toy button taps
        // nothing and leaves the selection as it was, without an error.
        for (int i = 0; i < ToySelection::ToyCount; ++i) {
            if (ToySelection::GetSoundTargetForToyButtonIndex(i) == target) carousel->tapToy(i);
        }
    }

    static std::vector<std::string> PlayedSounds()
    {
        std::vector<std::string> played;
        // Collects channel by channel, so when several channels have played, the result is not in
        // the order of playing.
        for (int i = 0; i < audio::AudioPlayer::AudioSourceCount(); ++i) {
            const auto* channel = dynamic_cast<platform::HeadlessAudioChannel*>(audio::AudioPlayer::AudioSourceAt(i));
            for (const auto& clip : channel->PlayedClips()) played.push_back(clip);
        }
        return played;
    }

    // Members are built in this order and destroyed in reverse: the harness outlives the rest, and
    // the radio must come before the engine, whose initialiser calls it.
    engine::testing::Harness harness;
    common::LogCapture log;
    std::shared_ptr<sim::VirtualRadio> radio = std::make_shared<sim::VirtualRadio>();
    std::shared_ptr<sim::SimulatedTrainEngine> engine = radio->AddEngine();
    // These pointers own nothing; the scene's builder fills them when the scene is loaded.
    remotecontrol::InGameCommunicator* communicator = nullptr;
    SoundButtonsSelectionGroup* skinButtons = nullptr;
    SoundButtonsSelectionGroup* toySoundButtons = nullptr;
    SoundButtonsSelectionGroup* stationSoundButtons = nullptr;
    SoundTargetSelection* targetSelection = nullptr;
    AreaOfInterestFitter* fitter = nullptr;
    ToyGallery* gallery = nullptr;
    ToySelection* carousel = nullptr;
    SoundSkinSelection* selection = nullptr;
};

}  // namespace toytrain::soundselection::fixtures
