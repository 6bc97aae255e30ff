/*
 * Computes how large the artwork must be drawn from the parent size, the area of interest and the
 * aspect mode. A changed display resolution or parent size schedules UpdateSize for the next
 * frame, which stores the picture size and reports it. The fitter's rectangle is computed on
 * request, so it follows the parent size at once while the picture size lags by a frame.
 */
#include "ui/soundselection/AreaOfInterestFitter.h"

#include "common/Errors.h"
#include "platform/Services.h"

namespace toytrain::soundselection {

using engine::Vector2;

namespace {
bool IsPositive(Vector2 size) { return size.x > 0 && size.y > 0; }
}  // namespace

AreaOfInterestFitter::AreaOfInterestFitter(Vector2 fullTextureSize, Vector2 areaOfInterest, AspectMode aspectMode)
    : _fullTextureSize(fullTextureSize), _areaOfInterest(areaOfInterest), _aspectMode(aspectMode)
{
    // The area's sides are used as divisors later, so zero must not get through.
    if (!IsPositive(fullTextureSize) || !IsPositive(areaOfInterest)) {
        throw common::ArgumentError("Artwork and its area of interest need a positive width and height.");
    }
}

Vector2 AreaOfInterestFitter::FitRect(Vector2 parent, float aspectRatio, AspectMode mode)
{
    const float widthForHeight = parent.y * aspectRatio;
    // For a 1000 x 500 parent and ratio 1.5, the full height needs a width of 750. Fit accepts
    // that and gives 750 x 500; envelope needs at least 1000, so it takes the full width and gives
    // 1000 x 666.7.
    const bool heightBound = mode == AspectMode::FitInParent ? widthForHeight <= parent.x : widthForHeight >= parent.x;
    if (heightBound) return {widthForHeight, parent.y};
    return {parent.x, parent.x / aspectRatio};
}

Vector2 AreaOfInterestFitter::PictureSizeFor(Vector2 rect, Vector2 fullTextureSize, Vector2 areaOfInterest)
{
    // Adds the artwork outside the area at the area's scale: a 750 x 500 rectangle, a 1500 x 1000
    // area and 2000 x 1200 artwork have scale 0.5 and give 1000 x 600.
    return {rect.x + (fullTextureSize.x - areaOfInterest.x) * (rect.x / areaOfInterest.x),
            rect.y + (fullTextureSize.y - areaOfInterest.y) * (rect.y / areaOfInterest.y)};
}

void AreaOfInterestFitter::Update()
{
    const auto& device = platform::Services::Device();
    const Vector2 resolution{static_cast<float>(device.DisplayWidth()), static_cast<float>(device.DisplayHeight())};
    // The stored resolution starts empty, so the first frame always counts as a change.
    if (_appliedResolution == resolution) return;
    _appliedResolution = resolution;
    ScheduleUpdate();
}

void AreaOfInterestFitter::UpdateSize()
{
    _pictureSize = PictureSizeFor(FitterSize(), _fullTextureSize, _areaOfInterest);
    emit layoutChanged();
    if (!SizeChanged.Empty()) SizeChanged.Invoke(_pictureSize);
}

void AreaOfInterestFitter::SetParentSize(Vector2 size)
{
    if (size == _parentSize) return;
    _parentSize = size;
    emit layoutChanged();
    ScheduleUpdate();
}

Vector2 AreaOfInterestFitter::FitterSize() const
{
    return FitRect(_parentSize, _areaOfInterest.x / _areaOfInterest.y, _aspectMode);
}

void AreaOfInterestFitter::setParentSize(const QSizeF& size)
{
    SetParentSize({static_cast<float>(size.width()), static_cast<float>(size.height())});
}

QSizeF AreaOfInterestFitter::fitterSize() const
{
    const Vector2 size = FitterSize();
    return {size.x, size.y};
}

void AreaOfInterestFitter::ScheduleUpdate()
{
    // One waiting update is enough: it reads the parent size when it runs, so later changes are
    // included.
    if (_pendingUpdate && _pendingUpdate->IsRunning()) return;
    _pendingUpdate = StartTask(UpdateSizeAfterAFrame());
}

engine::Task AreaOfInterestFitter::UpdateSizeAfterAFrame()
{
    co_await engine::NextFrame{};
    UpdateSize();
}

}  // namespace toytrain::soundselection
