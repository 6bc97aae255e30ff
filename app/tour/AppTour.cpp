#include "app/tour/AppTour.h"

#include <QQuickItem>

#include "app/qml/Looks.h"
#include "app/tour/TourEngine.h"
#include "app/tour/TourScreen.h"
#include "common/ConnectionState.h"
#include "common/Errors.h"
#include "sim/EngineCatalogue.h"
#include "toytrain/protocol/TavoCommandMessage.h"
#include "ui/navigation/Navigator.h"
#include "ui/remotecontrol/LeverState.h"
#include "ui/remotecontrol/LeverStateExtensions.h"
#include "ui/screens/AppScenes.h"
#include "ui/screens/ParentalCheckOverlayScreen.h"

namespace toytrain::app {

namespace {

using navigation::Scene;
using remotecontrol::LeverState;
using remotecontrol::LeverStateExtensions;
using SoundID = protocol::TavoCommandMessage::SoundID;
using SoundSkin = protocol::TavoCommandMessage::SoundSkin;
using StationSoundId = protocol::TavoCommandMessage::StationSoundId;
using TagID = protocol::TavoCommandMessage::TagID;

QString NameOf(Scene scene) { return QString::fromStdString(navigation::Navigator::GetSceneName(scene).value_or("")); }

/// The panel's button of that name among `actions` ("faults", "keys", "tags").
TourAction Press(const QList<SimulatorAction*>& actions, const char* kind, const QString& name)
{
    for (SimulatorAction* action : actions) {
        if (action->name() == name) return TourAction::Call(name.toStdString(), [action] { action->trigger(); });
    }
    throw common::ArgumentError(std::string("The simulator has no ") + kind + " '" + name.toStdString() + "'.");
}

TourAction Fault(SimulatorPanel& panel, const QString& name) { return Press(panel.Faults(), "fault", name); }
TourAction Key(SimulatorPanel& panel, const QString& name) { return Press(panel.Keys(), "key", name); }
TourAction Tag(SimulatorPanel& panel, const QString& name) { return Press(panel.Tags(), "tag", name); }
TourAction TrackAction(SimulatorPanel& panel, const QString& name) { return Press(panel.TrackActions(), "track action", name); }

const QString PlayScene = NameOf(Scene::InGame);

/// The item of the play screen's look, shown or covered by a dialog.
QQuickItem* PlayItem(const TourScreen& screen, const QString& name) { return screen.FindInScene(PlayScene, name); }

/// How much of the item shows: its opacity, 0 when it is hidden or missing.
double PlayItemOpacity(const TourScreen& screen, const QString& name)
{
    const QQuickItem* item = PlayItem(screen, name);
    return item && item->isVisible() ? item->opacity() : 0.0;
}

bool PlayItemShown(const TourScreen& screen, const QString& name) { return PlayItemOpacity(screen, name) >= 1; }

/// A property of the C++ component a look's item shows (`component` its property naming it).
QVariant ComponentProperty(const TourScreen& screen, const QString& item, const char* component, const char* property)
{
    const QQuickItem* look = PlayItem(screen, item);
    const QObject* object = look ? look->property(component).value<QObject*>() : nullptr;
    return object ? object->property(property) : QVariant();
}

TourWait Shown(const QString& item)
{
    return {item.toStdString() + " shown", [item](const TourScreen& screen) { return PlayItemShown(screen, item); }};
}

TourWait Hidden(const QString& item)
{
    return {item.toStdString() + " hidden", [item](const TourScreen& screen) {
                const QQuickItem* found = PlayItem(screen, item);
                return found && !found->isVisible();
            }};
}

using Engine = std::shared_ptr<const TourEngine>;

/// The lever stands still at the state (no glide under way) and the engine runs as that state
/// asks; the engine is read only once the lever is there.
TourWait LeverAndEngineAt(const Engine& engine, LeverState state)
{
    return {"lever and engine at " + remotecontrol::ToString(state), [engine, state](const TourScreen& screen) {
                const int speed = static_cast<int>(LeverStateExtensions::ToSpeed(state));
                const bool backward = LeverStateExtensions::ToDirection(state) == LeverStateExtensions::RemoteControlDirection::Backward;
                return ComponentProperty(screen, "lever", "lever", "state").toInt() == static_cast<int>(state) &&
                       ComponentProperty(screen, "lever", "lever", "interactable").toBool() &&
                       engine->Speed() == speed && (speed == 0 || engine->Backward() == backward);
            }};
}

/// The engine's light is off, or on in some colour.
TourWait EngineLight(const Engine& engine, bool on)
{
    return {on ? "the engine's light on" : "the engine's light off",
            [engine, on](const TourScreen&) { return engine->LightOn() == on; }};
}

/// The content update has moved its bar on the set of that number (from 1).
TourWait UpdateRunning()
{
    return {"the content update under way", [](const TourScreen& screen) {
                return PlayItemShown(screen, "updateView") &&
                       ComponentProperty(screen, "updateView", "view", "progress").toDouble() > 0 &&
                       !ComponentProperty(screen, "updateView", "view", "title").toString().isEmpty();
            }};
}

TourWait UpdatePanel(const char* property)
{
    return {std::string("the content update's ") + property, [property](const TourScreen& screen) {
                return PlayItemShown(screen, "updateView") && ComponentProperty(screen, "updateView", "view", property).toBool();
            }};
}

std::function<bool(const TourScreen&)> IfOnTop(Scene scene)
{
    return [name = NameOf(scene)](const TourScreen& screen) { return screen.TopmostScene() == name; };
}

TourWait Always() { return {"nothing", [](const TourScreen&) { return true; }}; }

/// The topmost dialog's body scrolled past this share of its length.
TourWait Scrolled(double share)
{
    return {"the body scrolled past " + std::to_string(share) + " of its length", [share](const TourScreen& screen) {
                const QQuickItem* scroll = screen.FindInTopmost("scroll");
                const double length = scroll ? scroll->property("contentHeight").toDouble() : 0;
                return length > 0 && scroll->property("contentY").toDouble() / length > share;
            }};
}

/// A property of one of the C++ components the play screen's look is given.
QVariant PlayComponent(const TourScreen& screen, const char* component, const char* property)
{
    const QObject* object = screen.SceneProperty(PlayScene, component).value<QObject*>();
    return object ? object->property(property) : QVariant();
}

/// The header in `mode` and the zoom into its view, or out of it, over.
TourWait HeaderMode(const char* mode)
{
    return {std::string("the header in mode ") + mode + " and its view shown", [mode](const TourScreen& screen) {
                const bool expert = std::string_view(mode) == "SoundExpert";
                const double skins = PlayItemOpacity(screen, "skinScene");
                return PlayComponent(screen, "header", "mode").toString() == mode &&
                       PlayItemOpacity(screen, "gallery") == (expert ? 1.0 : 0.0) && skins == (expert ? 0.0 : 1.0);
            }};
}

/// The toy at `index` of the carousel is chosen and its sounds are the ones offered.
TourWait ToyChosen(int index, const char* target)
{
    return {"toy " + std::to_string(index) + " (" + target + ") chosen", [index, target](const TourScreen& screen) {
                return PlayComponent(screen, "toySelection", "selectedButtonIndex").toInt() == index &&
                       PlayComponent(screen, "toyGallery", "selectedImageIndex").toInt() == index &&
                       PlayComponent(screen, "soundTargetSelection", "selectedSoundTarget").toString() == target;
            }};
}

TourWait RecordingState(const char* state)
{
    return {std::string("the recording's display ") + state, [state](const TourScreen& screen) {
                return PlayComponent(screen, "recordingStatus", "state").toString() == state;
            }};
}

/// The take is on its way to the engine, at least `share` of it sent.
TourWait Uploaded(double share)
{
    return {"the take " + std::to_string(static_cast<int>(share * 100)) + " % sent", [share](const TourScreen& screen) {
                return PlayComponent(screen, "recordingStatus", "state").toString() == "Transmitting" &&
                       PlayComponent(screen, "recordingStatus", "progress").toDouble() >= share;
            }};
}

/// The engine runs `slot` at the accessory's tag.
TourWait AccessorySound(const Engine& engine, TagID tagId, SoundID soundId)
{
    const auto tag = static_cast<std::uint8_t>(tagId);
    const auto slot = static_cast<std::uint8_t>(soundId);
    return {"the engine's program for tag " + std::to_string(tag) + " with sound " + std::to_string(slot),
            [engine, tag, slot](const TourScreen&) { return engine->ProgramPlays(tag, slot); }};
}

/// Every sound target of the engine has the skin.
TourWait SkinOnEngine(const Engine& engine, SoundSkin soundSkin)
{
    const auto skin = static_cast<std::uint8_t>(soundSkin);
    return {"every sound target on skin " + std::to_string(skin), [engine, skin](const TourScreen&) {
                const auto& targets = sim::EngineCatalogue::SingleSoundTargets();
                return std::all_of(targets.begin(), targets.end(), [&](std::uint8_t target) {
                    return target == sim::EngineCatalogue::StationTarget || engine->SoundChoice(target) == skin;
                });
            }};
}

/// The recording reached the engine, which keeps it in `slot`, can decode it, has played it,
/// runs it at the accessory's tag, and the screen is back to choosing.
TourWait RecordingOnEngine(const Engine& engine, TagID tagId, SoundID soundId)
{
    const auto tag = static_cast<std::uint8_t>(tagId);
    const auto slot = static_cast<std::uint8_t>(soundId);
    return {"the recording stored in slot " + std::to_string(slot) + " and played at tag " + std::to_string(tag),
            [engine, tag, slot](const TourScreen& screen) {
                return PlayComponent(screen, "recordingStatus", "state").toString() == "Default" &&
                       engine->HasPlayed(slot) && engine->ProgramPlays(tag, slot) && engine->SlotDecodes(slot);
            }};
}

// Held a little longer than the gate asks, so that the frame it checks lands inside the hold.
constexpr double GateHoldSeconds = screens::ParentalCheckOverlayScreen::HoldSeconds + 0.5;
// Connecting to the engine takes a while, sending every set of the content update longer.
constexpr double ConnectSeconds = 60;
constexpr double UpdateSeconds = 300;
// Held past the longest take, which ends it on its own.
constexpr double FullTakeSeconds = 9.5;
// A full take is sent in about a quarter of a minute.
constexpr double UploadSeconds = 60;

/// The engine put on the desk's track while the lever drives it: it reads the accessories' tags
/// and runs the programs the app stored, which the panel shows beside the app.
std::vector<TourStep> TrackSteps(SimulatorPanel& panel, const std::function<TourWait(LeverState)>& lever,
                                 const std::function<QString(LeverState)>& leverPosition)
{
    // Seen in the engine's latest events, which a long frame cannot skip.
    const auto stepRun = [&panel](const QString& accessory, int step) -> TourWait {
        const QString line = QString("%1 step %2/").arg(accessory).arg(step);
        return {"the engine running step " + std::to_string(step) + " of the program of " + accessory.toStdString(),
                [&panel, line](const TourScreen&) {
                    const QStringList events = panel.track()->events();
                    return std::any_of(events.begin(), events.end(), [&](const QString& e) { return e.contains(line); });
                },
                [&panel] { return panel.Engine().Describe(); }};
    };
    const TourWait offTrack = {"the engine off the track",
                               [&panel](const TourScreen&) { return panel.Engine().TrackLayout() == nullptr; }};
    return {
        {"track-remote-control", TourAction::Tap("remoteControlButton"), Shown("remoteControl")},
        {"track-driving", TourAction::Tap(leverPosition(LeverState::Forward4)), lever(LeverState::Forward4)},
        {"track-first-accessory", TrackAction(panel, "Put on the track"), stepRun("MoonlitStation", 2),
         TourStep::DefaultLimitSeconds, {}, true},
        {"track-next-accessory", TourAction::Nothing(), stepRun("CascadeBridge", 1), TourStep::DefaultLimitSeconds, {},
         true},
        {"track-left", TrackAction(panel, "Take off the track"), offTrack},
        {"track-lever-neutral", TourAction::Tap(leverPosition(LeverState::Neutral)), lever(LeverState::Neutral)},
        {"track-remote-control-hidden", TourAction::Tap("remoteControlButton"), Hidden("remoteControl")},
    };
}

/// Choosing sounds for every toy at once and for one toy, the toys by tap, drag, arrow and
/// swipe, a voice recorded onto a toy with an echo and onto one with a reverb, and a take that
/// a pause cancels.

/// The sounds of one toy at a time, and the toy chosen by arrow, tap and drag: the canyon tunnel.
std::vector<TourStep> CanyonTunnelChosenSteps()
{
    return {
        {"sound-expert", TourAction::Tap("modeButton"), HeaderMode("SoundExpert")},
        {"toy-by-arrow", TourAction::Tap("leftArrow"), ToyChosen(14, "DuskTunnel")},
        {"toy-by-tap", TourAction::Tap("toy13"), ToyChosen(13, "MoonlitStation")},
        {"toy-by-drag", TourAction::Drag("toy11", "toy13"), ToyChosen(11, "CanyonActionTunnel")},
    };
}

/// A full take onto the chosen toy, kept in `slot` by the engine, to its confirmation; the steps
/// are named `<name>-take...`.
std::vector<TourStep> TakeSteps(const std::string& name, const Engine& engine, TagID tag, SoundID slot)
{
    return {
        {name + "-take", TourAction::Hold("recordButton", FullTakeSeconds), Uploaded(0.05)},
        {name + "-take-half-sent", TourAction::Nothing(), Uploaded(0.5), UploadSeconds},
        {name + "-take-on-engine", TourAction::Nothing(), RecordingOnEngine(engine, tag, slot), UploadSeconds},
    };
}

/// The engine's station plays `sound`.
TourWait StationOnEngine(const Engine& engine, StationSoundId sound)
{
    const auto id = static_cast<std::uint8_t>(sound);
    return {"the station on sound " + std::to_string(id), [engine, id](const TourScreen&) {
                return engine->SoundChoice(sim::EngineCatalogue::StationTarget) == id;
            }};
}

/// The station, the toy after the first: its own sounds, one of them chosen, and back.
std::vector<TourStep> StationSteps(const Engine& engine)
{
    return {
        {"station-by-arrow", TourAction::Tap("rightArrow"), ToyChosen(1, "Station")},
        {"station-sound", TourAction::Tap("stationSoundButton2"), StationOnEngine(engine, StationSoundId::StationLondon)},
        {"station-left", TourAction::Tap("leftArrow"), ToyChosen(0, "Forward")},
    };
}

std::vector<TourStep> SoundSelectionSteps(const Engine& engine, const std::function<void()>& pauseAndResume,
                                          const TourWait& playing, bool withVoice)
{
    const TourWait highlighted = {"the toys lit up for the skin", [](const TourScreen& screen) {
                                      return PlayComponent(screen, "skinModeHighlighting", "highlightAlpha").toDouble() > 0.6;
                                  }};
    std::vector<TourStep> steps = {
        {"sound-skins", TourAction::Nothing(), HeaderMode("SoundSkins")},
        {"skin-for-every-toy", TourAction::Tap("skinButton2"), highlighted},
        {"skin-for-every-toy-on-engine", TourAction::Nothing(), SkinOnEngine(engine, SoundSkin::Skin3)},
    };
    // The sound expert's mode first, then the station's sounds, then the canyon tunnel.
    std::vector<TourStep> canyon = CanyonTunnelChosenSteps();
    steps.push_back(std::move(canyon.front()));
    for (auto& step : StationSteps(engine)) steps.push_back(std::move(step));
    for (auto step = canyon.begin() + 1; step != canyon.end(); ++step) steps.push_back(std::move(*step));
    steps.insert(steps.end(), {
        {"toy-by-swipe", TourAction::Swipe("gallery", {-0.3, 0}), ToyChosen(12, "WobbleTunnel")},
        {"toy-by-swipe-back", TourAction::Swipe("gallery", {0.3, 0}), ToyChosen(11, "CanyonActionTunnel")},
        {"sound-for-one-toy", TourAction::Tap("toySoundButton1"), AccessorySound(engine, TagID::CanyonActionTunnel, SoundID::CanyonActionTunnelEmbedded2)},
    });
    // A full take onto the canyon tunnel, whose effect is an echo.
    if (withVoice) {
        for (auto& step : TakeSteps("echo", engine, TagID::CanyonActionTunnel, SoundID::CanyonActionTunnelRecorded)) steps.push_back(std::move(step));
    }
    // The moonlit station's effect is a reverb.
    steps.push_back({"reverb-toy", TourAction::Drag("toy13", "toy11"), ToyChosen(13, "MoonlitStation")});
    if (!withVoice) return steps;
    steps.insert(steps.end(), {
        {"reverb-take", TourAction::Hold("recordButton", FullTakeSeconds), Uploaded(0.05)},
        {"reverb-take-on-engine", TourAction::Nothing(), RecordingOnEngine(engine, TagID::MoonlitStation, SoundID::MoonlitStationRecorded),
         UploadSeconds},
        // Leaving the app while recording drops the take and the link; coming back connects again.
        {"take-begun", TourAction::Press("recordButton"), RecordingState("Recording")},
        {"take-paused", TourAction::Call("pause the app and come back", pauseAndResume),
         {"the take dropped and the link with it", [](const TourScreen& screen) {
              return PlayComponent(screen, "recordingStatus", "state").toString() == "Default" &&
                     ComponentProperty(screen, "header", "lamp", "state").toInt() !=
                         static_cast<int>(common::ConnectionState::Connected);
          }}},
        {"take-dropped", TourAction::Release(), playing, ConnectSeconds},
    });
    return steps;
}

TourWait OnTop(Scene scene) { return TourWait::OnTop(NameOf(scene)); }
TourWait Gone(Scene scene) { return TourWait::Gone(NameOf(scene)); }
QString LeverPosition(LeverState state) { return QString("leverPosition%1").arg(static_cast<int>(state)); }

TourWait Playing()
{
    return {"the play screen on top with the engine connected", [](const TourScreen& screen) {
                return screen.TopmostScene() == PlayScene && ComponentProperty(screen, "header", "lamp", "state").toInt() ==
                                                                 static_cast<int>(common::ConnectionState::Connected);
            }};
}

/// From a fresh start through the first screens to the play screen with the engine connected,
/// and the tutorial the first visit shows.
std::vector<TourStep> ConnectionSteps()
{
    const auto onTop = OnTop;
    const auto gone = Gone;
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
        // "About your train" from the main menu's info button; where its text does not fit, it
        // scrolls, with its scroll bar shown.
        {"about-your-train", TourAction::Tap("infoButton"), onTop(Scene::ProductInfoDetails)},
        {"about-your-train-scrolled", TourAction::Swipe("scroll", {0, -0.9}), Scrolled(0.03), TourStep::DefaultLimitSeconds,
         [](const TourScreen& screen) { return screen.FindInTopmost("scroll") != nullptr; }},
        {"about-your-train-closed", TourAction::Tap("confirmButton"), onTop(Scene::MainMenu)},
        {"play", TourAction::Tap("playButton"), onTop(Scene::Loading)},
        {"play-scene", TourAction::Nothing(), Playing(), ConnectSeconds},
        // The first visit shows the tutorial, step by step.
        {"tutorial", TourAction::Nothing(), Shown("tutorialStep0")},
        {"tutorial-second", TourAction::Tap("tutorialNextButton0"), Shown("tutorialStep1")},
        {"tutorial-third", TourAction::Tap("tutorialNextButton1"), Shown("tutorialStep2")},
        {"tutorial-done", TourAction::Tap("tutorialNextButton2"), Hidden("tutorial")},
    };
}

/// The remote control: the lever drives the engine, the light panel its lamp.
std::vector<TourStep> DrivingSteps(const Engine& engine)
{
    const auto lever = [engine](LeverState state) { return LeverAndEngineAt(engine, state); };
    const auto leverPosition = LeverPosition;
    return {
        {"remote-control", TourAction::Tap("remoteControlButton"), Shown("remoteControl")},
        {"lever-tapped-forward-2", TourAction::Tap(leverPosition(LeverState::Forward2)), lever(LeverState::Forward2)},
        {"lever-dragged-forward-4",
         TourAction::Drag(leverPosition(LeverState::Forward2), leverPosition(LeverState::Forward4)), lever(LeverState::Forward4)},
        {"lever-dragged-backward-2",
         TourAction::Drag(leverPosition(LeverState::Forward4), leverPosition(LeverState::Backward2)), lever(LeverState::Backward2)},
        {"lever-tapped-neutral", TourAction::Tap(leverPosition(LeverState::Neutral)), lever(LeverState::Neutral)},
        {"light-red", TourAction::Tap("lightColourRed"), EngineLight(engine, true)},
        {"light-off", TourAction::Tap("lightToggleButton"), EngineLight(engine, false)},
        {"lever-tapped-forward-1", TourAction::Tap(leverPosition(LeverState::Forward1)), lever(LeverState::Forward1)},
        {"remote-control-hidden", TourAction::Tap("remoteControlButton"), lever(LeverState::Neutral)},
    };
}

/// From the play screen to the menu, and out of the app.
std::vector<TourStep> QuitSteps()
{
    return {
        {"back-again", TourAction::BackKey(), OnTop(Scene::ReallyDisconnect)},
        {"leave-play-again", TourAction::Tap("confirmButton"), OnTop(Scene::MainMenu)},
        {"really-quit", TourAction::Tap("exitButton"), OnTop(Scene::ReallyQuit)},
        {"quit", TourAction::Tap("confirmButton"), TourWait::AppQuit()},
    };
}

void Append(std::vector<TourStep>& steps, std::vector<TourStep> more)
{
    for (auto& step : more) steps.push_back(std::move(step));
}

}  // namespace

