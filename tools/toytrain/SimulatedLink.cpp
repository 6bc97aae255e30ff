#include "tools/toytrain/SimulatedLink.h"

#include <cmath>
#include <stdexcept>

#include "engine/AsyncManager.h"
#include "engine/Engine.h"
#include "engine/StaticResets.h"
#include "engine/Time.h"
#include "platform/Services.h"
#include "toytrain/link/BluetoothImplementation.h"
#include "toytrain/link/TavoZentraTrainConfig.h"

namespace toytrain::tool {

SimulatedLink::SimulatedLink() : _radio(std::make_shared<sim::VirtualRadio>())
{
    ResetEverything();
    platform::Services::InstallHeadless(".");
    platform::Services::SetBle(_radio);
}

SimulatedLink::~SimulatedLink() { ResetEverything(); }

void SimulatedLink::ResetEverything()
{
    engine::Engine::Reset();
    engine::StaticResets::RunAll();
    platform::Services::Clear();
}

void SimulatedLink::RunFrames(int count)
{
    for (int i = 0; i < count; ++i) engine::Engine::Tick(FrameSeconds);
}

void SimulatedLink::RunFor(double seconds) { RunFrames(static_cast<int>(std::ceil(seconds / FrameSeconds - 1e-9))); }

bool SimulatedLink::RunUntil(const std::function<bool()>& done, double seconds)
{
    const int limit = static_cast<int>(std::ceil(seconds / FrameSeconds));
    for (int i = 0; i < limit; ++i) {
        if (done()) return true;
        engine::Engine::Tick(FrameSeconds);
    }
    return done();
}

bool SimulatedLink::RunToEnd(engine::Task task, double seconds)
{
    auto handle = engine::AsyncManager::Instance()->StartTask(std::move(task));
    return RunUntil([&] { return !handle.IsRunning(); }, seconds);
}

void SimulatedLink::ConnectDirectly(const sim::SimulatedTrainEngine& engine)
{
    if (!RunToEnd(link::BluetoothImplementation::Init(), 1.0) || !link::BluetoothImplementation::IsInitialized()) {
        throw std::runtime_error("the simulated radio did not initialise");
    }
    auto writeFound = std::make_shared<bool>(false);
    link::BluetoothImplementation::Connect(
        engine.Address(),
        [writeFound](const link::CharacteristicSignature& c) {
            if (link::TavoZentraTrainConfig().HasSameWriteCharacteristic(c.CharacteristicId)) *writeFound = true;
        },
        [] {});
    if (!RunUntil([&] { return *writeFound; }, 2.0)) {
        throw std::runtime_error("the simulated engine's write characteristic was not reported");
    }
}

double SimulatedLink::Now() { return engine::Time::realtimeAsDouble(); }

}  // namespace toytrain::tool
