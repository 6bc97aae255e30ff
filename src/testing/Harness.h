#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/Task.h"
#include "platform/HeadlessAudioOutput.h"
#include "platform/HeadlessDevice.h"
#include "platform/HeadlessMicrophone.h"
#include "platform/HeadlessPermissions.h"
#include "platform/InMemoryPreferencesStore.h"

namespace toytrain::engine::testing {

/// Drives the engine frame by frame for tests: installs headless platform services, resets
/// every static facade, and runs frames of a fixed length (1/60 s unless set). Never sleeps.
class Harness {
public:
    static constexpr double DefaultFrameSeconds = 1.0 / 60.0;

    /// `assetFolder` defaults to the app's shipped assets in the source tree.
    explicit Harness(std::string assetFolder = DefaultAssetFolder());
    ~Harness();
    Harness(const Harness&) = delete;
    Harness& operator=(const Harness&) = delete;

    void RunFrames(int count);
    /// Runs frames until `seconds` have passed.
    void RunFor(double seconds);
    /// Runs frames until `predicate` holds (checked before each frame); false on time-out.
    bool RunUntil(const std::function<bool()>& predicate, double timeoutSeconds);
    /// Runs the task on the app-wide runner until it ends; false when it is still running
    /// after `timeoutSeconds`.
    bool RunToEnd(Task task, double timeoutSeconds);

    void SetFrameSeconds(double seconds) { _frameSeconds = seconds; }
    double FrameSeconds() const { return _frameSeconds; }

    platform::HeadlessDevice& Device();
    platform::HeadlessPermissions& Permissions();
    platform::HeadlessMicrophone& Microphone();
    platform::HeadlessAudioOutput& AudioOutput();
    platform::InMemoryPreferencesStore& Preferences();

    static std::string DefaultAssetFolder();
    /// The project's source folder (for test fixtures).
    static std::string SourceFolder();

private:
    static void ResetEverything();

    double _frameSeconds = DefaultFrameSeconds;
};

}  // namespace toytrain::engine::testing
