#pragma once

#include "common/Event.h"
#include "ui/recording/ISoundTargetSelection.h"
#include "ui/remotecontrol/InGameCommunicator.h"

namespace toytrain::tool {

/// One sound target chosen from the command line, with nothing to lock; the switch to the
/// recording asks the engine for it through the communicator, as the play screen's selection does.
class FixedSoundTargetSelection : public recording::ISoundTargetSelection {
public:
    FixedSoundTargetSelection(SoundTarget soundTarget, remotecontrol::InGameCommunicator& inGameCommunicator)
        : _soundTarget(soundTarget), _inGameCommunicator(inGameCommunicator)
    {
    }

    SoundTarget SelectedSoundTarget() const override { return _soundTarget; }
    common::Event<SoundTarget>& SelectedSoundTargetChanged() override { return _changed; }
    void LockSelection() override {}
    void UnlockSelection() override {}
    void SwitchToRecording(SoundTarget soundTarget) override;

private:
    const SoundTarget _soundTarget;
    remotecontrol::InGameCommunicator& _inGameCommunicator;
    /// Never raised: the target is fixed.
    common::Event<SoundTarget> _changed;
};

}  // namespace toytrain::tool
