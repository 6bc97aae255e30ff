#include "app/tour/AppTour.h"

#include "app/tour/TourScreen.h"
#include "common/Errors.h"
#include "ui/navigation/Navigator.h"
#include "ui/screens/ParentalCheckOverlayScreen.h"

namespace toytrain::app {

namespace {

using navigation::Scene;

QString NameOf(Scene scene) { return QString::fromStdString(navigation::Navigator::GetSceneName(scene).value_or("")); }

TourAction Fault(SimulatorPanel& panel, const QString& name)
{
    for (SimulatorAction* action : panel.Faults()) {
        if (action->name() == name) return TourAction::Call(name.toStdString(), [action] { action->trigger(); });
    }
    throw common::ArgumentError("The simulator has no fault '" + name.toStdString() + "'.");
}

std::function<bool(const TourScreen&)> IfOnTop(Scene scene)
{
    return [name = NameOf(scene)](const TourScreen& screen) { return screen.TopmostScene() == name; };
}

TourWait Always() { return {"nothing", [](const TourScreen&) { return true; }}; }

// Held a little longer than the gate asks, so that the frame it checks lands inside the hold.
constexpr double GateHoldSeconds = screens::ParentalCheckOverlayScreen::HoldSeconds + 0.5;
// Connecting to the engine (and transmitting content) takes a while.
constexpr double ConnectSeconds = 60;

}  // namespace

std::vector<TourStep> AppTour::Steps(SimulatorPanel& panel)
{
    const auto onTop = [](Scene scene) { return TourWait::OnTop(NameOf(scene)); };
    const auto gone = [](Scene scene) { return TourWait::Gone(NameOf(scene)); };
    // On a fresh install the main menu opens with the new products above it.
    const TourWait mainMenu = TourWait::AnyOnTop({NameOf(Scene::MainMenu), NameOf(Scene::NewProductsOverlay)});
    return {
        {"start-up", TourAction::Nothing(),
         TourWait::AnyOnTop({NameOf(Scene::Permissions), NameOf(Scene::ProductInfo), NameOf(Scene::MainMenu),
                             NameOf(Scene::NewProductsOverlay)})},
        {"permissions", TourAction::Tap("confirmButton"), gone(Scene::Permissions), TourStep::DefaultLimitSeconds,
         IfOnTop(Scene::Permissions)},
        {"product-information", TourAction::Tap("confirmButton"), gone(Scene::ProductInfo), TourStep::DefaultLimitSeconds,
         IfOnTop(Scene::ProductInfo)},
        {"main-menu", TourAction::Nothing(), mainMenu},
        {"new-products", TourAction::Tap("confirmButton"), onTop(Scene::MainMenu), TourStep::DefaultLimitSeconds,
         IfOnTop(Scene::NewProductsOverlay)},
        {"play", TourAction::Tap("playButton"), onTop(Scene::Loading)},
        {"play-scene", TourAction::Nothing(), onTop(Scene::InGame), ConnectSeconds},
        {"back", TourAction::BackKey(), onTop(Scene::ReallyDisconnect)},
        {"leave-play", TourAction::Tap("confirmButton"), onTop(Scene::MainMenu)},
        {"parental-gate", TourAction::Tap("parentalGateButton"), onTop(Scene::ParentalCheck)},
        {"parental-gate-held", TourAction::Hold("signalLight", GateHoldSeconds), onTop(Scene::Parental)},
        {"factory-reset", TourAction::Tap("factoryResetButton"), onTop(Scene::ConfirmationOverlay)},
        {"factory-reset-confirmed", TourAction::Tap("confirmButton"), onTop(Scene::Loading)},
        {"factory-reset-done", TourAction::Nothing(), gone(Scene::Loading), ConnectSeconds},
        {"main-menu-again", TourAction::Nothing(), mainMenu, ConnectSeconds},
        {"new-products-again", TourAction::Tap("confirmButton"), onTop(Scene::MainMenu),
         TourStep::DefaultLimitSeconds, IfOnTop(Scene::NewProductsOverlay)},
        {"play-again", TourAction::Tap("playButton"), onTop(Scene::InGame), ConnectSeconds},
        {"engine-error", Fault(panel, "Drop link"), onTop(Scene::EngineError)},
        {"engine-error-confirmed", TourAction::Tap("confirmButton"), onTop(Scene::MainMenu)},
        {"silent-engine", Fault(panel, "Stop answering"), Always()},
        {"engine-error-connecting", TourAction::Tap("playButton"), onTop(Scene::EngineError), ConnectSeconds},
        {"engine-answers", Fault(panel, "Restore"), Always()},
        {"engine-error-retried", TourAction::Tap("confirmButton"), onTop(Scene::InGame), ConnectSeconds},
        {"bluetooth-off", Fault(panel, "Bluetooth off"), onTop(Scene::EngineError)},
        {"bluetooth-error", TourAction::Tap("confirmButton"), onTop(Scene::BluetoothError), ConnectSeconds},
        {"bluetooth-on", Fault(panel, "Restore"), Always()},
        {"bluetooth-error-retried", TourAction::Tap("confirmButton"), onTop(Scene::InGame), ConnectSeconds},
        {"back-again", TourAction::BackKey(), onTop(Scene::ReallyDisconnect)},
        {"leave-play-again", TourAction::Tap("confirmButton"), onTop(Scene::MainMenu)},
        {"really-quit", TourAction::Tap("exitButton"), onTop(Scene::ReallyQuit)},
        {"quit", TourAction::Tap("confirmButton"), TourWait::AppQuit()},
    };
}

}  // namespace toytrain::app
