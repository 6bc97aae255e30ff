#pragma once

namespace toytrain::screens {

/// Registers the factory of every scene of the app with the engine's scene manager. Each
/// factory builds the scene's components and names every one the view binds to (its QObject
/// `objectName`, the name of the view's `required property`):
///
/// | Scene | Objects |
/// |---|---|
/// | `Splash` | "screen" `SplashScreen`; before it "localisation", the `InternationalizationManager` that reads the translation table (not a QObject) |
/// | `Permissions` | "overlay" `Overlay`, "screen" `PermissionsScreen` |
/// | `ProductInfo` | "overlay", "screen" `ProductInfoOverlayScreen` |
/// | `ProductInfoDetails` | "overlay", "screen" `ProductInfoDetailsOverlayScreen` |
/// | `MainMenu` | "screen" `MainMenuScreen` (music `MenuMusicClipName`) |
/// | `NewProductsOverlay` | "overlay", "screen" `NewProductsOverlayScreen` |
/// | `ParentalCheck` | "overlay", "screen" `ParentalCheckOverlayScreen` |
/// | `Parental` | "overlay", "screen" `ParentalScreen` |
/// | `ConfirmationOverlay` | "overlay", "screen" `ConfirmationOverlayScreen` |
/// | `ReallyQuit` | "overlay", "screen" `ReallyQuitScreen` |
/// | `Loading` | "lamp" `ConnectionStatusLed`; "loading" `LoadingScreen` and "connectivity" `TavoConnectivity` (not QObjects) |
/// | `InGame` | "screen" `InGameScreen`; "connectivity" `TavoConnectivity` (not a QObject) |
/// | `BluetoothError` | "overlay", "screen" `BluetoothConnectionErrorOverlayScreen` |
/// | `EngineError` | "overlay", "screen" `EngineConnectionErrorOverlayScreen` |
/// | `MicrophoneError` | "overlay", "screen" `MicrophoneErrorScreen` |
/// | `ReallyDisconnect` | "overlay", "screen" `ReallyDisconnectScreen` |
/// | `MissingPackage` | "overlay", "screen" `MissingPackageScreen` |
///
/// Every component also carries its name as its engine name (`Component::Name`).
class AppScenes {
public:
    static constexpr const char* MenuMusicClipName = "music_main_menu";
    static constexpr const char* TrainConnectedAudioClipName = "sound_train_connected";

    static void RegisterAll();
};

}  // namespace toytrain::screens
