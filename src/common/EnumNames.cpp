#include "common/ConnectionState.h"
#include "common/TrainConnectAction.h"

namespace toytrain::common {

std::string ToString(ConnectionState state)
{
    switch (state) {
    case ConnectionState::Connecting: return "Connecting";
    case ConnectionState::Connected: return "Connected";
    case ConnectionState::Disconnected: return "Disconnected";
    }
    return std::to_string(static_cast<int>(state));
}

std::string ToString(TrainConnectAction action)
{
    switch (action) {
    case TrainConnectAction::None: return "None";
    case TrainConnectAction::FactoryReset: return "FactoryReset";
    case TrainConnectAction::TransmitNewContent: return "TransmitNewContent";
    }
    return std::to_string(static_cast<int>(action));
}

}  // namespace toytrain::common
