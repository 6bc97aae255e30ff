#pragma once

namespace toytrain::app {

/// Where a point along a loop of track lies on the desk's drawing: the loop is drawn as a
/// stadium (two straights joined by half circles) inside a rectangle, starting at the left end
/// of the bottom straight and running forward to the right, up round the right bend, back along
/// the top and down round the left bend.
class TrackGeometry {
public:
    struct Point {
        double x = 0;
        double y = 0;
        /// The direction of travel forward, in degrees clockwise from "to the right".
        double angle = 0;
    };

    /// A stadium as large as fits `width` × `height` with `inset` kept free all round; a
    /// rectangle taller than wide gets a circle.
    TrackGeometry(double width, double height, double inset);

    /// The point `fraction` of a lap along (any value; whole laps are dropped).
    Point At(double fraction) const;
    double Radius() const { return _radius; }
    double StraightLength() const { return _straight; }
    double Perimeter() const;

private:
    double _left;
    double _top;
    double _radius;
    double _straight;
};

}  // namespace toytrain::app
