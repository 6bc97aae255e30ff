// Cost of one frame of the loaded play screen: the scene built by the app's own factories over the
// harness' headless services, a connected simulated engine, the remote control shown, the link idle.
#include <benchmark/benchmark.h>

#include <memory>

#include "audio/AudioInitializer.h"
#include "engine/Engine.h"
#include "engine/SceneManager.h"
#include "localisation/InternationalizationManager.h"
#include "platform/HeadlessAudioOutput.h"
#include "platform/Services.h"
#include "preferences/PreferencesStore.h"
#include "sim/VirtualRadio.h"
#include "testing/Harness.h"
#include "toytrain/link/TavoManager.h"
#include "ui/navigation/Navigator.h"
#include "ui/remotecontrol/InGameScreenRemoteControl.h"
#include "ui/screens/AppScenes.h"

using namespace toytrain;

namespace {
constexpr double FrameSeconds = 1.0 / 60.0;

// Google Benchmark calls this function anew for each repetition, so the whole app is set up again
// each time; only the `for (auto _ : state)` loop is timed.
void BM_PlayScreenTick(benchmark::State& state)
{
    // Declared first, so it is destroyed last, after the navigator and this function's hold on the
    // radio.
    engine::testing::Harness harness;
    common::Log::SetMinimumLevel(common::LogLevel::Warning);
    // The radio has its engine before it becomes the BLE service, and both are in place before the
    // manager is woken.
    auto radio = std::make_shared<sim::VirtualRadio>();
    radio->AddEngine();
    platform::Services::SetBle(radio);
    for (const char* clip : {"sound_tap", "sound_error", screens::AppScenes::TrainConnectedAudioClipName,
                             screens::AppScenes::ShowRemoteControlAudioClipName}) {
        harness.AudioOutput().clips.push_back(platform::HeadlessAudioOutput::SilentClip(clip, 0.3f));
    }
    link::TavoManager::Instance()->Wake();
    audio::AudioInitializer::InitializeAudio();
    engine::SceneManager::PersistentScene().Add<localisation::InternationalizationManager>();
    screens::AppScenes::RegisterAll();
    preferences::PreferencesStore::SetHasSeenTutorial();

    navigation::Navigator navigator;
    navigator.LoadScene(navigation::Scene::Loading);
    // Nothing here asks for `InGame`: the loading scene has to lead there by itself within 20
    // seconds.
    if (!harness.RunUntil([&] { return navigator.IsSceneLoaded(navigation::Scene::InGame); }, 20.0)) {
        state.SkipWithError("The play screen did not open.");
        // `SkipWithError` does not leave the function, so the return keeps the steps below from
        // running without a play screen.
        return;
    }
    harness.RunFrames(2);
    auto* remoteControl = engine::SceneManager::FindObjectOfType<remotecontrol::InGameScreenRemoteControl>();
    remoteControl->setIsShown(true);
    // The slide-in, the start-up speed message and the transitions settle before measuring.
    harness.RunFor(3.0);

    // Each iteration is one tick of 1/60 s of game time, however long it really takes.
    for (auto _ : state) engine::Engine::Tick(FrameSeconds);
    // Checked after the loop so it adds nothing to the measured time; a lost train or a hidden
    // remote control turns the run into an error rather than a figure for another screen.
    if (!link::TavoManager::IsTrainConnected() || !remoteControl->isShown()) {
        state.SkipWithError("The play screen changed while measuring.");
    }
    int components = 0;
    // The comma expression counts the component, then returns false for every one.
    engine::SceneManager::ForEachLiveComponent([&](engine::Component&) { return ++components, false; });
    state.counters["components"] = components;
}
}  // namespace

// Five repetitions are reported only as aggregates such as mean, median and standard deviation,
// not run by run.
BENCHMARK(BM_PlayScreenTick)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK_MAIN();
