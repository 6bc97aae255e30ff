#pragma once

#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/IAssetReader.h"
#include "platform/IAudioOutput.h"
#include "platform/IDevice.h"
#include "platform/IMicrophone.h"
#include "platform/IPermissions.h"
#include "platform/IPreferencesStore.h"

namespace toytrain::platform {

/// Preferences kept in memory.
class InMemoryPreferencesStore : public IPreferencesStore {
public:
    bool HasKey(const std::string& key) const override;
    int GetInt(const std::string& key, int defaultValue) const override;
    void SetInt(const std::string& key, int value) override;
    std::string GetString(const std::string& key, const std::string& defaultValue) const override;
    void SetString(const std::string& key, const std::string& value) override;

private:
    std::map<std::string, int> _ints;
    std::map<std::string, std::string> _strings;
};

/// A device whose facts are plain fields; records what the app asked of it.
class HeadlessDevice : public IDevice {
public:
    PlatformKind platform = PlatformKind::Desktop;
    std::string language = "English";
    std::string model = "Headless";
    int displayWidth = 1080;
    int displayHeight = 1920;
    float dpi = 480;
    SafeAreaRect safeArea{0, 0, 1080, 1920};
    /// Android's API level; reading it off Android throws.
    int androidApiLevel = 33;

    bool keepAwake = false;
    std::vector<std::string> openedUrls;
    int quitCount = 0;

    PlatformKind Platform() const override { return platform; }
    std::string Language() const override { return language; }
    std::string Model() const override { return model; }
    int DisplayWidth() const override { return displayWidth; }
    int DisplayHeight() const override { return displayHeight; }
    float Dpi() const override { return dpi; }
    SafeAreaRect SafeArea() const override { return safeArea; }
    int AndroidApiLevel() const override;
    void SetKeepAwake(bool value) override { keepAwake = value; }
    void OpenUrl(const std::string& url) override { openedUrls.push_back(url); }
    void Quit() override { ++quitCount; }
};

/// Permissions that are granted or not by field; a request is answered in the next frame with
/// the next scripted answer (or Granted/Denied from the granted set when none is scripted).
class HeadlessPermissions : public IPermissions {
public:
    std::map<std::string, bool> granted;
    /// Answers for the next requests, per permission, in order.
    std::map<std::string, std::deque<PermissionResult>> scriptedAnswers;
    /// When false, requests are never answered.
    bool answerRequests = true;
    std::vector<std::string> requested;

    bool IsGranted(const std::string& permission) const override;
    void Request(const std::string& permission, std::function<void(PermissionResult)> onResult) override;
};

/// A microphone that "captures" samples from a scripted source as game time passes.
class HeadlessMicrophone : public IMicrophone {
public:
    /// Sample source: sample value for a sample index of the take.
    std::function<float(int index)> source = [](int) { return 0.0f; };
    std::vector<std::string> devices{"Headless Microphone"};

    std::vector<std::string> Devices() const override { return devices; }
    AudioClipPtr Start(const std::string& device, bool loop, int lengthSeconds, int frequency) override;
    bool IsRecording(const std::string& device) const override;
    int GetPosition(const std::string& device) const override;
    void End(const std::string& device) override;

private:
    int CapturedSamples() const;
    void Fill(int upTo) const;

    AudioClipPtr _clip;
    bool _recording = false;
    bool _loop = false;
    double _startTime = 0;
    mutable int _filled = 0;
};

/// A playback channel that plays in game time and records what it played.
class HeadlessAudioChannel : public IAudioChannel {
public:
    explicit HeadlessAudioChannel(std::string name) : _name(std::move(name)) {}

    const std::string& Name() const override { return _name; }
    void SetClip(AudioClipPtr clip) override { _clip = std::move(clip); }
    AudioClipPtr Clip() const override { return _clip; }
    void SetVolume(float volume) override { _volume = volume; }
    float Volume() const override { return _volume; }
    void SetPitch(float pitch) override { _pitch = pitch; }
    float Pitch() const override { return _pitch; }
    void SetLoop(bool loop) override { _loop = loop; }
    bool Loop() const override { return _loop; }
    void SetMute(bool mute) override { _mute = mute; }
    bool Mute() const override { return _mute; }
    void Play() override;
    void PlayDelayed(float delaySeconds) override;
    void Stop() override { _playing = false; }
    bool IsPlaying() const override;

    /// Names of the clips started on this channel, in order.
    const std::vector<std::string>& PlayedClips() const { return _played; }

private:
    std::string _name;
    AudioClipPtr _clip;
    float _volume = 1, _pitch = 1;
    bool _loop = false, _mute = false, _playing = false;
    double _startTime = 0;
    std::vector<std::string> _played;
};

/// Sound output with clips given by the test (or made of silence by name).
class HeadlessAudioOutput : public IAudioOutput {
public:
    /// Clips returned by `LoadClips`, by path prefix of their name.
    std::vector<AudioClipPtr> clips;
    std::vector<HeadlessAudioChannel*> channels;

    std::unique_ptr<IAudioChannel> CreateChannel(const std::string& name) override;
    std::vector<AudioClipPtr> LoadClips(const std::string& path) override;

    /// A silent clip of the given length, for tests.
    static AudioClipPtr SilentClip(const std::string& name, float seconds, int frequency = 12000);
};

/// Reads files below one folder; paths that leave it are refused.
class FolderAssetReader : public IAssetReader {
public:
    explicit FolderAssetReader(std::filesystem::path root) : _root(std::move(root)) {}

    std::optional<common::Bytes> Read(const std::string& relativePath) const override;
    bool Exists(const std::string& relativePath) const override;
    std::optional<std::string> FileUrl(const std::string& relativePath) const override;
    const std::filesystem::path& Root() const { return _root; }

    /// The full path of a relative path inside the folder, or nothing when it would leave it.
    std::optional<std::filesystem::path> Resolve(const std::string& relativePath) const;

private:
    std::filesystem::path _root;
};

}  // namespace toytrain::platform
