#pragma once

#include <memory>
#include <span>
#include <string>
#include <vector>

namespace toytrain::platform {

/// A buffer of float samples (interleaved when it has several channels).
class AudioClip {
public:
    AudioClip(std::string name, int frequency, int channels, std::vector<float> samples)
        : _name(std::move(name)), _frequency(frequency), _channels(channels), _samples(std::move(samples)) {}

    const std::string& Name() const { return _name; }
    int Frequency() const { return _frequency; }
    int Channels() const { return _channels; }
    /// Samples per channel.
    int SampleCount() const { return _channels > 0 ? static_cast<int>(_samples.size()) / _channels : 0; }
    float LengthSeconds() const { return _frequency > 0 ? static_cast<float>(SampleCount()) / _frequency : 0.0f; }

    /// Copies samples from `offsetSamples` into `out`; false when that range is not in the clip.
    bool GetData(std::span<float> out, int offsetSamples) const;
    /// Writes samples at `offsetSamples` (used by capture backends filling the buffer).
    void SetData(std::span<const float> data, int offsetSamples);

    const std::vector<float>& Samples() const { return _samples; }

private:
    std::string _name;
    int _frequency;
    int _channels;
    std::vector<float> _samples;
};

using AudioClipPtr = std::shared_ptr<AudioClip>;

}  // namespace toytrain::platform
