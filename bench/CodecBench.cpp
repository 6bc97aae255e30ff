// Encoding the 8.5-second voice fixture: time, size, and what its upload costs on the link.
#include <benchmark/benchmark.h>

#include <cmath>
#include <fstream>
#include <iterator>

#include "audio/effects/WaveFile.h"
#include "nuocodec/NuoCodec.h"
#include "toytrain/protocol/TavoMessageBuilder.h"

using namespace toytrain;

namespace {

std::vector<std::int16_t> VoiceTake()
{
    std::ifstream file(std::string(TOYTRAIN_SOURCE_DIR) + "/tests/audio/fixtures/voice_take.wav", std::ios::binary);
    const common::Bytes content{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    const auto clip = effects::WaveFile::Read(content, "voice_take.wav");
    std::vector<std::int16_t> samples;
    for (float s : clip->Samples()) samples.push_back(static_cast<std::int16_t>(s * 32768.0f));
    return samples;
}

void BM_EncodeVoiceTake(benchmark::State& state)
{
    const auto take = VoiceTake();
    common::Bytes encoded;
    for (auto _ : state) {
        encoded = nuocodec::NuoCodec::EncodeSamples(take);
        benchmark::DoNotOptimize(encoded.data());
    }
    const auto packets = protocol::TavoMessageBuilder::CreateRecordingChunkMessages(
        encoded, protocol::TavoCommandMessage::SoundID{});
    // One 0.03 s pause after each data packet but the last, then 0.5 s before the confirmation;
    // at 60 frames per second each 0.03 s pause lasts two frames.
    const double dataPackets = static_cast<double>(packets.size() - 1);
    state.counters["take_seconds"] = static_cast<double>(take.size()) / nuocodec::NuoCodec::SampleRate;
    state.counters["encoded_bytes"] = static_cast<double>(encoded.size());
    state.counters["kbit_per_s"] = encoded.size() * 8.0 / 1000.0 / (static_cast<double>(take.size()) / 12000.0);
    state.counters["upload_packets"] = static_cast<double>(packets.size());
    state.counters["upload_s_at_pace"] = (dataPackets - 1) * 0.03 + 0.5;
    state.counters["upload_s_at_60fps"] = (dataPackets - 1) * 2.0 / 60.0 + std::ceil(0.5 * 60) / 60.0;
}
BENCHMARK(BM_EncodeVoiceTake)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
