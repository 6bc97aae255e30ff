#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "audio/AudioInitializer.h"
#include "common/ConnectionState.h"
#include "common/Log.h"
#include "engine/Engine.h"
#include "engine/SceneManager.h"
#include "platform/HeadlessAudioOutput.h"
#include "platform/Services.h"
#include "sim/SimulatedTrainEngine.h"
#include "sim/VirtualRadio.h"
#include "testing/Harness.h"
#include "tests/toytrain/link/ConnectionStackTestBed.h"
#include "tests/ui/navigation/LoadedScenes.h"
#include "toytrain/link/Permissions.h"
#include "toytrain/link/TavoManager.h"
#include "ui/navigation/ConnectionErrorOverlay.h"
#include "ui/navigation/Navigator.h"
#include "ui/navigation/TavoConnectivity.h"

namespace toytrain::navigation::testing {

using link::Permissions;
using link::TavoManager;

/// A connection error dialog as the user works it: confirm closes it, home leaves for the main menu.
class TestErrorDialog : public navigation::ConnectionErrorOverlay {
public:
    explicit TestErrorDialog(navigation::Scene scene) : _scene(scene) {}

    void PressConfirm()
    {
        ConfirmClicked();
        _navigator->RemoveScene(_scene);
    }
    void PressHome() { CancelClicked(); }

private:
    navigation::Scene _scene;
};

/// A screen with nothing in it but its name.
class EmptyScreen : public engine::Component {};

/// The app from the start-up facade to the error dialogs, with a virtual radio as the BLE
/// central: the loading and play screens each hold a connectivity component whose state
/// changes are written down.
class ConnectivityTest : public link::testing::ConnectionStackTest {
protected:
    using ConnectionState = common::ConnectionState;
    using Scene = navigation::Scene;

    ConnectivityTest()
    {
        harness.AudioOutput().clips = {platform::HeadlessAudioOutput::SilentClip("sound_error", 0.3f),
                                       platform::HeadlessAudioOutput::SilentClip("sound_tap", 0.1f)};
        audio::AudioInitializer::InitializeAudio();
        for (Scene screen : {Scene::Loading, Scene::InGame}) {
            Register(screen, [this](engine::Scene& scene) {
                connectivity = scene.Add<TavoConnectivity>();
                connectivity->ConnectionStateChanged.Add(this, [this](TavoConnectivity* sender, ConnectionState state) {
                    EXPECT_EQ(sender->CurrentConnectionState(), state) << "the readable state is the new one";
                    states.push_back(state);
                });
            });
        }
        Register(Scene::MainMenu, [](engine::Scene& scene) { scene.Add<EmptyScreen>(); });
        for (Scene dialog : {Scene::BluetoothError, Scene::EngineError}) {
            Register(dialog, [dialog](engine::Scene& scene) { scene.Add<TestErrorDialog>(dialog); });
        }
    }

    static void Register(Scene scene, engine::SceneFactory factory)
    {
        engine::SceneManager::RegisterScene(*navigation::Navigator::GetSceneName(scene), std::move(factory));
    }

    /// Loads the screen alone; its connectivity has started when this returns.
    void OpenScreen(Scene scene)
    {
        navigation::Navigator().LoadScene(scene);
        harness.RunFrames(1);
    }

    bool RunUntilState(ConnectionState state, double timeoutSeconds)
    {
        return harness.RunUntil([&] { return !states.empty() && states.back() == state; }, timeoutSeconds);
    }

    /// Opens the loading screen and waits until its attempt has connected.
    void ConnectThroughLoadingScreen()
    {
        OpenScreen(Scene::Loading);
        ASSERT_TRUE(RunUntilState(ConnectionState::Connected, 3.0));
    }

    static TestErrorDialog* Dialog(Scene scene)
    {
        for (auto* dialog : engine::SceneManager::FindObjectsOfType<TestErrorDialog>()) {
            if (dialog->GetScene()->Name() == *navigation::Navigator::GetSceneName(scene)) return dialog;
        }
        return nullptr;
    }

    int ErrorSounds() { return harness.AudioOutput().TimesPlayed("sound_error"); }

    /// The connectivity of the screen loaded last.
    TavoConnectivity* connectivity = nullptr;
    std::vector<ConnectionState> states;
};

}  // namespace toytrain::navigation::testing
