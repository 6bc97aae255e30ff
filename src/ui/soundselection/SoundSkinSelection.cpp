/*
 * Turns taps on three button groups into sound requests and keeps the marks in step with the
 * engine's answers. A tap with a train connected records a pending choice through BeginChoice,
 * then gives the communicator a callback that leads to OnChoiceEnded. That drops the pending entry
 * and, if confirmed, writes it into a static record which outlives this object. ShowChoices alone
 * writes _state and _skinIndex, rebuilding both from the record and the pending choices. Awake
 * must run before taps have an effect, and Wake before the marks follow the selected target.
 */
#include "ui/soundselection/SoundSkinSelection.h"

#include <algorithm>
#include <array>

#include <fmt/format.h>

#include "common/EnumNames.h"
#include "common/Errors.h"
#include "common/Log.h"
#include "engine/SceneManager.h"
#include "engine/StaticResets.h"
#include "toytrain/link/TavoManager.h"
#include "toytrain/protocol/TavoMessageBuilder.h"
#include "ui/navigation/TavoConnectivity.h"
#include "ui/navigation/TapSound.h"
#include "ui/remotecontrol/InGameCommunicator.h"
#include "ui/soundselection/SoundPictures.h"
#include "ui/soundselection/SoundTargetSelection.h"
#include "ui/soundselection/ToyGallery.h"

