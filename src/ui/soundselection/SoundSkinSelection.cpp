/*
 * Turns presses in three button groups into sound commands for the train and keeps the chosen
 * buttons marked. Awake ties each button to an operation by its index. A choice for one target is
 * stored in _state as that index, and each change of target after Wake reads the index back to
 * mark the button. The station has its own sound ids and button group, so its choices take a
 * separate path from those of the other targets. A skin for the whole train is sent without being
 * stored.
 */
#include "ui/soundselection/SoundSkinSelection.h"

#include <array>

#include <fmt/format.h>

#include "common/Errors.h"
#include "toytrain/link/TavoManager.h"
#include "ui/navigation/TapSound.h"
#include "ui/remotecontrol/InGameCommunicator.h"
#include "ui/soundselection/SoundTargetSelection.h"
#include "ui/soundselection/ToyGallery.h"

namespace toytrain::soundselection {

namespace {
using Operation = void (SoundSkinSelection::*)();

// The position in the table is the button index. An entry left out would still compile and leave a
// null operation at the end.
constexpr std::array<Operation, SoundSkinSelection::SkinButtonCount> SkinOperations = {
    &SoundSkinSelection::SelectSkin1, &SoundSkinSelection::SelectSkin2, &SoundSkinSelection::SelectSkin3,
    &SoundSkinSelection::SelectSkin4};

// The order must match the indices the operations store: entry 1 is
// SelectSound2ForCurrentSoundTarget, which stores 1. If they differed, a press would mark another
// button.
constexpr std::array<Operation, SoundSkinSelection::ToySoundButtonCount> ToySoundOperations = {
    &SoundSkinSelection::SelectSound1ForCurrentSoundTarget, &SoundSkinSelection::SelectSound2ForCurrentSoundTarget,
    &SoundSkinSelection::SelectSound3ForCurrentSoundTarget, &SoundSkinSelection::SelectSound4ForCurrentSoundTarget,
    &SoundSkinSelection::SelectRecordedSoundForCurrentSoundTarget};

// The last entry is the operation the per-target group uses as well. It looks at the current
// target, so it takes the station path only while Station is current.
constexpr std::array<Operation, SoundSkinSelection::StationSoundButtonCount> StationSoundOperations = {
    &SoundSkinSelection::SelectMalmoeSoundForStation,  &SoundSkinSelection::SelectBerlinSoundForStation,
    &SoundSkinSelection::SelectLondonSoundForStation,  &SoundSkinSelection::SelectParisSoundForStation,
    &SoundSkinSelection::SelectNewYorkSoundForStation, &SoundSkinSelection::SelectTokyoSoundForStation,
    &SoundSkinSelection::SelectSpaceSoundForStation,   &SoundSkinSelection::SelectRecordedSoundForCurrentSoundTarget};

template <std::size_t N>
void Bind(SoundSkinSelection* owner, SoundButtonsSelectionGroup& group, const std::array<Operation, N>& operations)
{
    // Asks for buttons 0 to N - 1, which the constructor's CheckGroup calls have made sure exist.
    // Removing before adding keeps a repeated Awake from sending each command twice.
    for (std::size_t i = 0; i < N; ++i) {
        auto& click = group.Button(static_cast<int>(i)).OnClick;
        click.Remove(owner, operations[i]);
        click.Add(owner, operations[i]);
    }
}

// Accepts groups with more buttons than needed; Bind leaves the extra ones without an operation.
void CheckGroup(const SoundButtonsSelectionGroup* group, int needed, const char* what)
{
    if (!group) throw common::ArgumentError(fmt::format("The sound selection needs its {0}.", what));
    if (group->Count() < needed) {
        throw common::ArgumentError(
            fmt::format("The {0} need {1} buttons; the group has {2}.", what, needed, group->Count()));
    }
}
}  // namespace

SoundSkinSelection::SoundSkinSelection(remotecontrol::InGameCommunicator* inGameCommunicator,
                                       SoundTargetSelection* soundTargetSelection,
                                       SoundButtonsSelectionGroup* soundSkinButtons,
                                       SoundButtonsSelectionGroup* soundButtonsForSelectedToyItem,
                                       SoundButtonsSelectionGroup* soundButtonsForStation, ToyGallery* toyGallery)
    : _inGameCommunicator(inGameCommunicator),
      _soundTargetSelection(soundTargetSelection),
      _soundSkinButtons(soundSkinButtons),
      _soundButtonsForSelectedToyItem(soundButtonsForSelectedToyItem),
      _soundButtonsForStation(soundButtonsForStation),
      _toyGallery(toyGallery)
{
    if (!inGameCommunicator || !soundTargetSelection || !toyGallery) {
        throw common::ArgumentError("The sound selection needs the in-game communicator, the target selection and the toy gallery.");
    }
    CheckGroup(soundSkinButtons, SkinButtonCount, "skin buttons");
    CheckGroup(soundButtonsForSelectedToyItem, ToySoundButtonCount, "per-target sound buttons");
    CheckGroup(soundButtonsForStation, StationSoundButtonCount, "station sound buttons");
}

void SoundSkinSelection::Awake()
{
    Bind(this, *_soundSkinButtons, SkinOperations);
    Bind(this, *_soundButtonsForSelectedToyItem, ToySoundOperations);
    Bind(this, *_soundButtonsForStation, StationSoundOperations);
    auto& lock = _soundTargetSelection->InputLock();
    lock.Changed.Remove(this, &SoundSkinSelection::OnInputLockChanged);
    lock.Changed.Add(this, &SoundSkinSelection::OnInputLockChanged);
    // The event reports only later changes, so a lock already held is applied here by hand.
    OnInputLockChanged(lock.IsLocked());
}

void SoundSkinSelection::OnDestroy()
{
    _soundTargetSelection->InputLock().Changed.Remove(this, &SoundSkinSelection::OnInputLockChanged);
    _soundTargetSelection->SelectedSoundTargetChanged.Remove(
        this, &SoundSkinSelection::RestoreSoundButtonSelectionForSoundTarget);
}

void SoundSkinSelection::Wake()
{
    // A target set before the first subscription reached no handler here, so the buttons are
    // marked directly.
    ResetSoundButtons();
    auto& changed = _soundTargetSelection->SelectedSoundTargetChanged;
    changed.Remove(this, &SoundSkinSelection::RestoreSoundButtonSelectionForSoundTarget);
    changed.Add(this, &SoundSkinSelection::RestoreSoundButtonSelectionForSoundTarget);
}

void SoundSkinSelection::ResetState()
{
    // Must come before the marking, which reads the stored indices; the other way round the old
    // choices would be marked again.
    _state.Clear();
    ResetSoundButtons();
}

void SoundSkinSelection::ResetSoundButtons()
{
    // The skin for the whole train is not kept in _state, so its group falls back to the first
    // button.
    _soundSkinButtons->SetSelectedButtonIndex(0);
    // The station's group is marked even when another target is current, so it is right when its
    // panel appears. With Station current, the second call marks the same group again.
    RestoreSoundButtonSelectionForSoundTarget(SoundTarget::Station);
    RestoreSoundButtonSelectionForSoundTarget(_soundTargetSelection->SelectedSoundTarget());
}

void SoundSkinSelection::RestoreSoundButtonSelectionForSoundTarget(SoundTarget target)
{
    const int index = _state.GetSelectedSoundIndexForSoundTarget(target);
    // All targets but Station share one group, so their stored indices run from 0 to 4, while the
    // station's run from 0 to 7.
    auto* group = target == SoundTarget::Station ? _soundButtonsForStation : _soundButtonsForSelectedToyItem;
    group->SetSelectedButtonIndex(index);
}

void SoundSkinSelection::SelectRecordedSoundForCurrentSoundTarget()
{
    SelectRecordedSoundForSoundTarget(_soundTargetSelection->SelectedSoundTarget());
}

void SoundSkinSelection::SelectRecordedSoundForSoundTarget(SoundTarget target)
{
    if (target == SoundTarget::Station) {
        SelectStationSound(StationSoundId::RecordedSound, StationRecordedSoundIndex);
    } else {
        SetSoundForTarget(target, SoundSkin::RecordedSound, RecordedSoundIndex);
    }
    // Marks by the current target, not the parameter. If a take went to one toy while another is
    // current, marking index 4 for the first would show a false choice on the shared buttons.
    RestoreSoundButtonSelectionForSoundTarget(_soundTargetSelection->SelectedSoundTarget());
}

void SoundSkinSelection::SelectSkin(SoundSkin skin)
{
    navigation::PlayTapSound();
    _inGameCommunicator->ChangeAllSoundsOnTrain(skin);
}

void SoundSkinSelection::SetSoundForTarget(SoundSkin skin, int index)
{
    SetSoundForTarget(_soundTargetSelection->SelectedSoundTarget(), skin, index);
}

void SoundSkinSelection::SetSoundForTarget(SoundTarget target, SoundSkin skin, int index)
{
    navigation::PlayTapSound();
    // Stored before the connection is checked, so a choice made without a train is still marked
    // when its target comes back.
    _state.SetSelectedSoundIndexForSoundTarget(target, index);
    const auto& connected = link::TavoManager::ConnectedTrain();
    // Without a train there is no command, no notice and no highlight, and Get is not reached.
    if (!connected.IsPresent()) return;
    if (connected.Get()->HasSoundsFor(target)) {
        _inGameCommunicator->ChangeSoundOnTrain(target, skin);
    } else {
        // The index stays stored, so the pressed button remains marked.
        _navigator.AddScene(navigation::Scene::MissingPackage);
    }
    // Reached after the missing-package notice too, so the toy lights up whether or not the
    // command was sent.
    HighlightIfCurrent(target);
}

void SoundSkinSelection::SelectStationSound(StationSoundId id, int index)
{
    navigation::PlayTapSound();
    _inGameCommunicator->ChangeStationSoundOnTrain(id);
    // Stored under Station whichever target is current, since the recording can be chosen for the
    // station from outside the buttons.
    _state.SetSelectedSoundIndexForSoundTarget(SoundTarget::Station, index);
    HighlightIfCurrent(SoundTarget::Station);
}

void SoundSkinSelection::HighlightIfCurrent(SoundTarget target)
{
    // The gallery call takes no target and acts on the current toy, so it is skipped when a
    // recording was chosen for a different one.
    if (target == _soundTargetSelection->SelectedSoundTarget()) _toyGallery->HighlightCurrentToy();
}

void SoundSkinSelection::OnInputLockChanged(bool locked)
{
    _soundSkinButtons->SetInteractable(!locked);
    _soundButtonsForSelectedToyItem->SetInteractable(!locked);
    _soundButtonsForStation->SetInteractable(!locked);
}

}  // namespace toytrain::soundselection