std::vector<TourStep> AppTour::Steps(SimulatorPanel& panel, const std::function<void()>& pauseAndResume, bool withVoice)
{
    const Engine engine = TourEngine::OfPanel(panel);
    const auto onTop = OnTop;
    const auto lever = [engine](LeverState state) { return LeverAndEngineAt(engine, state); };
    const auto leverPosition = LeverPosition;
    const TourWait playing = Playing();
    // From the play screen (its remote control hidden) to the parents' area.
    const auto toParents = [&](const std::string& name) -> std::vector<TourStep> {
        return {{name + "-back", TourAction::BackKey(), onTop(Scene::ReallyDisconnect)},
                {name + "-leave-play", TourAction::Tap("confirmButton"), onTop(Scene::MainMenu)},
                {name + "-parental-gate", TourAction::Tap("parentalGateButton"), onTop(Scene::ParentalCheck)},
                {name + "-parental-gate-held", TourAction::Hold("signalLight", GateHoldSeconds), onTop(Scene::Parental)}};
    };
    // The first screens, the connection and the remote control: the part the tour over the
    // stand-in takes too.
    std::vector<TourStep> steps = ConnectionSteps();
    Append(steps, DrivingSteps(engine));
    steps.insert(steps.end(), {
        // The engine's keys and the tags it passes move the lever, shown or not.
        {"remote-control-again", TourAction::Tap("remoteControlButton"), Shown("remoteControl")},
        {"engine-key-forward", Key(panel, "Forward"), lever(LeverState::Forward4)},
        {"engine-passes-station", Tag(panel, "Station"), lever(LeverState::Neutral)},
        {"engine-key-backward", Key(panel, "Backward"), lever(LeverState::Backward4)},
        {"engine-key-stop", Key(panel, "Stop"), lever(LeverState::Neutral)},
        // The back key closes the remote control first.
        {"back-closes-remote-control", TourAction::BackKey(), Hidden("remoteControl")},
        {"remote-control-once-more", TourAction::Tap("remoteControlButton"), Shown("remoteControl")},
        // A link lost while playing puts the lever to neutral without a word to the engine; the
        // dialog leads back to the menu, from where playing connects again.
        {"lever-before-link-loss", TourAction::Tap(leverPosition(LeverState::Forward3)), lever(LeverState::Forward3)},
        {"engine-error", Fault(panel, "Drop link"),
         {"the engine error with the lever at neutral", [](const TourScreen& screen) {
              return screen.TopmostScene() == NameOf(Scene::EngineError) &&
                     ComponentProperty(screen, "lever", "lever", "state").toInt() == static_cast<int>(LeverState::Neutral);
          }}},
        {"engine-error-confirmed", TourAction::Tap("confirmButton"), onTop(Scene::MainMenu)},
        {"play-again", TourAction::Tap("playButton"), playing, ConnectSeconds},
        // The engine came with the first two sets of accessories only: the others' sounds are missing.
        {"sound-expert-first", TourAction::Tap("modeButton"), HeaderMode("SoundExpert")},
        {"toy-without-sounds", TourAction::Tap("leftArrow"), ToyChosen(14, "DuskTunnel")},
        {"toy-sounds-missing", TourAction::Tap("toySoundButton1"), onTop(Scene::MissingPackage)},
        {"toy-sounds-missing-closed", TourAction::Tap("confirmButton"), onTop(Scene::InGame)},
    });
    // The factory reset runs on the play screen, which shows how it ended.
    for (auto& step : toParents("reset")) steps.push_back(std::move(step));
    steps.insert(steps.end(), {
        // The pages for grown-ups show in the app; the back key and the cross close them.
        {"help-page", TourAction::Tap("helpButton"), onTop(Scene::Page)},
        {"help-page-scrolled", TourAction::Swipe("scroll", {0, -0.9}), Scrolled(0.03)},
        {"help-page-scrolled-further", TourAction::Swipe("scroll", {0, -0.9}), Scrolled(0.08)},
        {"help-page-closed", TourAction::BackKey(), onTop(Scene::Parental)},
        {"privacy-page", TourAction::Tap("imprintAndPrivacyButton"), onTop(Scene::Page)},
        {"privacy-page-closed", TourAction::Tap("cancelButton"), onTop(Scene::Parental)},
        {"factory-reset", TourAction::Tap("factoryResetButton"), onTop(Scene::ConfirmationOverlay)},
        {"factory-reset-confirmed", TourAction::Tap("confirmButton"), onTop(Scene::Loading)},
        {"factory-reset-done", TourAction::Nothing(), Shown("resetResult"), ConnectSeconds},
        {"factory-reset-result-closed", TourAction::Tap("resetResultButton"), Hidden("resetResult")},
    });
    // The content update, to its end.
    for (auto& step : toParents("update")) steps.push_back(std::move(step));
    steps.insert(steps.end(), {
        {"content-update", TourAction::Tap("updateTrainButton"), onTop(Scene::ConfirmationOverlay)},
        {"content-update-confirmed", TourAction::Tap("confirmButton"), onTop(Scene::Loading)},
        {"content-update-running", TourAction::Nothing(), UpdateRunning(), ConnectSeconds},
        {"content-update-completed", TourAction::Nothing(), UpdatePanel("completedVisible"), UpdateSeconds},
        {"content-update-closed", TourAction::Tap("updateBackButton"), Hidden("updateView")},
    });
    // With every accessory's sounds and programs on the engine, its track runs every program, and
    // every toy's sounds can be chosen.
    for (auto& step : TrackSteps(panel, lever, leverPosition)) steps.push_back(std::move(step));
    for (auto& step : SoundSelectionSteps(engine, pauseAndResume, playing, withVoice)) steps.push_back(std::move(step));
    // An engine that stops answering in the middle of an update ends it on the failure panel.
    for (auto& step : toParents("failing-update")) steps.push_back(std::move(step));
    steps.insert(steps.end(), {
        {"failing-update", TourAction::Tap("updateTrainButton"), onTop(Scene::ConfirmationOverlay)},
        {"failing-update-confirmed", TourAction::Tap("confirmButton"), onTop(Scene::Loading)},
        {"failing-update-running", TourAction::Nothing(), UpdateRunning(), ConnectSeconds},
        {"failing-update-silent-engine", Fault(panel, "Stop answering"), UpdatePanel("failureVisible"), UpdateSeconds},
        {"failing-update-engine-answers", Fault(panel, "Restore"), Always()},
        {"failing-update-engine-error-retried", TourAction::Tap("confirmButton"), playing, ConnectSeconds,
         IfOnTop(Scene::EngineError)},
        {"failing-update-closed", TourAction::Tap("updateBackButton"), Hidden("updateView")},
        // The error dialogs while connecting, from the menu.
        {"back", TourAction::BackKey(), onTop(Scene::ReallyDisconnect)},
        {"leave-play", TourAction::Tap("confirmButton"), onTop(Scene::MainMenu)},
        {"silent-engine", Fault(panel, "Stop answering"), Always()},
        {"engine-error-connecting", TourAction::Tap("playButton"), onTop(Scene::EngineError), ConnectSeconds},
        {"engine-answers", Fault(panel, "Restore"), Always()},
        {"engine-error-connecting-retried", TourAction::Tap("confirmButton"), playing, ConnectSeconds},
        {"bluetooth-off", Fault(panel, "Bluetooth off"), onTop(Scene::EngineError)},
        {"bluetooth-off-left", TourAction::Tap("confirmButton"), onTop(Scene::MainMenu)},
        {"bluetooth-error", TourAction::Tap("playButton"), onTop(Scene::BluetoothError), ConnectSeconds},
        {"bluetooth-on", Fault(panel, "Restore"), Always()},
        {"bluetooth-error-retried", TourAction::Tap("confirmButton"), playing, ConnectSeconds},
    });
    Append(steps, QuitSteps());
    return steps;
}

