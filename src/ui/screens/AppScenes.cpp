#include "ui/screens/AppScenes.h"

#include <string>
#include <utility>

#include <QObject>

#include "engine/SceneManager.h"
#include "localisation/InternationalizationManager.h"
#include "toytrain/link/display/ConnectionStatusLed.h"
#include "ui/navigation/Navigator.h"
#include "ui/navigation/Overlay.h"
#include "ui/screens/BluetoothConnectionErrorOverlayScreen.h"
#include "ui/screens/ConfirmationOverlayScreen.h"
#include "ui/screens/EngineConnectionErrorOverlayScreen.h"
#include "ui/screens/InGameScreen.h"
#include "ui/screens/LoadingScreen.h"
#include "ui/screens/MainMenuScreen.h"
#include "ui/screens/MicrophoneErrorScreen.h"
#include "ui/screens/MissingPackageScreen.h"
#include "ui/screens/NewProductsOverlayScreen.h"
#include "ui/screens/ParentalCheckOverlayScreen.h"
#include "ui/screens/ParentalScreen.h"
#include "ui/screens/PermissionsScreen.h"
#include "ui/screens/ProductInfoDetailsOverlayScreen.h"
#include "ui/screens/ProductInfoOverlayScreen.h"
#include "ui/screens/ReallyDisconnectScreen.h"
#include "ui/screens/ReallyQuitScreen.h"
#include "ui/screens/SplashScreen.h"
#include "ui/navigation/TavoConnectivity.h"

namespace toytrain::screens {

using navigation::TavoConnectivity;

using engine::SceneManager;
using navigation::Navigator;
using navigation::Overlay;
using navigation::Scene;

namespace {
/// Adds a component under its engine name and, for what the view binds to, its object name.
template <typename T, typename... Args>
T* AddNamed(engine::Scene& scene, const char* name, Args&&... args)
{
    T* component = scene.Add<T>(std::forward<Args>(args)...);
    component->SetName(name);
    if constexpr (std::is_base_of_v<QObject, T>) component->setObjectName(QString::fromLatin1(name));
    return component;
}

void Register(Scene scene, engine::SceneFactory factory) { SceneManager::RegisterScene(*Navigator::GetSceneName(scene), std::move(factory)); }

/// A dialog scene: its frame, then its screen, which wires the frame as it wakes.
template <typename Screen>
void RegisterDialog(Scene scene)
{
    Register(scene, [](engine::Scene& built) {
        auto* overlay = AddNamed<Overlay>(built, "overlay");
        AddNamed<Screen>(built, "screen", overlay);
    });
}
}  // namespace

void AppScenes::RegisterAll()
{
    Register(Scene::Splash, [](engine::Scene& scene) {
        AddNamed<localisation::InternationalizationManager>(scene, "localisation");
        AddNamed<SplashScreen>(scene, "screen");
    });
    RegisterDialog<PermissionsScreen>(Scene::Permissions);
    RegisterDialog<ProductInfoOverlayScreen>(Scene::ProductInfo);
    RegisterDialog<ProductInfoDetailsOverlayScreen>(Scene::ProductInfoDetails);
    Register(Scene::MainMenu, [](engine::Scene& scene) { AddNamed<MainMenuScreen>(scene, "screen", MenuMusicClipName); });
    RegisterDialog<NewProductsOverlayScreen>(Scene::NewProductsOverlay);
    RegisterDialog<ParentalCheckOverlayScreen>(Scene::ParentalCheck);
    RegisterDialog<ParentalScreen>(Scene::Parental);
    RegisterDialog<ConfirmationOverlayScreen>(Scene::ConfirmationOverlay);
    RegisterDialog<ReallyQuitScreen>(Scene::ReallyQuit);
    // The screens attach to the connectivity before it starts and reports its first state.
    Register(Scene::Loading, [](engine::Scene& scene) {
        auto* lamp = AddNamed<link::ConnectionStatusLed>(scene, "lamp");
        AddNamed<LoadingScreen>(scene, "loading", lamp, TrainConnectedAudioClipName);
        AddNamed<TavoConnectivity>(scene, "connectivity");
    });
    Register(Scene::InGame, [](engine::Scene& scene) {
        AddNamed<InGameScreen>(scene, "screen");
        AddNamed<TavoConnectivity>(scene, "connectivity");
    });
    RegisterDialog<BluetoothConnectionErrorOverlayScreen>(Scene::BluetoothError);
    RegisterDialog<EngineConnectionErrorOverlayScreen>(Scene::EngineError);
    RegisterDialog<MicrophoneErrorScreen>(Scene::MicrophoneError);
    RegisterDialog<ReallyDisconnectScreen>(Scene::ReallyDisconnect);
    RegisterDialog<MissingPackageScreen>(Scene::MissingPackage);
}

}  // namespace toytrain::screens
