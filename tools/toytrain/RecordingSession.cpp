/*
 * Turns a WAV file into a recording on a simulated engine and measures how long each stage takes.
 * `Run` builds the simulated world, installs the file as the microphone, connects, and loads a
 * scene whose factory fills a `RecordScreen` with pointers to the live pieces. From there it acts
 * only through the button, and reads progress from the flow's last take, the display's state and
 * the engine. Waiting means running simulated frames until a condition or a time limit is met. A
 * stage that is not reached leaves its fields in `Result` empty, and only an engine that fails to
 * connect ends the run early.
 */
#include "tools/toytrain/RecordingSession.h"

#include <algorithm>
#include <stdexcept>
#include <vector>

#include <fmt/format.h>

#include "audio/AudioRecorder.h"
#include "audio/effects/ReverbSettings.h"
#include "common/Log.h"
#include "engine/SceneManager.h"
#include "platform/FolderAssetReader.h"
#include "platform/Services.h"
#include "sim/SlotPlayback.h"
#include "tools/toytrain/FixedSoundTargetSelection.h"
#include "tools/toytrain/LogSinkGuard.h"
#include "tools/toytrain/ShippedAssets.h"
#include "tools/toytrain/SimulatedLink.h"
#include "toytrain/link/TavoManager.h"
#include "toytrain/link/TavoMessageBroker.h"
#include "ui/navigation/Button.h"
#include "ui/recording/AudioRecordButton.h"
#include "ui/recording/AudioRecording.h"
#include "ui/recording/RecordingAndTransmissionStatusDisplay.h"

