#include "audio/WaveFileMicrophone.h"

#include <algorithm>
#include <fstream>
#include <iterator>

#include <fmt/format.h>

#include "audio/Resampler.h"
#include "audio/effects/WaveFile.h"
#include "common/Errors.h"
#include "engine/Time.h"

namespace toytrain::audio {

using engine::Time;

WaveFileMicrophone::WaveFileMicrophone(platform::AudioClipPtr sound) : _sound(std::move(sound))
{
    if (!_sound) throw common::ArgumentError("A microphone needs a sound to play.");
    if (_sound->Channels() != 1) {
        throw common::ArgumentError(fmt::format("'{0}' has {1} channels; the microphone plays mono sound only.",
                                                _sound->Name(), _sound->Channels()));
    }
    if (_sound->Frequency() <= 0) {
        throw common::ArgumentError(fmt::format("'{0}' has a sample rate of {1} Hz.", _sound->Name(), _sound->Frequency()));
    }
}

std::shared_ptr<WaveFileMicrophone> WaveFileMicrophone::FromFile(const std::filesystem::path& path)
{
    std::ifstream file(path, std::ios::binary);
    if (!file) throw common::ArgumentError(fmt::format("Cannot read the WAV file '{0}'.", path.string()));
    const common::Bytes content((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    return std::make_shared<WaveFileMicrophone>(effects::WaveFile::Read(content, path.filename().string()));
}

const std::vector<float>& WaveFileMicrophone::SoundAt(int frequency)
{
    auto found = _resampled.find(frequency);
    if (found == _resampled.end()) {
        found = _resampled.emplace(frequency, Resampler::Resample(_sound->Samples(), _sound->Frequency(), frequency)).first;
    }
    return found->second;
}

platform::AudioClipPtr WaveFileMicrophone::Start(const std::string& /*device*/, bool loop, int lengthSeconds,
                                                 int frequency)
{
    _source = &SoundAt(frequency);
    _clip = std::make_shared<platform::AudioClip>(
        "Microphone", frequency, 1, std::vector<float>(static_cast<std::size_t>(std::max(lengthSeconds, 0) * frequency)));
    _loop = loop;
    _startTime = Time::realtimeAsDouble();
    _filled = 0;
    return _clip;
}

int WaveFileMicrophone::CapturedSamples() const
{
    const auto heard = static_cast<int>((Time::realtimeAsDouble() - _startTime) * _clip->Frequency() + 1e-6);
    return _loop ? heard : std::min(heard, _clip->SampleCount());
}

void WaveFileMicrophone::Fill(int upTo) const
{
    const int size = _clip->SampleCount();
    if (size == 0) return;
    for (; _filled < upTo; ++_filled) {
        const auto index = static_cast<std::size_t>(_filled);
        const float sample[1] = {index < _source->size() ? (*_source)[index] : 0.0f};
        _clip->SetData(sample, _filled % size);
    }
}

bool WaveFileMicrophone::IsRecording(const std::string& /*device*/) const
{
    return _clip && (_loop || CapturedSamples() < _clip->SampleCount());
}

int WaveFileMicrophone::GetPosition(const std::string& device) const
{
    if (!IsRecording(device)) return 0;
    const int captured = CapturedSamples();
    Fill(captured);
    const int size = _clip->SampleCount();
    return size > 0 ? captured % size : 0;
}

void WaveFileMicrophone::End(const std::string& /*device*/)
{
    if (!_clip) return;
    Fill(CapturedSamples());
    _clip.reset();
}

}  // namespace toytrain::audio
