#pragma once

#include <functional>
#include <string>
#include <vector>

#include <QObject>

#include "common/WeakSelf.h"
#include "engine/Component.h"
#include "toytrain/protocol/TavoCommandMessage.h"
#include "ui/navigation/Navigator.h"
#include "ui/soundselection/SoundButtonsSelectionGroup.h"
#include "ui/soundselection/SoundSkinSelectionState.h"

namespace toytrain::remotecontrol {
class InGameCommunicator;
}
namespace toytrain::link {
class Train;
}

namespace toytrain::soundselection {

class SoundTargetSelection;
class ToyGallery;

/// The sound choices of the play screen: a skin for every target at once, or one sound for the
/// current target (the station's own seven, or the recording). It remembers the button chosen
/// for each target, marks the right buttons when the target changes, sends each choice to the
/// engine through the in-game communicator and opens the missing-package notice when the
/// engine lacks the current accessory's sounds. Its buttons take no taps while the selection
/// inputs are locked.
///
/// The marks show what the engine was told: a choice stays marked while the engine has it and
/// once it confirmed it; one the engine did not confirm (no answer, a refusal, the link gone,
/// a missing package) is put back. What an engine confirmed is kept for the whole run, per
/// engine, so that a new connection to it shows its sounds again; a skin marks its sound for
/// every toy it changes.
///
/// Buttons and their operations: skin button i (0 to 3) `SelectSkin`i+1; per-target button i
/// (0 to 3) `SelectSound`i+1`ForCurrentSoundTarget`, 4 the recording; station buttons 0 to 6
/// Malmö, Berlin, London, Paris, New York, Tokyo, Space, 7 the recording. Each button's face
/// shows the sound it chooses (`SoundPictures`), set up with the selection.
class SoundSkinSelection : public QObject, public engine::Component {
    Q_OBJECT
    Q_PROPERTY(toytrain::soundselection::SoundButtonsSelectionGroup* skinButtons READ skinButtons CONSTANT)
    Q_PROPERTY(toytrain::soundselection::SoundButtonsSelectionGroup* toySoundButtons READ toySoundButtons CONSTANT)
    Q_PROPERTY(toytrain::soundselection::SoundButtonsSelectionGroup* stationSoundButtons READ stationSoundButtons CONSTANT)

public:
    using SoundSkin = protocol::TavoCommandMessage::SoundSkin;
    using SoundTarget = protocol::TavoCommandMessage::SoundTarget;
    using StationSoundId = protocol::TavoCommandMessage::StationSoundId;

    static constexpr int SkinButtonCount = 4;
    static constexpr int ToySoundButtonCount = 5;
    static constexpr int StationSoundButtonCount = 8;
    static constexpr int RecordedSoundIndex = 4;
    static constexpr int StationRecordedSoundIndex = 7;

    /// What an engine confirmed this run: the marks of every target and of the skins.
    struct EngineChoices {
        std::string engineAddress;
        SoundSkinSelectionState state;
        int skinIndex = 0;
    };

    /// Refuses missing parts and groups with fewer buttons than the operations need.
    SoundSkinSelection(remotecontrol::InGameCommunicator* inGameCommunicator, SoundTargetSelection* soundTargetSelection,
                       SoundButtonsSelectionGroup* soundSkinButtons, SoundButtonsSelectionGroup* soundButtonsForSelectedToyItem,
                       SoundButtonsSelectionGroup* soundButtonsForStation, ToyGallery* toyGallery);
    ~SoundSkinSelection() override;

    /// Binds the buttons to their operations and to the input lock.
    void Awake() override;
    void OnDestroy() override;

    /// At the start of the play screen: marks the buttons, then follows the target's changes.
    void Wake();
    /// On every connection to a train: marks what this engine confirmed this run (nothing for
    /// an engine not met before); choices still waiting for an answer are forgotten.
    void ResetState();
    /// After the engine's factory reset: it plays its own sounds again.
    void ForgetEngineChoices();
    /// Shows the station's recording button only while the station has a recording, and lays
    /// out the current target's panel again; after the recordings changed.
    void OfferRecordings();
    void RestoreSoundButtonSelectionForSoundTarget(SoundTarget target);

