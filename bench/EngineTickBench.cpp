// Cost of one frame of the engine with a typical-to-busy load of components and waiting tasks.
#include <benchmark/benchmark.h>

#include "engine/Engine.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"

using namespace toytrain::engine;

namespace {
struct Busy : Component {
    int updates = 0;
    void Update() override { ++updates; }
};

Task WaitLong()
{
    // Far longer than any run at 1/60 s per tick, so the tasks stay waiting throughout.
    co_await WaitForSeconds(1e9);
}

void BM_EngineTick(benchmark::State& state)
{
    const int components = static_cast<int>(state.range(0));
    const int tasks = static_cast<int>(state.range(1));
    Engine::Reset();
    // The lambda reads both counts by reference, so the scene must be built before this function
    // returns.
    SceneManager::RegisterScene("Bench", [&](Scene& scene) {
        for (int i = 0; i < components; ++i) {
            auto* busy = scene.Add<Busy>();
            // Only the first `tasks` components start one, so there are never more tasks than
            // components.
            if (i < tasks) busy->StartTask(WaitLong());
        }
    });
    SceneManager::LoadScene("Bench");
    // An untimed tick keeps first-frame work out of the measurement.
    Engine::Tick(1.0 / 60.0);
    for (auto _ : state) Engine::Tick(1.0 / 60.0);
    Engine::Reset();
}
}  // namespace

BENCHMARK(BM_EngineTick)->Args({200, 200})->Args({20, 20})->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
