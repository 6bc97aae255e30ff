#pragma once

#include <functional>
#include <string>

#include <QObject>
#include <QString>

#include "common/Event.h"
#include "engine/Component.h"
#include "engine/Tweens.h"
#include "toytrain/protocol/TavoCommandMessage.h"
#include "ui/soundselection/SelectionLock.h"

namespace toytrain::soundselection {

class SoundButtonsSelectionGroup;

/// The current sound target (the toy chosen in the carousel) and what the sound panels show for
/// it: the per-target sounds (all five buttons, or only the first three for accessories), the
/// station sounds, or neither; and the tint of the overlay, black for the moonlit toys. Holds
/// the lock of every selection input.
class SoundTargetSelection : public QObject, public engine::Component {
    Q_OBJECT
    /// The `SoundTarget` name of the current target.
    Q_PROPERTY(QString selectedSoundTarget READ selectedSoundTarget NOTIFY selectedSoundTargetChanged)
    Q_PROPERTY(bool toySoundsPanelVisible READ toySoundsPanelVisible NOTIFY panelsChanged)
    Q_PROPERTY(bool stationSoundsPanelVisible READ stationSoundsPanelVisible NOTIFY panelsChanged)
    /// "#AARRGGBB".
    Q_PROPERTY(QString overlayColor READ overlayColor NOTIFY overlayColorChanged)

public:
    using SoundTarget = protocol::TavoCommandMessage::SoundTarget;

    /// Whether a target has a recording on the connected engine.
    using HasRecording = std::function<bool(SoundTarget)>;

    /// The per-target button of the recording.
    static constexpr int RecordedSoundButtonIndex = 4;
    /// Seconds of the overlay's change of tint.
    static constexpr float FadeSeconds = 0.1f;
    /// The overlay's alpha unless the screen gives another.
    static constexpr float DefaultOverlayAlpha = 0.5f;

    /// `toySoundButtons`: the per-target sound buttons, whose visibility follows the target.
    explicit SoundTargetSelection(SoundButtonsSelectionGroup* toySoundButtons, float overlayAlpha = DefaultOverlayAlpha);

    /// Raised after the panels and the tint followed a new target.
    common::Event<SoundTarget> SelectedSoundTargetChanged;

    SoundTarget SelectedSoundTarget() const { return _selectedSoundTarget; }
    /// Stores the target, lays out the panels, starts the tint, then raises the event; also for
    /// the target already current.
    void SetSelectedSoundTarget(SoundTarget target);

    /// The recording's button is offered only for targets the query names; until it is given,
    /// for every target whose panel has the button.
    void OfferRecordingsWhere(HasRecording hasRecording);
    bool HasRecordingFor(SoundTarget target) const { return !_hasRecording || _hasRecording(target); }
    /// Lays the panels out again for the current target, after the recordings changed.
    void RefreshPanels() { ApplyPanels(); }

    /// Held by the recording flow while it records or sends a take.
    SelectionLock& InputLock() { return _inputLock; }
    const SelectionLock& InputLock() const { return _inputLock; }

    const engine::Colour& OverlayColour() const { return _overlayColour; }

    void OnDestroy() override;

    QString selectedSoundTarget() const;
    bool toySoundsPanelVisible() const { return _toySoundsPanelVisible; }
    bool stationSoundsPanelVisible() const { return _stationSoundsPanelVisible; }
    QString overlayColor() const;

signals:
    void selectedSoundTargetChanged();
    void panelsChanged();
    void overlayColorChanged();

private:
    void OnSelectedSoundTargetChanged();
    void ApplyPanels();
    void FadeOverlay();
    void SetOverlayColour(const engine::Colour& colour);

    SoundButtonsSelectionGroup* const _toySoundButtons;
    bool _toySoundsPanelVisible = true;
    bool _stationSoundsPanelVisible = false;
    engine::Colour _overlayColour;
    SoundTarget _selectedSoundTarget = SoundTarget::Forward;
    HasRecording _hasRecording;
    SelectionLock _inputLock;
    /// Names this component's tint, so that the next change stops it.
    const std::string _fadeTweenId;
};

}  // namespace toytrain::soundselection
