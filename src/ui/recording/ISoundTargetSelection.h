#pragma once

#include "common/Event.h"
#include "toytrain/protocol/TavoCommandMessage.h"

namespace toytrain::recording {

/// What the recording flow needs of the play screen's sound selection: the selected target and
/// its change event, a lock on every input that changes the selection (toy carousel, sound and
/// skin buttons) while a take is recorded or sent, and the switch of a target to its recording.
class ISoundTargetSelection {
public:
    using SoundTarget = protocol::TavoCommandMessage::SoundTarget;

    virtual ~ISoundTargetSelection() = default;

    virtual SoundTarget SelectedSoundTarget() const = 0;
    virtual common::Event<SoundTarget>& SelectedSoundTargetChanged() = 0;

    /// Called once when a take starts; the selection inputs stay locked until `UnlockSelection`.
    virtual void LockSelection() = 0;
    virtual void UnlockSelection() = 0;

    /// Chooses the recorded sound for `soundTarget` (the selected one, which the lock kept) and
    /// marks its button: `SoundSkinSelection.SelectRecordedSoundForCurrentSoundTarget`, then
    /// `RestoreSoundButtonSelectionForSoundTarget`.
    virtual void SwitchToRecording(SoundTarget soundTarget) = 0;
};

}  // namespace toytrain::recording
