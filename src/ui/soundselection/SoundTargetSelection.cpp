/*
 * Makes the sound panels and the overlay follow the chosen target. A new target is stored first,
 * then the panels and buttons are laid out and the fade starts; the Qt signal and the event come
 * last, so listeners find the buttons already matching. A new recording query or a refresh repeats
 * just the panel step, without announcing a target.
 */
#include "ui/soundselection/SoundTargetSelection.h"

#include <fmt/format.h>

#include "common/Errors.h"
#include "ui/soundselection/SoundButtonsSelectionGroup.h"
#include "ui/soundselection/ViewColour.h"

namespace toytrain::soundselection {

namespace {
using SoundTarget = SoundTargetSelection::SoundTarget;

enum class ToyPanel { Hidden, FirstThreeButtons, AllButtons };

ToyPanel ToyPanelFor(SoundTarget target)
{
    switch (target) {
    case SoundTarget::DepotWash:
    case SoundTarget::DepotWorkShop:
    case SoundTarget::BlazeActionTunnel:
    case SoundTarget::CascadeTunnel:
    case SoundTarget::CanyonActionTunnel:
    case SoundTarget::WobbleTunnel:
    case SoundTarget::MoonlitStation:
    case SoundTarget::DuskTunnel: return ToyPanel::FirstThreeButtons;
    case SoundTarget::Station:
    case SoundTarget::Horn: return ToyPanel::Hidden;
    default: return ToyPanel::AllButtons;
    }
}

// The same two targets that ToySelection::IsMoonlit names for the gallery, so a further dark toy
// has to be added in both places.
bool IsTintedBlack(SoundTarget target) { return target == SoundTarget::MoonlitStation || target == SoundTarget::DuskTunnel; }
}  // namespace

// The object's address makes the tween id differ between instances, so one does not stop another's
// fade.
SoundTargetSelection::SoundTargetSelection(SoundButtonsSelectionGroup* toySoundButtons, float overlayAlpha)
    : _toySoundButtons(toySoundButtons),
      _overlayColour{1, 1, 1, overlayAlpha},
      _fadeTweenId(fmt::format("sound_target_tint_{0}", static_cast<const void*>(this)))
{
    if (!toySoundButtons) throw common::ArgumentError("The sound target selection needs the per-target sound buttons.");
}

void SoundTargetSelection::OnDestroy()
{
    engine::Tweens::Kill(_fadeTweenId);
}

void SoundTargetSelection::SetSelectedSoundTarget(SoundTarget target)
{
    _selectedSoundTarget = target;
    OnSelectedSoundTargetChanged();
}

void SoundTargetSelection::OnSelectedSoundTargetChanged()
{
    ApplyPanels();
    FadeOverlay();
    emit selectedSoundTargetChanged();
    SelectedSoundTargetChanged.Invoke(_selectedSoundTarget);
}

void SoundTargetSelection::OfferRecordingsWhere(HasRecording hasRecording)
{
    _hasRecording = std::move(hasRecording);
    ApplyPanels();
}

void SoundTargetSelection::ApplyPanels()
{
    const ToyPanel panel = ToyPanelFor(_selectedSoundTarget);
    // While the panel is hidden its buttons keep their last states; the next target that shows it
    // sets them all anew.
    if (panel != ToyPanel::Hidden) {
        for (int i = 0; i < _toySoundButtons->Count(); ++i) {
            const bool offered = i == RecordedSoundButtonIndex ? HasRecordingFor(_selectedSoundTarget) : true;
            // Accessories get buttons 0 to 2, so the recording's button 4 stays off for them even
            // when the query finds a recording.
            _toySoundButtons->Button(i).SetActive((panel == ToyPanel::AllButtons || i <= 2) && offered);
        }
    }
    _toySoundsPanelVisible = panel != ToyPanel::Hidden;
    _stationSoundsPanelVisible = _selectedSoundTarget == SoundTarget::Station;
    emit panelsChanged();
}

void SoundTargetSelection::FadeOverlay()
{
    // The old fade has to stop first, or both would write the overlay's colour. The new one starts
    // from the shade reached so far and keeps the alpha, so a change halfway does not jump.
    engine::Tweens::Kill(_fadeTweenId);
    const float shade = IsTintedBlack(_selectedSoundTarget) ? 0.0f : 1.0f;
    const engine::Colour to{shade, shade, shade, _overlayColour.a};
    engine::Tweens::Colour(_overlayColour, to, FadeSeconds, [this](const engine::Colour& c) { SetOverlayColour(c); },
                           {}, _fadeTweenId);
}

void SoundTargetSelection::SetOverlayColour(const engine::Colour& colour)
{
    if (colour == _overlayColour) return;
    _overlayColour = colour;
    emit overlayColorChanged();
}

QString SoundTargetSelection::selectedSoundTarget() const
{
    return QString::fromStdString(ToString(_selectedSoundTarget));
}

QString SoundTargetSelection::overlayColor() const { return ToViewColour(_overlayColour); }

}  // namespace toytrain::soundselection