    void SelectSkin1() { SelectSkin(SoundSkin::Skin1); }
    void SelectSkin2() { SelectSkin(SoundSkin::Skin2); }
    void SelectSkin3() { SelectSkin(SoundSkin::Skin3); }
    void SelectSkin4() { SelectSkin(SoundSkin::Skin4); }

    void SelectSound1ForCurrentSoundTarget() { SetSoundForTarget(SoundSkin::Skin1, 0); }
    void SelectSound2ForCurrentSoundTarget() { SetSoundForTarget(SoundSkin::Skin2, 1); }
    void SelectSound3ForCurrentSoundTarget() { SetSoundForTarget(SoundSkin::Skin3, 2); }
    void SelectSound4ForCurrentSoundTarget() { SetSoundForTarget(SoundSkin::Skin4, 3); }
    void SelectRecordedSoundForCurrentSoundTarget();
    /// For the recording flow after an upload: chooses the recording for the target the take
    /// was sent to, then marks the buttons of the current target.
    void SelectRecordedSoundForSoundTarget(SoundTarget target);

    void SelectMalmoeSoundForStation() { SelectStationSound(StationSoundId::StationMalmoe, 0); }
    void SelectBerlinSoundForStation() { SelectStationSound(StationSoundId::StationBerlin, 1); }
    void SelectLondonSoundForStation() { SelectStationSound(StationSoundId::StationLondon, 2); }
    void SelectParisSoundForStation() { SelectStationSound(StationSoundId::StationParis, 3); }
    void SelectNewYorkSoundForStation() { SelectStationSound(StationSoundId::StationNewYork, 4); }
    void SelectTokyoSoundForStation() { SelectStationSound(StationSoundId::StationTokyo, 5); }
    void SelectSpaceSoundForStation() { SelectStationSound(StationSoundId::StationSpace, 6); }

    /// The choices as marked.
    const SoundSkinSelectionState& State() const { return _state; }

    SoundButtonsSelectionGroup* skinButtons() const { return _soundSkinButtons; }
    SoundButtonsSelectionGroup* toySoundButtons() const { return _soundButtonsForSelectedToyItem; }
    SoundButtonsSelectionGroup* stationSoundButtons() const { return _soundButtonsForStation; }

private:
    struct PendingChoice {
        int serial;
        std::function<void(EngineChoices&)> apply;
    };

    static EngineChoices& Confirmed();
    /// The targets whose sound a skin changes on this train, as the change-all request does.
    static std::vector<SoundTarget> TargetsChangedBySkin(const link::Train& train, SoundSkin skin);
    /// Marks a choice sent now; the returned callback takes the engine's answer.
    std::function<void(bool)> BeginChoice(std::function<void(EngineChoices&)> apply);
    void OnChoiceEnded(int serial, bool confirmed);
    /// The confirmed choices with those still waiting applied, marked on the buttons.
    void ShowChoices();
    /// Makes the confirmed choices those of the connected engine.
    static void FollowConnectedEngine();
    /// Puts the pressed mark back and shows the engine error: no train took the choice.
    void RefuseWithoutLink();
    void SelectSkin(SoundSkin skin);
    void SetSoundForTarget(SoundSkin skin, int index);
    void SetSoundForTarget(SoundTarget target, SoundSkin skin, int index);
    void SelectStationSound(StationSoundId id, int index);
    void ResetSoundButtons();
    void HighlightIfCurrent(SoundTarget target);
    void OnInputLockChanged(bool locked);

    remotecontrol::InGameCommunicator* const _inGameCommunicator;
    SoundTargetSelection* const _soundTargetSelection;
    SoundButtonsSelectionGroup* const _soundSkinButtons;
    SoundButtonsSelectionGroup* const _soundButtonsForSelectedToyItem;
    SoundButtonsSelectionGroup* const _soundButtonsForStation;
    ToyGallery* const _toyGallery;
    SoundSkinSelectionState _state;
    int _skinIndex = 0;
    std::vector<PendingChoice> _pending;
    int _serial = 0;
    navigation::Navigator _navigator;
    common::WeakSelf<SoundSkinSelection> _self{this};
};

}  // namespace toytrain::soundselection
