#include "tools/toytrain/SimulatedLink.h"

#include "engine/Time.h"
#include "platform/Services.h"
#include "testing/link/DirectConnection.h"

namespace toytrain::tool {

SimulatedLink::SimulatedLink() { platform::Services::SetBle(_radio); }

void SimulatedLink::ConnectDirectly(const sim::SimulatedTrainEngine& engine)
{
    link::testing::DirectConnection::Connect(_harness, engine);
}

double SimulatedLink::Now() { return engine::Time::realtimeAsDouble(); }

}  // namespace toytrain::tool
