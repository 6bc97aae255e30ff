#pragma once

#include <memory>

#include "platform/IAssetReader.h"
#include "platform/IAudioOutput.h"
#include "platform/IBleCentral.h"
#include "platform/IDevice.h"
#include "platform/IMicrophone.h"
#include "platform/IPermissions.h"
#include "platform/IPreferencesStore.h"

namespace toytrain::platform {

/// The platform facilities the app runs on, installed once at start-up (by the app shell, or by
/// the test harness with headless ones). Each accessor throws when nothing is installed.
class Services {
public:
    static IBleCentral& Ble();
    static IMicrophone& Microphone();
    static IAudioOutput& AudioOutput();
    static IPreferencesStore& Preferences();
    static IDevice& Device();
    static IPermissions& Permissions();
    static IAssetReader& Assets();

    static bool HasBle();
    /// The installed central itself, for one that stands in front of it; throws when none is.
    static std::shared_ptr<IBleCentral> SharedBle();

    static void SetBle(std::shared_ptr<IBleCentral> ble);
    static void SetMicrophone(std::shared_ptr<IMicrophone> microphone);
    static void SetAudioOutput(std::shared_ptr<IAudioOutput> output);
    static void SetPreferences(std::shared_ptr<IPreferencesStore> preferences);
    static void SetDevice(std::shared_ptr<IDevice> device);
    static void SetPermissions(std::shared_ptr<IPermissions> permissions);
    static void SetAssets(std::shared_ptr<IAssetReader> assets);

    /// Installs the headless implementations of everything but the BLE central (which the
    /// simulated radio provides), reading assets from `assetFolder`.
    static void InstallHeadless(const std::string& assetFolder);
    static void Clear();
};

}  // namespace toytrain::platform
