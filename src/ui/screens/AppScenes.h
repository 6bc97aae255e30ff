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
/// | `InGame` | the play screen, below |
/// | `BluetoothError` | "overlay", "screen" `BluetoothConnectionErrorOverlayScreen` |
/// | `EngineError` | "overlay", "screen" `EngineConnectionErrorOverlayScreen` |
/// | `MicrophoneError` | "overlay", "screen" `MicrophoneErrorScreen` |
/// | `ReallyDisconnect` | "overlay", "screen" `ReallyDisconnectScreen` |
/// | `MissingPackage` | "overlay", "screen" `MissingPackageScreen` |
///
/// The play screen's view receives "screen" `InGameScreen`, "header" `Header`, "lamp" the header's
/// `ConnectionStatusLed`, "animations" `InGameAnimationController`, "tutorial" `Tutorial`,
/// "remoteControl" `InGameScreenRemoteControl`, "lever" `Lever`, "speedPanel" `SpeedControlView`,
/// "speedDisplay" `SpeedDisplay`, "lightPanel" `LightControlPanel`, "updateView" `TrainUpdateView`,
/// "factoryResetResult" `FactoryResetResultView`, and the `SafeAreaContainer`s "safeArea" (the frame
/// and the tutorial) and "contentSafeArea" (full height, for the sound selection). Its scene also
/// holds "communicator" `InGameCommunicator`, "communicationState" `InGameCommunicationState` and
/// "connectivity" `TavoConnectivity`, which are not QObjects.
///
/// Every component also carries its name as its engine name (`Component::Name`). The view of a
/// scene receives its QObjects only; the loading screen greets a connected train with
/// `TrainConnectedAudioClipName`, and the play screen's header greets only a train that
/// connects while it shows (a reconnection), not the one it opens with.
class AppScenes {
public:
    static constexpr const char* MenuMusicClipName = "music_main_menu";
    static constexpr const char* TrainConnectedAudioClipName = "sound_train_connected";
    static constexpr const char* ZoomToExpertAudioClipName = "sound_zoom_to_expert";
    static constexpr const char* ZoomToSoundSkinAudioClipName = "sound_zoom_to_skins";
    static constexpr const char* ShowRemoteControlAudioClipName = "sound_remote_control_show";
    static constexpr const char* HideRemoteControlAudioClipName = "sound_remote_control_hide";
    static constexpr const char* TutorialNextAudioClipName = "sound_tutorial_next";

    static void RegisterAll();
};

}  // namespace toytrain::screens
