#include "ui/screens/InGameScreen.h"

#include "common/Log.h"
#include "engine/Input.h"
#include "engine/Time.h"
#include "toytrain/link/TavoManager.h"
#include "ui/navigation/TapSound.h"
#include "ui/screens/SceneComponents.h"
#include "ui/navigation/TavoConnectivity.h"

namespace toytrain::screens {

using navigation::TavoConnectivity;

using link::TavoManager;
using navigation::Scene;

InGameScreen::InGameScreen() { _homeButton.OnClick.Add(this, &InGameScreen::OnHomeButtonClicked); }

QString InGameScreen::connectionState() const { return QString::fromStdString(common::ToString(_connectionState)); }

void InGameScreen::Init()
{
    ReadTrain();
    _tavoConnectivity = FindInScene<TavoConnectivity>(GetScene());
    if (!_tavoConnectivity) {
        common::Log::Error("Instance of type TavoConnectivity not found. Exactly one instance is expected to exist in the scene.");
        return;
    }
    _tavoConnectivity->ConnectionStateChanged.Add(this, &InGameScreen::OnConnectionStateChanged);
}

void InGameScreen::OnDestroy()
{
    if (_tavoConnectivity) _tavoConnectivity->ConnectionStateChanged.Remove(this, &InGameScreen::OnConnectionStateChanged);
}

void InGameScreen::OnConnectionStateChanged(TavoConnectivity*, common::ConnectionState state)
{
    _connectionState = state;
    ReadTrain();
}

void InGameScreen::ReadTrain()
{
    const auto& connected = TavoManager::ConnectedTrain();
    if (connected.IsPresent()) {
        const auto info = connected.Get()->ConnectionInfo();
        _trainName = QString::fromStdString(info.DeviceSignature().Name.value_or(std::string(info.TrainConfig().Name)));
    }
    emit trainChanged();
}

void InGameScreen::OnHomeButtonClicked()
{
    navigation::PlayTapSound();
    AskToDisconnect();
}

void InGameScreen::AskToDisconnect()
{
    if (_questionAskedInFrame == engine::Time::frameCount() || _navigator->IsSceneLoaded(Scene::ReallyDisconnect)) return;
    _questionAskedInFrame = engine::Time::frameCount();
    _navigator->AddScene(Scene::ReallyDisconnect);
}

void InGameScreen::Update()
{
    if (!engine::Input::BackKeyDown()) return;
    if (_navigator->IsSceneLoaded(Scene::BluetoothError) || _navigator->IsSceneLoaded(Scene::EngineError)) return;
    if (_navigator->IsSceneLoaded(Scene::MissingPackage)) {
        _navigator->RemoveScene(Scene::MissingPackage);
        return;
    }
    AskToDisconnect();
}

}  // namespace toytrain::screens
