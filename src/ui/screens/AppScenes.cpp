/*
 * Gives each scene of the app a factory that adds the scene's components to an engine scene and
 * names them. Dialog scenes share one template, Splash, MainMenu and Loading have short factories
 * of their own, and the play screen is put together by a longer builder. Components receive the
 * ones they work with as constructor arguments, so the order of creation follows those
 * dependencies. What remains is linked through events once both ends exist: train input runs from
 * the communicator to the speed panel, and link changes run from the communication state to the
 * panel and the sound selection. Moving a line in a builder can therefore change what a component
 * can be given, or what it hears first.
 */
#include "ui/screens/AppScenes.h"

#include <array>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <QObject>

#include "engine/SceneManager.h"
#include "audio/effects/ReverbSettings.h"
#include "localisation/InternationalizationManager.h"
#include "ui/linkstatus/ConnectionStatusLed.h"
#include "ui/contentupdate/TrainUpdateView.h"
#include "ui/navigation/Navigator.h"
#include "ui/navigation/Overlay.h"
#include "ui/navigation/TavoConnectivity.h"
#include "ui/recording/AudioRecordButton.h"
#include "ui/recording/AudioRecording.h"
#include "ui/recording/RecordingAndTransmissionStatusDisplay.h"
#include "ui/remotecontrol/FactoryResetResultView.h"
#include "ui/remotecontrol/InGameCommunicationState.h"
#include "ui/remotecontrol/InGameCommunicator.h"
#include "ui/remotecontrol/InGameScreenRemoteControl.h"
#include "ui/remotecontrol/Lever.h"
#include "ui/remotecontrol/LightControlPanel.h"
#include "ui/remotecontrol/SpeedControlView.h"
#include "ui/remotecontrol/SpeedDisplay.h"
#include "ui/screens/BluetoothConnectionErrorOverlayScreen.h"
#include "ui/screens/ConfirmationOverlayScreen.h"
#include "ui/screens/EngineConnectionErrorOverlayScreen.h"
#include "ui/screens/Header.h"
#include "ui/screens/InGameAnimationController.h"
#include "ui/screens/InGameScreen.h"
#include "ui/screens/LoadingScreen.h"
#include "ui/screens/MainMenuScreen.h"
#include "ui/screens/MicrophoneErrorScreen.h"
#include "ui/screens/MissingPackageScreen.h"
#include "ui/screens/NewProductsOverlayScreen.h"
#include "ui/screens/PageOverlayScreen.h"
#include "ui/screens/ParentalCheckOverlayScreen.h"
#include "ui/screens/ParentalScreen.h"
#include "ui/screens/PermissionsScreen.h"
#include "ui/screens/ProductInfoDetailsOverlayScreen.h"
#include "ui/screens/ProductInfoOverlayScreen.h"
#include "ui/screens/ReallyDisconnectScreen.h"
#include "ui/screens/ReallyQuitScreen.h"
#include "ui/screens/RecordingSoundTargetSelection.h"
#include "ui/screens/SafeAreaContainer.h"
#include "ui/screens/SplashScreen.h"
#include "ui/screens/Tutorial.h"
#include "ui/screens/TutorialStep.h"
#include "ui/soundselection/AreaOfInterestFitter.h"
#include "ui/soundselection/SoundButtonsSelectionGroup.h"
#include "ui/soundselection/SoundSkinModeBackgroundHighlighting.h"
#include "ui/soundselection/SoundSkinSelection.h"
#include "ui/soundselection/SoundTargetSelection.h"
#include "ui/soundselection/ToyGallery.h"
#include "ui/soundselection/ToySelection.h"

