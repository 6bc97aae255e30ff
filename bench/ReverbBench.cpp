// The reverb's direct and FFT forms on the worst case and on a typical take, and the whole
// effect chain of the accessories that have one.
#include <benchmark/benchmark.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <memory>
#include <vector>

#include "audio/effects/AudioEffectsRack.h"
#include "audio/effects/ConvolutionReverb.h"
#include "audio/effects/EchoEffect.h"
#include "audio/effects/NormalizationEffect.h"
#include "audio/effects/TimeVaryingDelayEffect.h"
#include "audio/effects/WaveFile.h"

using namespace toytrain;
using effects::ConvolutionReverb;

namespace {

constexpr int SampleRate = 12000;

std::vector<float> DecayingNoise(std::size_t count, std::uint32_t seed, float decaySeconds)
{
    std::vector<float> samples(count);
    for (std::size_t i = 0; i < count; ++i) {
        seed = seed * 1664525u + 1013904223u;
        const float uniform = static_cast<float>(seed >> 8) / static_cast<float>(1u << 24) * 2.0f - 1.0f;
        samples[i] = 0.05f * uniform * std::exp(-static_cast<float>(i) / (decaySeconds * SampleRate));
    }
    return samples;
}

platform::AudioClipPtr ReadWave(const char* relativePath)
{
    std::ifstream file(std::string(TOYTRAIN_SOURCE_DIR) + "/" + relativePath, std::ios::binary);
    const common::Bytes content{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    return effects::WaveFile::Read(content, relativePath);
}

/// range(0): 0 direct, 1 fast; range(1): input samples. The response is 1.5 s long.
void BM_Reverb(benchmark::State& state)
{
    const auto form = state.range(0) == 0 ? ConvolutionReverb::Form::Direct : ConvolutionReverb::Form::Fast;
    const auto input = DecayingNoise(static_cast<std::size_t>(state.range(1)), 7, 100.0f);
    const auto response = std::make_shared<platform::AudioClip>("Impulse", SampleRate, 1,
                                                                DecayingNoise(SampleRate * 3 / 2, 8, 0.3f));
    ConvolutionReverb reverb(response, form);
    for (auto _ : state) benchmark::DoNotOptimize(reverb.Convolve(input));
}
BENCHMARK(BM_Reverb)
    ->ArgNames({"fast", "input"})
    ->Args({0, 96000})
    ->Args({1, 96000})
    ->Args({0, 36000})
    ->Args({1, 36000})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

/// The moonlit station's and the dusk tunnel's rack with the shipped response on the voice
/// fixture: range(0) samples of it (102,000 is the longest take).
void BM_RackChain(benchmark::State& state)
{
    const auto voice = ReadWave("tests/audio/fixtures/voice_take.wav")->Samples();
    const std::vector<float> take(voice.begin(), voice.begin() + state.range(0));
    const auto response = ReadWave("app/assets/Reverb/impulse_response.wav");
    for (auto _ : state) {
        std::vector<std::unique_ptr<effects::AudioEffect>> stages;
        stages.push_back(std::make_unique<effects::TimeVaryingDelayEffect>());
        stages.push_back(std::make_unique<ConvolutionReverb>(response));
        stages.push_back(std::make_unique<effects::NormalizationEffect>());
        effects::AudioEffectsRack rack(std::move(stages));
        benchmark::DoNotOptimize(rack.Apply(take));
    }
}
BENCHMARK(BM_RackChain)->Arg(102000)->Arg(36000)->Unit(benchmark::kMillisecond)->UseRealTime();

/// The canyon tunnel's echo on the voice fixture.
void BM_EchoChain(benchmark::State& state)
{
    const auto voice = ReadWave("tests/audio/fixtures/voice_take.wav")->Samples();
    const std::vector<float> take(voice.begin(), voice.begin() + state.range(0));
    for (auto _ : state) benchmark::DoNotOptimize(effects::EchoEffect().Apply(take));
}
BENCHMARK(BM_EchoChain)->Arg(102000)->Arg(36000)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
