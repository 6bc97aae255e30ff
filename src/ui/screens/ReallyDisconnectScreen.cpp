/*
 * Asks before dropping the train's link. Confirm disconnects through the loaded TavoConnectivity
 * and then loads the main menu; cancel just removes this scene.
 */
#include "ui/screens/ReallyDisconnectScreen.h"

#include "common/Log.h"
#include "engine/SceneManager.h"
#include "ui/navigation/TavoConnectivity.h"

namespace toytrain::screens {

using navigation::Scene;

void ReallyDisconnectScreen::Wake()
{
    _overlay->Wake();
    _overlay->SetConfirmButtonCallback([this] { OnConfirm(); });
    _overlay->SetCancelButtonCallback([this] { OnCancel(); });
}

void ReallyDisconnectScreen::OnConfirm()
{
    if (auto* connectivity = engine::SceneManager::FindObjectOfType<navigation::TavoConnectivity>()) {
        connectivity->DisconnectAndCleanUp();
    } else {
        common::Log::Error("No TavoConnectivity is loaded to disconnect through.");
    }
    // Runs in both cases, so the user reaches the main menu even when no TavoConnectivity was
    // found.
    _navigator->LoadScene(Scene::MainMenu);
}

void ReallyDisconnectScreen::OnCancel() { _navigator->RemoveScene(Scene::ReallyDisconnect); }

}  // namespace toytrain::screens
