#pragma once

#include "engine/Component.h"
#include "ui/navigation/Button.h"
#include "ui/recording/ISoundTargetSelection.h"

namespace toytrain::soundselection {
class SoundSkinSelection;
class SoundTargetSelection;
}  // namespace toytrain::soundselection

namespace toytrain::screens {

/// The play screen's sound selection as the recording flow sees it: the carousel's target and
/// its change event, the lock of every selection input (carousel, gallery, sound and skin
/// buttons) and the switch of a target to its recording. It owns the apply button, which
/// chooses the recording for the current target.
class RecordingSoundTargetSelection : public engine::Component, public recording::ISoundTargetSelection {
public:
    RecordingSoundTargetSelection(soundselection::SoundTargetSelection* soundTargetSelection,
                                  soundselection::SoundSkinSelection* soundSkinSelection);

    void Awake() override;
    void OnDestroy() override;

    SoundTarget SelectedSoundTarget() const override;
    common::Event<SoundTarget>& SelectedSoundTargetChanged() override;
    void LockSelection() override;
    void UnlockSelection() override;
    void SwitchToRecording(SoundTarget soundTarget) override;

    navigation::Button* ApplyRecordedSoundButton() { return &_applyRecordedSoundButton; }

private:
    void OnApplyRecordedSoundButtonClicked();

    soundselection::SoundTargetSelection* const _soundTargetSelection;
    soundselection::SoundSkinSelection* const _soundSkinSelection;
    navigation::Button _applyRecordedSoundButton;
};

}  // namespace toytrain::screens