namespace toytrain::screens {

using engine::SceneManager;
using navigation::Navigator;
using navigation::Overlay;
using navigation::Scene;
using navigation::TavoConnectivity;
using namespace recording;
using namespace remotecontrol;
using namespace soundselection;

namespace {
/// Adds a component under its engine name and, for what the view binds to, its object name.
template <typename T, typename... Args>
T* AddNamed(engine::Scene& scene, const char* name, Args&&... args)
{
    // The constructor runs before either name is set, so a component cannot read its own name
    // while it is being constructed.
    T* component = scene.Add<T>(std::forward<Args>(args)...);
    component->SetName(name);
    // The test has to be `if constexpr`: for a type that is not a QObject, such as
    // `TavoConnectivity`, `setObjectName` does not exist and a plain `if` would not compile. Such
    // components get the engine name only.
    if constexpr (std::is_base_of_v<QObject, T>) component->setObjectName(QString::fromLatin1(name));
    return component;
}

// The result of `GetSceneName` is dereferenced unchecked, so a scene needs a name in `Navigator`
// before it can be registered here. `Scene` alone is navigation's identifier for a scene, while
// the scene being filled is always written `engine::Scene`.
void Register(Scene scene, engine::SceneFactory factory) { SceneManager::RegisterScene(*Navigator::GetSceneName(scene), std::move(factory)); }

/// A dialog scene: its frame, then its screen, which wires the frame as it wakes.
template <typename Screen>
void RegisterDialog(Scene scene)
{
    // The lambda captures nothing; the screen type is fixed by the template argument. Each run of
    // the factory therefore makes a fresh overlay and a fresh screen. `Screen` must be
    // constructible from an `Overlay*`, which is also why the overlay is added first.
    Register(scene, [](engine::Scene& built) {
        auto* overlay = AddNamed<Overlay>(built, "overlay");
        AddNamed<Screen>(built, "screen", overlay);
    });
}
InGameAnimationController::Setup InGameTransitions()
{
    // Designated initialisers must keep the order in which `Setup` declares its members, so a new
    // entry belongs at its declared place, not simply at the end.
    return {.zoomToExpertAnimationTrigger = "ZoomToExpert",
            .zoomToSoundSkinsAnimationTrigger = "ZoomToSoundSkins",
            .zoomToExpertAudioClipName = AppScenes::ZoomToExpertAudioClipName,
            .zoomToSoundSkinAudioClipName = AppScenes::ZoomToSoundSkinAudioClipName,
            .showRemoteControlAnimationTrigger = "ShowRemoteControl",
            .hideRemoteControlAnimationTrigger = "HideRemoteControl",
            .showRemoteControlAudioClipName = AppScenes::ShowRemoteControlAudioClipName,
            .hideRemoteControlAudioClipName = AppScenes::HideRemoteControlAudioClipName};
}

/// The tutorial's steps, each with the control it explains; the view reports where those stand.
std::vector<std::unique_ptr<TutorialStep>> TutorialSteps()
{
    std::vector<std::unique_ptr<TutorialStep>> steps;
    // Step order is array order: the remote control's toggle, then the skin buttons, then the
    // record button, all with the same clip for moving on. The strings are matched by name, so
    // renaming a control means changing `TutorialExplainedItems` too.
    for (const char* explained : AppScenes::TutorialExplainedItems) {
        steps.push_back(std::make_unique<TutorialStep>(explained, AppScenes::TutorialNextAudioClipName));
    }
    return steps;
}

std::vector<LightButtonViewItem> LightButtons()
{
    using LightState = LightControlPanel::LightState;
    std::vector<LightButtonViewItem> items;
    // The order of this list is the order of the items handed to the panel: item 0 is yellow and
    // item 9 is white. Inserting a colour shifts the index of all those after it.
    for (const auto state : {LightState::Yellow, LightState::Orange, LightState::Red, LightState::Pink, LightState::Purple,
                             LightState::Blue, LightState::Turquoise, LightState::BrightGreen, LightState::DeepGreen,
                             LightState::White}) {
        items.emplace_back(state);
    }
    return items;
}

/// The sound selection's pieces and their wiring.
struct SoundSelection {
    // Plain pointers to components of the scene. The struct is cheap to copy, and the factory
    // reset handler in `BuildInGame` keeps such a copy.
    SoundTargetSelection* targetSelection;
    SoundSkinSelection* skinSelection;
};

/// Skin button i plays the highlighting of skin i + 1 as well as choosing it.
void ConnectSkinButtonsToHighlighting(SoundButtonsSelectionGroup* skinButtons,
                                      SoundSkinModeBackgroundHighlighting* highlighting)
{
    using Highlighting = SoundSkinModeBackgroundHighlighting;
    // Entry i belongs to button i, so the order matters. Should `SkinButtonCount` grow beyond the
    // four entries, this would still compile, but the extra entries would be null member pointers;
    // add a sequence along with the button. With a smaller count the list has too many entries and
    // the compiler rejects it.
    constexpr std::array<void (Highlighting::*)(), SoundSkinSelection::SkinButtonCount> sequences{
        &Highlighting::PlayHighlightAnimationForSkin1, &Highlighting::PlayHighlightAnimationForSkin2,
        &Highlighting::PlayHighlightAnimationForSkin3, &Highlighting::PlayHighlightAnimationForSkin4};
    for (int i = 0; i < SoundSkinSelection::SkinButtonCount; ++i) {
        // Button 0 gets `PlayHighlightAnimationForSkin1` and button 3 gets
        // `PlayHighlightAnimationForSkin4`.
        skinButtons->Button(i).OnClick.Add(highlighting, sequences[static_cast<std::size_t>(i)]);
    }
}

/// The skins, the carousel over the gallery, the per-target and station sounds and the
/// skin-mode background; gallery and background share one area-of-interest fitter.
SoundSelection BuildSoundSelection(engine::Scene& scene, InGameCommunicator* communicator)
{
    // The three button groups come first because the target selection and the skin selection take
    // them as constructor arguments. `toySoundButtons` goes to both, so the two work on the same
    // buttons.
    auto* skinButtons = AddNamed<SoundButtonsSelectionGroup>(scene, "skinButtons", SoundSkinSelection::SkinButtonCount);
    auto* toySoundButtons =
        AddNamed<SoundButtonsSelectionGroup>(scene, "toySoundButtons", SoundSkinSelection::ToySoundButtonCount);
    auto* stationSoundButtons =
        AddNamed<SoundButtonsSelectionGroup>(scene, "stationSoundButtons", SoundSkinSelection::StationSoundButtonCount);
    auto* targetSelection = AddNamed<SoundTargetSelection>(scene, "soundTargetSelection", toySoundButtons);
    // The artwork is 1920 by 1080 and its area of interest 1200 by 800. With that area in the
    // middle, 360 units of scenery remain on the left and right and 140 above and below.
    auto* fitter = AddNamed<AreaOfInterestFitter>(scene, "galleryFitter", AppScenes::ToyArtworkSize,
                                                  AppScenes::ToyAreaOfInterest);
    // The gallery is given the target selection's input lock, so the target selection has to exist
    // by now. The gallery in turn must precede the toy selection and the skin selection, which
    // both take it.
    auto* gallery = AddNamed<ToyGallery>(scene, "toyGallery", fitter, targetSelection->InputLock());
    AddNamed<ToySelection>(scene, "toySelection", targetSelection, gallery);
    auto* skinSelection = AddNamed<SoundSkinSelection>(scene, "soundSkinSelection", communicator, targetSelection,
                                                       skinButtons, toySoundButtons, stationSoundButtons, gallery);
    auto* highlighting = AddNamed<SoundSkinModeBackgroundHighlighting>(
        scene, "skinModeHighlighting", fitter, SoundSkinModeBackgroundHighlighting::ToySpritesInToyOrder());
    ConnectSkinButtonsToHighlighting(skinButtons, highlighting);
    return {targetSelection, skinSelection};
}

/// The play screen: the frame's pieces, the remote control, the sound selection, the recording,
/// the link's views and the link, wired as the layout wires them. The screen starts before the
/// connectivity reports the link, so the header hears its first state.
void BuildInGame(engine::Scene& scene)
{
    auto* lamp = AddNamed<linkstatus::ConnectionStatusLed>(scene, "lamp");
    auto* animations = AddNamed<InGameAnimationController>(scene, "animations", InGameTransitions());
    auto* communicator = AddNamed<InGameCommunicator>(scene, "communicator");
    // Lever and read-out are separate named components, because the view binds to each, but the
    // speed panel drives both and so comes after them.
    auto* lever = AddNamed<Lever>(scene, "lever");
    auto* speedDisplay = AddNamed<SpeedDisplay>(scene, "speedDisplay");
    auto* speedPanel = AddNamed<SpeedControlView>(scene, "speedPanel", lever, speedDisplay);
    auto* lightPanel = AddNamed<LightControlPanel>(scene, "lightPanel", LightButtons());
    auto* remoteControl = AddNamed<InGameScreenRemoteControl>(scene, "remoteControl", speedPanel);
    auto* header =
        AddNamed<Header>(scene, "header", lamp, animations, remoteControl, AppScenes::TrainConnectedAudioClipName);
    const auto sounds = BuildSoundSelection(scene, communicator);
    // The moonlit toys' voice effect needs the reverb's settings; started once, they move to
    // the persistent scene and serve every later play screen.
    if (!SceneManager::FindObjectOfType<effects::ReverbSettings>()) AddNamed<effects::ReverbSettings>(scene, "reverbSettings");
    auto* recordButton = AddNamed<AudioRecordButton>(scene, "recordButton");
    auto* recordingSelection =
        AddNamed<RecordingSoundTargetSelection>(scene, "recordingSelection", sounds.targetSelection, sounds.skinSelection);
    // The button belongs to the recording selection. The same one goes to the status display and
    // to `AudioRecording`, so both act on a single button.
    auto* applyButton = recordingSelection->ApplyRecordedSoundButton();
    auto* recordingStatus = AddNamed<RecordingAndTransmissionStatusDisplay>(
        scene, "recordingStatus", recordButton, std::vector<navigation::Button*>{applyButton});
    auto* recording =
        AddNamed<AudioRecording>(scene, "recording", communicator, recordingSelection, recordingStatus, applyButton, recordButton);
    auto* updateView = AddNamed<contentupdate::TrainUpdateView>(scene, "updateView");
    auto* factoryResetResult = AddNamed<FactoryResetResultView>(scene, "factoryResetResult");
    auto* tutorial = AddNamed<Tutorial>(scene, "tutorial", TutorialSteps());
    // The flag is the one difference between the two containers besides the name: true is for the
    // full-height area of the sound selection, false for the area of the frame and the tutorial.
    AddNamed<SafeAreaContainer>(scene, "safeArea", false);
    AddNamed<SafeAreaContainer>(scene, "contentSafeArea", true);
    AddNamed<InGameScreen>(scene, "screen", header, remoteControl, tutorial, factoryResetResult);
    // Keep this below the header and the screen, and above the communication state, which takes it
    // as an argument.
    auto* connectivity = AddNamed<TavoConnectivity>(scene, "connectivity");
    auto* communicationState =
        AddNamed<InGameCommunicationState>(scene, "communicationState", communicator, updateView, connectivity, factoryResetResult);

    // Key presses and tag changes on the train go through `SetLeverState`, not the silent variant.
    // The lever moves, and the new state is sent back through the communicator. A state the lever
    // already has sends nothing, which keeps this round trip from repeating itself.
    communicator->OnTrainKeyPressedEvent().Add(speedPanel, &SpeedControlView::SetLeverState);
    communicator->OnTrainTagChangeEvent().Add(speedPanel, &SpeedControlView::SetLeverState);
    // Light colours go straight from the panel to the communicator, without a component in between
    // that holds them back.
    lightPanel->OnLightColorButtonPressedEvent().Add(communicator, &InGameCommunicator::SendLightStateToTrain);
    // Nothing may be sent while the link is down: the lever and read-out go to neutral silently
    // and the lever takes no input until a train is connected again.
    communicationState->LinkLost.Add(speedPanel, &SpeedControlView::OnLinkLost);
    // Counterpart of the `LinkLost` connection: without it the lever would never take input, since
    // the panel starts with no train connected.
    communicationState->TrainConnected.Add(speedPanel, &SpeedControlView::OnTrainConnected);
    communicator->HoldingBackSpeedChangesChanged().Add(speedPanel, &SpeedControlView::SetTrainBusy);
    // Every connection shows what that engine was told this run.
    communicationState->TrainConnected.Add(sounds.skinSelection, &SoundSkinSelection::ResetState);
    // The predicate looks up the shared set when it is called rather than a copy taken here, so
    // recordings added or cleared later count without connecting anything again.
    sounds.targetSelection->OfferRecordingsWhere([](AudioRecording::SoundTarget target) {
        return AudioRecording::SoundTargetsWithRecordings().contains(target);
    });
    // The engine forgot every recording and choice; so do the buttons of the current target.
    communicationState->FactoryResetConfirmed.Add(recording, [recording, sounds] {
        // The handler runs after `BuildInGame` has returned, so it captures the pointer and the
        // struct by value; a reference to either local would dangle. The set is cleared first, so
        // that whatever reads it during the next two calls already finds it empty.
        AudioRecording::ClearSoundTargetsWithRecordings();
        recording->UpdateApplyRecordingButtonVisibility(sounds.targetSelection->SelectedSoundTarget());
        sounds.skinSelection->ForgetEngineChoices();
    });
}
}  // namespace

// Stores factories only; no component is created here. The clip names need no `AppScenes::` in
// these lambdas because they sit inside a member function, unlike in the helpers above.
void AppScenes::RegisterAll()
{
    Register(Scene::Splash, [](engine::Scene& scene) {
        // Added ahead of the splash screen, so the manager already exists when the screen is
        // constructed. No other factory here adds one.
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
    RegisterDialog<PageOverlayScreen>(Scene::Page);
    RegisterDialog<ConfirmationOverlayScreen>(Scene::ConfirmationOverlay);
    RegisterDialog<ReallyQuitScreen>(Scene::ReallyQuit);
    // The screens attach to the connectivity before it starts and reports its first state.
    Register(Scene::Loading, [](engine::Scene& scene) {
        // The lamp comes first because the loading screen takes it as an argument.
        auto* lamp = AddNamed<linkstatus::ConnectionStatusLed>(scene, "lamp");
        AddNamed<LoadingScreen>(scene, "loading", lamp, TrainConnectedAudioClipName);
        AddNamed<TavoConnectivity>(scene, "connectivity");
    });
    Register(Scene::InGame, BuildInGame);
    RegisterDialog<BluetoothConnectionErrorOverlayScreen>(Scene::BluetoothError);
    RegisterDialog<EngineConnectionErrorOverlayScreen>(Scene::EngineError);
    RegisterDialog<MicrophoneErrorScreen>(Scene::MicrophoneError);
    RegisterDialog<ReallyDisconnectScreen>(Scene::ReallyDisconnect);
    RegisterDialog<MissingPackageScreen>(Scene::MissingPackage);
}

}  // namespace toytrain::screens