namespace toytrain::tool {

namespace {
using audio::AudioRecorder;
using link::TavoManager;
using link::UploadOutcome;
using recording::AudioRecordButton;
using recording::AudioRecording;
using recording::RecordingAndTransmissionStatusDisplay;
using DisplayState = RecordingAndTransmissionStatusDisplay::DisplayState;
using T = protocol::TavoCommandMessage;

constexpr const char* RecordScene = "Record";
/// Simulated seconds the flow gets for each of its steps.
constexpr double TransmissionLimitSeconds = 90.0;
constexpr double SwitchLimitSeconds = 15.0;

/// The play screen's recording pieces as the scene factory wires them.
struct RecordScreen {
    // These pointers stay null until the scene factory has run, so nothing may use them before
    // that. The selection and the apply button belong to this struct instead, and the flow holds
    // pointers to both, so the struct has to outlive the loaded scene.
    remotecontrol::InGameCommunicator* communicator = nullptr;
    AudioRecordButton* button = nullptr;
    RecordingAndTransmissionStatusDisplay* display = nullptr;
    AudioRecording* flow = nullptr;
    std::unique_ptr<FixedSoundTargetSelection> selection;
    navigation::Button applyButton;
};

// Turns a failed connection into false, so that `Run` can still return its transcript. Only
// `std::runtime_error` is caught; other exceptions pass through.
bool ConnectThroughTheApp(SimulatedLink& world)
{
    TavoManager::Instance()->Wake();
    try {
        world.ConnectTrain(link::testing::ConnectThrough::Manager);
        return true;
    } catch (const std::runtime_error&) {
        return false;
    }
}

/// Holds the button until the file has played, or until the flow's automatic stop; returns the
/// simulated time of the release.
double HoldForTheFile(SimulatedLink& world, RecordScreen& screen, double fileSeconds)
{
    screen.button->OnPointerDown();
    world.RunFor(AudioRecordButton::HOLD_SECONDS);
    // The hold time only starts the take. Waiting here for the recorder keeps the start-up frames
    // from being counted as part of the file's length.
    world.RunUntil([] { return AudioRecorder::IsRecording(); }, 0.1);
    // The take goes on for the close delay after the release.
    const double beforeRelease = fileSeconds - AudioRecorder::MICROPHONE_CLOSE_DELAY_SECONDS;
    // The time to hold is the file's length less the close delay: were that delay 0.5 s, a 3 s
    // file would be held for 2.5 s. When the result reaches the longest take allowed, the flow
    // stops by itself, which shows as the button returning to its default look; the extra 0.1 s
    // leaves room for the frame in which that happens.
    if (beforeRelease >= AudioRecorder::MAX_USER_RECORDING_SECONDS) {
        world.RunUntil([&] { return screen.button->CurrentAppearance() == AudioRecordButton::Appearance::Default; },
                       AudioRecorder::MAX_USER_RECORDING_SECONDS + 0.1);
    } else {
        // A file shorter than the close delay gives a negative time, which becomes zero: the
        // button is released at once.
        world.RunFor(std::max(beforeRelease, 0.0));
    }
    // Read before `OnPointerUp`, so that work done inside the release handler counts towards the
    // measured times.
    const double releasedAt = SimulatedLink::Now();
    screen.button->OnPointerUp();
    return releasedAt;
}

/// An engine target's sound choice is the recording; an accessory's new programs play it, and
/// the switch plays it once to let the child hear it.
bool TargetPlaysTheRecording(const sim::SimulatedTrainEngine& engine, T::SoundTarget target, std::uint8_t slot)
{
    const auto& played = engine.PlayedSounds();
    return engine.SoundChoice(static_cast<std::uint8_t>(target)) == static_cast<std::uint8_t>(T::SoundSkin::RecordedSound) ||
           std::find(played.begin(), played.end(), slot) != played.end();
}

// A confirmed upload is not yet the end, because the silence outcome follows it. Any other upload
// outcome ends the wait at once, as does a confirmed upload whose silence outcome is known,
// whatever that is.
bool UploadEnded(const std::optional<recording::TakeReport>& take)
{
    return take && take->uploadOutcome && (take->uploadOutcome != UploadOutcome::Confirmed || take->silenceOutcome);
}
}  // namespace

RecordingSession::Result RecordingSession::Run(std::shared_ptr<audio::WaveFileMicrophone> microphone,
                                               SoundTarget soundTarget)
{
    SimulatedLink world;
    // Has to come before the move below, which leaves `microphone` empty.
    const double fileSeconds = microphone->LengthSeconds();
    platform::Services::SetMicrophone(std::move(microphone));
    // The reverb's impulse response is a shipped asset.
    platform::Services::SetAssets(std::make_shared<platform::FolderAssetReader>(ShippedAssets()));
    // An engine with every accessory's content, so that every target's recording can be chosen.
    sim::SimulatedTrainEngine::Options options;
    options.contentBundles = {1, 2, 3, 4, 5};
    const auto engine = world.Radio().AddEngine(options);
    engine->faults.minimumPacketGapSeconds = link::TavoMessageBroker::SmallPauseBetweenMessagesDuration;

    Result result;
    // Declared before the sink, whose callback refers to it: locals are destroyed in reverse
    // order, so the lines outlive the guard.
    std::vector<std::string> lines;
    const LogSinkGuard sink([&lines](common::LogLevel level, const std::string& text) {
        lines.push_back(fmt::format("{0:9.3f}  {1}: {2}", SimulatedLink::Now(), ToString(level), text));
    });
    const auto transcript = [&lines] {
        std::string text;
        for (const auto& line : lines) text += line + '\n';
        return text;
    };
    if (!ConnectThroughTheApp(world)) {
        result.transcript = transcript() + "The simulated engine did not connect.\n";
        return result;
    }

    RecordScreen screen;
    // The order of the steps matters: the selection needs the communicator, the display needs the
    // button, and the flow takes all of them.
    engine::SceneManager::RegisterScene(RecordScene, [&screen, soundTarget](engine::Scene& scene) {
        screen.communicator = scene.Add<remotecontrol::InGameCommunicator>();
        scene.Add<effects::ReverbSettings>();
        screen.selection = std::make_unique<FixedSoundTargetSelection>(soundTarget, *screen.communicator);
        screen.button = scene.Add<AudioRecordButton>();
        screen.display = scene.Add<RecordingAndTransmissionStatusDisplay>(screen.button, std::vector<navigation::Button*>{});
        screen.flow = scene.Add<AudioRecording>(screen.communicator, screen.selection.get(), screen.display,
                                                &screen.applyButton, screen.button);
    });
    engine::SceneManager::LoadScene(RecordScene);
    // `HoldForTheFile` uses the button straight away, so the scene must be up by then.
    world.RunFrames(2);

    const double releasedAt = HoldForTheFile(world, screen, fileSeconds);
    // The second condition covers a discarded take, which leaves no report to wait for: the
    // display going back to its default state then ends the wait instead of the full 90 s running
    // out.
    world.RunUntil([&] { return UploadEnded(screen.flow->LastTake()) || screen.display->State() == DisplayState::Default; },
                   TransmissionLimitSeconds);
    result.take = screen.flow->LastTake();
    if (result.take && result.take->uploadEndedAt) result.releaseToConfirmationSeconds = *result.take->uploadEndedAt - releasedAt;
    const auto slot = static_cast<std::uint8_t>(T::ToRecordingTarget(soundTarget));
    // The engine is watched for the switch only after a confirmed silence upload; otherwise the
    // wait of up to 15 s is skipped. Both playing time and stored length stay empty if the switch
    // is not seen, and `EnginePlaysIt` needs both.
    if (result.take && result.take->silenceOutcome == UploadOutcome::Confirmed &&
        world.RunUntil([&] { return TargetPlaysTheRecording(*engine, soundTarget, slot); }, SwitchLimitSeconds)) {
        result.releaseToPlayingSeconds = SimulatedLink::Now() - releasedAt;
        if (const auto clip = sim::SlotPlayback::TryGetSlotClip(*engine, slot)) result.storedSeconds = (*clip)->LengthSeconds();
    }
    // The screen goes before the selection it refers to.
    engine::SceneManager::UnloadScene(RecordScene);
    world.RunFrames(1);
    result.transcript = transcript();
    return result;
}

}  // namespace toytrain::tool
