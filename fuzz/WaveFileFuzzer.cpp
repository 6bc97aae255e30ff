// A WAV file as the file microphone reads it, then the take's way on: the rate the capture runs
// at and the 16-bit bytes the codec is given. The reader either refuses the file with an
// argument error or gives a clip a microphone could have heard: a rate from 4 to 192 kHz, at
// most a capture buffer of samples, whole frames, and a prefix of what the unbounded reader gives.
// Anything else (a crash, a read out of bounds, another exception, a wrong length) is a finding.
//
// Inputs above 64 KiB are skipped: the work per input stays bounded (the reader's own bounds
// already cap it at 9 s of sound at 192 kHz, which is seconds of resampling, not a fuzzer's pace).

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <span>
#include <sstream>
#include <string>

#include "audio/AudioRecorder.h"
#include "audio/Resampler.h"
#include "audio/WaveFileMicrophone.h"
#include "audio/effects/WaveFile.h"
#include "common/Errors.h"

using namespace toytrain;

namespace {
constexpr std::size_t MaxInputBytes = 64 * 1024;

void Check(bool holds)
{
    if (!holds) std::abort();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size > MaxInputBytes) return 0;
    const auto bounds = audio::WaveFileMicrophone::FileBounds();
    std::istringstream file(std::string(reinterpret_cast<const char*>(data), size));
    platform::AudioClipPtr clip;
    try {
        clip = effects::WaveFile::Read(file, "fuzz.wav", "'fuzz.wav'", bounds);
    } catch (const common::ArgumentError&) {
        return 0;
    }
    Check(clip != nullptr);
    Check(clip->Frequency() >= static_cast<int>(bounds.lowestFrequency) &&
          clip->Frequency() <= static_cast<int>(bounds.highestFrequency));
    Check(clip->Channels() > 0 && clip->Samples().size() % static_cast<std::size_t>(clip->Channels()) == 0);
    Check(clip->Samples().size() / static_cast<std::size_t>(clip->Channels()) <=
          static_cast<std::size_t>(bounds.maxSeconds * clip->Frequency()));

    // Without bounds the same file reads the same samples, and maybe more.
    const auto whole = effects::WaveFile::Read(std::span(data, size), "fuzz.wav");
    Check(whole->Frequency() == clip->Frequency() && whole->Channels() == clip->Channels());
    Check(whole->Samples().size() >= clip->Samples().size());
    Check(std::equal(clip->Samples().begin(), clip->Samples().end(), whole->Samples().begin(),
                     [](float a, float b) { return a == b || (std::isnan(a) && std::isnan(b)); }));

    std::shared_ptr<audio::WaveFileMicrophone> microphone;
    try {
        microphone = std::make_shared<audio::WaveFileMicrophone>(clip);
    } catch (const common::ArgumentError&) {
        Check(clip->Channels() != 1);
        return 0;
    }
    Check(clip->Channels() == 1);

    const int rate = audio::AudioRecorder::FREQUENCY;
    const auto heard = audio::Resampler::Resample(clip->Samples(), clip->Frequency(), rate);
    const auto expected = static_cast<std::size_t>(static_cast<long double>(clip->Samples().size()) * rate /
                                                   clip->Frequency());
    Check(heard.size() == expected);
    Check(heard.size() <= static_cast<std::size_t>(bounds.maxSeconds * rate));
    if (clip->Frequency() != rate) {
        for (const float sample : heard) Check(std::isnan(sample) || (sample >= -1.0f && sample <= 1.0f));
    }
    Check(audio::AudioRecorder::GetBytesFromRecordedData(heard).size() == 2 * heard.size());
    return 0;
}
