/*
 * Passes the switch on to one of two communicator calls: the station's recorded sound is a
 * StationSoundId, every other target's is a SoundSkin.
 */
#include "tools/toytrain/FixedSoundTargetSelection.h"

namespace toytrain::tool {

void FixedSoundTargetSelection::SwitchToRecording(SoundTarget soundTarget)
{
    using T = protocol::TavoCommandMessage;
    if (soundTarget == SoundTarget::Station) {
        _inGameCommunicator.ChangeStationSoundOnTrain(T::StationSoundId::RecordedSound);
    } else {
        _inGameCommunicator.ChangeSoundOnTrain(soundTarget, T::SoundSkin::RecordedSound);
    }
}

}  // namespace toytrain::tool
