/*
 * Opens the play screen over a simulated engine and gives tests the means to drive it, drop its
 * link and look at what the engine received. The engine joins the radio while the fixture is
 * built, before a scene opens, so the loading screen can find it. Play goes through the loading
 * scene and fills the pointers to the screen's parts; helpers that use those pointers need it to
 * have run. The waits run the harness until a condition holds or a time limit passes.
 */
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

#include "ScreensTestBed.h"
#include "engine/Engine.h"
#include "preferences/PreferencesStore.h"
#include "sim/SimulatedTrainEngine.h"
#include "testing/link/EngineConnection.h"
#include "toytrain/link/TavoManager.h"
#include "toytrain/protocol/TavoMessageIdentifier.h"
#include "ui/contentupdate/TrainUpdateView.h"
#include "ui/navigation/Overlay.h"
#include "ui/remotecontrol/FactoryResetResultView.h"
#include "ui/remotecontrol/InGameCommunicationState.h"
#include "ui/remotecontrol/InGameScreenRemoteControl.h"
#include "ui/remotecontrol/Lever.h"
#include "ui/remotecontrol/SpeedControlView.h"
#include "ui/screens/Header.h"
#include "ui/screens/InGameAnimationController.h"
#include "ui/screens/InGameScreen.h"
#include "ui/screens/Tutorial.h"

namespace toytrain::screens::testing {

using link::TavoManager;
using preferences::PreferencesStore;
using remotecontrol::FactoryResetResultView;
using remotecontrol::InGameCommunicationState;
using remotecontrol::InGameScreenRemoteControl;
using remotecontrol::LeverState;

/// The play screen as the loading screen opens it, over a simulated engine.
class PlayScreenTest : public ScreensTest {
protected:
    /// The menu that some flows end in shows no new-products notice.
    PlayScreenTest() { PreferencesStore::OnHasSeenTrainUpdates(); }

    /// From the loading screen into the play screen with the engine connected and initialised;
    /// the tutorial was seen before unless this is the first run.
    void Play(bool firstRun = false)
    {
        // Stored before the loading scene opens. On a first run the flag is left as it is, not
        // cleared.
        if (!firstRun) PreferencesStore::SetHasSeenTutorial();
        Open(Scene::Loading);
        ASSERT_TRUE(harness.RunUntil([&] { return IsLoaded(Scene::InGame); }, 10.0));
        harness.RunFrames(2);
        // Looked up anew on each call, because a test may go to the menu and call Play again, and
        // the pointers must then lead to the new screen's parts.
        screen = Find<InGameScreen>();
        ASSERT_NE(screen, nullptr);
        header = Find<Header>();
        tutorial = Find<Tutorial>();
        remoteControl = Find<InGameScreenRemoteControl>();
        lever = Find<remotecontrol::Lever>();
        updateView = Find<contentupdate::TrainUpdateView>();
        resetResult = Find<FactoryResetResultView>();
        animations = Find<InGameAnimationController>();
        communicationState = Find<InGameCommunicationState>();
    }

    // The button toggles, so this is for a hidden remote control; on a shown one the check at the
    // end would fail.
    void ShowRemoteControl()
    {
        header->remoteControlToggleButton()->tap();
        harness.RunFrames(2);
        ASSERT_TRUE(remoteControl->isShown());
    }

    /// Drives forward at `Forward2` and waits until the engine runs.
    void DriveForward()
    {
        Find<remotecontrol::SpeedControlView>()->SetLeverState(LeverState::Forward2);
        ASSERT_TRUE(harness.RunUntil([&] { return engine->Speed() > 0; }, 1.0));
    }

    void TapHome()
    {
        screen->homeButton()->tap();
        harness.RunFrames(2);
    }

    /// Drops the link to the engine after pausing the app and lets it reconnect on resume.
    void PauseAndResume()
    {
        engine::Engine::SetApplicationPaused(true);
        // The link must be seen to go down before the app resumes, or the wait for a connection
        // could be met by the old one.
        ASSERT_TRUE(harness.RunUntil([] { return !TavoManager::IsTrainConnected(); }, 2.0));
        engine::Engine::SetApplicationPaused(false);
        ASSERT_NO_THROW(link::testing::EngineConnection::AwaitConnected(harness, link::testing::ConnectThrough::Manager,
                                                                link::testing::EngineConnection::ReconnectsWithinSeconds));
    }

    // Gives the overlay that lives in the loaded scene of that name, or null if there is none. The
    // scene must have a name, since the result of the lookup is dereferenced unchecked.
    static navigation::Overlay* FrameOf(Scene scene)
    {
        const auto name = *navigation::Navigator::GetSceneName(scene);
        for (auto* overlay : engine::SceneManager::FindObjectsOfType<navigation::Overlay>()) {
            if (overlay->GetScene()->Name() == name) return overlay;
        }
        return nullptr;
    }

    std::size_t SpeedWrites() const
    {
        std::size_t count = 0;
        for (const auto& write : engine->ReceivedWrites()) {
            // The identifier is the third byte. The size is tested first, so a write of three
            // bytes or fewer counts as 0 and is not read at index 2.
            count += write.kind == sim::ReceivedWrite::Kind::Command && write.bytes.size() > 3 &&
                     write.bytes[2] == static_cast<std::uint8_t>(protocol::TavoMessageIdentifier::RemoteControl);
        }
        return count;
    }

    // Built after the base class, whose radio it needs, and before the constructor's body runs.
    std::shared_ptr<sim::SimulatedTrainEngine> engine = radio->AddEngine();
    InGameScreen* screen = nullptr;
    Header* header = nullptr;
    Tutorial* tutorial = nullptr;
    InGameScreenRemoteControl* remoteControl = nullptr;
    remotecontrol::Lever* lever = nullptr;
    contentupdate::TrainUpdateView* updateView = nullptr;
    FactoryResetResultView* resetResult = nullptr;
    InGameAnimationController* animations = nullptr;
    InGameCommunicationState* communicationState = nullptr;
};

}  // namespace toytrain::screens::testing
