#pragma once

#include "toytrain/protocol/StorePortalAction.h"
#include "toytrain/protocol/TavoCommandMessage.h"

namespace toytrain::protocol {

/// The catalogue of what the engine does at each accessory tag, one program per engine status.
/// Programs with a sound choice take the chosen sound slot; where a built-in sound plays twice,
/// a recording (the accessory's recording slot) plays once.
///
/// Statuses outside the enumeration fail in three ways, kept as they are: the depot entry, depot
/// and blaze programs raise an argument error naming the status; the wobble, turnpike, moonlit
/// and dusk programs raise an argument-out-of-range error for "engineStatus"; the cascade bridge,
/// cascade tunnel and canyon programs give an empty or shortened program.
class PortalActionMessages {
public:
    using EngineStatus = TavoCommandMessage::EngineStatus;
    using SoundID = TavoCommandMessage::SoundID;

    static StorePortalAction CreateDepotEntryAction(EngineStatus engineStatus);
    static StorePortalAction CreateDepotAction(EngineStatus engineStatus, SoundID soundID);
    static StorePortalAction CreateBlazeActionTunnelAction(EngineStatus engineStatus, SoundID soundID);
    static StorePortalAction CreateCascadeBridgeAction(EngineStatus engineStatus, SoundID soundID);
    static StorePortalAction CreateCascadeTunnelAction(EngineStatus engineStatus, SoundID soundID);
    static StorePortalAction CreateCanyonActionTunnelAction(EngineStatus engineStatus, SoundID soundID);
    static StorePortalAction CreateWobbleTunnelAction(EngineStatus engineStatus, SoundID soundID);
    static StorePortalAction CreateTurnpikeOpenAction(EngineStatus engineStatus);
    static StorePortalAction CreateTurnpikeClosedAction(EngineStatus engineStatus);
    static StorePortalAction CreateMoonlitStationAction(EngineStatus engineStatus, SoundID soundID);
    static StorePortalAction CreateMoonlitEntryAction(EngineStatus engineStatus);
    static StorePortalAction CreateMoonlitPlatformAction(EngineStatus engineStatus);
    static StorePortalAction CreateDuskTunnelAction(EngineStatus engineStatus, SoundID soundID);
};

}  // namespace toytrain::protocol
