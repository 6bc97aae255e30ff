/*
 * Wires the overlay's two answers at wake: confirm closes the app through the manager if there is
 * one, cancel removes the scene.
 */
#include "ui/screens/ReallyQuitScreen.h"

#include "toytrain/link/TavoManager.h"

namespace toytrain::screens {

void ReallyQuitScreen::Wake()
{
    _overlay->Wake();
    _overlay->SetConfirmButtonCallback([] {
        if (auto* manager = link::TavoManager::Instance()) manager->CloseApp();
    });
    _overlay->SetCancelButtonCallback([this] { _navigator->RemoveScene(navigation::Scene::ReallyQuit); });
}

}  // namespace toytrain::screens
