/*
 * Starts the fade-in and a timed wait when the splash opens, then chooses the next scene from the
 * permissions already granted.
 */
#include "ui/screens/SplashScreen.h"

#include "engine/AsyncManager.h"
#include "engine/WaitThen.h"
#include "platform/Services.h"
#include "toytrain/link/Permissions.h"
#include "toytrain/link/TavoManager.h"
#include "ui/navigation/Navigator.h"

namespace toytrain::screens {

using link::Permissions;
using navigation::Navigator;
using navigation::Scene;

void SplashScreen::Init()
{
    platform::Services::Device().SetKeepAwake(true);
    if (auto* manager = link::TavoManager::Instance()) manager->Wake();
    _animatorTrigger = AnimatorFadeInTrigger;
    emit animatorTriggerChanged();
    if (auto* async = engine::AsyncManager::Instance()) {
        // GoOn is static, so the waiting task holds no pointer to this screen.
        async->StartTask(engine::WaitThen(engine::WaitForSeconds(SplashSeconds), &SplashScreen::GoOn));
    }
}

void SplashScreen::GoOn()
{
    // Both permissions must be held; one missing is enough to add the permissions scene.
    if (Permissions::HasBluetoothPermissions() && Permissions::HasMicrophonePermissions()) {
        Navigator().LoadScene(Scene::MainMenu);
    } else {
        Navigator().AddScene(Scene::Permissions);
    }
}

}  // namespace toytrain::screens
