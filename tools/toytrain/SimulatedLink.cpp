#include "tools/toytrain/SimulatedLink.h"

#include <cmath>
#include <stdexcept>

#include "engine/Time.h"
#include "platform/Services.h"
#include "testing/link/DirectConnection.h"
#include "toytrain/capture/RecordingBleCentral.h"
#include "toytrain/link/BluetoothImplementation.h"
#include "toytrain/link/Communicator.h"

namespace toytrain::tool {

namespace {
/// Simulated seconds the connection and the probe may take at most.
constexpr double ConnectLimitSeconds = 5.0;
constexpr double ProbeLimitSeconds = 15.0;
}  // namespace

SimulatedLink::SimulatedLink()
{
    if (!_capture) {
        platform::Services::SetBle(_radio);
        return;
    }
    // The log's clock is the simulated one, counted from 1970-01-01.
    platform::Services::SetBle(std::make_shared<capture::RecordingBleCentral>(
        _radio, capture::RecordingBleCentral::OpenFile(_capture->path), _capture->keepVoice,
        [] { return static_cast<std::int64_t>(std::llround(Now() * 1e6)); }));
}

void SimulatedLink::ConnectDirectly(const sim::SimulatedTrainEngine& engine)
{
    link::testing::DirectConnection::Connect(_harness, engine);
}

std::shared_ptr<link::Train> SimulatedLink::ConnectTrain()
{
    RunToEnd(link::BluetoothImplementation::Init(), ConnectLimitSeconds);
    link::Communicator::Wake();
    link::Communicator::TryConnectToTrain();
    if (!RunUntil([] { return link::Communicator::ConnectedTrain().IsPresent(); }, ConnectLimitSeconds)) {
        throw std::runtime_error("the simulated engine did not connect");
    }
    auto train = link::Communicator::ConnectedTrain().Get();
    if (!RunUntil([&] { return train->Initialized(); }, ProbeLimitSeconds)) {
        throw std::runtime_error("the simulated engine did not answer the probe");
    }
    return train;
}

double SimulatedLink::Now() { return engine::Time::realtimeAsDouble(); }

}  // namespace toytrain::tool
