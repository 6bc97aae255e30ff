/*
 * Sets up the BLE central for a simulated world and forwards connecting to the test helpers, which
 * work on the same harness.
 */
#include "tools/toytrain/SimulatedLink.h"

#include <cmath>

#include "engine/Time.h"
#include "platform/Services.h"
#include "testing/link/DirectConnection.h"
#include "testing/link/EngineConnection.h"
#include "toytrain/capture/RecordingBleCentral.h"

namespace toytrain::tool {

SimulatedLink::SimulatedLink()
{
    // Without a capture the radio itself is the central. With one, a recording central wraps the
    // radio and stamps its log in whole microseconds, so 1.5 simulated seconds become 1500000.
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

std::shared_ptr<link::Train> SimulatedLink::ConnectTrain(link::testing::ConnectThrough through)
{
    return link::testing::EngineConnection::ConnectAndProbe(_harness, through);
}

double SimulatedLink::Now() { return engine::Time::realtimeAsDouble(); }

}  // namespace toytrain::tool
