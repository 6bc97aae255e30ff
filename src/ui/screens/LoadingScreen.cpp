#include "ui/screens/LoadingScreen.h"

#include <memory>

#include "audio/AudioPlayer.h"
#include "common/Log.h"
#include "engine/Input.h"
#include "engine/Time.h"
#include "toytrain/link/TavoManager.h"
#include "ui/screens/SceneComponents.h"
#include "ui/navigation/TavoConnectivity.h"

namespace toytrain::screens {

using navigation::TavoConnectivity;

using common::ConnectionState;
using common::Log;
using link::TavoManager;
using navigation::Scene;

LoadingScreen::LoadingScreen(linkstatus::ConnectionStatusLed* connectionStatusLed, std::string trainConnectedAudioClipName)
    : _connectionStatusLed(connectionStatusLed), _trainConnectedAudioClipName(std::move(trainConnectedAudioClipName))
{
}

void LoadingScreen::Init()
{
    _tavoConnectivity = FindInScene<TavoConnectivity>(GetScene());
    if (!_tavoConnectivity) {
        Log::Error("Instance of type TavoConnectivity not found. Exactly one instance is expected to exist in the scene.");
        return;
    }
    _tavoConnectivity->ConnectionStateChanged.Add(this, &LoadingScreen::OnConnectionStateChanged);
}

void LoadingScreen::OnDestroy()
{
    if (_tavoConnectivity) _tavoConnectivity->ConnectionStateChanged.Remove(this, &LoadingScreen::OnConnectionStateChanged);
}

void LoadingScreen::OnConnectionStateChanged(TavoConnectivity*, ConnectionState state)
{
    _connectionStatusLed->SetState(state);
    if (state != ConnectionState::Connected) return;
    _handOver.Stop();
    _handOver = StartTask(HandOver());
}

engine::Task LoadingScreen::HandOver()
{
    const auto& connected = TavoManager::ConnectedTrain();
    if (!connected.IsPresent()) co_return;
    // The link owns the train; the hand-over only watches it.
    const std::weak_ptr<link::Train> watched = connected.Get();
    const auto isConnected = [watched] {
        const auto train = watched.lock();
        return train && train->IsConnected();
    };
    const auto isInitialized = [watched] {
        const auto train = watched.lock();
        return train && train->Initialized();
    };
    const double deadline = engine::Time::realtimeAsDouble() + HandOverTimeoutSeconds;
    // Named, not a temporary of the co_await expression: g++ 12 destroys a lambda made there
    // once more than it copies it, which would release the watched train one time too many.
    const engine::WaitUntil handOverDue([=] {
        return isInitialized() || !isConnected() || engine::Time::realtimeAsDouble() >= deadline;
    });
    co_await handOverDue;
    // A lost link shows its own error through the connectivity.
    if (!isConnected()) co_return;
    if (!isInitialized()) {
        Log::Error("The train did not finish its start-up exchange within {0} seconds.", HandOverTimeoutSeconds);
        // The connectivity hears of the disconnection and shows the engine error.
        if (auto* manager = TavoManager::Instance()) manager->DisconnectFromTrainAndShutDownBluetooth();
        co_return;
    }
    audio::AudioPlayer::PlaySound(_trainConnectedAudioClipName);
    _navigator->LoadScene(Scene::InGame);
}

void LoadingScreen::Update()
{
    if (!engine::Input::BackKeyDown()) return;
    if (_navigator->IsSceneLoaded(Scene::BluetoothError) || _navigator->IsSceneLoaded(Scene::EngineError)) return;
    if (_tavoConnectivity) _tavoConnectivity->DisconnectAndCleanUp();
    _navigator->LoadScene(Scene::MainMenu);
}

}  // namespace toytrain::screens
