/*
 * Turns the device's safe area in pixels into fractions of the display and signals the view when
 * they change. ApplySafeArea runs at wake and on each update, and rect derives the view's
 * rectangle from the stored anchors.
 */
#include "ui/screens/SafeAreaContainer.h"

#include "common/Log.h"
#include "platform/Services.h"

namespace toytrain::screens {

QRectF SafeAreaContainer::rect() const
{
    // Flips y: anchors from 0.05 to 0.9 give a top of 0.1 and a height of 0.85.
    return {_anchorMin.x(), 1 - _anchorMax.y(), _anchorMax.x() - _anchorMin.x(), _anchorMax.y() - _anchorMin.y()};
}

void SafeAreaContainer::ApplySafeArea()
{
    const auto& device = platform::Services::Device();
    const auto width = static_cast<double>(device.DisplayWidth());
    const auto height = static_cast<double>(device.DisplayHeight());
    if (width <= 0 || height <= 0) {
        // Keeps the anchors it has: dividing by an empty display would place the layout nowhere.
        if (!_reportedEmptyDisplay) {
            common::Log::Warning("The display reports no size ({0} x {1}); the safe area keeps its anchors.", width, height);
        }
        _reportedEmptyDisplay = true;
        return;
    }
    // A valid size rearms the warning for the next time the display reports none.
    _reportedEmptyDisplay = false;
    const auto area = device.SafeArea();
    const QPointF anchorMin(area.x / width, _ignoreY ? 0 : area.y / height);
    const QPointF anchorMax((area.x + area.width) / width, _ignoreY ? 1 : (area.y + area.height) / height);
    // Without this check the view would be notified every frame.
    if (anchorMin == _anchorMin && anchorMax == _anchorMax) return;
    _anchorMin = anchorMin;
    _anchorMax = anchorMax;
    emit rectChanged();
}

}  // namespace toytrain::screens
