/*
 * Passes the recording flow's requests on to the carousel and the skin selection, keeping no
 * selection state of its own. Reads, the change event and the lock go to the target selection; the
 * switch to a recording goes to the skin selection. A click on the apply button takes the same
 * route as SwitchToRecording, but for the current target.
 */
#include "ui/screens/RecordingSoundTargetSelection.h"

#include "common/Errors.h"
#include "ui/soundselection/SoundSkinSelection.h"
#include "ui/soundselection/SoundTargetSelection.h"

namespace toytrain::screens {

RecordingSoundTargetSelection::RecordingSoundTargetSelection(soundselection::SoundTargetSelection* soundTargetSelection,
                                                             soundselection::SoundSkinSelection* soundSkinSelection)
    : _soundTargetSelection(soundTargetSelection), _soundSkinSelection(soundSkinSelection)
{
    // Both pointers are used later without a null check, so a missing one is refused here.
    if (!soundTargetSelection || !soundSkinSelection) {
        throw common::ArgumentError("The recording's sound selection needs the target selection and the skin selection.");
    }
}

void RecordingSoundTargetSelection::Awake()
{
    // Removing before adding leaves a single subscription if Awake runs again; otherwise one click
    // would apply the recording twice.
    _applyRecordedSoundButton.OnClick.Remove(this, &RecordingSoundTargetSelection::OnApplyRecordedSoundButtonClicked);
    _applyRecordedSoundButton.OnClick.Add(this, &RecordingSoundTargetSelection::OnApplyRecordedSoundButtonClicked);
}

void RecordingSoundTargetSelection::OnDestroy()
{
    _applyRecordedSoundButton.OnClick.Remove(this, &RecordingSoundTargetSelection::OnApplyRecordedSoundButtonClicked);
}

RecordingSoundTargetSelection::SoundTarget RecordingSoundTargetSelection::SelectedSoundTarget() const
{
    return _soundTargetSelection->SelectedSoundTarget();
}

common::Event<RecordingSoundTargetSelection::SoundTarget>& RecordingSoundTargetSelection::SelectedSoundTargetChanged()
{
    // Hands out the target selection's own event, so subscribers attach to it directly and nothing
    // is relayed here.
    return _soundTargetSelection->SelectedSoundTargetChanged;
}

// The lock is a flag, not a count: a single UnlockSelection ends it however often it was set.
void RecordingSoundTargetSelection::LockSelection() { _soundTargetSelection->InputLock().SetLocked(true); }

void RecordingSoundTargetSelection::UnlockSelection() { _soundTargetSelection->InputLock().SetLocked(false); }

void RecordingSoundTargetSelection::SwitchToRecording(SoundTarget soundTarget)
{
    _soundSkinSelection->SelectRecordedSoundForSoundTarget(soundTarget);
}

void RecordingSoundTargetSelection::OnApplyRecordedSoundButtonClicked()
{
    _soundSkinSelection->SelectRecordedSoundForCurrentSoundTarget();
}

}  // namespace toytrain::screens
