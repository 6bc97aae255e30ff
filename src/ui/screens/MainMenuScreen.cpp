/*
 * Drives the main menu: the constructor binds the four buttons to handlers that play the tap sound
 * and then load a scene or put a dialog on top. Dialogs opened through ShowOverlay share one flag,
 * set on opening and cleared by the close callback, and the back key is ignored while it is set.
 * The quit question does not use that flag; the navigator and a frame number guard it instead.
 */
#include "ui/screens/MainMenuScreen.h"

#include "audio/AudioPlayer.h"
#include "engine/Input.h"
#include "engine/StaticResets.h"
#include "engine/Time.h"
#include "preferences/PreferencesStore.h"
#include "ui/navigation/OverlayDialog.h"
#include "ui/navigation/PendingTrainAction.h"
#include "ui/navigation/TapSound.h"

namespace toytrain::screens {

using navigation::PlayTapSound;
using navigation::Scene;
using preferences::PreferencesStore;

namespace {
/// True until the menu's first entry of the run.
struct AppStart {
    bool value = true;
};
}  // namespace

MainMenuScreen::MainMenuScreen(std::string musicClipName) : _musicClipName(std::move(musicClipName))
{
    _playButton.OnClick.Add(this, &MainMenuScreen::OnPlayButtonClicked);
    _parentalGateButton.OnClick.Add(this, &MainMenuScreen::OnParentalGateButtonClicked);
    _infoButton.OnClick.Add(this, &MainMenuScreen::OnInfoButtonClicked);
    _exitButton.OnClick.Add(this, &MainMenuScreen::OnExitButtonClicked);
}

void MainMenuScreen::Wake() { navigation::PendingTrainAction::Clear(); }

void MainMenuScreen::Init()
{
    audio::AudioPlayer::SetVolumeMusic(1.0f);
    audio::AudioPlayer::PlayMusic(_musicClipName, true);
    UpdateNewProductsBubble();
    // The flag is kept outside the menu object, so a menu created later in the same run finds it
    // false and skips the notice. The bubble is updated before this check and so is refreshed on
    // each entry.
    auto& appStart = engine::ResettableStatic<AppStart>();
    if (!appStart.value) return;
    appStart.value = false;
    if (PreferencesStore::NewProductsAvailable()) ShowOverlay(Scene::NewProductsOverlay);
}

void MainMenuScreen::UpdateNewProductsBubble()
{
    const bool visible = PreferencesStore::NewProductsAvailable();
    if (visible == _newProductsBubbleVisible) return;
    _newProductsBubbleVisible = visible;
    emit newProductsBubbleVisibleChanged();
}

void MainMenuScreen::OnPlayButtonClicked()
{
    PlayTapSound();
    _navigator->LoadScene(Scene::Loading);
}

void MainMenuScreen::OnParentalGateButtonClicked()
{
    PlayTapSound();
    ShowOverlay(Scene::ParentalCheck);
}

void MainMenuScreen::OnInfoButtonClicked()
{
    PlayTapSound();
    ShowOverlay(Scene::ProductInfoDetails);
}

void MainMenuScreen::OnExitButtonClicked()
{
    PlayTapSound();
    if (_quitAskedInFrame == engine::Time::frameCount() || _navigator->IsSceneLoaded(Scene::ReallyQuit)) return;
    _quitAskedInFrame = engine::Time::frameCount();
    _navigator->AddScene(Scene::ReallyQuit);
}

void MainMenuScreen::ShowOverlay(Scene scene)
{
    if (_isOverlayShown) return;
    // Set before the dialog's task starts, so a second tap is turned away even while the scene is
    // still loading.
    _isOverlayShown = true;
    // Passed for both of the dialog's callbacks: an ending that skipped it would leave the flag
    // set and block further dialogs and the back key.
    const auto onClosed = [self = _self.Get()] {
        if (auto* menu = self.Lock()) menu->OnClosedOverlay();
    };
    StartTask(navigation::OverlayDialog(scene, onClosed, onClosed).Show());
}

void MainMenuScreen::Update()
{
    if (!engine::Input::BackKeyDown()) return;
    if (_isOverlayShown || _navigator->IsSceneLoaded(Scene::Parental)) return;
    // The back key toggles the question: one press opens it, and a press while it is loaded closes
    // it again.
    if (_navigator->IsSceneLoaded(Scene::ReallyQuit)) {
        _navigator->RemoveScene(Scene::ReallyQuit);
    } else {
        _navigator->AddScene(Scene::ReallyQuit);
    }
}

}  // namespace toytrain::screens
