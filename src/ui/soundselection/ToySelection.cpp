/*
 * Runs the toy carousel, where a tap, an arrow, a drag or a gallery flip becomes the current sound
 * target. They all lead to SelectButton, which sets the target, resizes the buttons, moves the
 * gallery and lays the buttons out round the chosen one. While a finger drags, the strip's
 * position drives the selection; during the automatic scroll the selection drives the strip, and
 * _autoScrolling tells the two apart. Start connects the events and selects toy 0, and the lock
 * held by the target selection keeps new input out.
 */
#include "ui/soundselection/ToySelection.h"

#include <algorithm>
#include <array>
#include <cmath>

#include <fmt/format.h>

#include "common/Errors.h"
#include "common/Log.h"
#include "common/InputBoundary.h"
#include "ui/soundselection/SoundTargetSelection.h"
#include "ui/soundselection/StripLayout.h"
#include "ui/soundselection/ToyGallery.h"
#include "ui/soundselection/ToyPictures.h"

namespace toytrain::soundselection {

namespace {
using SoundTarget = ToySelection::SoundTarget;

// The order gives each toy its index, shared by carousel and gallery. The two moonlit toys, 13 and
// 14, have to stay neighbours, because the gallery's darkening is computed for adjacent pictures.
constexpr std::array<SoundTarget, ToySelection::ToyCount> ToyTargets = {
    SoundTarget::Forward,       SoundTarget::Station,           SoundTarget::Celebrate,
    SoundTarget::Stop,          SoundTarget::Backing,           SoundTarget::Crash,
    SoundTarget::Repair,        SoundTarget::DepotWash,         SoundTarget::DepotWorkShop,
    SoundTarget::BlazeActionTunnel, SoundTarget::CascadeTunnel, SoundTarget::CanyonActionTunnel,
    SoundTarget::WobbleTunnel,  SoundTarget::MoonlitStation,    SoundTarget::DuskTunnel,
};
}  // namespace

// Until the view reports a room the window is fitted to 0, which leaves the chosen button alone in
// it.
ToySelection::ToySelection(SoundTargetSelection* soundTargetSelection, ToyGallery* toyGallery,
                           engine::Vector2 toyButtonUnselectedSize, engine::Vector2 toyButtonSelectedSize)
    : _soundTargetSelection(soundTargetSelection),
      _toyGallery(toyGallery),
      _toyButtonUnselectedSize(toyButtonUnselectedSize),
      _toyButtonSelectedSize(toyButtonSelectedSize),
      _window(StripLayout::Fit(0, ToyCount, SPACING, toyButtonUnselectedSize.x, toyButtonSelectedSize.x, FadeWidth))
{
    if (!soundTargetSelection || !toyGallery) {
        throw common::ArgumentError("The toy carousel needs the sound target selection and the toy gallery.");
    }
    for (int i = 0; i < ToyCount; ++i) {
        _buttons.push_back(std::make_unique<ToySelectionItem>(
            ToyPictures::NameOf(GetSoundTargetForToyButtonIndex(i)), SPACING * static_cast<float>(i)));
    }
}

SoundTarget ToySelection::GetSoundTargetForToyButtonIndex(int toyButtonIndex)
{
    if (toyButtonIndex < 0 || toyButtonIndex >= ToyCount) {
        throw common::ArgumentOutOfRangeError("toyButtonIndex", fmt::format("{0} is not a valid index.", toyButtonIndex));
    }
    return ToyTargets[static_cast<std::size_t>(toyButtonIndex)];
}

bool ToySelection::IsMoonlit(int toyIndex)
{
    const SoundTarget target = GetSoundTargetForToyButtonIndex(toyIndex);
    return target == SoundTarget::MoonlitStation || target == SoundTarget::DuskTunnel;
}

void ToySelection::Start()
{
    _buttonLeftArrow.OnClick.Remove(this, &ToySelection::SelectPrevious);
    _buttonLeftArrow.OnClick.Add(this, &ToySelection::SelectPrevious);
    _buttonRightArrow.OnClick.Remove(this, &ToySelection::SelectNext);
    _buttonRightArrow.OnClick.Add(this, &ToySelection::SelectNext);
    _toyGallery->Initialize();
    SelectButton(0, false);
    ScrollToButtonImmediately();
    _toyGallery->FlippedLeft.Remove(this, &ToySelection::SelectPrevious);
    _toyGallery->FlippedLeft.Add(this, &ToySelection::SelectPrevious);
    _toyGallery->FlippedRight.Remove(this, &ToySelection::SelectNext);
    _toyGallery->FlippedRight.Add(this, &ToySelection::SelectNext);
    auto& lock = _soundTargetSelection->InputLock();
    lock.Changed.Remove(this, &ToySelection::OnInputLockChanged);
    lock.Changed.Add(this, &ToySelection::OnInputLockChanged);
    // The event tells only of later changes, so a lock already held is applied by hand.
    OnInputLockChanged(lock.IsLocked());
}

void ToySelection::OnDestroy()
{
    StopAutoScroll();
    _toyGallery->FlippedLeft.Remove(this, &ToySelection::SelectPrevious);
    _toyGallery->FlippedRight.Remove(this, &ToySelection::SelectNext);
    _soundTargetSelection->InputLock().Changed.Remove(this, &ToySelection::OnInputLockChanged);
}

void ToySelection::SelectButton(int buttonIndex, bool autoScrollToButton)
{
    if (buttonIndex == _selectedButtonIndex) return;
    const int count = ItemsCount();
    // Wraps a step past either end: with 15 toys, -1 becomes 14 and 15 becomes 0. Anything below
    // -15 stays negative and is refused by the next line, before any state has changed.
    const int index = (buttonIndex + count) % count;
    const SoundTarget target = GetSoundTargetForToyButtonIndex(index);
    _selectedButtonIndex = index;
    _soundTargetSelection->SetSelectedSoundTarget(target);
    for (int i = 0; i < count; ++i) {
        const bool chosen = i == index;
        _buttons[static_cast<std::size_t>(i)]->SetSelected(chosen, chosen ? _toyButtonSelectedSize : _toyButtonUnselectedSize);
    }
    emit selectedButtonIndexChanged();
    if (_toyGallery->selectedImageIndex() != index) _toyGallery->ScrollToImage(index);
    // The scroll takes the chosen button's position as its goal and may move the strip at once;
    // the layout after it leaves that button in place, so the goal stays right.
    if (autoScrollToButton) StartAutoScroll();
    RepositionButtons();
}

int ToySelection::GetButtonIndexClosestToCenter() const
{
    for (int i = 0; i < ItemsCount(); ++i) {
        // After a layout round the chosen button, the 15 buttons reach 7 spacings to each side, so
        // a single jump of more than 7.5 spacings from rest finds none and ends in the error.
        // Exactly between two buttons the lower index wins.
        if (std::abs(_stripX + _buttons[static_cast<std::size_t>(i)]->X()) <= SPACING / 2) return i;
    }
    throw common::InvalidOperationError("Did not find button close to center.");
}

void ToySelection::OnBeginDrag()
{
    if (IsLocked()) return;
    StopAutoScroll();
    _dragging = true;
}

void ToySelection::OnDrag(float deltaX)
{
    if (!_dragging) return;
    SetStripX(_stripX + deltaX);
}

void ToySelection::OnEndDrag()
{
    if (!_dragging) return;
    _dragging = false;
    const int closest = GetButtonIndexClosestToCenter();
    // The selection followed the finger already; the strip must still come to rest centred.
    if (closest == _selectedButtonIndex) {
        StartAutoScroll();
    } else {
        // A finger that catches the strip during an automatic scroll and lifts without moving can
        // leave another button in the middle than the selected one.
        SelectButton(closest, true);
    }
}

void ToySelection::SelectPrevious()
{
    if (IsLocked()) return;
    SelectButton(_selectedButtonIndex - 1, true);
}

void ToySelection::SelectNext()
{
    if (IsLocked()) return;
    SelectButton(_selectedButtonIndex + 1, true);
}

void ToySelection::RepositionButtons()
{
    // The chosen button keeps its position, so nothing jumps on screen; the rest wrap round it,
    // which puts toy 0 one spacing to the right of toy 14.
    const auto& chosen = *_buttons[static_cast<std::size_t>(_selectedButtonIndex)];
    const auto positions = StripLayout::Around(_selectedButtonIndex, ItemsCount(), chosen.X(), SPACING);
    for (std::size_t i = 0; i < _buttons.size(); ++i) _buttons[i]->SetX(positions[i]);
    PlaceItems();
}

void ToySelection::ScrollToButtonImmediately()
{
    SetStripX(-_buttons[static_cast<std::size_t>(_selectedButtonIndex)]->X());
}

void ToySelection::StartAutoScroll()
{
    StopAutoScroll();
    // Set before the task's first step, which runs at once and moves the strip.
    _autoScrolling = true;
    _lerpScrollTask = StartTask(SmoothlyScrollToSelectedButton());
}

void ToySelection::StopAutoScroll()
{
    if (_lerpScrollTask) _lerpScrollTask->Stop();
    _lerpScrollTask.reset();
    // Cleared here as well, since a stopped task does not reach its own last line.
    _autoScrolling = false;
}

engine::Task ToySelection::SmoothlyScrollToSelectedButton()
{
    const float target = -_buttons[static_cast<std::size_t>(_selectedButtonIndex)]->X();
    // Each step covers a fixed share of the distance left, so the steps keep shrinking; within the
    // snap distance the strip is put exactly on the button instead.
    while (std::abs(_stripX - target) > AutoScrollSnapDistance) {
        SetStripX(_stripX + (target - _stripX) * AutoScrollFraction);
        co_await engine::NextFrame{};
    }
    ScrollToButtonImmediately();
    _autoScrolling = false;
}

void ToySelection::SetStripX(float x)
{
    if (x == _stripX) return;
    _stripX = x;
    PlaceItems();
    OnScrollPositionChanged();
}

void ToySelection::OnScrollPositionChanged()
{
    // Buttons passing the middle during an automatic scroll must not be selected, or they would
    // replace the one it is heading for.
    if (!_autoScrolling) SelectButton(GetButtonIndexClosestToCenter(), false);
}

void ToySelection::PlaceItems()
{
    for (auto& button : _buttons) button->SetCenter(_frame.ToView({_stripX + button->X(), 0}));
}

void ToySelection::OnInputLockChanged(bool locked)
{
    _buttonLeftArrow.SetInteractable(!locked);
    _buttonRightArrow.SetInteractable(!locked);
    emit interactableChanged();
    if (locked && _dragging) RecoverFromFailedInput();
}

// Also used when a lock comes during a drag. With the flag cleared, further pointer moves do
// nothing while the strip scrolls back to the selected button.
void ToySelection::RecoverFromFailedInput()
{
    _dragging = false;
    StartAutoScroll();
}

bool ToySelection::IsLocked() const { return _soundTargetSelection->InputLock().IsLocked(); }

QList<QObject*> ToySelection::items() const
{
    QList<QObject*> list;
    for (const auto& button : _buttons) list.append(button.get());
    return list;
}

void ToySelection::setFrameSize(const QSizeF& size)
{
    _frame = remotecontrol::ViewFrame(static_cast<float>(size.width()), static_cast<float>(size.height()));
    PlaceItems();
    emit layoutChanged();
}

void ToySelection::setRoom(qreal room)
{
    // Written as a negation so that NaN is refused as well; the last room and window stay.
    if (!(room >= 0)) {
        common::Log::Error("The carousel's room must be a width of at least 0 layout units, not {0}.", room);
        return;
    }
    if (room == _room) return;
    _room = room;
    _window = StripLayout::Fit(static_cast<float>(room), ItemsCount(), SPACING, _toyButtonUnselectedSize.x,
                               _toyButtonSelectedSize.x, FadeWidth);
    emit windowChanged();
}

qreal ToySelection::fadeWidth() const
{
    // Takes the width from Fit apart again: five buttons 80 wide at a spacing of 100 span 480, so
    // a window of 500 leaves 10 at each end.
    const float outermost = _window.visibleCount > 1
                                ? static_cast<float>(_window.visibleCount - 1) * SPACING + _toyButtonUnselectedSize.x
                                : _toyButtonSelectedSize.x;
    return std::max(0.0f, (_window.width - outermost) / 2);
}

bool ToySelection::interactable() const { return !IsLocked(); }

void ToySelection::tapToy(int index)
{
    if (IsLocked()) return;
    // SelectButton would wrap such an index, so -1 would choose the last toy; a tap has to name a
    // real button.
    if (index < 0 || index >= ItemsCount()) {
        common::Log::Error("Toy button {0} does not exist; the carousel has {1}.", index, ItemsCount());
        return;
    }
    if (!common::RunInputHandler([this, index] { SelectButton(index, true); })) RecoverFromFailedInput();
}

void ToySelection::beginDragAtUnits(qreal x)
{
    if (!_pointerDrag.Begin(x)) return;
    if (!common::RunInputHandler([this] { OnBeginDrag(); })) RecoverFromFailedInput();
}

void ToySelection::dragToUnits(qreal x)
{
    const auto step = _pointerDrag.StepTo(x);
    if (!step) return;
    if (!common::RunInputHandler([this, deltaX = *step] { OnDrag(deltaX); })) RecoverFromFailedInput();
}

void ToySelection::endDrag()
{
    if (!common::RunInputHandler([this] { OnEndDrag(); })) RecoverFromFailedInput();
}

void ToySelection::cancelDrag() { endDrag(); }

}  // namespace toytrain::soundselection