std::vector<TourStep> AppTour::BluezSteps(std::shared_ptr<const TourEngine> engine, bool withVoice)
{
    std::vector<TourStep> steps = ConnectionSteps();
    Append(steps, DrivingSteps(engine));
    // A fresh engine has the first two sets of accessories only: the take goes onto the blaze
    // tunnel of the second, next to the canyon tunnel, and is sent as it was recorded.
    if (withVoice) {
        Append(steps, CanyonTunnelChosenSteps());
        steps.insert(steps.end(), {
            {"toy-by-tap-cascade", TourAction::Tap("toy10"), ToyChosen(10, "CascadeTunnel")},
            {"toy-by-tap-blaze", TourAction::Tap("toy9"), ToyChosen(9, "BlazeActionTunnel")},
        });
        Append(steps, TakeSteps("blaze", engine, TagID::BlazeActionTunnel, SoundID::BlazeActionRecord));
    }
    Append(steps, QuitSteps());
    return steps;
}

Tour::Budget AppTour::FrameBudget(bool withVoice)
{
    return withVoice ? Tour::Budget{FramesPerPicture, Frames} : Tour::Budget{FramesPerPicture, FramesWithoutVoice};
}

Tour::Budget AppTour::FrameBudgetOverBluez() { return {FramesPerPictureOverBluez, FramesOverBluez}; }

TourScreen::LookRule AppTour::LookRule()
{
    TourScreen::LookRule rule{{"tutorialCutOut"}, {"leverPosition"}, "tutorialCutOut", "tutorialStep", {}};
    for (const char* item : screens::AppScenes::TutorialExplainedItems) rule.tutorialExplained.append(item);
    return rule;
}

Tour::TargetRule AppTour::TargetRule()
{
    return {[](const QString& topmostScene) {
                for (const Scene scene : {Scene::ParentalCheck, Scene::Parental, Scene::ConfirmationOverlay, Scene::Page}) {
                    if (topmostScene == NameOf(scene)) return Looks::ParentTargetMm;
                }
                return Looks::ChildTargetMm;
            },
            {"leverPosition"}};
}

}  // namespace toytrain::app
