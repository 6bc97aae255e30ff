#include "ui/navigation/OverlayDialog.h"

#include <algorithm>
#include <optional>
#include <string>

#include "engine/SceneManager.h"
#include "ui/navigation/FailureSound.h"
#include "ui/navigation/Navigator.h"
#include "ui/navigation/OverlayScreen.h"

namespace toytrain::navigation {

using engine::SceneManager;

namespace {
/// Scene handles only grow, so every scene loaded after this reading has a larger one.
int NewestLoadedSceneHandle()
{
    int newest = 0;
    for (int i = 0; i < SceneManager::SceneCount(); ++i) newest = std::max(newest, SceneManager::GetSceneAt(i)->Handle());
    return newest;
}

/// The screen of a scene of that name loaded after `loadedBefore`. Another dialog's screen
/// (a microphone error under a link error, say) must not receive this dialog's callbacks.
OverlayScreen* FindNewOverlayScreen(const std::optional<std::string>& sceneName, int loadedBefore)
{
    if (!sceneName) return nullptr;
    for (auto* screen : SceneManager::FindObjectsOfType<OverlayScreen>()) {
        const auto* scene = screen->GetScene();
        if (scene && scene->Name() == *sceneName && scene->Handle() > loadedBefore) return screen;
    }
    return nullptr;
}
}  // namespace

OverlayDialog::OverlayDialog(Scene scene, Callback onConfirm, Callback onCancel)
    : _onConfirm(std::move(onConfirm)), _onCancel(std::move(onCancel)), _scene(scene)
{
}

engine::Task OverlayDialog::Show() const { return AddSceneAndRegisterCallbacks(_scene, _onConfirm, _onCancel); }

engine::Task OverlayDialog::ShowIfNeeded() const { return AddSceneUnlessLoaded(_scene, _onConfirm, _onCancel); }

engine::Task OverlayDialog::ShowErrorIfNeeded() const
{
    FailureSound::Play();
    return ShowIfNeeded();
}

engine::Task OverlayDialog::AddSceneUnlessLoaded(Scene scene, Callback onConfirm, Callback onCancel)
{
    if (Navigator().IsSceneLoaded(scene)) co_return;
    co_await AddSceneAndRegisterCallbacks(scene, std::move(onConfirm), std::move(onCancel));
}

engine::Task OverlayDialog::AddSceneAndRegisterCallbacks(Scene scene, Callback onConfirm, Callback onCancel)
{
    const int loadedBefore = NewestLoadedSceneHandle();
    // A value without a scene name adds nothing and waits until the task's owner goes.
    const auto sceneName = Navigator::GetSceneName(scene);
    if (sceneName) Navigator().AddScene(scene);

    OverlayScreen* screen = nullptr;
    co_await engine::WaitUntil([&] {
        screen = FindNewOverlayScreen(sceneName, loadedBefore);
        return screen != nullptr;
    });

    // Never removed one by one: they go with the screen when its scene unloads.
    if (onConfirm) screen->Confirm.Add(screen, std::move(onConfirm));
    if (onCancel) screen->Cancel.Add(screen, std::move(onCancel));
    co_await engine::NextFrame{};
}

}  // namespace toytrain::navigation
