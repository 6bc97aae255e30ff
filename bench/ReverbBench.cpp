// The reverb's direct and FFT forms on the worst case and on a typical take, on one and on eight
// threads, and the whole effect chain of the accessories that have one. Ends with a table of the
// fast form's speed-up and its largest difference from the direct form.
#include <benchmark/benchmark.h>
#include <fmt/format.h>
#include <sys/resource.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <string>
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

/// The 1.5 s response of the worst case.
platform::AudioClipPtr BenchResponse()
{
    return std::make_shared<platform::AudioClip>("Impulse", SampleRate, 1, DecayingNoise(SampleRate * 3 / 2, 8, 0.3f));
}

long MinorPageFaults()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_minflt;
}

/// range(0): 0 direct, 1 fast; range(1): threads; range(2): input samples. The fast runs also
/// report their largest difference from the direct form and the direct form's peak.
void BM_Reverb(benchmark::State& state)
{
    const auto form = state.range(0) == 0 ? ConvolutionReverb::Form::Direct : ConvolutionReverb::Form::Fast;
    ConvolutionReverb::NUMBER_OF_THREADS = static_cast<int>(state.range(1));
    const auto input = DecayingNoise(static_cast<std::size_t>(state.range(2)), 7, 100.0f);
    ConvolutionReverb reverb(BenchResponse(), form);
    benchmark::DoNotOptimize(reverb.Convolve(input));

    const long faultsBefore = MinorPageFaults();
    for (auto _ : state) benchmark::DoNotOptimize(reverb.Convolve(input));
    state.counters["page_faults"] = benchmark::Counter(static_cast<double>(MinorPageFaults() - faultsBefore),
                                                       benchmark::Counter::kAvgIterations);

    if (form == ConvolutionReverb::Form::Fast) {
        const auto fast = reverb.Convolve(input);
        const auto direct = ConvolutionReverb(BenchResponse(), ConvolutionReverb::Form::Direct).Convolve(input);
        double difference = 0, peak = 0;
        for (std::size_t s = 0; s < direct.size(); ++s) {
            difference = std::max(difference, double(std::fabs(fast[s] - direct[s])));
            peak = std::max(peak, double(std::fabs(direct[s])));
        }
        state.counters["max_diff"] = difference;
        state.counters["peak"] = peak;
    }
    ConvolutionReverb::NUMBER_OF_THREADS = 8;
}
BENCHMARK(BM_Reverb)
    ->ArgNames({"fast", "threads", "input"})
    ->ArgsProduct({{0, 1}, {1, 8}, {96000, 36000}})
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

/// The console output, then the fast form's speed-up over the direct form per thread count
/// and input, from the medians when the runs are repeated.
class ReverbSummary : public benchmark::ConsoleReporter {
public:
    ReverbSummary() : ConsoleReporter(OO_Tabular) {}

    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const auto& run : runs) {
            if (run.run_name.function_name != "BM_Reverb" || run.error_occurred) continue;
            const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            if (run.run_type == Run::RT_Iteration && _results.count(run.run_name.args) == 0) {
                _results[run.run_name.args] = run;
            } else if (median) {
                _results[run.run_name.args] = run;
            }
        }
    }

    void PrintRatios() const
    {
        std::printf("\nReverb, fast form against direct form (%s):\n",
                    _results.empty() || _results.begin()->second.run_type == Run::RT_Iteration ? "single runs"
                                                                                                : "medians");
        std::printf("%8s %8s %12s %10s %8s %10s %14s\n", "input", "threads", "direct ms", "fast ms", "ratio",
                    "max diff", "diff / peak");
        for (int input : {96000, 36000}) {
            for (int threads : {1, 8}) {
                const auto key = [&](int fast) {
                    return fmt::format("fast:{0}/threads:{1}/input:{2}", fast, threads, input);
                };
                const auto direct = _results.find(key(0));
                const auto fast = _results.find(key(1));
                if (direct == _results.end() || fast == _results.end()) continue;
                const double difference = fast->second.counters.at("max_diff");
                std::printf("%8d %8d %12.3f %10.3f %8.1f %10.2e %14.2e\n", input, threads,
                            direct->second.GetAdjustedRealTime(), fast->second.GetAdjustedRealTime(),
                            direct->second.GetAdjustedRealTime() / fast->second.GetAdjustedRealTime(), difference,
                            difference / fast->second.counters.at("peak"));
            }
        }
    }

private:
    std::map<std::string, Run> _results;
};

}  // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    ReverbSummary summary;
    benchmark::RunSpecifiedBenchmarks(&summary);
    summary.PrintRatios();
    benchmark::Shutdown();
    return 0;
}
