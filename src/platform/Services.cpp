/*
 * Keeps one process-wide set of platform backends and hands them out by reference. The setters and
 * `InstallHeadless` fill the slots, the accessors pass their slot through `Require`, which throws
 * while it is empty, and `Clear` empties them all. Nothing here takes a lock, so a slot must not
 * be changed while another thread is using it.
 */
#include "platform/Services.h"

#include "common/Errors.h"
#include "platform/FolderAssetReader.h"
#include "platform/HeadlessAudioOutput.h"
#include "platform/HeadlessDevice.h"
#include "platform/HeadlessMicrophone.h"
#include "platform/HeadlessPermissions.h"
#include "platform/InMemoryPreferencesStore.h"

namespace toytrain::platform {

namespace {
struct Installed {
    std::shared_ptr<IBleCentral> ble;
    std::shared_ptr<IMicrophone> microphone;
    std::shared_ptr<IAudioOutput> audioOutput;
    std::shared_ptr<IPreferencesStore> preferences;
    std::shared_ptr<IDevice> device;
    std::shared_ptr<IPermissions> permissions;
    std::shared_ptr<IAssetReader> assets;
};

Installed& State()
{
    // Built on the first call, so code that runs during static initialisation can already install
    // or ask for a service.
    static Installed installed;
    return installed;
}

// The reference does not share ownership: it stays valid only while the slot, or another
// `shared_ptr`, holds the service. Fetch it again after a setter or `Clear` has run.
template <typename T>
T& Require(const std::shared_ptr<T>& service, const char* name)
{
    if (!service) throw common::InvalidOperationError(std::string("No platform service installed: ") + name);
    return *service;
}
}  // namespace

IBleCentral& Services::Ble() { return Require(State().ble, "IBleCentral"); }
IMicrophone& Services::Microphone() { return Require(State().microphone, "IMicrophone"); }
IAudioOutput& Services::AudioOutput() { return Require(State().audioOutput, "IAudioOutput"); }
IPreferencesStore& Services::Preferences() { return Require(State().preferences, "IPreferencesStore"); }
IDevice& Services::Device() { return Require(State().device, "IDevice"); }
IPermissions& Services::Permissions() { return Require(State().permissions, "IPermissions"); }
IAssetReader& Services::Assets() { return Require(State().assets, "IAssetReader"); }

bool Services::HasBle() { return State().ble != nullptr; }

std::shared_ptr<IBleCentral> Services::SharedBle()
{
    // Called only for its throw on an empty slot. The copy returned below then keeps the central
    // alive even after the slot is replaced or cleared.
    Require(State().ble, "IBleCentral");
    return State().ble;
}

// Passing null empties the slot again: `HasBle` turns false and `Ble` throws.
void Services::SetBle(std::shared_ptr<IBleCentral> ble) { State().ble = std::move(ble); }
void Services::SetMicrophone(std::shared_ptr<IMicrophone> microphone) { State().microphone = std::move(microphone); }
void Services::SetAudioOutput(std::shared_ptr<IAudioOutput> output) { State().audioOutput = std::move(output); }
void Services::SetPreferences(std::shared_ptr<IPreferencesStore> preferences) { State().preferences = std::move(preferences); }
void Services::SetDevice(std::shared_ptr<IDevice> device) { State().device = std::move(device); }
void Services::SetPermissions(std::shared_ptr<IPermissions> permissions) { State().permissions = std::move(permissions); }
void Services::SetAssets(std::shared_ptr<IAssetReader> assets) { State().assets = std::move(assets); }

void Services::InstallHeadless(const std::string& assetFolder)
{
    // The `ble` slot is left as it is, so a central may be set before or after this call.
    auto& s = State();
    s.microphone = std::make_shared<HeadlessMicrophone>();
    s.audioOutput = std::make_shared<HeadlessAudioOutput>();
    s.preferences = std::make_shared<InMemoryPreferencesStore>();
    s.device = std::make_shared<HeadlessDevice>();
    s.permissions = std::make_shared<HeadlessPermissions>();
    s.assets = std::make_shared<FolderAssetReader>(assetFolder);
}

// Drops this registry's share of each service; one that is also held elsewhere lives on.
void Services::Clear() { State() = Installed{}; }

}  // namespace toytrain::platform
