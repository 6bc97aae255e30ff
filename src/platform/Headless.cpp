/*
 * Implements the platform services on in-memory state, apart from the asset reader, which uses
 * real files below a folder. Nothing here runs on a timer: the microphone works out its progress
 * from real time and the audio channel from game time, each against a start time stored when it
 * began. Permission results are posted to the main thread instead of being delivered inside the
 * request.
 */
#include "platform/Headless.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <iterator>
#include <string_view>

#include "common/Errors.h"
#include "engine/MainThread.h"
#include "engine/Time.h"

namespace toytrain::platform {

using engine::Time;

std::string ToString(PlatformKind kind)
{
    switch (kind) {
    case PlatformKind::Android: return "Android";
    case PlatformKind::IOS: return "IOS";
    case PlatformKind::Desktop: return "Desktop";
    }
    // A value outside the enumerators, possible through a cast, comes out as its number.
    return std::to_string(static_cast<int>(kind));
}

std::string ToString(PermissionResult result)
{
    switch (result) {
    case PermissionResult::Granted: return "Granted";
    case PermissionResult::Denied: return "Denied";
    case PermissionResult::DeniedAndDontAskAgain: return "DeniedAndDontAskAgain";
    }
    return std::to_string(static_cast<int>(result));
}

bool InMemoryPreferencesStore::HasKey(const std::string& key) const
{
    // A key sits in at most one of the two maps, because each setter erases it from the other.
    return _ints.contains(key) || _strings.contains(key);
}

int InMemoryPreferencesStore::GetInt(const std::string& key, int defaultValue) const
{
    auto found = _ints.find(key);
    return found == _ints.end() ? defaultValue : found->second;
}

void InMemoryPreferencesStore::SetInt(const std::string& key, int value)
{
    // Without this, GetString would go on returning the old text after the key had become a
    // number.
    _strings.erase(key);
    _ints[key] = value;
}

std::string InMemoryPreferencesStore::GetString(const std::string& key, const std::string& defaultValue) const
{
    auto found = _strings.find(key);
    return found == _strings.end() ? defaultValue : found->second;
}

void InMemoryPreferencesStore::SetString(const std::string& key, const std::string& value)
{
    _ints.erase(key);
    _strings[key] = value;
}

int HeadlessDevice::AndroidApiLevel() const
{
    if (platform != PlatformKind::Android) {
        throw common::PlatformNotSupportedError("The Android API level can only be read on Android.");
    }
    return androidApiLevel;
}

bool HeadlessPermissions::IsGranted(const std::string& permission) const
{
    // A lookup with operator[] would insert an entry, which a const method can't do; an unknown
    // permission counts as not granted.
    auto found = granted.find(permission);
    return found != granted.end() && found->second;
}

void HeadlessPermissions::Request(const std::string& permission, std::function<void(PermissionResult)> onResult)
{
    // Recorded before the early return, so requests that stay unanswered are listed too.
    requested.push_back(permission);
    if (!answerRequests) return;
    PermissionResult answer = IsGranted(permission) ? PermissionResult::Granted : PermissionResult::Denied;
    // For a permission without a script this creates an empty one, and the answer taken from the
    // granted map stands.
    auto& script = scriptedAnswers[permission];
    if (!script.empty()) {
        answer = script.front();
        script.pop_front();
    }
    // A scripted grant is remembered for later IsGranted calls. A scripted denial leaves an
    // earlier grant as it was.
    if (answer == PermissionResult::Granted) granted[permission] = true;
    engine::MainThread::Post([onResult = std::move(onResult), answer] {
        if (onResult) onResult(answer);
    });
}

AudioClipPtr HeadlessMicrophone::Start(const std::string& /*device*/, bool loop, int lengthSeconds, int frequency)
{
    // The whole buffer is allocated as silence up front: 2 seconds at 12000 Hz give 24000 samples.
    // A second Start makes a new clip, and whoever holds the earlier one keeps it.
    _clip = std::make_shared<AudioClip>("Microphone", frequency, 1,
                                        std::vector<float>(static_cast<std::size_t>(lengthSeconds * frequency), 0.0f));
    _recording = true;
    _loop = loop;
    _startTime = Time::realtimeAsDouble();
    _filled = 0;
    return _clip;
}

int HeadlessMicrophone::CapturedSamples() const
{
    if (!_clip) return 0;
    const double elapsed = Time::realtimeAsDouble() - _startTime;
    // The small addend guards against rounding: 11999.9999999 would otherwise be cut to 11999
    // instead of 12000.
    return static_cast<int>(elapsed * _clip->Frequency() + 1e-6);
}

// Continues from _filled, so repeated polls ask the source for each index once per take. The index
// keeps growing while the write position wraps: with 24000 samples, index 24001 is written at
// position 1.
void HeadlessMicrophone::Fill(int upTo) const
{
    const int size = _clip->SampleCount();
    for (; _filled < upTo; ++_filled) {
        const float sample = source ? source(_filled) : 0.0f;
        const float value[1] = {sample};
        _clip->SetData(value, size > 0 ? _filled % size : 0);
    }
}

bool HeadlessMicrophone::IsRecording(const std::string& /*device*/) const
{
    if (!_recording || !_clip) return false;
    // A take without loop ends by itself when the buffer is full, although _recording stays true
    // until End.
    return _loop || CapturedSamples() < _clip->SampleCount();
}

int HeadlessMicrophone::GetPosition(const std::string& device) const
{
    if (!_clip || !IsRecording(device)) return 0;
    const int captured = CapturedSamples();
    // Polling is what moves the audio: samples due by now are written before the position is
    // returned, so a caller can read the clip up to there.
    Fill(captured);
    const int size = _clip->SampleCount();
    return size > 0 ? captured % size : 0;
}

void HeadlessMicrophone::End(const std::string& /*device*/)
{
    if (_clip && _recording) {
        const int captured = CapturedSamples();
        // Captured samples keep counting with time even after a non-looping buffer is full. The
        // cap stops Fill from wrapping round and overwriting the beginning of the take.
        Fill(_loop ? captured : std::min(captured, _clip->SampleCount()));
    }
    _recording = false;
}

void HeadlessAudioChannel::Play()
{
    _playing = true;
    _startTime = Time::timeAsDouble();
    // Logged at the start, so a clip that is stopped early is still listed.
    if (_clip) _played.push_back(_clip->Name());
}

void HeadlessAudioChannel::PlayDelayed(float delaySeconds)
{
    Play();
    // A start in the future makes the elapsed time negative, so IsPlaying is true during the delay
    // as well: a 3 second clip delayed by 2 seconds counts as playing for 5 at pitch 1.
    _startTime += delaySeconds;
}

bool HeadlessAudioChannel::IsPlaying() const
{
    if (!_playing || !_clip) return false;
    if (_loop) return true;
    // A 3 second clip at pitch 2 lasts 1.5 seconds. The floor of 0.001 keeps a zero or negative
    // pitch from dividing by zero or giving a negative length.
    const double length = _clip->LengthSeconds() / std::max(_pitch, 1e-3f);
    return Time::timeAsDouble() - _startTime < length;
}

std::unique_ptr<IAudioChannel> HeadlessAudioOutput::CreateChannel(const std::string& name)
{
    auto channel = std::make_unique<HeadlessAudioChannel>(name);
    // Ownership goes to the caller; the list keeps a raw pointer that is valid only while the
    // caller keeps the channel.
    channels.push_back(channel.get());
    return channel;
}

std::vector<AudioClipPtr> HeadlessAudioOutput::LoadClips(const std::string& path)
{
    std::vector<AudioClipPtr> found;
    std::copy_if(clips.begin(), clips.end(), std::back_inserter(found),
                 [&](const AudioClipPtr& c) { return c->Name().starts_with(path); });
    return found;
}

AudioClipPtr HeadlessAudioOutput::SilentClip(const std::string& name, float seconds, int frequency)
{
    // Half a second at 12000 Hz gives 6000 zero samples on one channel.
    return std::make_shared<AudioClip>(name, frequency, 1,
                                       std::vector<float>(static_cast<std::size_t>(seconds * frequency), 0.0f));
}

std::optional<std::filesystem::path> FolderAssetReader::Resolve(const std::string& relativePath) const
{
    const std::filesystem::path relative(relativePath);
    if (relativePath.empty() || relative.is_absolute() || relative.has_root_name()) return std::nullopt;
    for (const auto& part : relative) {
        if (part == "..") return std::nullopt;
    }
    return _root / relative;
}

std::optional<common::Bytes> FolderAssetReader::Read(const std::string& relativePath) const
{
    auto path = Resolve(relativePath);
    if (!path) return std::nullopt;
    std::ifstream file(*path, std::ios::binary);
    if (!file) return std::nullopt;
    return common::Bytes(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

bool FolderAssetReader::Exists(const std::string& relativePath) const
{
    auto path = Resolve(relativePath);
    // With an error_code, a failed lookup gives false instead of throwing.
    std::error_code error;
    return path && std::filesystem::is_regular_file(*path, error);
}

std::optional<std::string> FolderAssetReader::FileUrl(const std::string& relativePath) const
{
    if (!Exists(relativePath)) return std::nullopt;
    std::error_code error;
    const auto absolute = std::filesystem::absolute(*Resolve(relativePath), error);
    if (error) return std::nullopt;
    // Letters, digits and the path's own marks stay; every other byte is percent-encoded.
    static constexpr char Hex[] = "0123456789ABCDEF";
    std::string url = "file://";
    for (const unsigned char c : absolute.generic_string()) {
        if (std::isalnum(c) || std::string_view("/-._~").find(static_cast<char>(c)) != std::string_view::npos) {
            url += static_cast<char>(c);
        } else {
            url += '%';
            url += Hex[c >> 4];
            url += Hex[c & 0x0F];
        }
    }
    return url;
}

}  // namespace toytrain::platform
