/*
 * Translates `Scene` values into the engine's scene names and passes the requests on to the scene
 * manager. Each request looks its name up first, so a value without a name is logged and then
 * dropped.
 */
#include "ui/navigation/Navigator.h"

#include "common/Log.h"
#include "engine/SceneManager.h"

namespace toytrain::navigation {

using engine::LoadSceneMode;
using engine::SceneManager;

// The names follow no single pattern, so they cannot be built from the enumerator: MainMenu gives
// "MainMenuScreen", but ProductInfo gives "ProductInfoOverlayScreen".
std::optional<std::string> Navigator::GetSceneName(Scene scene)
{
    switch (scene) {
    case Scene::Splash: return "SplashScreen";
    case Scene::Permissions: return "PermissionsScreen";
    case Scene::ProductInfo: return "ProductInfoOverlayScreen";
    case Scene::ProductInfoDetails: return "ProductInfoDetailsOverlayScreen";
    case Scene::MainMenu: return "MainMenuScreen";
    case Scene::ParentalCheck: return "ParentalCheckOverlayScreen";
    case Scene::Parental: return "ParentalScreen";
    case Scene::Loading: return "LoadingScreen";
    case Scene::InGame: return "InGameScreen";
    case Scene::BluetoothError: return "BluetoothErrorOverlayScreen";
    case Scene::EngineError: return "EngineErrorOverlayScreen";
    case Scene::ConfirmationOverlay: return "ConfirmationOverlayScreen";
    case Scene::ReallyDisconnect: return "ReallyDisconnectScreen";
    case Scene::MicrophoneError: return "MicrophoneErrorScreen";
    case Scene::ReallyQuit: return "ReallyQuitScreen";
    case Scene::MissingPackage: return "MissingPackageOverlayScreen";
    case Scene::NewProductsOverlay: return "NewProductsOverlayScreen";
    case Scene::Page: return "PageOverlayScreen";
    }
    // Reached only by a number outside the listed cases, such as a bad cast. Without a default
    // label, compilers can warn when a new enumerator has no case.
    common::Log::Error("{0} is not a valid value for {1}", static_cast<std::int32_t>(scene), "Scene");
    return std::nullopt;
}

void Navigator::LoadScene(Scene scene)
{
    if (auto name = GetSceneName(scene)) SceneManager::LoadScene(*name, LoadSceneMode::Single);
}

void Navigator::AddScene(Scene scene)
{
    if (auto name = GetSceneName(scene)) SceneManager::LoadScene(*name, LoadSceneMode::Additive);
}

void Navigator::RemoveScene(Scene scene)
{
    if (auto name = GetSceneName(scene)) SceneManager::UnloadScene(*name);
}

void Navigator::ReplaceScene(Scene sceneToReplace, Scene sceneToLoad)
{
    // The new scene is requested before the old one is given up.
    AddScene(sceneToLoad);
    RemoveScene(sceneToReplace);
}

bool Navigator::IsSceneLoaded(Scene scene) const
{
    const auto name = GetSceneName(scene);
    // An unknown value counts as not loaded, after the lookup has logged it.
    if (!name) return false;
    for (int i = 0; i < SceneManager::SceneCount(); ++i) {
        // Compares names, so one match is enough even if the same scene was added twice.
        if (SceneManager::GetSceneAt(i)->Name() == *name) return true;
    }
    return false;
}

}  // namespace toytrain::navigation
