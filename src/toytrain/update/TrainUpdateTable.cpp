/*
 * Builds the fixed list of sets that the content update sends to a train and hands it out by
 * reference. Each set joins a preview toy, the sound targets to program and the files to upload,
 * every file tied to a generation and a sound ID. The list is built on the first request and
 * shared from then on. Its order is the order of the update and of the part numbers the user sees,
 * so moving a set changes both.
 */
#include "toytrain/update/TrainUpdateTable.h"

namespace toytrain::update {

namespace {
using G = EngineUpdateGeneration;
using S = protocol::TavoCommandMessage::SoundID;
using T = protocol::TavoCommandMessage::SoundTarget;

// In every set the preview toy is also one of the sound targets, and all files share one
// generation. The depot set, for example, previews DepotWorkShop, has it among its three targets
// and carries six files of Spring2021.
std::vector<TrainUpdate> BuildTable()
{
    // The vector copies its elements out of the braced list, which gives only const access to
    // them, so TrainUpdate has to stay copyable. The number of entries is also the total shown to
    // the user: with five, the first set is part 1 of 5.
    return {
        TrainUpdate("depot")
            .WithPreviewToy(T::DepotWorkShop)
            .WithSoundTargets({T::DepotEntry, T::DepotWash, T::DepotWorkShop})
            .WithAudioFiles({
                {G::Spring2021, S::WashingStationForwardEmbedded1, "WASH-01_03"},
                {G::Spring2021, S::WashingStationForwardEmbedded2, "WASH-02_01"},
                {G::Spring2021, S::WashingStationForwardEmbedded3, "WASH-03_01"},
                {G::Spring2021, S::WorkshopForwardEmbedded1, "FIX-01_01"},
                {G::Spring2021, S::WorkshopForwardEmbedded2, "FIX-02_02"},
                {G::Spring2021, S::WorkshopForwardEmbedded3, "FIX-03_01"},
            }),
        TrainUpdate("blazeTunnel")
            .WithPreviewToy(T::BlazeActionTunnel)
            .WithSoundTargets({T::BlazeActionTunnel})
            .WithAudioFiles({
                {G::Spring2021, S::BlazeActionEmbedded1, "BLAZE-01_01"},
                {G::Spring2021, S::BlazeActionEmbedded2, "BLAZE-02_02"},
                {G::Spring2021, S::BlazeActionEmbedded3, "BLAZE-03_01"},
            }),
        TrainUpdate("cascade")
            .WithPreviewToy(T::CascadeTunnel)
            .WithSoundTargets({T::CascadeBridge, T::CascadeTunnel, T::CanyonActionTunnel})
            .WithAudioFiles({
                {G::Summer2021, S::CascadeBridgeEmbedded, "BRON_01"},
                {G::Summer2021, S::CascadeTunnelEmbedded1, "BUBBEL_01"},
                {G::Summer2021, S::CascadeTunnelEmbedded2, "DJUNGEL_01"},
                {G::Summer2021, S::CascadeTunnelEmbedded3, "GROTTA_01"},
                {G::Summer2021, S::CanyonActionTunnelEmbedded1, "SKRATT_01"},
                {G::Summer2021, S::CanyonActionTunnelEmbedded2, "YAHOO_01"},
                {G::Summer2021, S::CanyonActionTunnelEmbedded3, "YODEL_01"},
            }),
        TrainUpdate("turnpike")
            .WithPreviewToy(T::WobbleTunnel)
            .WithSoundTargets({T::TurnpikeOpen, T::TurnpikeClosed, T::WobbleTunnel})
            .WithAudioFiles({
                {G::Spring2022, S::WobbleTunnelEmbedded1, "01_rocks_Wobble_01"},
                {G::Spring2022, S::WobbleTunnelEmbedded2, "02_earthcracking_Wobble_01"},
                {G::Spring2022, S::WobbleTunnelEmbedded3, "03_volcanoexplosion_Wobble_02"},
                {G::Spring2022, S::TurnpikeEmbedded, "04_slowmovingtrain_01"},
            }),
        TrainUpdate("moonlitStation")
            .WithPreviewToy(T::MoonlitStation)
            .WithSoundTargets({T::MoonlitEntry, T::MoonlitPlatform, T::MoonlitStation, T::DuskTunnel})
            .WithAudioFiles({
                {G::Fall2022, S::MoonlitPlatformEmbedded, "abandoned_station-callout_02"},
                {G::Fall2022, S::MoonlitStationEmbedded1, "abandoned_station-indoor_1_02"},
                {G::Fall2022, S::MoonlitStationEmbedded2, "abandoned_station-indoor_2_02"},
                {G::Fall2022, S::MoonlitStationEmbedded3, "abandoned_station-indoor_3_01"},
                {G::Fall2022, S::DuskTunnelEmbedded1, "abandoned_station-outdoor_1_05"},
                {G::Fall2022, S::DuskTunnelEmbedded2, "abandoned_station-outdoor_2_03"},
                {G::Fall2022, S::DuskTunnelEmbedded3, "abandoned_station-outdoor_3_04"},
            }),
    };
}
}  // namespace

const std::vector<TrainUpdate>& TrainUpdateTable::Updates()
{
    // A function-local static is initialised on the first call, and once even if several threads
    // arrive together. The reference stays valid until static objects are destroyed at exit. A
    // caller that needs its own list, like the runner, which takes the vector by value, gets a
    // copy.
    static const std::vector<TrainUpdate> table = BuildTable();
    return table;
}

}  // namespace toytrain::update
