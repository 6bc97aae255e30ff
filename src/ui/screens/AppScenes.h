#pragma once

#include <array>

#include "engine/Tweens.h"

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
/// | `Page` | "overlay", "screen" `PageOverlayScreen` |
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
/// The play screen's view receives:
/// - the frame: "screen" `InGameScreen`, "header" `Header`, "lamp" the header's
///   `ConnectionStatusLed`, "animations" `InGameAnimationController`, "tutorial" `Tutorial`, and the
///   `SafeAreaContainer`s "safeArea" (the frame and the tutorial) and "contentSafeArea" (full
///   height, for the sound selection);
/// - the remote control: "remoteControl" `InGameScreenRemoteControl`, "lever" `Lever`,
///   "speedPanel" `SpeedControlView`, "speedDisplay" `SpeedDisplay`, "lightPanel" `LightControlPanel`;
/// - the sound selection: "soundTargetSelection" `SoundTargetSelection` (the current target, the
///   panels it shows, the overlay's tint, the input lock), "toySelection" `ToySelection` (the
///   carousel), "toyGallery" `ToyGallery` and "galleryFitter" its `AreaOfInterestFitter`
///   (toy artwork `ToyArtworkSize` with the area of interest `ToyAreaOfInterest`, also sizing the
///   skin-mode background), "soundSkinSelection" `SoundSkinSelection`, its button groups
///   "skinButtons" (4), "toySoundButtons" (5, the last the recording) and "stationSoundButtons"
///   (8, the last the recording), each a `SoundButtonsSelectionGroup`, and "skinModeHighlighting"
///   `SoundSkinModeBackgroundHighlighting`, which a skin button's tap plays as well;
/// - the recording: "recordButton" `AudioRecordButton`, "recordingStatus"
///   `RecordingAndTransmissionStatusDisplay` and "recording" `AudioRecording`, whose
///   `applyRecordedSoundButton` chooses the recording for the current target;
/// - the link's views: "updateView" `TrainUpdateView`, "factoryResetResult" `FactoryResetResultView`.
/// Its scene also holds "communicator" `InGameCommunicator`, "recordingSelection" (the sound
/// selection as the recording sees it), "communicationState" `InGameCommunicationState`,
/// "connectivity" `TavoConnectivity` and, on the first play screen only, "reverbSettings"
/// `ReverbSettings`, which moves to the persistent scene; none of them is a QObject.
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
    /// The objectNames of the play screen's controls the tutorial's steps explain, by step: the
    /// remote control's toggle, the sound sets' buttons, the record button.
    static constexpr std::array<const char*, 3> TutorialExplainedItems{"remoteControlButton", "skinButtons", "recordButton"};
    /// The gallery's toy pictures and the skin mode's landscape, and their middle part that must
    /// fill the play screen (the toys, or the track with every toy); the scenery round it joins
    /// the neighbouring pictures and fills windows of other shapes.
    static constexpr engine::Vector2 ToyArtworkSize{1920, 1080};
    static constexpr engine::Vector2 ToyAreaOfInterest{1200, 800};

    static void RegisterAll();
};

}  // namespace toytrain::screens
