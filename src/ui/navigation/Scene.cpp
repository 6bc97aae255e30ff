#include "ui/navigation/Scene.h"

namespace toytrain::navigation {

std::string ToString(Scene scene)
{
    switch (scene) {
    case Scene::Splash: return "Splash";
    case Scene::Permissions: return "Permissions";
    case Scene::ProductInfo: return "ProductInfo";
    case Scene::ProductInfoDetails: return "ProductInfoDetails";
    case Scene::MainMenu: return "MainMenu";
    case Scene::ParentalCheck: return "ParentalCheck";
    case Scene::Parental: return "Parental";
    case Scene::Loading: return "Loading";
    case Scene::InGame: return "InGame";
    case Scene::BluetoothError: return "BluetoothError";
    case Scene::EngineError: return "EngineError";
    case Scene::ConfirmationOverlay: return "ConfirmationOverlay";
    case Scene::ReallyDisconnect: return "ReallyDisconnect";
    case Scene::MicrophoneError: return "MicrophoneError";
    case Scene::ReallyQuit: return "ReallyQuit";
    case Scene::MissingPackage: return "MissingPackage";
    case Scene::NewProductsOverlay: return "NewProductsOverlay";
    }
    return std::to_string(static_cast<std::int32_t>(scene));
}

}  // namespace toytrain::navigation