namespace toytrain::soundselection {

namespace {
using Operation = void (SoundSkinSelection::*)();

// An entry's position is its button's index, so this table, the matching table of sounds below and
// the index each operation marks must agree. Too few entries would still compile and leave null
// operations at the end.
constexpr std::array<Operation, SoundSkinSelection::SkinButtonCount> SkinOperations = {
    &SoundSkinSelection::SelectSkin1, &SoundSkinSelection::SelectSkin2, &SoundSkinSelection::SelectSkin3,
    &SoundSkinSelection::SelectSkin4};

constexpr std::array<Operation, SoundSkinSelection::ToySoundButtonCount> ToySoundOperations = {
    &SoundSkinSelection::SelectSound1ForCurrentSoundTarget, &SoundSkinSelection::SelectSound2ForCurrentSoundTarget,
    &SoundSkinSelection::SelectSound3ForCurrentSoundTarget, &SoundSkinSelection::SelectSound4ForCurrentSoundTarget,
    &SoundSkinSelection::SelectRecordedSoundForCurrentSoundTarget};

// The last entry is the same operation the toy table ends with. It asks for the current target, so
// it chooses the station's recording when the station is the target selected.
constexpr std::array<Operation, SoundSkinSelection::StationSoundButtonCount> StationSoundOperations = {
    &SoundSkinSelection::SelectMalmoeSoundForStation,  &SoundSkinSelection::SelectBerlinSoundForStation,
    &SoundSkinSelection::SelectLondonSoundForStation,  &SoundSkinSelection::SelectParisSoundForStation,
    &SoundSkinSelection::SelectNewYorkSoundForStation, &SoundSkinSelection::SelectTokyoSoundForStation,
    &SoundSkinSelection::SelectSpaceSoundForStation,   &SoundSkinSelection::SelectRecordedSoundForCurrentSoundTarget};

using SoundSkin = SoundSkinSelection::SoundSkin;
using StationSoundId = SoundSkinSelection::StationSoundId;

// What each button chooses, in the order of the operations above: its face shows that sound.
constexpr std::array<SoundSkin, SoundSkinSelection::SkinButtonCount> SkinButtonSounds = {
    SoundSkin::Skin1, SoundSkin::Skin2, SoundSkin::Skin3, SoundSkin::Skin4};

constexpr std::array<SoundSkin, SoundSkinSelection::ToySoundButtonCount> ToySoundButtonSounds = {
    SoundSkin::Skin1, SoundSkin::Skin2, SoundSkin::Skin3, SoundSkin::Skin4, SoundSkin::RecordedSound};

constexpr std::array<StationSoundId, SoundSkinSelection::StationSoundButtonCount> StationSoundButtonSounds = {
    StationSoundId::StationMalmoe, StationSoundId::StationBerlin, StationSoundId::StationLondon,
    StationSoundId::StationParis,  StationSoundId::StationNewYork, StationSoundId::StationTokyo,
    StationSoundId::StationSpace,  StationSoundId::RecordedSound};

// The table's length sets how many buttons get a face; further buttons in a larger group are left
// alone. The group must have passed CheckGroup with at least that many.
template <typename Sound, std::size_t N, typename FaceOf>
void Dress(SoundButtonsSelectionGroup& group, const std::array<Sound, N>& sounds, FaceOf faceOf)
{
    for (std::size_t i = 0; i < N; ++i) {
        const SoundPictures::Face face = faceOf(sounds[i]);
        group.Button(static_cast<int>(i))
            .SetFace(QString::fromStdString(face.picture), QString::fromStdString(face.colour));
    }
}

// Each handler is removed before it is added, so that binding again doesn't make one tap send its
// request twice.
template <std::size_t N>
void Bind(SoundSkinSelection* owner, SoundButtonsSelectionGroup& group, const std::array<Operation, N>& operations)
{
    for (std::size_t i = 0; i < N; ++i) {
        auto& click = group.Button(static_cast<int>(i)).OnClick;
        click.Remove(owner, operations[i]);
        click.Add(owner, operations[i]);
    }
}

// The count is a minimum, so a larger group passes. The null test has to come first because the
// second test already uses the group.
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
    // The faces are set only after all the checks, since Dress dereferences the groups and indexes
    // their buttons.
    Dress(*soundSkinButtons, SkinButtonSounds, SoundPictures::OfSkin);
    Dress(*soundButtonsForSelectedToyItem, ToySoundButtonSounds, SoundPictures::OfSkin);
    Dress(*soundButtonsForStation, StationSoundButtonSounds, SoundPictures::OfStationSound);
}

// Callbacks given to the communicator can outlast this object. They hold only a weak handle, which
// is ended here, before the members are destroyed, so a late answer finds no selection to call.
SoundSkinSelection::~SoundSkinSelection() { _self.End(); }

// Static rather than a member, so the marks outlast the selection object and a new one starts from
// what the engine last confirmed.
SoundSkinSelection::EngineChoices& SoundSkinSelection::Confirmed() { return engine::ResettableStatic<EngineChoices>(); }

std::vector<SoundSkinSelection::SoundTarget> SoundSkinSelection::TargetsChangedBySkin(const link::Train& train,
                                                                                    SoundSkin skin)
{
    using protocol::TavoMessageBuilder;
    std::vector<SoundTarget> changed;
    // Tells targets whose sound is changed by storing programs from those changed by other
    // messages: one store request among the messages is enough.
    const auto storesPrograms = [](const std::vector<protocol::TavoCommandMessage>& messages) {
        return std::any_of(messages.begin(), messages.end(), [](const protocol::TavoCommandMessage& m) {
            return m.MessageId() == protocol::TavoMessageIdentifier::StorePortalActionRequest;
        });
    };
    for (const auto& entry : common::EnumEntries<SoundTarget>()) {
        const SoundTarget target = entry.value;
        // A selectable accessory plays what its stored programs name; they change only where the
        // engine has the accessory's sounds and the skin has a sound for it.
        const auto programsFor = [target](SoundSkin s) {
            return TavoMessageBuilder::CreateChangeSoundRequestMessages(target, s);
        };
        // Skin1 serves as the probe for what kind of target this is, whatever skin was picked. A
        // target that stores no programs for Skin1 is no accessory here and is always listed.
        const bool accessory = storesPrograms(programsFor(SoundSkin::Skin1));
        // An accessory is left out if the train lacks its sounds or if the picked skin yields no
        // program for it. Marking it anyway would show a sound the engine didn't take.
        if (accessory && (!train.HasSoundsFor(target) || !storesPrograms(programsFor(skin)))) continue;
        changed.push_back(target);
    }
    return changed;
}

// With no train connected the record stays as it is. The same address keeps it too, which is how
// the marks survive a reconnection; a different address replaces it with empty marks and skin
// index 0.
void SoundSkinSelection::FollowConnectedEngine()
{
    const auto& connected = link::TavoManager::ConnectedTrain();
    if (!connected.IsPresent()) return;
    auto& confirmed = Confirmed();
    const auto& address = connected.Get()->DeviceAddress();
    if (confirmed.engineAddress != address) confirmed = EngineChoices{address, {}, 0};
}

std::function<void(bool)> SoundSkinSelection::BeginChoice(std::function<void(EngineChoices&)> apply)
{
    // Serials go on counting up and aren't reset when the pending list is cleared, so a late
    // answer to a forgotten choice can't be taken for a newer one.
    const int serial = ++_serial;
    _pending.push_back({serial, std::move(apply)});
    ShowChoices();
    // Captures the serial rather than a position, since positions shift as entries are erased:
    // with 5 and 6 pending, an answer to 5 moves 6 to the front, yet it is still found.
    return [self = _self.Get(), serial](bool confirmed) {
        if (auto* selection = self.Lock()) selection->OnChoiceEnded(serial, confirmed);
    };
}

void SoundSkinSelection::OnChoiceEnded(int serial, bool confirmed)
{
    const auto pending = std::find_if(_pending.begin(), _pending.end(),
                                      [serial](const PendingChoice& choice) { return choice.serial == serial; });
    // The choice was forgotten by ResetState or has already been answered, so neither the record
    // nor the marks may change.
    if (pending == _pending.end()) return;
    // Moved out before the erase, which destroys the entry and invalidates the iterator.
    const auto apply = std::move(pending->apply);
    _pending.erase(pending);
    if (confirmed) {
        apply(Confirmed());
    } else {
        common::Log::Warning("The engine did not confirm a sound choice; its button shows the engine's sound again.");
    }
    ShowChoices();
}

void SoundSkinSelection::ShowChoices()
{
    // A copy, so that pending choices are laid over what is shown without entering the confirmed
    // record.
    EngineChoices shown = Confirmed();
    // Applied oldest first, so the latest tap wins. With skin index 0 confirmed and taps for 1 and
    // then 2 pending, 2 is marked; if the engine refuses the second, the next rebuild marks 1.
    for (const auto& choice : _pending) choice.apply(shown);
    _state = shown.state;
    _skinIndex = shown.skinIndex;
    ResetSoundButtons();
}

// Redraws the marks without recording a pending choice, as nothing was sent. If the scene has no
// TavoConnectivity, the marks are still put back and no error is shown.
void SoundSkinSelection::RefuseWithoutLink()
{
    ShowChoices();
    if (auto* connectivity = engine::SceneManager::FindObjectOfType<navigation::TavoConnectivity>()) {
        connectivity->ShowEngineError();
    }
}

void SoundSkinSelection::Awake()
{
    Bind(this, *_soundSkinButtons, SkinOperations);
    Bind(this, *_soundButtonsForSelectedToyItem, ToySoundOperations);
    Bind(this, *_soundButtonsForStation, StationSoundOperations);
    auto& lock = _soundTargetSelection->InputLock();
    lock.Changed.Remove(this, &SoundSkinSelection::OnInputLockChanged);
    lock.Changed.Add(this, &SoundSkinSelection::OnInputLockChanged);
    // Applies the lock's present state by hand, so the buttons are right even if it was locked
    // before this subscription and doesn't change for a while.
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
    // Must come before ShowChoices, which would otherwise mark the choices of the engine connected
    // before.
    FollowConnectedEngine();
    ShowChoices();
    auto& changed = _soundTargetSelection->SelectedSoundTargetChanged;
    changed.Remove(this, &SoundSkinSelection::RestoreSoundButtonSelectionForSoundTarget);
    changed.Add(this, &SoundSkinSelection::RestoreSoundButtonSelectionForSoundTarget);
}

void SoundSkinSelection::ResetState()
{
    // Cleared before the marks are rebuilt, or ShowChoices would lay choices from before this
    // connection over the record.
    _pending.clear();
    FollowConnectedEngine();
    ShowChoices();
}

void SoundSkinSelection::ForgetEngineChoices()
{
    auto& confirmed = Confirmed();
    // Keeps the address, so the record still belongs to this engine and FollowConnectedEngine has
    // no reason to replace it.
    confirmed = EngineChoices{confirmed.engineAddress, {}, 0};
    ShowChoices();
}

void SoundSkinSelection::OfferRecordings()
{
    _soundButtonsForStation->Button(StationRecordedSoundIndex)
        .SetActive(_soundTargetSelection->HasRecordingFor(SoundTarget::Station));
    _soundTargetSelection->RefreshPanels();
}

void SoundSkinSelection::ResetSoundButtons()
{
    _soundSkinButtons->SetSelectedButtonIndex(_skinIndex);
    // The station has a button group of its own, which is marked whatever target is selected. If
    // the station is the current target, the next line merely repeats this.
    RestoreSoundButtonSelectionForSoundTarget(SoundTarget::Station);
    RestoreSoundButtonSelectionForSoundTarget(_soundTargetSelection->SelectedSoundTarget());
    OfferRecordings();
}

// All targets but the station share one button group, so calling this for a toy that isn't
// selected would put that toy's mark on the current toy's panel.
void SoundSkinSelection::RestoreSoundButtonSelectionForSoundTarget(SoundTarget target)
{
    const int index = _state.GetSelectedSoundIndexForSoundTarget(target);
    auto* group = target == SoundTarget::Station ? _soundButtonsForStation : _soundButtonsForSelectedToyItem;
    group->SetSelectedButtonIndex(index);
}

void SoundSkinSelection::SelectRecordedSoundForCurrentSoundTarget()
{
    SelectRecordedSoundForSoundTarget(_soundTargetSelection->SelectedSoundTarget());
}

void SoundSkinSelection::SelectRecordedSoundForSoundTarget(SoundTarget target)
{
    // The two groups differ in length and in the kind of id they send: the recording is index 7
    // with a StationSoundId for the station, and index 4 with a SoundSkin for a toy.
    if (target == SoundTarget::Station) {
        SelectStationSound(StationSoundId::RecordedSound, StationRecordedSoundIndex);
    } else {
        SetSoundForTarget(target, SoundSkin::RecordedSound, RecordedSoundIndex);
    }
    RestoreSoundButtonSelectionForSoundTarget(_soundTargetSelection->SelectedSoundTarget());
}

void SoundSkinSelection::SelectSkin(SoundSkin skin)
{
    navigation::PlayTapSound();
    const auto& connected = link::TavoManager::ConnectedTrain();
    if (!connected.IsPresent()) {
        RefuseWithoutLink();
        return;
    }
    // Skin3 gives 2, the position of its button. The same index serves as the mark in the toy
    // group, where the four skins come first in the same order.
    const int index = static_cast<int>(skin) - static_cast<int>(SoundSkin::Skin1);
    // The changed targets are worked out now, from the train connected at the tap, and stored in
    // the choice. The function may run many times, once for each rebuild while pending and once
    // more on confirmation, so it only sets values and never counts or toggles.
    auto ended = BeginChoice([index, changed = TargetsChangedBySkin(*connected.Get(), skin)](EngineChoices& choices) {
        choices.skinIndex = index;
        for (const auto target : changed) choices.state.SetSelectedSoundIndexForSoundTarget(target, index);
    });
    // Sent after BeginChoice has stored the entry, so that even an immediate answer finds it.
    _inGameCommunicator->ChangeAllSoundsOnTrain(skin, std::move(ended));
}

void SoundSkinSelection::SetSoundForTarget(SoundSkin skin, int index)
{
    SetSoundForTarget(_soundTargetSelection->SelectedSoundTarget(), skin, index);
}

// Three outcomes: without a train the error is shown and nothing is lit; with the target's sounds
// present the choice is marked and sent; without them the missing-package scene opens and no
// request goes out. The last two both go on to light up the toy.
void SoundSkinSelection::SetSoundForTarget(SoundTarget target, SoundSkin skin, int index)
{
    navigation::PlayTapSound();
    const auto& connected = link::TavoManager::ConnectedTrain();
    if (!connected.IsPresent()) {
        RefuseWithoutLink();
        return;
    }
    if (connected.Get()->HasSoundsFor(target)) {
        auto ended = BeginChoice([target, index](EngineChoices& choices) {
            choices.state.SetSelectedSoundIndexForSoundTarget(target, index);
        });
        _inGameCommunicator->ChangeSoundOnTrain(target, skin, std::move(ended));
    } else {
        // The engine keeps the sound it has: the mark goes back to it.
        ShowChoices();
        _navigator.AddScene(navigation::Scene::MissingPackage);
    }
    HighlightIfCurrent(target);
}

// Unlike SetSoundForTarget, this doesn't ask the train whether it has the sounds; with a train
// connected, the request is always sent.
void SoundSkinSelection::SelectStationSound(StationSoundId id, int index)
{
    navigation::PlayTapSound();
    if (!link::TavoManager::ConnectedTrain().IsPresent()) {
        RefuseWithoutLink();
        return;
    }
    auto ended = BeginChoice([index](EngineChoices& choices) {
        choices.state.SetSelectedSoundIndexForSoundTarget(SoundTarget::Station, index);
    });
    _inGameCommunicator->ChangeStationSoundOnTrain(id, std::move(ended));
    HighlightIfCurrent(SoundTarget::Station);
}

// The gallery can light up only its current toy, so a sound chosen for another target, such as a
// recording sent to a toy that is no longer selected, must not trigger it.
void SoundSkinSelection::HighlightIfCurrent(SoundTarget target)
{
    if (target == _soundTargetSelection->SelectedSoundTarget()) _toyGallery->HighlightCurrentToy();
}

void SoundSkinSelection::OnInputLockChanged(bool locked)
{
    _soundSkinButtons->SetInteractable(!locked);
    _soundButtonsForSelectedToyItem->SetInteractable(!locked);
    _soundButtonsForStation->SetInteractable(!locked);
}

}  // namespace toytrain::soundselection
