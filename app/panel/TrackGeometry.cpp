#include "app/panel/TrackGeometry.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace toytrain::app {

TrackGeometry::TrackGeometry(double width, double height, double inset)
{
    const double w = std::max(0.0, width - 2 * inset);
    const double h = std::max(0.0, height - 2 * inset);
    _radius = std::min(w, h) / 2;
    _straight = w - 2 * _radius;
    _left = inset + (w - _straight - 2 * _radius) / 2;
    _top = inset + (h - 2 * _radius) / 2;
}

double TrackGeometry::Perimeter() const { return 2 * _straight + 2 * std::numbers::pi * _radius; }

TrackGeometry::Point TrackGeometry::At(double fraction) const
{
    const double perimeter = Perimeter();
    if (perimeter <= 0) return {_left, _top, 0};
    double s = (fraction - std::floor(fraction)) * perimeter;
    const double bend = std::numbers::pi * _radius;
    const double leftCentreX = _left + _radius;
    const double rightCentreX = _left + _radius + _straight;
    const double centreY = _top + _radius;
    const double degrees = 180 / std::numbers::pi;
    // Along the bottom, to the right.
    if (s < _straight) return {leftCentreX + s, centreY + _radius, 0};
    s -= _straight;
    // Up round the right bend: from the bottom (90° below the centre) to the top.
    if (s < bend) {
        const double turned = s / _radius;
        return {rightCentreX + _radius * std::sin(turned), centreY + _radius * std::cos(turned), -turned * degrees};
    }
    s -= bend;
    // Along the top, to the left.
    if (s < _straight) return {rightCentreX - s, centreY - _radius, -180};
    s -= _straight;
    // Down round the left bend.
    const double turned = s / _radius;
    return {leftCentreX - _radius * std::sin(turned), centreY - _radius * std::cos(turned), -180 - turned * degrees};
}

}  // namespace toytrain::app
