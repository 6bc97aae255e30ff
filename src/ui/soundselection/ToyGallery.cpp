/*
 * Moves a strip of toy pictures past a fixed middle: a picture shows at the strip's position plus
 * its own, so it is centred when the strip stands at minus its position. A swipe shifts the strip
 * and, on release, raises a flip event or springs back; the carousel answers a flip through
 * ScrollToImage. Each move first wraps the pictures around the one nearest the middle and, once
 * over, around the selected one. Drags and the scroll tween write the same strip position, so a
 * drag stops the tween before it takes over.
 */
#include "ui/soundselection/ToyGallery.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "common/Errors.h"
#include "ui/soundselection/AreaOfInterestFitter.h"
#include "common/InputBoundary.h"
#include "ui/soundselection/SelectionLock.h"
#include "ui/soundselection/StripLayout.h"
#include "ui/soundselection/ToyPictures.h"
#include "ui/soundselection/ToySelection.h"
#include "ui/soundselection/ViewColour.h"

namespace toytrain::soundselection {

using engine::Tweens;

ToyGallery::ToyGallery(AreaOfInterestFitter* areaOfInterestFitter, SelectionLock& inputLock)
    : _areaOfInterestFitter(areaOfInterestFitter), _inputLock(inputLock)
{
    if (!areaOfInterestFitter) throw common::ArgumentError("The toy gallery needs its area-of-interest fitter.");
    for (int i = 0; i < ToySelection::ToyCount; ++i) {
        auto item = std::make_unique<GalleryItem>(ToyPictures::GalleryNameOf(ToySelection::GetSoundTargetForToyButtonIndex(i)));
        // Plain pointers into _items, valid because each picture has its own allocation and none
        // is removed later.
        if (ToySelection::IsMoonlit(i)) _moonlitItems.push_back(item.get());
        _items.push_back(std::move(item));
    }
}

void ToyGallery::Initialize()
{
    for (auto& item : _items) item->SetHighlightAlpha(0);
    // Removing before adding keeps a single registration when Initialize runs again.
    _areaOfInterestFitter->SizeChanged.Remove(this, &ToyGallery::OnImageSizeChanged);
    _areaOfInterestFitter->SizeChanged.Add(this, &ToyGallery::OnImageSizeChanged);
    _inputLock.Changed.Remove(this, &ToyGallery::OnInputLockChanged);
    _inputLock.Changed.Add(this, &ToyGallery::OnInputLockChanged);
    ShowCurrentImage();
}

void ToyGallery::ScrollToImage(int index)
{
    if (index == _selectedImageIndex) return;
    if (index < 0 || index >= ItemCount()) {
        throw common::ArgumentOutOfRangeError("index", fmt::format("{0} is not a valid index.", index));
    }
    _selectedImageIndex = index;
    emit selectedImageIndexChanged();
    ShowCurrentImage();
}

void ToyGallery::HighlightCurrentToy()
{
    Tweens::Kill(HIGHLIGHT_TWEEN_ID);
    GalleryItem& item = Current();
    // A light-up stopped on another picture would stay lit there.
    if (_highlightedItem && _highlightedItem != &item) _highlightedItem->SetHighlightAlpha(0);
    _highlightedItem = &item;
    const auto setAlpha = [&item](float alpha) { item.SetHighlightAlpha(alpha); };
    const float half = HIGHLIGHT_DURATION / 2;
    engine::Sequence sequence;
    // Starting from the present alpha avoids a jump when the same toy lights up twice in quick
    // succession: from 0.4 it rises to 1 in half a second, then falls to 0 in another half.
    sequence.Append({item.highlightAlpha(), 1, half, engine::Ease::Linear, setAlpha, {}, {}})
        .Append({1, 0, half, engine::Ease::Linear, setAlpha, {}, {}})
        .SetId(HIGHLIGHT_TWEEN_ID)
        .OnComplete([this] { _highlightedItem = nullptr; });
    Tweens::Play(std::move(sequence));
}

void ToyGallery::ShowCurrentImage()
{
    Tweens::Kill(SCROLL_TWEEN_ID);
    WrapAroundNearestPicture();
    Tweens::Run({_stripX, -Current().X(), SCROLL_DURATION, engine::Ease::Linear, [this](float x) { SetStripX(x); },
                 [this] { ReorderImages(); }, SCROLL_TWEEN_ID});
}

void ToyGallery::ReorderImages()
{
    // The strip stands at minus the selected picture's position here, so that picture keeps its
    // place and the others move round it, ready for a swipe either way.
    const auto positions = StripLayout::Around(_selectedImageIndex, ItemCount(), -_stripX, _slotWidth);
    for (std::size_t i = 0; i < _items.size(); ++i) _items[i]->SetX(positions[i]);
    PlaceItems();
}

// A move begun before the last one was over would else head for where the target lay in the
// strip as the earlier move left it, up to a whole strip the long way round.
void ToyGallery::WrapAroundNearestPicture()
{
    if (_slotWidth <= 0) return;
    std::size_t nearest = 0;
    for (std::size_t i = 1; i < _items.size(); ++i) {
        if (std::abs(_stripX + _items[i]->X()) < std::abs(_stripX + _items[nearest]->X())) nearest = i;
    }
    const auto positions =
        StripLayout::Around(static_cast<int>(nearest), ItemCount(), _items[nearest]->X(), _slotWidth);
    for (std::size_t i = 0; i < _items.size(); ++i) _items[i]->SetX(positions[i]);
    PlaceItems();
}

void ToyGallery::OnImageSizeChanged(engine::Vector2 size)
{
    // A slot is at least as wide as the gallery, so at rest the neighbours stay outside it even
    // when the pictures are narrower: pictures 800 wide in a gallery of 1000 lie 1000 apart, and
    // the next one begins 600 from the middle, past the edge at 500.
    _slotWidth = std::max(size.x, _frame.Width());
    for (auto& item : _items) item->SetSize(size);
    ShowCurrentImage();
}

void ToyGallery::OnBeginDrag()
{
    if (_inputLock.IsLocked()) return;
    // The finger takes the strip over from a spring or flip still under way.
    Tweens::Kill(SCROLL_TWEEN_ID);
    _dragging = true;
}

void ToyGallery::OnDrag(float deltaX)
{
    if (!_dragging) return;
    SetStripX(_stripX + deltaX);
}

void ToyGallery::OnEndDrag()
{
    if (!_dragging) return;
    _dragging = false;
    const auto dragged = DraggedPictures(Current().X(), _stripX, _slotWidth);
    if (dragged && *dragged > FlipThreshold) {
        FlippedRight.Invoke();
    } else if (dragged && *dragged < -FlipThreshold) {
        FlippedLeft.Invoke();
    } else {
        ShowCurrentImage();
    }
}

std::optional<float> ToyGallery::MoonlitAlpha(const std::vector<float>& offsets, float slotWidth)
{
    if (slotWidth <= 0 || offsets.empty()) return std::nullopt;
    float sum = 0;
    for (float offset : offsets) sum += std::abs(offset);
    const float m = static_cast<float>(offsets.size());
    const float average = sum / m / slotWidth;
    // For m adjacent pictures, lo is the mean distance with an end one in the middle, and hi the
    // mean one slot further out. With two, the bounds are 0.5 and 1.5: distances 0 and 1 give
    // alpha 1, 0.5 and 1.5 give 0.5, and 1 and 2 give 0.
    const float lo = (m - 1) * 0.5f;
    const float hi = lo + 1;
    return 1 - (std::clamp(average, lo, hi) - lo) / (hi - lo);
}

std::optional<float> ToyGallery::DraggedPictures(float currentItemX, float stripX, float slotWidth)
{
    if (slotWidth <= 0) return std::nullopt;
    // At rest the strip stands at minus the picture's position, which gives 0. Pulled 30 to the
    // left with slots of 100 it gives 0.3, above the threshold, so the next toy is asked for.
    return (-currentItemX - stripX) / slotWidth;
}

void ToyGallery::Update() { DarkenNearMoonlitToys(); }

// Works from the positions rather than the selection, so the background already darkens during a
// swipe. An alpha of 0.25 gives a grey of 0.75; without a slot width the colour stays as it was.
void ToyGallery::DarkenNearMoonlitToys()
{
    std::vector<float> offsets;
    for (const auto* item : _moonlitItems) offsets.push_back(_stripX + item->X());
    const auto alpha = MoonlitAlpha(offsets, _slotWidth);
    if (!alpha) return;
    for (auto* item : _moonlitItems) item->SetBaseAlpha(*alpha);
    const engine::Colour background{1 - *alpha, 1 - *alpha, 1 - *alpha, 1};
    if (background == _backgroundColour) return;
    _backgroundColour = background;
    emit backgroundColorChanged();
}

void ToyGallery::OnDestroy()
{
    // Both tweens call back into this gallery and its pictures, so they must end before it goes.
    Tweens::Kill(HIGHLIGHT_TWEEN_ID);
    Tweens::Kill(SCROLL_TWEEN_ID);
    _areaOfInterestFitter->SizeChanged.Remove(this, &ToyGallery::OnImageSizeChanged);
    _inputLock.Changed.Remove(this, &ToyGallery::OnInputLockChanged);
}

void ToyGallery::OnInputLockChanged(bool locked)
{
    emit interactableChanged();
    // A lock that comes during a swipe ends it without a flip; later pointer moves then find no
    // drag running and do nothing.
    if (!locked || !_dragging) return;
    _dragging = false;
    ShowCurrentImage();
}

void ToyGallery::SetStripX(float x)
{
    if (x == _stripX) return;
    _stripX = x;
    PlaceItems();
}

void ToyGallery::PlaceItems()
{
    for (auto& item : _items) item->SetCenter(_frame.ToView({_stripX + item->X(), 0}));
}

QList<QObject*> ToyGallery::items() const
{
    QList<QObject*> list;
    for (const auto& item : _items) list.append(item.get());
    return list;
}

void ToyGallery::setFrameSize(const QSizeF& size)
{
    _frame = remotecontrol::ViewFrame(static_cast<float>(size.width()), static_cast<float>(size.height()));
    PlaceItems();
    emit layoutChanged();
}

QString ToyGallery::backgroundColor() const { return ToViewColour(_backgroundColour); }

bool ToyGallery::interactable() const { return !_inputLock.IsLocked(); }

void ToyGallery::beginDragAtPixels(qreal x)
{
    if (_pointerDrag.Begin(x)) common::RunInputHandler([this] { OnBeginDrag(); });
}

void ToyGallery::dragToPixels(qreal x)
{
    if (const auto step = _pointerDrag.StepTo(x)) common::RunInputHandler([this, deltaX = *step] { OnDrag(deltaX); });
}

void ToyGallery::endDrag() { common::RunInputHandler([this] { OnEndDrag(); }); }

void ToyGallery::cancelDrag() { endDrag(); }

}  // namespace toytrain::soundselection
