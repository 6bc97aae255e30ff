/*
 * Gives both error dialogs their answers: each plays the tap sound first, and the back key acts as
 * cancel.
 */
#include "ui/navigation/ConnectionErrorOverlay.h"

#include "engine/Input.h"
#include "ui/navigation/TapSound.h"

namespace toytrain::navigation {

void ConnectionErrorOverlay::Update()
{
    if (engine::Input::BackKeyDown()) CancelClicked();
}

void ConnectionErrorOverlay::ConfirmClicked()
{
    PlayTapSound();
    InvokeConfirm();
}

void ConnectionErrorOverlay::CancelClicked()
{
    PlayTapSound();
    InvokeCancel();
    // Requested last, as this load unloads the dialog's own scene.
    _navigator->LoadScene(Scene::MainMenu);
}

}  // namespace toytrain::navigation
