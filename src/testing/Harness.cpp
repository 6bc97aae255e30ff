/*
 * Runs the engine for tests by calling Tick with a fixed frame length, so time moves only when a
 * test asks. Construction clears global state and then installs headless services; destruction
 * clears it again. The waiting helpers all build on these ticks, and the typed accessors cast the
 * installed services back to their headless classes.
 */
#include "testing/Harness.h"

#include <cmath>
#include <cstdlib>

#include "common/Log.h"
#include "engine/AsyncManager.h"
#include "engine/Engine.h"
#include "engine/StaticResets.h"
#include "platform/Services.h"

namespace toytrain::engine::testing {

namespace {
// A reference cast throws std::bad_cast if a test has installed another implementation.
template <typename T, typename Interface>
T& As(Interface& service)
{
    return dynamic_cast<T&>(service);
}
}  // namespace

Harness::Harness(std::string assetFolder)
{
    // Must come before the installation, because it also clears the services.
    ResetEverything();
    platform::Services::InstallHeadless(assetFolder);
}

Harness::~Harness() { ResetEverything(); }

void Harness::ResetEverything()
{
    // Services are cleared last, so they are still installed while the engine and the static state
    // reset.
    Engine::Reset();
    StaticResets::RunAll();
    platform::Services::Clear();
    common::Log::SetMinimumLevel(common::LogLevel::Info);
}

void Harness::RunFrames(int count)
{
    for (int i = 0; i < count; ++i) Engine::Tick(_frameSeconds);
}

void Harness::RunFor(double seconds)
{
    // Rounds up to whole frames: 0.04 s at 1/60 s is 2.4, so 3 frames. The small subtraction stops
    // a quotient just above a whole number from adding a frame.
    RunFrames(static_cast<int>(std::ceil(seconds / _frameSeconds - 1e-9)));
}

bool Harness::RunUntil(const std::function<bool()>& predicate, double timeoutSeconds)
{
    const int limit = static_cast<int>(std::ceil(timeoutSeconds / _frameSeconds));
    for (int i = 0; i < limit; ++i) {
        if (predicate()) return true;
        Engine::Tick(_frameSeconds);
    }
    // Checks once more, so a result produced by the last frame counts; with a zero timeout this is
    // the only check.
    return predicate();
}

bool Harness::RunToEnd(Task task, double timeoutSeconds)
{
    auto handle = AsyncManager::Instance()->StartTask(std::move(task));
    return RunUntil([&] { return !handle.IsRunning(); }, timeoutSeconds);
}

platform::HeadlessDevice& Harness::Device() { return As<platform::HeadlessDevice>(platform::Services::Device()); }
platform::HeadlessPermissions& Harness::Permissions()
{
    return As<platform::HeadlessPermissions>(platform::Services::Permissions());
}
platform::HeadlessMicrophone& Harness::Microphone()
{
    return As<platform::HeadlessMicrophone>(platform::Services::Microphone());
}
platform::HeadlessAudioOutput& Harness::AudioOutput()
{
    return As<platform::HeadlessAudioOutput>(platform::Services::AudioOutput());
}
platform::InMemoryPreferencesStore& Harness::Preferences()
{
    return As<platform::InMemoryPreferencesStore>(platform::Services::Preferences());
}

std::string Harness::SourceFolder()
{
    // The environment variable wins over the folder compiled in through the macro of the same
    // name.
    if (const char* fromEnvironment = std::getenv("TOYTRAIN_SOURCE_DIR")) return fromEnvironment;
    return TOYTRAIN_SOURCE_DIR;
}

std::string Harness::DefaultAssetFolder() { return SourceFolder() + "/app/assets"; }

}  // namespace toytrain::engine::testing
